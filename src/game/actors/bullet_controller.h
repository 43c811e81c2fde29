#pragma once
// The controller family's projectiles of the duel: a shot (no gravity) and a stone (falls). Both are
// sensors that recognise what they meet by its body's tag, are used up by their first stop and take
// health from the ball they hit.
#include <vector>

#include "game/actors/sprite_ball_controller.h"

namespace engine {
class AnimatedSprite;
}

namespace Tovelk::Glomper::Game::Controller {

class BulletController : public BaseController {
    GLOMPER_COMPONENT(BulletController)
  public:
    void Start() override;
    void OnDestroy() override;
    // A contact begins: stopped by "Finish", "Respawn" and "Player"; false suppresses the contact.
    bool PhysicsBody_OnCollision(b2Fixture* fixtureA, b2Fixture* fixtureB, b2Contact* contact);
    bool usedUp() const { return usedUp_; }

  private:
    std::vector<b2Contact*> lastContacts;
    bool usedUp_ = false;
    BodyHook hook_;
};

class Bullet2Controller : public BaseController {
    GLOMPER_COMPONENT(Bullet2Controller)
  public:
    engine::AnimatedSprite* deathAnimator = nullptr;  // the explosion; keep it outside the stone's object

    void Start() override;
    void OnDestroy() override;
    // A contact begins: stopped by "Respawn" and "Player" (not by "Finish").
    bool PhysicsBody_OnCollision(b2Fixture* fixtureA, b2Fixture* fixtureB, b2Contact* contact);
    bool usedUp() const { return usedUp_; }

  private:
    bool usedUp_ = false;
    BodyHook hook_;
};

}  // namespace Tovelk::Glomper::Game::Controller
