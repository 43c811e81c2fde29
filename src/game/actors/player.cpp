/*
 * Runs the ball from input to physics: reads the keys, tests the contacts for ground, moves the
 * body by land, air or water rules, and handles jumps, falls and death with their sounds and
 * effects. Each Update settles the condition first, then copies the body's velocity into a motion
 * record, lets the rules change it and writes the changes back. The free functions need no Player,
 * so the ground test and the movement also work on plain values. Kill and Fall go through
 * SetState, and Init resets what the last life left behind.
 */
#include "game/actors/player.h"

#include <algorithm>
#include <cmath>

#include "game/core/count_down.h"
#include "game/core/game_manager.h"
#include "game/core/game_random.h"
#include "game/core/level_effects.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/body_component.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace Tovelk::Game::Model {

using engine::Vec2;
using Glomper::Game::Manager::LevelEffects;
using Glomper::Game::Manager::SoundPool;

namespace {
constexpr float kRadius = 0.48f;  // the ball's circle, for where its feet are
}  // namespace

namespace {
// The body of the ball's component, when it has one.
b2Body* BodyOf(engine::PhysicsBodyComponent* c) {
    return c ? c->PhysicsBody() : nullptr;
}

// One contact's share of the ground test.
void AddToGround(BallGround& g, Vec2 position, const BallContact& c) {
    // Every contact read adds its impulse, whether or not it is ground, so a hard knock against a
    // wall or ceiling counts towards the kill limit too.
    g.impulse += c.normalImpulse;
    if (IsGroundAngle(c.point.x - position.x, c.point.y - position.y)) {
        g.land = true;
        // Box2D's normal points from fixture A to fixture B. With the ball as A on a flat floor it
        // is (0, -1), and the sign of -1 lets CheckCondition turn it into (0, 1).
        if (c.ownFixtureIsA) g.sign = -1;
        if ((g.normal.x == 0 && g.normal.y == 0) || g.normal.y < c.normal.y * g.sign) g.normal = c.normal;
    }
}

// A touching, enabled contact with manifold points as the ground test reads it. A sensor's contact (a
// star, the helicopter's cabin) has no manifold points: no point or normal to stand on, and Box2D leaves
// the world manifold unset.
bool ReadContact(b2Contact* c, const b2Body* body, BallContact& k) {
    if (!c->IsTouching() || !c->IsEnabled() || c->GetManifold()->pointCount == 0) return false;
    b2Vec2 point(0, 0), normal(0, 0);
    ContactPointAndNormal(c, point, normal);
    // Takes the first manifold point only, which is all that a Box2D circle contact has. The
    // impulse is the one the solver stored in its last step.
    k = {c->GetManifold()->points[0].normalImpulse, engine::FromB2(point), engine::FromB2(normal),
         c->GetFixtureA()->GetBody() == body};
    return true;
}
}  // namespace

// Call this only for a contact that has a manifold point; otherwise the values read from `wm` are
// not set.
void ContactPointAndNormal(const b2Contact* c, b2Vec2& point, b2Vec2& normal) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    point = wm.points[0];
    normal = wm.normal;
}

// Straight down is -90 degrees, so adding 90 gives the distance from it. An offset of (0.3, -0.3)
// gives 45 and is ground; (0.48, 0) gives 90 and is a wall. The accepted band, -165 to -15, stays
// clear of the jump in atan2 at 180.
bool IsGroundAngle(float dx, float dy) {
    // The contact's direction from the ball's centre, in degrees: within 75 of straight down.
    return std::abs(std::atan2(dy, dx) * 57.29578f + 90) < 75;
}

BallGround TestGround(Vec2 position, const std::vector<BallContact>& contacts) {
    BallGround g;
    for (const BallContact& c : contacts) AddToGround(g, position, c);
    return g;
}

BallGround TestGround(b2Body* body) {
    BallGround g;
    if (!body) return g;
    const Vec2 position = engine::FromB2(body->GetPosition());
    BallContact k;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (ReadContact(e->contact, body, k)) AddToGround(g, position, k);
    return g;
}

