#pragma once
// A star to collect: counted once per attempt, shown again by a restart with star reset.
#include "game/mechanisms/base_object.h"

namespace engine {
class Animator;
}

namespace Tovelk::Game::Model {

class Star : public BaseObject {
    GLOMPER_COMPONENT(Star)
  public:
    engine::SceneObject* stand = nullptr;
    engine::SceneObject* move = nullptr;
    bool isTaken = false;

    void Init() override;
    void Update() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    engine::Animator* animator = nullptr;
};

}  // namespace Tovelk::Game::Model
