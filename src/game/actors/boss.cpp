/*
 * Runs a ball steered by flags instead of a pad. Each update reads the body's contacts, judges the
 * ground and the damage, lets the shared ball rules change a copy of the velocities, and applies
 * the result to the body. Death passes through Kill and SetState, which freeze the body and start
 * the clip; the body is removed only when that clip completes. Init makes the boss ready for
 * another attempt.
 */
#include "game/actors/boss.h"

#include "game/core/count_down.h"
#include "game/core/sound_pool.h"
#include "game/resources/observers.h"
#include "platform/physics/body_component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace Tovelk::Game::Model {

using engine::Vec2;
using Glomper::Game::Manager::SoundPool;

Boss::Boss() {
    initBodyType = engine::BodyType::Dynamic;
    existedBody = true;
}

void Boss::Start() {
    if (existedBody) Init();
}

// Resets live and health directly because SetState returns early when the state is already ALIVE,
// as it is on the first start.
void Boss::Init() {
    CancelCountdown();
    BaseObject::Init();
    live = true;
    health = 100;
    SetState(PlayerState::ALIVE);
    skDeath = {};
    deathStarted_ = false;
}

void Boss::Update() {
    if (state == PlayerState::DEAD) {
        StopImmediately();
        return;
    }
    b2Body* body = fsBody ? fsBody->ExistingBody() : nullptr;
    if (!body) return;
    Player::ReadContacts(body, contacts_);
    CheckCondition(engine::FromB2(body->GetPosition()), contacts_);
    BallMotion m;
    m.velocity = engine::FromB2(body->GetLinearVelocity());
    m.angularVelocity = body->GetAngularVelocity();
    // The velocities from before steering are kept so that ApplyMotion receives both the old and
    // the new ones.
    const Vec2 v0 = m.velocity;
    const float w0 = m.angularVelocity;
    Controller(m);
    ApplyMotion(body, m, v0, w0);
}

// WATER is neither entered nor left here; land and normal are still refreshed in it.
void Boss::CheckCondition(Vec2 position, const std::vector<BallContact>& contacts) {
    const BallGround g = TestGround(position, contacts);
    normal = g.normal;
    land = g.land;
    if (condition != PlayerCondition::WATER) {
        if (land) {
            if (fsBody)
                if (b2Body* b = fsBody->ExistingBody()) engine::SetUserTag(b, "");
            condition = PlayerCondition::LAND;
        } else {
            condition = PlayerCondition::AIR;
        }
    }
    // An impulse of exactly 25 is survived.
    if (g.impulse > 25) Kill();
    if (condition == PlayerCondition::LAND) normal = normal * g.sign;
    // Zero health still lives: 0 passes, while -5 is clamped to 0 and kills.
    if (health < 0) {
        health = 0;
        Kill();
    }
}

// The water jump's vector comes to 0.15 * 23 = 3.45 upward.
BallRules Boss::Rules() const {
    // No push force on land: the velocity steps by LAND_AX. The jump in water lifts a little.
    return {LAND_AX,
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
            0,
            Vec2{0, 0.15f * WATER_FY}};
}

void Boss::Controller(BallMotion& m) {
    if (MoveBall(Rules(), condition, land, normal, {left, right, down, jump}, timerRunning, m))
        timer_ = StartRoutine(countDownTimer(TOTAL_JUMP_COUNT_TIMER));
    // Steering lasts one update, so the level must set the flags again for each.
    left = right = down = jump = false;
}

// A stopped routine never reaches its end, so the flag is cleared by hand; otherwise the cooldown
// could stay on.
void Boss::CancelCountdown() {
    if (timer_.IsRunning()) StopRoutine(timer_);
    timerRunning = false;
}

engine::Routine Boss::countDownTimer(float time) {
    return Glomper::Game::Utils::CountDown(time, timerRunning);
}

// May be called repeatedly: deathStarted_ keeps the sound to one per Init, and SetState ignores a
// second DEAD. Without audio or a pool the boss dies silently.
void Boss::Kill() {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    if (!deathStarted_ && audio && pool) {
        skDeath = audio->Play(pool->death);
        deathStarted_ = true;
    }
    SetState(PlayerState::DEAD);
}

void Boss::TurnFences(bool isOn) {
    if (refFences && refFences->activeSelf() != isOn) refFences->SetActive(isOn);
}

void Boss::SetState(PlayerState newState) {
    if (newState == state) return;
    state = newState;
    AnimatorObserver* dead = refDead ? refDead->GetComponent<AnimatorObserver>() : nullptr;
    switch (newState) {
        case PlayerState::ALIVE:
            live = true;
            if (refBody) refBody->SetActive(true);
            if (refDead) refDead->SetActive(false);
            if (dead) dead->StopAndResetFrame();
            break;
        case PlayerState::DEAD:
            TurnFences(false);
            live = false;
            if (refBody) refBody->SetActive(false);
            if (refDead) refDead->SetActive(true);
            if (dead) {
                // The handler is set before Play so that it is in place when the clip ends.
                dead->SetAnimationComplete([this](engine::AnimatedSprite*, const engine::AnimationClip*) {
                    DeathAnimationCompleted();
                });
                if (!dead->IsPlaying(deathClip)) dead->Play(deathClip);
            }
            StopImmediately();
            break;
        case PlayerState::FALLING:
            break;
    }
}

void Boss::DeathAnimationCompleted() {
    // A restart during the clip makes the state ALIVE again, and a late completion must not take
    // the revived boss's body.
    if (state == PlayerState::DEAD) RemoveFsBody();
}

void Boss::StopImmediately() {
    if (fsBody) FreezeBall(fsBody->ExistingBody());
}

void Boss::OnDumpState(nlohmann::ordered_json& root) const {
    engine::Vec3 p = transform().position();
    // Entries are keyed by object name, so bosses in one scene need different names to all appear.
    root["bosses"][gameObject().name()] = {
        {"x", p.x},     {"y", p.y},         {"state", Glomper::Game::Type::ToString(state)},
        {"live", live}, {"health", health}, {"hasBody", fsBody != nullptr}};
}

GLOMPER_REGISTER_COMPONENT(Boss, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("condition", &Boss::condition)
        .Field("refBody", &Boss::refBody)
        .Field("refDead", &Boss::refDead)
        .Field("refFences", &Boss::refFences)
        .Field("deathClip", &Boss::deathClip);
});

}  // namespace Tovelk::Game::Model
