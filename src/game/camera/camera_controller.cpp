/*
 * Moves a camera after the ball and, in a separate component, shakes a transform. The follow
 * camera's Start looks up the tagged player and level bounds and works out the range its centre
 * may take. While following, LateUpdate hands the camera's and the ball's positions to Follow,
 * which builds on the look-ahead, velocity and ball position left by the call before, so it has to
 * run once per frame. The shake component shares none of that state: it displaces its transform
 * around a position captured on enabling.
 */
#include "game/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "game/camera/smooth_damp.h"
#include "game/core/game_random.h"
#include "game/levels/level_bounds.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Camera {

using engine::Vec3;

// Draws points in the surrounding cube and throws away those outside the sphere, so one call uses
// up a varying number of GameRandom values, always a multiple of three.
Vec3 InsideUnitSphere() {
    for (;;) {
        Vec3 p{Manager::GameRandom::Value() * 2 - 1, Manager::GameRandom::Value() * 2 - 1,
               Manager::GameRandom::Value() * 2 - 1};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

// The scale is set outright, not multiplied, so a second call on the same background changes
// nothing.
void WidenBackground(engine::SceneObject* background) {
    if (background && engine::Screen::width() / engine::Screen::height() >= 2)
        background->transform().SetLocalScale({1.2f, 1, 0});
}

void CameraController::Shake(Vec3 p) {
    shakeIntensity = p.x;
    shakeDuration = p.y;
    shakeDecay = p.z;
}

void CameraController::SetRange(float xMin, float xMax, float yMin, float yMax) {
    xMin_ = xMin, xMax_ = xMax, yMin_ = yMin, yMax_ = yMax;
}

void CameraController::Start() {
    follows_ = true;
    engine::SceneObject* player = engine::SceneObject::FindWithTag("Player");
    engine::SceneObject* bounds = engine::SceneObject::FindWithTag("LevelBounds");
    target_ = player;
    levelBounds_ = bounds ? bounds->GetComponent<Level::LevelBounds>() : nullptr;
    if (player) {
        lastTargetPosition_ = player->transform().position();
        offsetZ_ = transform().position().z - lastTargetPosition_.z;
    }
    gameObject().SetParent(nullptr, true);
    int nativeHeight = 640;
    float ppu = 64;
    if (auto* sc = GetComponent<engine::SpriteCamera>())
        nativeHeight = sc->nativeHeight, ppu = sc->pixelsPerUnit;
    // Half the visible width in world units; h is half the height. With 640 and 64 on a 1280 x 640
    // screen, w is 10 and h is 5. The range is the level shrunk by these halves, so a centre
    // inside it keeps the view's edges inside the level.
    float w = static_cast<float>(nativeHeight) / static_cast<float>(engine::Screen::height()) *
              static_cast<float>(engine::Screen::width()) / ppu / 2;
    float h = static_cast<float>(nativeHeight) / ppu / 2;
    viewSize_ = {2 * w, 2 * h};
    if (levelBounds_)
        SetRange(levelBounds_->boundsXMin + w, levelBounds_->boundsXMax - w, levelBounds_->boundsYMin + h,
                 levelBounds_->boundsYMax - h);
    WidenBackground(background);
}

Vec3 CameraController::Follow(Vec3 current, Vec3 ball, float dt) {
    float dx = ball.x - lastTargetPosition_.x;
    // The threshold is a distance per call, not a speed: at 60 frames a second, 0.1 means 6 units
    // a second. Beyond it the look-ahead jumps to its full length at once, and the smoothing below
    // hides the jump.
    if (std::abs(dx) > cameraThreshold) {
        lookAheadPos_ = {cameraAheadFactor * (dx > 0 ? 1.0f : -1.0f), 0, 0};
    } else {
        // Back towards zero by at most dt * cameraReturnSpeed.
        float step = dt * cameraReturnSpeed;
        float x = lookAheadPos_.x;
        lookAheadPos_.x = std::abs(x) <= step ? 0 : x - step * (x > 0 ? 1.0f : -1.0f);
    }
    Vec3 desired = ball + lookAheadPos_ + Vec3{0, 0, offsetZ_};
    float smoothTime = cameraSlowFactor;
    if (keepHudClear) {
        const float w = viewSize_.x, h = viewSize_.y;  // zero before Start: no shift
        const engine::Vec2 s =
            clearance_.Shift({desired.x, desired.y}, {w, h}, {ball.x, ball.y}, {xMin_, xMax_, yMin_, yMax_});
        desired += Vec3{s.x, s.y, 0};
        // Catch up twice as fast while the view still hides what the aimed-at one shows.
        if (clearance_.Hides({current.x, current.y}, {w, h}) &&
            !clearance_.Hides({desired.x, desired.y}, {w, h}))
            smoothTime /= 2;
    }
    Vec3 pos = Tovelk::Game::Camera::SmoothDamp(current, desired, currentVelocity_, smoothTime, dt);
    Vec3 offset{};
    // The reach shrinks with the time left: intensity 0.5 and duration 2 start at 1 unit, and
    // decay 1 ends it after 2 seconds. Only a positive decay ends a shake.
    if (shakeDuration > 0) {
        offset = InsideUnitSphere() * (shakeIntensity * shakeDuration);
        shakeDuration -= shakeDecay * dt;
    }
    pos += offset;
    // Clamped after the shake, so that cannot leave the range either. A level narrower than the
    // view turns the range round (5 to 3 for a level from 0 to 8 and a view 10 wide); min and max
    // put it in the order std::clamp requires.
    pos.x = std::clamp(pos.x, std::min(xMin_, xMax_), std::max(xMin_, xMax_));
    pos.y = std::clamp(pos.y, std::min(yMin_, yMax_), std::max(yMin_, yMax_));
    lastTargetPosition_ = ball;
    return pos;
}

void CameraController::LateUpdate() {
    if (!follows_ || !target_) return;
    transform().SetPosition(
        Follow(transform().position(), target_->transform().position(), engine::Time::deltaTime()));
}

void CameraShake::Awake() {
    if (!camTransform) camTransform = &transform();
}

// Needs camTransform, which Awake fills in when it was left null. Update works from this position,
// so offsets never add up, but any other move of the local position is overwritten.
void CameraShake::OnEnable() {
    if (camTransform) originalPos_ = camTransform->localPosition();
}

void CameraShake::Start() {
    WidenBackground(background);
}

void CameraShake::Update() {
    if (!camTransform) return;
    if (shakeDuration > 0) {
        camTransform->SetLocalPosition(originalPos_ + InsideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        camTransform->SetLocalPosition(originalPos_);
    }
}

GLOMPER_REGISTER_COMPONENT(CameraController, [](auto& t) {
    t.Field("background", &CameraController::background)
        .Field("cameraAheadFactor", &CameraController::cameraAheadFactor)
        .Field("cameraReturnSpeed", &CameraController::cameraReturnSpeed)
        .Field("cameraThreshold", &CameraController::cameraThreshold)
        .Field("cameraSlowFactor", &CameraController::cameraSlowFactor)
        .Field("keepHudClear", &CameraController::keepHudClear);
});
GLOMPER_REGISTER_COMPONENT(CameraShake, [](auto& t) {
    t.Field("background", &CameraShake::background)
        .Field("shakeDuration", &CameraShake::shakeDuration)
        .Field("shakeAmount", &CameraShake::shakeAmount)
        .Field("decreaseFactor", &CameraShake::decreaseFactor);
});

}  // namespace Tovelk::Glomper::Game::Camera
