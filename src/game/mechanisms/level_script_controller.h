#pragma once
// The controller family's part of a level's lifecycle, on the level object. The sprite ball does not
// report its own death, and the level restart only rebuilds model-family objects; this script does both
// for a controller-family level: the ball's death becomes a loss (3 s after a kill, 1 s after a fall, as
// for the model ball), and when the level restarts in place the ball, its check-in points, goal, stars and
// breaking ground are put back.
#include "game/core/game_types.h"
#include "game/mechanisms/base_controller.h"
#include "platform/math/vec.h"

namespace Tovelk::Glomper::Game::Controller {

class LevelScriptController : public BaseController {
    GLOMPER_COMPONENT(LevelScriptController)
  public:
    static constexpr float KILL_DELAY = 3;
    static constexpr float FALL_DELAY = 1;
    // Controller-family objects to put back to their first pose on every restart (Reset).
    std::vector<engine::SceneObject*> bodyNeedReset;

    // The ball's first position is taken here: a restart with star reset sends the ball back to it.
    void Start() override;
    void Update() override;

    // What a restart does, with or without star reset.
    void RestartControllers(bool resetStar);

  private:
    Type::PlayerState lastState_ = Type::PlayerState::ALIVE;
    bool wasRestarting_ = false;
    engine::Vec3 firstPosition_{};
};

}  // namespace Tovelk::Glomper::Game::Controller
