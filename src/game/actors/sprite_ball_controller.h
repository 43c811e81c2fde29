#pragma once
// The sprite ball of the controller family, shared by the player's ball and the boss: it gathers its own
// contacts, works out land, air or water and moves at the physics rate, shows a living or a dead picture,
// and answers the rim-point hit tests the controller-family mechanisms use to find it.
#include <box2d/box2d.h>

#include <functional>
#include <vector>

#include "game/actors/player.h"
#include "game/core/game_types.h"
#include "game/mechanisms/base_controller.h"
#include "platform/audio/audio.h"
#include "platform/math/vec.h"
#include "platform/physics/body_data.h"
#include "platform/routine/routine.h"

namespace engine {
class AnimatedSprite;
class BaseSprite;
struct AnimationClip;
}  // namespace engine

namespace Tovelk::Glomper::Game::Controller {

using Type::PlayerCondition;
using Type::PlayerState;

// Collision and separation handlers hooked on a body, released when their owner goes. The body component
// may already be gone at that time (scene teardown): its handlers then went with its body.
struct BodyHook {
    engine::Ref<engine::PhysicsBodyComponent> owner;
    b2Body* body = nullptr;
    int collisionId = 0, separationId = 0;

    void Hook(engine::PhysicsBodyComponent* component, engine::CollisionHandler onCollision,
              engine::SeparationHandler onSeparation = {});
    void Release();
};

class SpriteBallController : public BaseController {
    GLOMPER_COMPONENT(SpriteBallController)
  public:
    static inline float LAND_STOP_K = 0.8f;
    const float LAND_AX = 0.8f;
    const float LAND_AY = 7.5f;
    const float AIR_MAX_VX = 5;
    const float WATER_FY = 23;
    const float LAND_SLOW_K = 0.925f;
    const float WATER_MAX_VX = 4;
    const float AIR_AX = 0.4f;
    const float AIR_AY = 0.15f;
    const float LAND_MAX_VX = 6.5f;
    const float LAND_MAX_VY = 10.5f;
    const float WATER_AX = 0.8f;
    const float TOTAL_JUMP_COUNT_TIMER = 0.5f;
    static constexpr int HIT_NUMBER = 16;
    const float RADIUS = 13.65f;  // kept for the scene tools; the rim follows the collider

    PlayerCondition condition = PlayerCondition::AIR;
    PlayerState state = PlayerState::ALIVE;
    b2Body* body = nullptr;
    bool control = true;
    bool live = true;
    float health = 100;
    engine::Vec2 normal{0, 0};
    std::vector<engine::Vec3> hitPoints;
    engine::BaseSprite* refBody = nullptr;
    engine::AnimatedSprite* refDead = nullptr;
    engine::SceneObject* water = nullptr;

    // One gathered contact. A contact that Box2D reports ended is kept, marked, until the next condition
    // step drops it: Box2D may free it at any time after that, so it is never read again.
    struct GatheredContact {
        b2Contact* contact = nullptr;
        bool ended = false;
    };

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Reset() override;

    bool OnCollisionEvent(b2Fixture* fixtureA, b2Fixture* fixtureB, b2Contact* contact);
    void CheckCondition();
    void Controller();

    void Kill();
    void Fall();
    void SetState(PlayerState newState);
    void SetupFollowState();
    void SavePosition(engine::Vec3 newPosition);

    bool HitTest(const engine::SceneObject* other) const;
    bool HitTest(b2Fixture* fixture) const;
    bool HitTest2(b2Fixture* fixture) const;
    bool HitTest2(const engine::SceneObject* other) const;
    // A point of the ball's local frame in world space (position, rotation and scale of the ball now).
    engine::Vec3 ToWorld(engine::Vec3 local) const;

    engine::Routine countDownTimer(std::function<void()> action, float time);
    // Stops the jump cooldown or fall countdown under way (a reset, or the attempt left for good).
    void CancelCountdown();

    const std::vector<GatheredContact>& LastContacts() const { return lastContacts; }
    bool timerRunning() const { return timerRunning_; }

  protected:
    // The jump in water: the player's ball is pushed down, the boss lifted.
    virtual engine::Vec2 WaterJumpForce() const { return {0, -WATER_FY}; }
    // Entering DEAD: what happens when the death animation ends (nothing by default).
    virtual std::function<void(engine::AnimatedSprite*, const engine::AnimationClip*)> DeathCompleted() {
        return {};
    }
    virtual void OnDeath() {}
    // The physics step has read the steering flags. A ball steered by a script (the boss) gets them set
    // again before every step, so they are cleared here.
    virtual void KeysUsed() { left = right = down = jump = false; }
    void ForgetBody();

    bool left = false, right = false, down = false, jump = false, land = false;

  private:
    Tovelk::Game::Model::BallRules Rules() const;
    std::vector<GatheredContact> lastContacts;
    std::vector<Tovelk::Game::Model::BallContact> contacts_;  // this step's readings, reused
    bool timerRunning_ = false;
    engine::RoutineHandle timer_;
    engine::SoundHandle skDeath, skFalling;
    bool deathStarted_ = false, fallingStarted_ = false;
    BodyHook hook_;
    engine::Vec3 deadOffset_{};  // where the dead picture sits below the ball, unrotated
};

}  // namespace Tovelk::Glomper::Game::Controller
