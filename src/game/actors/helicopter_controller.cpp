/*
 * Flies a helicopter that takes over from the ball, with input and physics handled in separate
 * steps. Update only samples the controls; FixedUpdate applies them, handles water and death, and
 * then asks the shared Flight rules whether the ball boards or leaves. Turn moves control between
 * the two. Kill disables the bodies, hides the objects and leaves the loss to the explosion's
 * completion callback. Start must run first, since it caches the level, resolves the rotor clips
 * and parks the machine.
 */
#include "game/actors/helicopter_controller.h"

#include "game/actors/helicopter_flight.h"
#include "game/actors/player_controller.h"
#include "game/core/hit_test_utility.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/shape_components.h"
#include "platform/toolkit/animated_sprite.h"
#include "platform/toolkit/animation.h"
#include "platform/toolkit/ui.h"

namespace Tovelk::Glomper::Game::Controller {

using Manager::LevelManager;
using Manager::SoundPool;
namespace Flight = Tovelk::Game::Model::HelicopterFlight;

namespace {
b2Fixture* FixtureOf(const engine::ShapeComponent* s) {
    return s ? s->fixture : nullptr;
}
b2Body* BodyOf(engine::PhysicsBodyComponent* c) {
    return c ? c->ExistingBody() : nullptr;
}
b2Body* BallBody(PlayerController* ball) {
    if (!ball) return nullptr;
    // The ball's own body pointer wins; its component's body is used only when that is null.
    if (ball->body) return ball->body;
    return BodyOf(ball->fsBody);
}
}  // namespace

void HelicopterController::SetHealth(float value) {
    Flight::SetHealth(_health, healthProgress, value);
}

void HelicopterController::Start() {
    BaseController::Start();
    // Cached before Turn below, which reaches the ball through it. In a level of another type it
    // is null, and the ball and loss steps are skipped.
    level_ = dynamic_cast<Level::LevelBase*>(LevelManager::Instance());
    // The tail rotor plays its two clips from the main rotor's library.
    if (upScrewAnimator)
        if (const engine::AnimationLibraryPtr& lib = upScrewAnimator->Library()) {
            // Clips are looked up once and kept as pointers, so Rotors need not search by name on
            // each step.
            upScrewLoop = lib->GetClipByName("Up Screw Loop Animation");
            upScrewStart = lib->GetClipByName("Up Screw Start Animation");
            upScrewStop = lib->GetClipByName("Up Screw Stop Animation");
            backScrewRightLoop = lib->GetClipByName("Back Screw Right Loop Animation");
            backScrewLeftLoop = lib->GetClipByName("Back Screw Left Loop Animation");
        }
    if (deathAnimator) {
        // Added to what the explosion already reports.
        auto previous = deathAnimator->AnimationCompleted;
        // The old callback is held by copy, because this assignment replaces the member it came
        // from.
        deathAnimator->AnimationCompleted = [this, previous](engine::AnimatedSprite* a,
                                                             const engine::AnimationClip* c) {
            if (previous) previous(a, c);
            AnimationCompleted(a, c);
        };
    }
    SetHealth(100);
    // Starts parked: the door lets the ball through and the ball has control, with no sound.
    Turn(false, false);
}

void HelicopterController::Update() {
    Flight::ReadControls(isUpPressed, isLeftPressed, isRightPressed);
}

void HelicopterController::FixedUpdate() {
    b2Body* body = BodyOf(fsBody);
    b2Fixture* cabin = FixtureOf(sensor);
    b2Fixture* skid = FixtureOf(foot);
    // Only the first pad's fixture is tested here; later entries of airStops go to the shared
    // rules as they are.
    if (!body || !cabin || !skid || airStops.empty() || !FixtureOf(airStops[0])) return;
    PlayerController* ball = level_ ? level_->playerController : nullptr;

    if (control) {
        Fly(body);
        if (ball && ball->condition == Type::PlayerCondition::WATER) {
            // Turn clears control, so this branch stays shut until the ball boards again.
            Turn(false, true);
            if (level_) level_->Lose();
        }
    }
    // Strictly below zero, so exactly 0 still lives. Checked before the live test, which then ends
    // the step in which Kill ran.
    if (Health() < 0) Kill();
    if (!live) return;

    b2Body* ballBody = BallBody(ball);
    if (ball && ball->live && ballBody) {
        // The position of the ball's body is what gets tested. Leaving is handled after boarding,
        // so if both were set the ball would end up in control.
        const auto handover =
            Flight::TestCabinAndPads(cabin, skid, airStops, ballBody->GetPosition(), pih, hos);
        if (handover.board) Turn(true, true);
        if (handover.leave) Turn(false, true);
    }
}

void HelicopterController::Fly(b2Body* body) {
    Flight::Fly(body, isLeftPressed, isRightPressed, isUpPressed, hos, {Up, Left, Right, UpPress, UpRelease});
    Rotors();
}

void HelicopterController::Rotors() {
    Flight::Rotors<engine::AnimationClip*>(
        upScrewAnimator, backScrewAnimator,
        {upScrewLoop, upScrewStart, upScrewStop, backScrewRightLoop, backScrewLeftLoop}, Up, Left, Right,
        UpPress, UpRelease, audioHelper, soundChannel, this);
}

void HelicopterController::PlayOnce(const engine::AudioClip& clip) {
    if (audioHelper) audioHelper->PlayOneShot(clip, 1);
}

void HelicopterController::Turn(bool start, bool hasSound) {
    PlayerController* ball = level_ ? level_->playerController : nullptr;
    b2Body* door = BodyOf(fsDoor);
    // Parking works on a dead helicopter too, which Kill relies on; starting needs live, though
    // the sound plays either way when asked for.
    if (!start) {
        control = false;
        if (door) engine::SetBodySensor(door, true);
        if (ball) ball->control = true;
        if (upScrewAnimator) upScrewAnimator->StopAndResetFrame();
        if (backScrewAnimator) backScrewAnimator->StopAndResetFrame();
    } else if (live) {
        control = true;
        // Solid while flying; as a sensor the door would let the ball pass out of the cabin.
        if (door) engine::SetBodySensor(door, false);
        if (ball) ball->control = false;
    }
    if (hasSound)
        if (auto* pool = SoundPool::Instance()) PlayOnce(pool->helEnter);
}

void HelicopterController::Kill() {
    if (!live) return;
    live = false;
    Turn(false, false);
    if (auto* pool = SoundPool::Instance()) PlayOnce(pool->helDeath);
    b2Body* body = BodyOf(fsBody);
    if (deathAnimator) {
        engine::Transform& t = deathAnimator->transform();
        // Starts from the explosion's own place: without a body it stays where it is, and with one
        // only x and y change.
        engine::Vec3 at = t.position();
        if (body) at = {body->GetPosition().x, body->GetPosition().y, at.z};
        deathAnimator->gameObject().SetActive(true);
        t.SetPosition(at);
        if (!deathAnimator->Playing()) deathAnimator->Play();
    }
    // Out of the world for good: this family has no restart.
    if (body) body->SetEnabled(false);
    if (b2Body* door = BodyOf(fsDoor)) door->SetEnabled(false);
    if (fsBody) fsBody->gameObject().SetActive(false);
    if (fsDoor) fsDoor->gameObject().SetActive(false);
    if (!deathAnimator && level_) level_->Lose();  // nothing to wait for
}

void HelicopterController::AnimationCompleted(engine::AnimatedSprite* /*animator*/,
                                              const engine::AnimationClip* /*clip*/) {
    if (level_) level_->Lose();
}

// True when at least one hit point lies inside the other object's collider. These are sample
// points, not an outline, so a collider that fits between them is not noticed; null entries are
// skipped.
bool HelicopterController::HitTest2(const engine::SceneObject* other) const {
    if (!other) return false;
    auto* collider = other->GetComponent<engine::Collider2D>();
    if (!collider) return false;
    for (const engine::SceneObject* p : hitPoints)
        if (p && Utils::HitTestUtility::IsInside3(collider, p->transform().position())) return true;
    return false;
}

void HelicopterController::OnDumpState(nlohmann::ordered_json& root) const {
    engine::Vec3 p = transform().position();
    root["helicopter"] = {{"x", p.x},           {"y", p.y},   {"health", _health}, {"live", live},
                          {"control", control}, {"hos", hos}, {"pih", pih}};
}

GLOMPER_REGISTER_COMPONENT(HelicopterController, [](auto& t) {
    t.template Base<BaseController>()
        .Field("sensor", &HelicopterController::sensor)
        .Field("foot", &HelicopterController::foot)
        .Field("airStops", &HelicopterController::airStops)
        .Field("hitPoints", &HelicopterController::hitPoints)
        .Field("fsDoor", &HelicopterController::fsDoor)
        .Field("upScrewAnimator", &HelicopterController::upScrewAnimator)
        .Field("backScrewAnimator", &HelicopterController::backScrewAnimator)
        .Field("deathAnimator", &HelicopterController::deathAnimator)
        .Field("healthProgress", &HelicopterController::healthProgress)
        .Field("live", &HelicopterController::live)
        .Field("control", &HelicopterController::control)
        .Field("_health", &HelicopterController::_health);
});

}  // namespace Tovelk::Glomper::Game::Controller
