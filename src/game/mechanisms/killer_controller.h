#pragma once
// The controller family's killers and fall zone: they ask the ball's rim points and kill it or make it fall.
// The calls repeat every frame or step while the ball stays; the ball ignores repeats.
#include "game/mechanisms/base_controller.h"

namespace Tovelk::Glomper::Game::Controller {

// Kills the ball when one of its rim points overlaps this object's 2D collider.
class KillerController : public BaseController {
    GLOMPER_COMPONENT(KillerController)
  public:
    void Update() override;
};

// A killer shaped by its physics body: the body becomes a sensor, and the ball dies when one of its rim
// points lies inside the body's first fixture.
class KillerBodyController : public BaseController {
    GLOMPER_COMPONENT(KillerBodyController)
  public:
    void Start() override;
    void FixedUpdate() override;
};

// Makes the ball fall when one of its rim points lies inside this object's box collider.
class FallController : public BaseController {
    GLOMPER_COMPONENT(FallController)
  public:
    void Update() override;
};

}  // namespace Tovelk::Glomper::Game::Controller
