#pragma once
// The ball of the controller-family scenes: the sprite ball steered by the virtual pad. It does not report
// its own death to the level; a level script that needs a loss reports it.
#include "game/actors/sprite_ball_controller.h"

namespace Tovelk::Glomper::Game::Controller {

class PlayerController : public SpriteBallController {
    GLOMPER_COMPONENT(PlayerController)
  public:
    void Update() override;
    // Reads the pad "dpad" and the buttons "A" and "B" while the player has control. A frame's reading
    // steers every physics step until the next reading (two steps a frame at 30 fps); a press of "A" or
    // "B" in a frame that runs no step (above 60 fps) still reaches the next step.
    void CheckInput();
    void OnDumpState(nlohmann::ordered_json& root) const override;

    // The level's controller ball (LevelManager.playerController), null without a level or ball.
    static PlayerController* OfLevel();
    // Its physics body, null when there is none.
    static b2Body* LevelBallBody();

  protected:
    void KeysUsed() override { stepped_ = true; }

  private:
    bool stepped_ = true;  // a physics step has used the last reading
};

}  // namespace Tovelk::Glomper::Game::Controller
