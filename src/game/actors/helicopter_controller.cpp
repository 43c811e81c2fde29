#include "game/actors/helicopter_controller.h"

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

namespace {
b2Fixture* FixtureOf(const engine::ShapeComponent* s) { return s ? s->fixture : nullptr; }
b2Body* BodyOf(engine::PhysicsBodyComponent* c) { return c ? c->ExistingBody() : nullptr; }
b2Body* BallBody(PlayerController* ball) {
    if (!ball) return nullptr;
    if (ball->body) return ball->body;
    return BodyOf(ball->fsBody);
}
void PlayUnlessPlaying(engine::AnimatedSprite* a, engine::AnimationClip* clip) {
    if (a && clip && !(a->Playing() && a->CurrentClip() == clip)) a->Play(clip);
}
bool IsPlaying(const engine::AnimatedSprite* a, const engine::AnimationClip* clip) {
    return a && clip && a->Playing() && a->CurrentClip() == clip;
}
}  // namespace

void HelicopterController::SetHealth(float value) {
    _health = value;
    if (healthProgress) healthProgress->SetValue(value / 100);
}

void HelicopterController::Start() {
    BaseController::Start();
    level_ = dynamic_cast<Level::LevelBase*>(LevelManager::Instance());
    // The tail rotor plays its two clips from the main rotor's library.
    if (upScrewAnimator)
        if (const engine::AnimationLibraryPtr& lib = upScrewAnimator->Library()) {
            upScrewLoop = lib->GetClipByName("Up Screw Loop Animation");
            upScrewStart = lib->GetClipByName("Up Screw Start Animation");
            upScrewStop = lib->GetClipByName("Up Screw Stop Animation");
            backScrewRightLoop = lib->GetClipByName("Back Screw Right Loop Animation");
            backScrewLeftLoop = lib->GetClipByName("Back Screw Left Loop Animation");
        }
    if (deathAnimator) {
        // Added to what the explosion already reports.
        auto previous = deathAnimator->AnimationCompleted;
        deathAnimator->AnimationCompleted = [this, previous](engine::AnimatedSprite* a, const engine::AnimationClip* c) {
            if (previous) previous(a, c);
            AnimationCompleted(a, c);
        };
    }
    SetHealth(100);
    Turn(false, false);
}

void HelicopterController::Update() {
    isUpPressed = isLeftPressed = isRightPressed = false;
    if (const auto* pad = engine::Input::GetDpad("dpad")) {
        isLeftPressed = pad->left;
        isRightPressed = pad->right;
    }
    if (const auto* a = engine::Input::GetButton("A"); a && a->pressed) isUpPressed = true;
}

void HelicopterController::FixedUpdate() {
    b2Body* body = BodyOf(fsBody);
    b2Fixture* cabin = FixtureOf(sensor);
    b2Fixture* skid = FixtureOf(foot);
    if (!body || !cabin || !skid || airStops.empty() || !FixtureOf(airStops[0])) return;
    PlayerController* ball = level_ ? level_->playerController : nullptr;

    if (control) {
        Fly(body);
        if (ball && ball->condition == Type::PlayerCondition::WATER) {
            Turn(false, true);
            if (level_) level_->Lose();
        }
    }
    if (Health() < 0) Kill();
    if (!live) return;

    b2Body* ballBody = BallBody(ball);
    if (ball && ball->live && ballBody) {
        const bool wasInside = pih, wasOnPad = hos;
        pih = cabin->TestPoint(ballBody->GetPosition());
        hos = false;
        for (engine::ShapeComponent* pad : airStops)
            if (LevelManager::Touch(skid, FixtureOf(pad))) {
                hos = true;
                break;
            }
        if (hos && pih && !wasInside) Turn(true, true);
        if (pih && hos && !wasOnPad) Turn(false, true);
    }
}

void HelicopterController::Fly(b2Body* body) {
    b2Vec2 v = body->GetLinearVelocity();
    float w = body->GetAngularVelocity();
    const bool l = isLeftPressed, r = isRightPressed;
    if (l && r) {
        w *= STOP_K;
    } else if (l) {
        if (!hos) {
            if (v.x > -MAX_VX) v.x -= AX;
            if (w < 1.5f * MAX_VA) w += 2 * AA;
        }
    } else if (r) {
        if (!hos) {
            if (v.x < MAX_VX) v.x += AX;
            if (w > -MAX_VA) w -= AA;
        }
    } else {
        w *= SLOW_K;
    }
    Left = l && !hos;
    Right = r && !hos;
    const bool thrust = isUpPressed;
    UpPress = thrust && !Up;
    UpRelease = Up && !thrust;
    Up = thrust;
    Rotors();
    w += body->GetAngle() * -0.3f;
    if (Up && v.y < MAX_VY) v.y += AY;
    body->SetLinearVelocity(v);
    body->SetAngularVelocity(w);
    body->SetAwake(true);
}

void HelicopterController::Rotors() {
    engine::AnimatedSprite* top = upScrewAnimator;
    engine::AnimatedSprite* tail = backScrewAnimator;
    auto tailTo = [tail](engine::AnimationClip* clip) {
        if (!tail || !clip || IsPlaying(tail, clip)) return;
        tail->StopAndResetFrame();
        tail->Play(clip);
    };
    if (Left && Up) tailTo(backScrewLeftLoop);
    if (Right && Up) tailTo(backScrewRightLoop);
    if (UpPress) PlayUnlessPlaying(top, upScrewStart);
    if (Up) {
        if (!IsPlaying(top, upScrewStart)) PlayUnlessPlaying(top, upScrewLoop);
        auto* pool = SoundPool::Instance();
        if (!soundChannel && audioHelper && pool) {
            soundChannel = audioHelper->Play(pool->helFly);
            if (soundChannel) soundChannel.OnComplete([this] { soundChannel = {}; }, this);
        }
    }
    if (UpRelease) {
        PlayUnlessPlaying(top, upScrewStop);
        if (tail) tail->StopAndResetFrame();
    }
}

void HelicopterController::PlayOnce(const engine::AudioClip& clip) {
    if (audioHelper) audioHelper->PlayOneShot(clip, 1);
}

void HelicopterController::Turn(bool start, bool hasSound) {
    PlayerController* ball = level_ ? level_->playerController : nullptr;
    b2Body* door = BodyOf(fsDoor);
    if (!start) {
        control = false;
        if (door) engine::SetBodySensor(door, true);
        if (ball) ball->control = true;
        if (upScrewAnimator) upScrewAnimator->StopAndResetFrame();
        if (backScrewAnimator) backScrewAnimator->StopAndResetFrame();
    } else if (live) {
        control = true;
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

void HelicopterController::AnimationCompleted(engine::AnimatedSprite* /*animator*/, const engine::AnimationClip* /*clip*/) {
    if (level_) level_->Lose();
}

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
    root["helicopter"] = {{"x", p.x}, {"y", p.y}, {"health", _health}, {"live", live},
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
