/*
 * Runs a physics-driven ball from contact events to velocities. Handlers hooked in Start gather
 * contacts into a list; each physics step first judges that list to set ground, normal and
 * condition, then feeds these and the steering flags to the shared movement rules and writes the
 * result to the body. Deaths, falls and resets set the state first and then let one method apply
 * its effects on control and pictures. The jump cooldown and the fall countdown share one timer
 * flag. The hit tests work on rim points computed once in Start.
 */
#include "game/actors/sprite_ball_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/actors/player.h"
#include "game/core/count_down.h"
#include "game/core/hit_test_utility.h"
#include "game/core/sound_pool.h"
#include "platform/physics/body_data.h"
#include "platform/physics/colliders.h"
#include "platform/physics/shape_components.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/sprite.h"

namespace Tovelk::Glomper::Game::Controller {

using engine::Vec2;
using engine::Vec3;
using Utils::HitTestUtility;

namespace {
constexpr float CRUSH_IMPULSE = 25;
constexpr float FALL_DELAY = 0.7f;

void ShowObject(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void SpriteBallController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    BaseController::Start();
    body = fsBody ? fsBody->PhysicsBody() : nullptr;
    // As a bullet, the ball gets continuous collision against other dynamic bodies too, not only
    // against static and kinematic ones.
    if (body) body->SetBullet(true);
    lastContacts.clear();
    if (body)
        hook_.Hook(
            fsBody, [this](b2Fixture* a, b2Fixture* b, b2Contact* c) { return OnCollisionEvent(a, b, c); },
            [this](b2Fixture*, b2Fixture*, b2Contact* c) {
                for (auto& g : lastContacts)
                    if (g.contact == c) g.ended = true;
            });
    timerRunning_ = false;
    float r = 0.5f;
    if (auto* circle = GetComponent<engine::CircleShapeComponent>()) r = circle->radius;
    hitPoints.clear();
    // The points lie 22.5 degrees apart in the ball's local frame: with r = 0.5, index 0 is (0.5,
    // 0) and index 4 is about (0, 0.5). ToWorld places them at test time, so they follow the
    // ball's movement and scale.
    for (int i = 0; i < HIT_NUMBER; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / HIT_NUMBER;
        hitPoints.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    live = true;
    health = 100;
    // Read before any death, because SetupFollowState later moves the picture in world space and
    // so changes its local position.
    if (refDead) deadOffset_ = refDead->transform().localPosition();
}

void SpriteBallController::OnDestroy() {
    ForgetBody();
}

// Hooking again drops the earlier handlers first, so one hook never holds two sets. Without a
// component or body it stays empty, and an id of 0 means that no handler was added.
void BodyHook::Hook(engine::PhysicsBodyComponent* component, engine::CollisionHandler onCollision,
                    engine::SeparationHandler onSeparation) {
    Release();
    b2Body* b = component ? component->PhysicsBody() : nullptr;
    if (!b) return;
    owner = component;
    body = b;
    if (onCollision) collisionId = engine::AddCollisionHandler(b, std::move(onCollision));
    if (onSeparation) separationId = engine::AddSeparationHandler(b, std::move(onSeparation));
}

void BodyHook::Release() {
    // The ids belong to this one body: if the component now holds another, nothing is removed from
    // it and only the fields are cleared.
    if (body && owner && owner->ExistingBody() == body) {
        if (collisionId) engine::RemoveCollisionHandler(body, collisionId);
        if (separationId) engine::RemoveSeparationHandler(body, separationId);
    }
    owner = nullptr;
    body = nullptr;
    collisionId = separationId = 0;
}

void SpriteBallController::ForgetBody() {
    hook_.Release();
    lastContacts.clear();
}

bool SpriteBallController::OnCollisionEvent(b2Fixture*, b2Fixture*, b2Contact* contact) {
    // One entry per contact pointer, so a repeated event for the same contact does not hand it to
    // TestGround twice.
    auto it = std::find_if(lastContacts.begin(), lastContacts.end(),
                           [contact](const GatheredContact& g) { return g.contact == contact; });
    // Box2D reuses the memory of freed contacts: a begin on a marked entry is a new contact.
    if (it != lastContacts.end())
        it->ended = false;
    else
        lastContacts.push_back({contact, false});
    return true;
}

// The order matters: Controller steers by the land, normal and condition that CheckCondition has
// just worked out. If that check kills the ball, Controller sees DEAD and applies no motion in the
// same step.
void SpriteBallController::FixedUpdate() {
    if (state == PlayerState::DEAD) {
        StopImmediately();
        return;
    }
    CheckCondition();
    Controller();
}

void SpriteBallController::CheckCondition() {
    if (!body) return;
    // With no entries, land, normal and condition keep their last values. An ended contact stays
    // listed for one more pass, so the step after the last one ends still runs TestGround, on an
    // empty set, and the ball can go from LAND to AIR.
    if (!lastContacts.empty()) {
        contacts_.clear();
        for (const GatheredContact& g : lastContacts) {
            if (g.ended) continue;
            b2Contact* c = g.contact;
            // A disabled contact is skipped but stays listed while it touches, so it counts again
            // if it is enabled later.
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            const b2Manifold* m = c->GetManifold();
            // Sensor overlaps carry no contact points to judge.
            if (m->pointCount == 0) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            contacts_.push_back({m->points[0].normalImpulse, engine::FromB2(wm.points[0]),
                                 engine::FromB2(wm.normal), c->GetFixtureA()->GetBody() == body});
        }
        const Tovelk::Game::Model::BallGround ground =
            Tovelk::Game::Model::TestGround(engine::FromB2(body->GetPosition()), contacts_);
        land = ground.land;
        normal = ground.normal;
        // WATER is not left here, yet land is still updated, since movement in water also depends
        // on ground contact.
        if (condition != PlayerCondition::WATER)
            condition = land ? PlayerCondition::LAND : PlayerCondition::AIR;
        // The limit is exclusive: an impulse of 25 is survived, 25.1 kills.
        if (ground.impulse > CRUSH_IMPULSE) Kill();
        // The manifold normal points from fixture A to B, so it points into the ground when the
        // ball is A. On flat ground that is (0, -1), and a sign of -1 turns it into (0, 1). In air
        // or water the normal stays unturned.
        if (condition == PlayerCondition::LAND) normal = normal * ground.sign;
        // The ended mark must be tested first: it keeps IsTouching from being called on a contact
        // that Box2D may have freed.
        std::erase_if(lastContacts,
                      [](const GatheredContact& g) { return g.ended || !g.contact->IsTouching(); });
    }
    // Health is judged whatever the contacts: a shot taken in mid-air kills at once, not on landing.
    if (health < 0) {
        // The test is strict, so health of exactly 0 does not kill by itself.
        health = 0;
        Kill();
    }
}

// The list is positional and nearly all floats, so the compiler will not notice two swapped
// values: keep it in the member order of BallRules.
Tovelk::Game::Model::BallRules SpriteBallController::Rules() const {
    // No rolling force: on land the sprite ball steps its velocity, as in water with ground contact.
    return {LAND_AX, LAND_AY,     AIR_MAX_VX,  LAND_SLOW_K, LAND_STOP_K, WATER_MAX_VX,    AIR_AX,
            AIR_AY,  LAND_MAX_VX, LAND_MAX_VY, WATER_AX,    0,           WaterJumpForce()};
}

void SpriteBallController::Controller() {
    const Tovelk::Game::Model::BallKeys keys{left, right, down, jump};
    // Must follow the copy into keys, because the base version clears the flags. It also comes
    // before the early return, so a reading counts as used even when there is no body to move.
    KeysUsed();
    if (!body || state == PlayerState::DEAD) return;
    Tovelk::Game::Model::BallMotion m;
    m.velocity = engine::FromB2(body->GetLinearVelocity());
    m.angularVelocity = body->GetAngularVelocity();
    // MoveBall changes m in place; these copies let ApplyMotion tell which velocities changed.
    const Vec2 v0 = m.velocity;
    const float w0 = m.angularVelocity;
    // The countdown has no action and serves only as a cooldown. Because timerRunning_ is shared,
    // a fall countdown under way blocks a jump from land as well.
    if (Tovelk::Game::Model::MoveBall(Rules(), condition, land, normal, keys, timerRunning_, m))
        timer_ = StartRoutine(countDownTimer(nullptr, TOTAL_JUMP_COUNT_TIMER));
    Tovelk::Game::Model::ApplyMotion(body, m, v0, w0);
}

engine::Routine SpriteBallController::countDownTimer(std::function<void()> action, float time) {
    return Tovelk::Glomper::Game::Utils::CountDown(time, timerRunning_, std::move(action));
}

// Repeated calls are harmless: the effects of dying, OnDeath included, run only on the change into
// DEAD. The sound flag is set only once a clip was really started, so a missing helper or pool
// does not use it up.
void SpriteBallController::Kill() {
    auto* pool = Manager::SoundPool::Instance();
    if (!deathStarted_ && audioHelper && pool) {
        skDeath = audioHelper->Play(pool->death);
        deathStarted_ = true;
    }
    if (state != PlayerState::DEAD) {
        state = PlayerState::DEAD;
        SetupFollowState();
    }
}

void SpriteBallController::Fall() {
    // DEAD is left only by a reset: a dead ball lying in a fall zone does not start falling again.
    if (state == PlayerState::DEAD) return;
    auto* pool = Manager::SoundPool::Instance();
    if (!fallingStarted_ && audioHelper && pool) {
        skFalling = audioHelper->Play(pool->falling);
        fallingStarted_ = true;
    }
    if (state != PlayerState::FALLING) {
        state = PlayerState::FALLING;
        SetupFollowState();
    }
    // If a jump cooldown still holds the flag, this call starts no countdown; a later call does
    // once the flag is clear.
    if (!timerRunning_) timer_ = StartRoutine(countDownTimer([this] { Kill(); }, FALL_DELAY));
}

// Entering DEAD or FALLING this way applies the state's effects but plays no sound and starts no
// countdown, unlike Kill and Fall.
void SpriteBallController::SetState(PlayerState newState) {
    if (newState == state) return;
    state = newState;
    SetupFollowState();
}

// Acts on the state already stored, so callers assign it first. FALLING changes nothing here: the
// ball keeps control and stays live until Kill.
void SpriteBallController::SetupFollowState() {
    switch (state) {
        case PlayerState::DEAD:
            control = false;
            live = false;
            ShowObject(refBody, false);
            ShowObject(refDead, true);
            if (refDead) {
                // The ball has rolled: its dead picture stands upright where it died.
                engine::Transform& t = refDead->transform();
                t.SetPosition(transform().position() + deadOffset_);
                t.SetRotation(0);
                // Set before Play so the handler is in place when the animation starts; an empty
                // one replaces whatever was there.
                refDead->AnimationCompleted = DeathCompleted();
                if (!refDead->Playing()) refDead->Play();
            }
            StopImmediately();
            // Called last, so an override finds the ball already stopped and its pictures
            // switched.
            OnDeath();
            break;
        case PlayerState::ALIVE:
            control = true;
            live = true;
            ShowObject(refBody, true);
            ShowObject(refDead, false);
            // Rewinds the death animation, so the next death starts it from the first frame.
            if (refDead) refDead->StopAndResetFrame();
            break;
        case PlayerState::FALLING:
            break;
    }
}

void SpriteBallController::CancelCountdown() {
    if (timer_.IsRunning()) StopRoutine(timer_);
    // A stopped routine runs no further, so the flag is cleared by hand; left set, it would block
    // land jumps and the next fall countdown.
    timerRunning_ = false;
}

void SpriteBallController::Reset() {
    // A countdown left running would kill or block the ball that comes back.
    CancelCountdown();
    BaseController::Reset();
    if (state != PlayerState::ALIVE) {
        state = PlayerState::ALIVE;
        SetupFollowState();
    }
}

void SpriteBallController::SavePosition(Vec3 newPosition) {
    initPosition = {newPosition.x, newPosition.y};
}

Vec3 SpriteBallController::ToWorld(Vec3 local) const {
    Vec2 p = transform().TransformPoint(local.xy());
    return {p.x, p.y, transform().position().z + local.z};
}

namespace {
// Tests the rim points in index order and stops at the first hit.
template <typename Test>
bool AnyRimPoint(const SpriteBallController& ball, Test&& test) {
    for (const Vec3& p : ball.hitPoints)
        if (test(ball.ToWorld(p))) return true;
    return false;
}

// A world-space box holding every rim point, from the ball's position and the rim's reach at its scale:
// no point is transformed (and no sin or cos taken) to reject a shape that is nowhere near.
b2AABB RimBounds(const SpriteBallController& ball) {
    float reach = 0;
    for (const Vec3& p : ball.hitPoints) reach = std::max(reach, p.xy().Length());
    // Taking the larger axis scale at each level keeps the box big enough for any rotation, and
    // fabs handles mirrored objects. A rim of 0.5 under a scale of (2, 1) gives a reach of 1, then
    // 1.0011 with the margin below.
    for (const engine::Transform* t = &ball.transform(); t; t = t->parent())
        reach *= std::max(std::fabs(t->localScale().x), std::fabs(t->localScale().y));
    reach = reach * 1.001f + 1e-4f;  // never reject a point the exact tests would find on an edge
    const Vec3 c = ball.transform().position();
    return {{c.x - reach, c.y - reach}, {c.x + reach, c.y + reach}};
}

bool Contains(const b2AABB& box, Vec3 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}
}  // namespace

bool SpriteBallController::HitTest(const engine::SceneObject* other) const {
    const auto* box = other ? other->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return false;
    const engine::Bounds3 bounds = box->bounds();
    const b2AABB flat{{bounds.min.x, bounds.min.y}, {bounds.max.x, bounds.max.y}};
    // The tests go from cheap to exact: box against box, then each point against the flat box,
    // then IsInside. Depth is dropped for the first two.
    if (!b2TestOverlap(RimBounds(*this), flat)) return false;
    const Vec3 centre = bounds.center();
    return AnyRimPoint(*this, [box, &flat, centre](Vec3 p) {
        return Contains(flat, p) && HitTestUtility::IsInside(box, p, centre);
    });
}

bool SpriteBallController::HitTest(b2Fixture* fixture) const {
    if (!fixture) return false;
    // Every segment from the body to a rim point lies in this box: if it misses the shape, so do they.
    b2AABB reach = RimBounds(*this);
    // Combining with a box of zero size at the body's position stretches the reach to include that
    // point.
    reach.Combine(reach, b2AABB{fixture->GetBody()->GetPosition(), fixture->GetBody()->GetPosition()});
    // Mind the sense: a clear miss answers true here, while HitTest2 answers false, so the two
    // cannot be swapped. The empty check is needed because AnyRimPoint finds nothing without
    // points, and the shortcut must agree with it.
    if (!hitPoints.empty() && !b2TestOverlap(reach, HitTestUtility::Bounds(fixture))) return true;
    return AnyRimPoint(*this, [fixture](Vec3 p) { return HitTestUtility::IsInside(fixture, p); });
}

bool SpriteBallController::HitTest2(b2Fixture* fixture) const {
    if (!fixture) return false;
    const b2AABB shape = HitTestUtility::Bounds(fixture);
    if (!b2TestOverlap(RimBounds(*this), shape)) return false;
    // The shape's box is computed once and filters the points, so IsInside2 runs only for those
    // that could lie inside.
    return AnyRimPoint(*this, [fixture, &shape](Vec3 p) {
        return Contains(shape, p) && HitTestUtility::IsInside2(fixture, p);
    });
}

// There is no box check here: every rim point goes to IsInside3 until one hits. An object without
// a Collider2D is never hit.
bool SpriteBallController::HitTest2(const engine::SceneObject* other) const {
    const auto* col = other ? other->GetComponent<engine::Collider2D>() : nullptr;
    if (!col) return false;
    return AnyRimPoint(*this, [col](Vec3 p) { return HitTestUtility::IsInside3(col, p); });
}

GLOMPER_REGISTER_COMPONENT(SpriteBallController, [](auto& t) {
    t.template Base<BaseController>()
        .Field("condition", &SpriteBallController::condition)
        .Field("control", &SpriteBallController::control)
        .Field("health", &SpriteBallController::health)
        .Field("refBody", &SpriteBallController::refBody)
        .Field("refDead", &SpriteBallController::refDead)
        .Field("water", &SpriteBallController::water);
});

}  // namespace Tovelk::Glomper::Game::Controller
