/*
 * Runs a flyable helicopter whose controls pass between the ball and the machine. Update reads the
 * input, flies while control is set, then tests the cabin and pads, and Turn carries out a
 * handover by switching control, the door and the ball's own control together. The flight,
 * handover and rotor rules come from HelicopterFlight; this class keeps their flags between
 * frames. Spike contacts lower the health until Kill removes the bodies and starts the explosion,
 * whose completion reports the loss. Init sets the state up again for a new attempt.
 */
#include "game/actors/helicopter.h"

#include "game/actors/helicopter_flight.h"
#include "game/actors/player.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/spike.h"
#include "game/resources/observers.h"
#include "game/resources/ui_progress_bar_new.h"
#include "platform/input/input.h"
#include "platform/physics/shape_components.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animator.h"

namespace Tovelk::Game::Model {

using Glomper::Game::Level::LevelBase;
using Glomper::Game::Manager::LevelManager;
using Glomper::Game::Manager::SoundPool;

namespace {
// Null when the object, its component or its physics body is absent, so callers need one test for
// all three.
b2Body* BodyOf(const BaseObject* o) {
    return o && o->fsBody ? o->fsBody->ExistingBody() : nullptr;
}
b2Fixture* FixtureOf(const engine::ShapeComponent* s) {
    return s ? s->fixture : nullptr;
}
// The flight rules shared with the other family drive animated sprites: hand them what the observers bound.
engine::AnimatedSprite* SpriteOf(AnimatorObserver* o) {
    return o ? o->GetComponent<engine::AnimatedSprite>() : nullptr;
}
void StopAndReset(AnimatorObserver* a) {
    if (a) a->StopAndResetFrame();
}
void PlayOnce(const engine::AudioClip SoundPool::*clip) {
    auto* audio = engine::AudioHelper::Instance();
    auto* pool = SoundPool::Instance();
    if (audio && pool) audio->PlayOneShot(pool->*clip, 1);
}
}  // namespace

void Helicopter::SetHealth(float value) {
    HelicopterFlight::SetHealth(_health, healthProgress, value);
}

void Helicopter::Start() {
    if (existedBody) Init();
    upScrewLoop = "Up Screw Loop Animation";
    upScrewStart = "Up Screw Start Animation";
    upScrewStop = "Up Screw Stop Animation";
    backScrewRightLoop = "Back Screw Right Loop Animation";
    backScrewLeftLoop = "Back Screw Left Loop Animation";
    HookExplosion();
}

void Helicopter::HookExplosion() {
    if (deathAnimator)
        deathAnimator->SetAnimationComplete(
            [this](engine::AnimatedSprite* s, const engine::AnimationClip* c) { AnimationCompleted(s, c); });
}

void Helicopter::Init() {
    // Switched on before the bodies are rebuilt: an object left inactive by an explosion would build none.
    gameObject().SetActive(true);
    if (doorObj) doorObj->gameObject().SetActive(true);
    BaseObject::Init();
    live = true;
    exploded_ = false;
    SetHealth(100);
    // Parked state: door open, rotors stopped and the ball back in charge, without the entry
    // sound.
    Turn(false, false);
    control = false;
    hos = false;
    pih = false;
}

void Helicopter::CheckInput() {
    HelicopterFlight::ReadControls(isUpPressed, isLeftPressed, isRightPressed);
}

void Helicopter::Update() {
    CheckInput();
    b2Body* body = BodyOf(this);
    b2Fixture* cabin = FixtureOf(sensor);
    b2Fixture* skid = FixtureOf(foot);
    auto* level = dynamic_cast<LevelBase*>(LevelManager::Instance());
    // The frame ends here, with only the input read, until the body, door, cabin, skid and first
    // pad exist and the current level is a LevelBase.
    if (!body || !BodyOf(doorObj) || !cabin || !skid || airStops.empty() || !FixtureOf(airStops[0]) || !level)
        return;
    Player* ball = level->player;

    if (control) {
        Fly(body);
        if (ball && ball->condition == Glomper::Game::Type::PlayerCondition::WATER) {
            // Turn clears control, so this branch stays shut until the ball boards again.
            Turn(false, true);
            level->Lose();
        }
    }

    b2Body* ballBody = ball ? BodyOf(ball) : nullptr;
    if (live && ball && ball->live && ballBody) {
        // Runs in flight as well as when parked, since the same test yields both boarding and
        // leaving.
        const auto handover =
            HelicopterFlight::TestCabinAndPads(cabin, skid, airStops, ballBody->GetPosition(), pih, hos);
        if (handover.board) Turn(true, true);
        if (handover.leave) Turn(false, true);
    }

    // Each touching spike contact costs DECREASE_HEALTH in each Update: two contacts over ten
    // frames ask for 20 points. Disabled contacts are skipped.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && e->contact->IsEnabled() && engine::UserDataAs<Spike>(e->other))
            SetHealth(Health() - DECREASE_HEALTH);
    // Strictly below zero: a health of exactly 0 does not set off the explosion.
    if (Health() < 0) Kill();
}

void Helicopter::Fly(b2Body* body) {
    // Fly is given the same flags that Rotors uses next, so the rotors must be updated after the
    // flight step.
    HelicopterFlight::Fly(body, isLeftPressed, isRightPressed, isUpPressed, hos,
                          {Up, Left, Right, UpPress, UpRelease});
    Rotors();
}

void Helicopter::Rotors() {
    HelicopterFlight::Rotors<std::string>(
        SpriteOf(upScrewAnimator), SpriteOf(backScrewAnimator),
        {upScrewLoop, upScrewStart, upScrewStop, backScrewRightLoop, backScrewLeftLoop}, Up, Left, Right,
        UpPress, UpRelease, engine::AudioHelper::Instance(), soundChannel, this);
}

void Helicopter::StopRotors() {
    StopAndReset(upScrewAnimator);
    StopAndReset(backScrewAnimator);
}

// Switches between parked (start false) and flying. A dead helicopter ignores a start but still
// plays the sound if asked; parking has no such test, so Kill can use it after clearing live.
void Helicopter::Turn(bool start, bool hasSound) {
    auto* level = dynamic_cast<LevelBase*>(LevelManager::Instance());
    Player* ball = level ? level->player : nullptr;
    b2Body* door = BodyOf(doorObj);
    if (!start) {
        control = false;
        // As a sensor the open door blocks nothing, so the ball can roll through; boarding makes
        // it solid again.
        if (door) engine::SetBodySensor(door, true);
        if (ball) ball->control = true;
        if (doorAnimator) doorAnimator->Play("Open Door Animation");
        StopRotors();
    } else if (live) {
        control = true;
        if (door) engine::SetBodySensor(door, false);
        if (ball) ball->control = false;
        if (doorAnimator) doorAnimator->Play("Close Door Animation");
    }
    if (hasSound) PlayOnce(&SoundPool::helEnter);
}

void Helicopter::Kill() {
    if (!live) return;
    // Cleared first, so a repeated call returns at the top and the explosion is started once.
    live = false;
    Turn(false, false);
    PlayOnce(&SoundPool::helDeath);
    if (deathAnimator) {
        b2Body* body = BodyOf(this);
        engine::Vec3 at = transform().position();
        // Read before RemoveFsBody; the transform serves when there is no body.
        if (body) at = {body->GetPosition().x, body->GetPosition().y, at.z};
        // AnimationCompleted switches this object off, so it has to be switched on again for the
        // next explosion.
        deathAnimator->gameObject().SetActive(true);
        engine::Transform& t = deathAnimator->transform();
        t.SetPosition({at.x, at.y, t.position().z});
        HookExplosion();
        if (!deathAnimator->Playing()) deathAnimator->Play();
        // Only a sprite can report the end of the animation; without one the loss is reported
        // below.
        exploded_ = SpriteOf(deathAnimator) != nullptr;
    }
    RemoveFsBody();
    if (doorObj) {
        doorObj->RemoveFsBody();
        doorObj->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
    // With no explosion to wait for, the loss is reported at once instead of never.
    if (!exploded_)
        if (auto* level = dynamic_cast<LevelBase*>(LevelManager::Instance())) level->Lose();
}

void Helicopter::AnimationCompleted(engine::AnimatedSprite* /*animator*/,
                                    const engine::AnimationClip* /*clip*/) {
    if (deathAnimator) deathAnimator->gameObject().SetActive(false);
    if (auto* level = dynamic_cast<LevelBase*>(LevelManager::Instance())) level->Lose();
}

void Helicopter::OnDumpState(nlohmann::ordered_json& root) const {
    engine::Vec3 p = transform().position();
    root["helicopter"] = {{"x", p.x},           {"y", p.y},   {"health", _health}, {"live", live},
                          {"control", control}, {"hos", hos}, {"pih", pih}};
    // An empty name means the main rotor has a sprite but is not playing a clip.
    if (engine::AnimatedSprite* top = SpriteOf(upScrewAnimator))
        root["helicopter"]["rotor"] = top->Playing() && top->CurrentClip() ? top->CurrentClip()->name : "";
    if (fsBody)
        if (const b2Body* b = fsBody->ExistingBody()) {
            root["helicopter"]["vx"] = b->GetLinearVelocity().x;
            root["helicopter"]["vy"] = b->GetLinearVelocity().y;
            root["helicopter"]["angle"] = b->GetAngle();
        }
}

GLOMPER_REGISTER_COMPONENT(Helicopter, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("sensor", &Helicopter::sensor)
        .Field("foot", &Helicopter::foot)
        .Field("airStops", &Helicopter::airStops)
        .Field("doorObj", &Helicopter::doorObj)
        .Field("upScrewAnimator", &Helicopter::upScrewAnimator)
        .Field("backScrewAnimator", &Helicopter::backScrewAnimator)
        .Field("deathAnimator", &Helicopter::deathAnimator)
        .Field("doorAnimator", &Helicopter::doorAnimator)
        .Field("healthProgress", &Helicopter::healthProgress)
        .Field("live", &Helicopter::live)
        .Field("control", &Helicopter::control)
        .Field("_health", &Helicopter::_health);
});

}  // namespace Tovelk::Game::Model
