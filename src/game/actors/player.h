#pragma once
// The ball the player steers: reads the virtual pad every frame, works out whether it stands on land,
// flies or swims, and rolls, jumps, floats, falls and dies.
#include <vector>

#include "game/core/game_types.h"
#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"
#include "platform/skeleton/armature.h"

class b2Body;
class b2Contact;
struct b2Vec2;

namespace Tovelk::Game::Model {

using Glomper::Game::Type::PlayerCondition;
using Glomper::Game::Type::PlayerState;

// One contact of a ball as the ground test sees it.
struct BallContact {
    float normalImpulse = 0;  // of manifold point 0
    engine::Vec2 point;       // world contact point 0
    engine::Vec2 normal;      // world manifold normal (from fixture A to fixture B)
    bool ownFixtureIsA = false;
};
// What one update does to a ball's body: velocities to set and forces to apply.
struct BallMotion {
    engine::Vec2 velocity;
    float angularVelocity = 0;
    engine::Vec2 forceAtCenter{0, 0};    // through the centre of mass
    engine::Vec2 forceAtPosition{0, 0};  // at the body's origin
};
// The numbers a rolling ball moves by. The player's ball and the boss roll by the same rules and differ
// only here.
struct BallRules {
    float LAND_AX, LAND_AY, AIR_MAX_VX, LAND_SLOW_K, LAND_STOP_K, WATER_MAX_VX, AIR_AX, AIR_AY, LAND_MAX_VX,
        LAND_MAX_VY, WATER_AX;
    // Above 0: rolling on land pushes with this force along the ground. 0: it steps the velocity by
    // LAND_AX instead, as with ground contact in water.
    float FORCE_AX;
    engine::Vec2 waterJump;  // force at the body's origin while the jump is held in water
};
// The ground test over one update's contacts of a ball at `position`: contacts within 75 degrees of
// straight down are ground.
struct BallGround {
    engine::Vec2 normal{0, 0};  // not yet turned away from the ground (times `sign`)
    bool land = false;
    float sign = 1;  // -1 once a ground contact had the ball's own fixture as A
    float impulse = 0;
};
BallGround TestGround(engine::Vec2 position, const std::vector<BallContact>& contacts);
// The same over a body's touching contacts, read straight from its contact list.
BallGround TestGround(b2Body* body);
// The angle rule of a contact point at (dx, dy) from the ball's position.
bool IsGroundAngle(float dx, float dy);
// World contact point 0 and the world manifold normal (from fixture A to fixture B) of a contact with at
// least one manifold point, exactly as b2Contact::GetWorldManifold gives them.
void ContactPointAndNormal(const b2Contact* c, b2Vec2& point, b2Vec2& normal);
struct BallKeys {
    bool left = false, right = false, down = false, jump = false;
};
// Rolling and steering, then the jump, for one update. Plays the jump clip and returns true when a jump
// from land starts (the caller then starts its cooldown); `cooling` blocks that jump.
bool MoveBall(const BallRules& k, PlayerCondition condition, bool land, engine::Vec2 normal,
              const BallKeys& keys, bool cooling, BallMotion& m);
// Writes a motion to the body: the velocities that changed from (v0, w0) and the forces. A body that is no
// longer dynamic (frozen by a death in this update) is left alone.
void ApplyMotion(b2Body* body, const BallMotion& m, engine::Vec2 v0, float w0);
// Stops a dead ball where it is: a static sensor that nothing moves and nothing bumps into.
void FreezeBall(b2Body* body);

class Player : public BaseObject {
    GLOMPER_COMPONENT(Player)
  public:
    static inline float LAND_STOP_K = 0.8f;
    const float LAND_AX = 0.8f;
    const float FORCE_AX = 12.8f;
    const float LAND_AY = 7.5f;
    const float AIR_MAX_VX = 5;
    const float WATER_FY = 25;
    const float LAND_SLOW_K = 0.925f;
    const float WATER_MAX_VX = 4;
    const float AIR_AX = 0.4f;
    const float AIR_AY = 0.08f;
    const float LAND_MAX_VX = 6.5f;
    const float LAND_MAX_VY = 10.5f;
    const float WATER_AX = 0.8f;
    const float TOTAL_JUMP_COUNT_TIMER = 0.5f;

    PlayerCondition condition = PlayerCondition::AIR;
    PlayerState state = PlayerState::ALIVE;
    bool control = true;
    bool live = true;
    float health = 100;
    engine::Vec2 normal{0, 0};
    bool timerRunning = false;
    engine::SceneObject* water = nullptr;

    using Contact = BallContact;
    using Motion = BallMotion;

    void Start() override;
    void Init() override;
    void Update() override;
    void OnDestroy() override;

    void CheckInput();
    // The ground test over this update's contacts of the body at `position`.
    void CheckCondition(engine::Vec2 position, const std::vector<Contact>& contacts);
    void CheckCondition(const BallGround& ground);
    // Movement over the body's velocities; returns what to apply.
    void Controller(Motion& m);

    void Kill();
    void Fall();
    // The look cheers (hops in place) once the goal is reached; the body keeps its own course.
    void Cheer();
    void SetState(PlayerState newState);
    void StopImmediately();
    void SavePosition(engine::Vec3 newPosition);
    void ApplyForce(engine::Vec2 force);
    engine::Routine countDownTimer(std::function<void()> action, float time);
    // Stops the jump cooldown or fall countdown under way (a restart, or the attempt left for good).
    void CancelCountdown();

    // Contacts of a body in list order (touching and enabled only).
    static std::vector<Contact> ReadContacts(b2Body* body);
    static void ReadContacts(b2Body* body, std::vector<Contact>& out);
    engine::Armature* face() const { return armatureComponent; }
    float delayTime() const { return delayTime_; }

    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void PlayIdle();
    void PlayFace(const char* name);
    bool left = false, right = false, down = false, jump = false;
    bool land = false;
    engine::RoutineHandle timer_;
    engine::Armature* armatureComponent = nullptr;
    engine::SkeletonDataPtr armatureData;
    engine::SoundHandle skDeath;
    bool deathStarted_ = false;
    float delayTime_ = 0.5f;
    engine::SoundHandle skFalling;
    bool fallingStarted_ = false;
    float lastVy_ = 0;  // the body's vertical speed the frame before: how hard a landing was
    // The numbers above as the shared movement reads them, gathered once.
    BallRules rules_{LAND_AX,
                     LAND_AY,
                     AIR_MAX_VX,
                     LAND_SLOW_K,
                     LAND_STOP_K,
                     WATER_MAX_VX,
                     AIR_AX,
                     AIR_AY,
                     LAND_MAX_VX,
                     LAND_MAX_VY,
                     WATER_AX,
                     FORCE_AX,
                     engine::Vec2{0, -WATER_FY}};
};

}  // namespace Tovelk::Game::Model
