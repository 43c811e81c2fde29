#pragma once
// The controller family's star: taken when one of the ball's rim points enters its stand's box.
#include "game/mechanisms/base_controller.h"

namespace engine {
class Animator;
}
namespace Tovelk::Glomper::Game::Level {
class LevelBase;
}

namespace Tovelk::Glomper::Game::Controller {

class StarController : public BaseController {
    GLOMPER_COMPONENT(StarController)
  public:
    engine::SceneObject* stand = nullptr;
    bool isTaken = false;

    // Takes the animator and the level; the base scene-start step does not run.
    void Start() override;
    void Update() override;
    // Not taken again, stand shown: what a restart with star reset does to a taken star.
    void Untake();
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    engine::Animator* animator = nullptr;
    Level::LevelBase* levelBase = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
