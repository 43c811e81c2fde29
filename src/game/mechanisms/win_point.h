#pragma once
// The goal flag: the ball's touch raises it, and the end of its "Move" animation wins the level.
#include "game/mechanisms/base_object.h"

namespace engine {
class Animator;
}
namespace Tovelk::Glomper::Game::Level {
class LevelBase;
}

namespace Tovelk::Game::Model {

class WinPoint : public BaseObject {
    GLOMPER_COMPONENT(WinPoint)
  public:
    bool isChecked = false;
    engine::SceneObject* endPosition = nullptr;
    engine::SceneObject* flag = nullptr;
    engine::Vec3 startPosition{};

    bool IsWork() const { return _isWorked; }
    void SetIsWork(bool value);

    void Start() override;
    void Init() override;
    void Update() override;
    void Restart() override;
    void EndAnimation();
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    engine::Animator* animator = nullptr;
    bool _isWorked = true;
    Glomper::Game::Level::LevelBase* levelBase = nullptr;
};

}  // namespace Tovelk::Game::Model