// Changes nothing but `m`, apart from playing the jump sound. It returns true just for a jump off
// land, which tells the caller to start the cooldown; the water push and the boost in the air
// return false.
bool MoveBall(const BallRules& k, PlayerCondition condition, bool land, Vec2 normal, const BallKeys& keys,
              bool cooling, BallMotion& m) {
    auto speed = [&m] { return m.velocity.Length(); };
    const bool left = keys.left, right = keys.right;
    const bool both = left && right, none = !left && !right;
    // A velocity step along the ground; it always adds an upward part, whichever way the ball goes.
    auto stepAlongGround = [&] {
        // A ball rolling the other way is pushed whatever its speed, so it can turn round even
        // above the limit. The limit looks at the whole speed, not just its sideways part. With a
        // normal of (0.6, 0.8), the step is 0.8 of LAND_AX sideways and 0.6 of it upwards.
        if (right && (m.velocity.x <= 0 || speed() < k.LAND_MAX_VX))
            m.velocity = {m.velocity.x + k.LAND_AX * std::abs(normal.y),
                          m.velocity.y + k.LAND_AX * std::abs(normal.x)};
        if (left && (m.velocity.x >= 0 || speed() < k.LAND_MAX_VX))
            m.velocity = {m.velocity.x - k.LAND_AX * std::abs(normal.y),
                          m.velocity.y + k.LAND_AX * std::abs(normal.x)};
    };
    switch (condition) {
        case PlayerCondition::LAND:
            // Without a single direction only the spin is braked; the linear velocity is left to
            // the physics.
            if (both)
                m.angularVelocity *= k.LAND_STOP_K;
            else if (none)
                m.angularVelocity *= k.LAND_SLOW_K;
            else if (k.FORCE_AX <= 0)
                stepAlongGround();
            else if (right) {
                // The normal turned a quarter clockwise points right along the ground. On a slope
                // rising to the right, (-0.6, 0.8) becomes (0.8, 0.6), which is uphill. This
                // relies on a normal that already faces up.
                if (m.velocity.x <= 0 || speed() < k.LAND_MAX_VX)
                    m.forceAtCenter += Vec2{normal.y, -normal.x} * k.FORCE_AX;
            } else if (m.velocity.x >= 0 || speed() < k.LAND_MAX_VX) {
                m.forceAtCenter += Vec2{-normal.y, normal.x} * k.FORCE_AX;
            }
            break;
        case PlayerCondition::AIR:
            if (right && !left && m.velocity.x < k.AIR_MAX_VX) m.velocity.x += k.AIR_AX;
            if (left && !right && m.velocity.x > -k.AIR_MAX_VX) m.velocity.x -= k.AIR_AX;
            break;
        case PlayerCondition::WATER:
            if (both || none) break;
            // On the bottom the ball walks as it does on land. CheckCondition does not turn the
            // normal upwards in water, but the step uses absolute values, so its sign does not
            // matter here.
            if (land) {
                stepAlongGround();
            } else {
                if (right && m.velocity.x < k.WATER_MAX_VX) m.velocity.x += k.WATER_AX;
                if (left && m.velocity.x > -k.WATER_MAX_VX) m.velocity.x -= k.WATER_AX;
            }
            break;
    }

    // Holding down blocks every kind of jump, while the steering above still counts.
    if (!keys.jump || keys.down) return false;
    if (condition == PlayerCondition::WATER) {
        // A force rather than a velocity step, added in each update in which jump is held, with no
        // cooldown.
        m.forceAtPosition += k.waterJump;
    } else if (condition == PlayerCondition::LAND && !cooling) {
        auto* audio = engine::AudioHelper::Instance();
        auto* pool = SoundPool::Instance();
        if (audio && pool) audio->PlayOneShot(pool->jump, 1);
        // Downward speed is dropped, so a ball still sinking jumps as high as a resting one, while
        // upward speed is kept. The push shrinks with the slope: a normal.y of 0.8 gives 80% of
        // LAND_AY.
        float base = m.velocity.y >= 0 ? m.velocity.y : 0;
        m.velocity.y = std::min(k.LAND_MAX_VY, base + k.LAND_AY * normal.y);
        return true;
    } else if (condition == PlayerCondition::AIR && m.velocity.y > 0) {
        // Works only while the ball is rising, so the time jump is held shapes the height. Once
        // the ball falls, the key does nothing in the air.
        m.velocity.y = std::clamp(m.velocity.y + k.AIR_AY, 0.0f, k.LAND_MAX_VY);
    }
    return false;
}

void ApplyMotion(b2Body* body, const BallMotion& m, Vec2 v0, float w0) {
    // FreezeBall makes a dead ball static, and a kill can happen earlier in the same Update, so
    // the motion worked out after it has to be dropped here.
    if (!body || body->GetType() != b2_dynamicBody) return;
    // `v0` and `w0` must be the values `m` started from, or a velocity the rules left alone would
    // be written back.
    if (!(m.velocity == v0)) body->SetLinearVelocity(engine::ToB2(m.velocity));
    if (m.angularVelocity != w0) body->SetAngularVelocity(m.angularVelocity);
    if (!(m.forceAtCenter == Vec2{})) body->ApplyForceToCenter(engine::ToB2(m.forceAtCenter), true);
    // This force acts at the body's origin, not its centre of mass, so it would also turn a body
    // in which the two differ.
    if (!(m.forceAtPosition == Vec2{}))
        body->ApplyForce(engine::ToB2(m.forceAtPosition), body->GetPosition(), true);
}

