#pragma once
// The controller family's fire ball: the level script puts it out; hit tests against its circle collider.
#include "game/mechanisms/base_controller.h"
#include "platform/math/vec.h"

namespace engine {
class AnimatedSprite;
class CircleCollider2D;
}  // namespace engine

namespace Tovelk::Glomper::Game::Controller {

class FireBallController : public BaseController {
    GLOMPER_COMPONENT(FireBallController)
  public:
    bool live = true;
    engine::CircleCollider2D* collider = nullptr;
    engine::AnimatedSprite* fireOutAnimator =
        nullptr;  // the fire going out; keep it outside the body's object

    void Start() override;
    // Puts the fire out (once).
    void Kill();
    // True when the collider overlaps (x, y) of `position`; false without a collider.
    bool HitTest2(engine::Vec3 position) const;
};

}  // namespace Tovelk::Glomper::Game::Controller
