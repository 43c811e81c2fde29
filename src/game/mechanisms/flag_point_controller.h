#pragma once
// The controller family's flags: the check-in point (checks in on touch, no advertisement) and the goal
// (its raised flag's animation wins the level). Both hit-test the ball against their flag, move the ball's
// restart point to the flag's start, and put a reached flag at its end position when reset.
#include "game/mechanisms/base_controller.h"
#include "platform/math/vec.h"

namespace engine {
class Animator;
}
namespace Tovelk::Glomper::Game::Level {
class LevelBase;
}

namespace Tovelk::Glomper::Game::Controller {

class FlagPointController : public BaseController {
    GLOMPER_COMPONENT(FlagPointController)
  public:
    bool isChecked = false;
    engine::SceneObject* endPosition = nullptr;
    engine::SceneObject* flag = nullptr;
    engine::Vec3 startPosition{};

    // Takes the animator and the flag's start; the base scene-start step does not run.
    void Start() override;
    // A reached flag goes to its end position.
    void Reset() override;
    // Not reached again: the flag back at its start and lowered (a restart with star reset).
    void Uncheck();

  protected:
    // True once, on the step the ball first touches the flag: checks in and moves the restart point.
    bool Reach();
    engine::Animator* animator = nullptr;
};

class CheckPointController : public FlagPointController {
    GLOMPER_COMPONENT(CheckPointController)
  public:
    void Update() override;
    void EndAnimation() {}
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

class WinPointController : public FlagPointController {
    GLOMPER_COMPONENT(WinPointController)
  public:
    bool IsWork() const { return _isWorked; }
    void SetIsWork(bool value);

    void Start() override;
    void Update() override;
    // End of the "Move" animation: the level is won.
    void EndAnimation();
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    bool _isWorked = true;
    Level::LevelBase* levelBase = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