void Player::Start() {
    if (existedBody) Init();
}

void Player::Init() {
    // A countdown of the ball's last life would kill or block the one that starts here.
    CancelCountdown();
    BaseObject::Init();
    // The face is built once and kept across restarts.
    if (!armatureComponent) {
        armatureData = engine::SkeletonFactory::LoadData("BoneData/Glomper/Glomper_Data", 0.03125f, 1);
        if (armatureData)
            armatureComponent = engine::SkeletonFactory::BuildArmature(&gameObject(), "Glomper", "Glomper");
        if (armatureComponent) armatureComponent->SetSortingLayer("Player", 2);
    }
    // The pivot sits at the bottom of the ball, so that squashing the look keeps its feet on the
    // ground.
    if (armatureComponent) armatureComponent->lookPivot = {0, -kRadius};
    LevelEffects::ResetLook(armatureComponent);
    // Otherwise the fall speed of the last life could pass for a hard landing in this one.
    lastVy_ = 0;
    PlayFace("ChopMat");
    control = true;
    live = true;
    health = 100;
    // Written directly rather than through SetState, since control and live are already set above.
    if (state != PlayerState::ALIVE) state = PlayerState::ALIVE;
    skDeath = {};
    skFalling = {};
    // These flags let the death and falling sounds play once per life, so a new life has to clear
    // them.
    deathStarted_ = fallingStarted_ = false;
}

std::vector<Player::Contact> Player::ReadContacts(b2Body* body) {
    std::vector<Contact> out;
    ReadContacts(body, out);
    return out;
}

// Refills the caller's vector, so its storage can be reused. It is cleared before the body check,
// so a null body leaves it empty, not stale.
void Player::ReadContacts(b2Body* body, std::vector<Contact>& out) {
    out.clear();
    if (!body) return;
    Contact k;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (ReadContact(e->contact, body, k)) out.push_back(k);
}

void Player::Update() {
    b2Body* body = fsBody ? BodyOf(fsBody) : nullptr;
    if (!body) return;
    CheckInput();
    const PlayerCondition before = condition;
    // Uses the velocity from the previous Update, because by the time the contact shows up the
    // solver has already taken away the downward speed.
    const float fallSpeed = -lastVy_;
    lastVy_ = body->GetLinearVelocity().y;
    CheckCondition(TestGround(body));
    // A landing worth seeing: squash the look and kick up dust, harder for a harder landing.
    if (before == PlayerCondition::AIR && condition == PlayerCondition::LAND && fallSpeed > 2.5f && live) {
        // Grows from a fall speed of 2.5 to full strength at 10, and never drops below 0.15. A
        // fall speed of 6.25 gives 0.5, which squashes the look to 1.15 by 0.84.
        const float strength = std::clamp((fallSpeed - 2.5f) / 7.5f, 0.15f, 1.0f);
        LevelEffects::Squash(armatureComponent, {1 + 0.3f * strength, 1 - 0.32f * strength}, 0.4f);
        const engine::Vec3 p = transform().position();
        LevelEffects::Get()->Dust({p.x, p.y - kRadius}, strength);
    }
    if (!fsBody) return;  // a kill above may not remove the body, but keep the guard of the step order
    Motion m;
    // Read after CheckCondition, since a kill there stops the body and an earlier copy would still
    // hold the old speed.
    m.velocity = engine::FromB2(body->GetLinearVelocity());
    m.angularVelocity = body->GetAngularVelocity();
    Vec2 v0 = m.velocity;
    float w0 = m.angularVelocity;
    Controller(m);
    ApplyMotion(body, m, v0, w0);
}

void Player::CheckInput() {
    if (!control || !Glomper::Game::Manager::GameManager::BallTakesInput()) return;
    if (const auto* pad = engine::Input::GetDpad("dpad")) {
        left = pad->left;
        right = pad->right;
    }
    // Jump and down are only ever set here, not cleared; Controller clears them once they are
    // used.
    if (const auto* a = engine::Input::GetButton("A"); a && a->pressed) jump = true;
    if (const auto* b = engine::Input::GetButton("B"); b && b->pressed) down = true;
}

