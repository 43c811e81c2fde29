#pragma once
// The controller family's breaking ground. A cracking floor only plays its animation when the ball's rim
// enters its box (it keeps its body); a vanishing floor leaves the physics world at the ball's first touch.
// The vanishing floor's body is disabled rather than destroyed, so a level restart can bring it back.
#include "game/mechanisms/base_controller.h"

namespace engine {
class AnimatedSprite;
}

namespace Tovelk::Glomper::Game::Controller {

class CrackController : public BaseController {
    GLOMPER_COMPONENT(CrackController)
  public:
    bool isCracked = false;

    void Start() override;
    void Update() override;
    // Whole again (a level restart): not cracked, animation on its first frame.
    void Restore();

  protected:
    engine::AnimatedSprite* animator = nullptr;
};

class DisappearController : public BaseController {
    GLOMPER_COMPONENT(DisappearController)
  public:
    bool isDisapear = false;

    void Start() override;
    void FixedUpdate() override;
    // Back in the physics world with its animation on the first frame (a level restart).
    void Restore();

  private:
    engine::AnimatedSprite* animator = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
