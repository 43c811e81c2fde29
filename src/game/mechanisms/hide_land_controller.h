#pragma once
// The controller family's fading floor: a sensor the ball passes through, fading out of sight while the
// ball is in it and back in after, by 0.05 alpha per physics step.
#include "game/mechanisms/base_controller.h"
#include "platform/math/vec.h"

namespace engine {
class BaseSprite;
}

namespace Tovelk::Glomper::Game::Controller {

class HideLandController : public BaseController {
    GLOMPER_COMPONENT(HideLandController)
  public:
    static constexpr float ALPHA_STEP = 0.05f;
    bool isVisible = false;

    // Takes the sprite and its colour, and makes the body a sensor; the base scene-start step does not run.
    void Start() override;
    void FixedUpdate() override;
    float Alpha() const { return color.a; }

  private:
    engine::BaseSprite* shape = nullptr;
    engine::Color color{1, 1, 1, 1};
};

}  // namespace Tovelk::Glomper::Game::Controller