void Player::CheckCondition(Vec2 position, const std::vector<Contact>& contacts) {
    CheckCondition(TestGround(position, contacts));
}

void Player::CheckCondition(const BallGround& g) {
    normal = g.normal;
    land = g.land;
    const float s = g.sign;
    const float impulse = g.impulse;
    // WATER is neither entered nor left by this method, so the code that sets it must also end it.
    // Even then `land` is kept up to date, for walking on the bottom.
    if (condition != PlayerCondition::WATER) {
        if (land) {
            // Cleared only when set: the ball stands on land most frames.
            if (fsBody)
                if (const engine::BodyData* d = engine::DataOf(fsBody->ExistingBody());
                    d && !d->userTag.empty())
                    engine::SetUserTag(fsBody->ExistingBody(), "");
            condition = PlayerCondition::LAND;
            PlayIdle();
        } else {
            condition = PlayerCondition::AIR;
        }
    }
    // Tested in every condition against the sum over all contacts, so several lighter hits in one
    // update can kill together.
    if (impulse > 25) Kill();
    // The sign is applied only now, after the ground test has picked its normal. MoveBall needs it
    // facing up for the jump and for the force along the ground.
    if (condition == PlayerCondition::LAND) normal = normal * s;
    // Putting health back to 0 keeps this from firing again in the next update; a health of
    // exactly 0 does not trigger it.
    if (health < 0) {
        health = 0;
        Kill();
    }
}

void Player::PlayIdle() {
    // Drawn before any check, so each call uses up one random number even when no face is started.
    int r = Glomper::Game::Manager::GameRandom::Range(1, 10);
    const char* name = "ChopMat";
    // Reads the keys of this update, which works because Controller clears them only after
    // CheckCondition has run. With a key held the plain face is used.
    if (!(left || right || jump)) {
        if (r == 7 || r == 8)
            name = "LiecMat";
        else if (r >= 9)
            name = "ChopMat2-test";
    }
    // Waits for the running face to end; this is called in every update on land and would
    // otherwise keep restarting it.
    if (armatureComponent && !armatureComponent->IsPlaying()) armatureComponent->Play(name, 1);
}

void Player::PlayFace(const char* name) {
    if (armatureComponent) armatureComponent->Play(name, 1);
}

void Player::Controller(Motion& m) {
    rules_.LAND_STOP_K = LAND_STOP_K;  // the one that is not fixed per ball
    if (MoveBall(rules_, condition, land, normal, {left, right, down, jump}, timerRunning, m)) {
        // The countdown has no action: it serves as the jump cooldown, through timerRunning. Fall
        // shares this timer, so a fall that begins during a cooldown gets its own countdown only
        // from a later call to Fall.
        timer_ = StartRoutine(countDownTimer(nullptr, TOTAL_JUMP_COUNT_TIMER));
        LevelEffects::Squash(armatureComponent, {0.78f, 1.28f}, 0.45f);
        const engine::Vec3 p = transform().position();
        LevelEffects::Get()->Dust({p.x, p.y - kRadius}, 0.35f);
    }
    // Without this a single press would last for good, and keys from before control was taken away
    // would go on steering.
    left = right = down = jump = false;
}

void Player::CancelCountdown() {
    if (timer_.IsRunning()) StopRoutine(timer_);
    // A routine stopped midway does not reach its own end, so the flag is cleared by hand; left
    // true, it would block jumps on land and the countdown of a fall.
    timerRunning = false;
}

engine::Routine Player::countDownTimer(std::function<void()> action, float time) {
    return Glomper::Game::Utils::CountDown(time, timerRunning, std::move(action));
}

void Player::Kill() {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    if (!deathStarted_ && audio && pool) {
        skDeath = audio->Play(pool->death);
        deathStarted_ = true;
    }
    // Must be set before SetState, which hands it to the level's Lose.
    delayTime_ = 3;
    // Checked before the state changes, so the splat shows once, and not for a ball that was
    // already falling.
    if (state == PlayerState::ALIVE) {
        // A splat: the look flattens where it was hit, bits of it fly, the picture jolts.
        const engine::Vec3 p = transform().position();
        LevelEffects::Get()->DeathPop({p.x, p.y});
        LevelEffects::Flatten(armatureComponent, {1.3f, 0.72f}, 0.12f);
        LevelEffects::Shake(0.22f, 0.4f);
    }
    SetState(PlayerState::DEAD);
}

