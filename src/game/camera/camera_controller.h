#pragma once
// The controller-family follow camera: looks ahead in the direction the ball travels, smooths towards it,
// can shake, and never leaves the level bounds. CameraShake shakes a transform below a moving rig.
#include "game/camera/hud_clearance.h"
#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Level {
class LevelBounds;
}

namespace Tovelk::Glomper::Game::Camera {

class CameraController : public engine::Component {
    GLOMPER_COMPONENT(CameraController)
  public:
    engine::SceneObject* background = nullptr;
    float cameraAheadFactor = 3;
    float cameraReturnSpeed = 0.5f;
    float cameraThreshold = 0.1f;
    float cameraSlowFactor = 0.3f;
    // Nudge the view so the stars and the goal never wait under the HUD's corners.
    bool keepHudClear = true;
    float shakeIntensity = 0, shakeDecay = 0, shakeDuration = 0;

    bool cameraFollowsPlayer() const { return follows_; }
    void SetCameraFollowsPlayer(bool on) { follows_ = on; }
    // (intensity, duration, decay).
    void Shake(engine::Vec3 shakeParameters);

    // One frame of the follow for a ball at `ball`, from the camera at `current`; advances the smoothing,
    // look-ahead and shake state.
    engine::Vec3 Follow(engine::Vec3 current, engine::Vec3 ball, float dt);
    void SetRange(float xMin, float xMax, float yMin, float yMax);
    engine::Vec3 lookAhead() const { return lookAheadPos_; }

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::SceneObject> target_;
    Level::LevelBounds* levelBounds_ = nullptr;
    bool follows_ = false;
    float xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    float offsetZ_ = 0;
    engine::Vec3 lastTargetPosition_{}, currentVelocity_{}, lookAheadPos_{};
    HudClearance clearance_;
    engine::Vec2 viewSize_{};  // the visible area, as the range was worked out from at Start
};

class CameraShake : public engine::Component {
    GLOMPER_COMPONENT(CameraShake)
  public:
    engine::SceneObject* background = nullptr;
    engine::Transform* camTransform = nullptr;
    float shakeDuration = 0;
    float shakeAmount = 0.3f;
    float decreaseFactor = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    engine::Vec3 originalPos_{};
};

// A random point inside the unit sphere.
engine::Vec3 InsideUnitSphere();
// Widens a background on screens at least twice as wide as high.
void WidenBackground(engine::SceneObject* background);

}  // namespace Tovelk::Glomper::Game::Camera
