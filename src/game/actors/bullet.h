#pragma once
// A shot (straight, no gravity) or a stone (falls). Both are sensors that pass through everything until
// they meet the ball, a projectile stopper or a platform; then they are used up, a stone with an
// explosion, and the ball loses health if it was hit.
#include <box2d/box2d.h>

#include "game/mechanisms/base_object.h"

class AnimatorObserver;

namespace engine {
class AnimatedSprite;
struct AnimationClip;
}  // namespace engine

namespace Tovelk::Game::Model {

class Bullet : public BaseObject {
    GLOMPER_COMPONENT(Bullet)
  public:
    static constexpr int SHOT = 0;
    static constexpr int STONE = 1;
    float DECREASE_HEALTH_SKIN_1 = 9;   // taken by a shot
    float DECREASE_HEALTH_SKIN_2 = 12;  // taken by a stone
    int typeBullet = SHOT;
    AnimatorObserver* explosionAnimator = nullptr;  // the stone's explosion; may be absent

    void Start() override;
    void Init() override;
    void RemoveFsBody() override;
    bool PhysicsBody_OnCollision(b2Fixture* fixtureA, b2Fixture* fixtureB, b2Contact* contact);
    void AnimationCompleted(engine::AnimatedSprite* animator, const engine::AnimationClip* clip);
    bool UsedUp() const { return usedUp; }

  private:
    int handlerId = -1;
    b2Body* handlerBody = nullptr;
    // Several steps (or several contacts in one step) may report hits before the body goes: one counts.
    bool usedUp = false;
};

}  // namespace Tovelk::Game::Model