void Player::Cheer() {
    if (!armatureComponent || !live) return;
    engine::Armature* look = armatureComponent;
    // An earlier effect on the same look would fight with the hops over its scale.
    engine::Tweens::Cancel(look);
    // Three hops of the look, each a stretch up and a squash down.
    engine::Tweens::Value(look, 0, 3, 1.5f)
        .OnUpdate([look](float t) {
            // The fraction of t runs from 0 to 1 in each hop, and the sine takes it up and back.
            // At t = 0.5 the look is 0.86 wide and 1.2 high; at whole numbers it has its normal
            // size.
            const float hop = std::sin((t - std::floor(t)) * 3.14159265f);
            look->lookScale = {1 - 0.14f * hop, 1 + 0.2f * hop};
        })
        .OnComplete([look] {
            look->lookScale = {1, 1};
        });
}

void Player::Fall() {
    // DEAD is left only through Init: a dead ball lying over a hole does not start falling again.
    if (state == PlayerState::DEAD) return;
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    if (!fallingStarted_ && audio && pool) {
        skFalling = audio->Play(pool->falling);
        fallingStarted_ = true;
    }
    // FALLING leaves control and live as they are, so the ball can still be steered until the
    // countdown ends.
    SetState(PlayerState::FALLING);
    if (!timerRunning)
        timer_ = StartRoutine(countDownTimer(
            [this] {
                // Goes to DEAD without Kill, so there is no death sound or splat, and the delay is
                // 1 instead of 3. If the ball was killed in the meantime, SetState sees no change
                // and the level is not told twice.
                delayTime_ = 1;
                SetState(PlayerState::DEAD);
            },
            0.7f));
}

void Player::SetState(PlayerState newState) {
    // Repeated kills stop here, so Lose is called once per death.
    if (newState == state) return;
    state = newState;
    switch (newState) {
        case PlayerState::ALIVE:
            control = true;
            live = true;
            break;
        case PlayerState::DEAD:
            control = false;
            live = false;
            if (armatureComponent) {
                if (armatureComponent->IsPlaying()) armatureComponent->Stop();
                armatureComponent->Play("Chet-baylen", 1);
            }
            StopImmediately();
            // With no level, or one of another type, the cast gives null and the ball just stays
            // dead.
            if (auto* level = dynamic_cast<Glomper::Game::Level::LevelBase*>(
                    Glomper::Game::Manager::LevelManager::Instance()))
                level->Lose(delayTime_);
            break;
        case PlayerState::FALLING:
            if (armatureComponent) {
                if (armatureComponent->IsPlaying()) armatureComponent->Stop();
                armatureComponent->Play("Freeze", 1);
            }
            break;
    }
}

// Box2D does not allow a body's type or transform to change during a world step, so this must not
// be called from a contact callback.
void FreezeBall(b2Body* b) {
    if (!b) return;
    // As a sensor the dead ball still reports overlaps, but nothing bumps into it.
    engine::SetBodySensor(b, true);
    b->SetType(b2_staticBody);
    // The ball has rolled: its dead picture stands upright where it died.
    if (b->GetAngle() != 0) b->SetTransform(b->GetPosition(), 0);
    b->SetLinearVelocity({0, 0});
    b->SetLinearDamping(0);
    b->SetAngularVelocity(0);
    b->SetAngularDamping(0);
}

void Player::StopImmediately() {
    if (fsBody) FreezeBall(fsBody->ExistingBody());
}

void Player::SavePosition(engine::Vec3 newPosition) {
    engine::Vec3 p = InitPosition();
    // Only x and y move; the depth of the old start position is kept.
    SetInitPosition({newPosition.x, newPosition.y, p.z});
}

void Player::ApplyForce(Vec2 force) {
    if (!fsBody) return;
    // Box2D ignores forces on bodies that are not dynamic, so a frozen ball stays where it is.
    if (b2Body* b = fsBody->ExistingBody()) b->ApplyForceToCenter(engine::ToB2(force), true);
}

void Player::OnDestroy() {
    if (armatureComponent && armatureData) {
        engine::SkeletonFactory::RemoveData("Glomper");
        armatureData.reset();
    }
    engine::Log::Info("OnDestroy Player");
}

void Player::OnDumpState(nlohmann::ordered_json& root) const {
    engine::Vec3 p = transform().position();
    root["ball"] = {{"x", p.x},
                    {"y", p.y},
                    {"state", Glomper::Game::Type::ToString(state)},
                    {"condition", Glomper::Game::Type::ToString(condition)},
                    {"health", health},
                    {"control", control},
                    {"live", live}};
}

GLOMPER_REGISTER_COMPONENT(Player, [](auto& t) { t.template Base<BaseObject>(); });

}  // namespace Tovelk::Game::Model
