#pragma once
// The model-family follow camera: holds the ball at `focusX` across the screen, glides the view's bottom
// edge along the designer's view points, never shows outside the level bounds, and slides two backgrounds.
// It frames around the HUD: the stars and the goal are nudged out from under its corners.
#include <random>
#include <vector>

#include "game/camera/hud_clearance.h"
#include "platform/scene/registry.h"

namespace engine {
class BaseSprite;
}
namespace Tovelk::Glomper::Game::Level {
class LevelBounds;
}

namespace Tovelk::Game::Camera {

class CameraScrolling : public engine::Component {
    GLOMPER_COMPONENT(CameraScrolling)
  public:
    float focusX = 0.5f;
    engine::SceneObject* back1 = nullptr;
    engine::SceneObject* back2 = nullptr;
    // Nudge the view so the stars and the goal never wait under the HUD's corners.
    bool keepHudClear = true;

    // Visible area of the sprite camera: height H / P, width H / screen height * screen width / P.
    static engine::Vec2 VisibleSize(int nativeHeight, float pixelsPerUnit, int screenW, int screenH);

    // The view-point search: the first point whose x is greater than x. With one found after index 0,
    // `focusX` and `levelY` are interpolated between it and its predecessor. Returns the index found
    // (points.size() when none).
    static std::size_t SearchViewPoints(const std::vector<engine::Vec3>& points, float x, float& focusX,
                                        float& levelY);
    struct Frame {
        float boundsXMin, boundsXMax, boundsYMin, boundsYMax;
        float width, height;
    };
    // The camera centre for a ball at x with the given framing, clamped into the bounds.
    static engine::Vec2 Centre(const Frame& f, float x, float focusX, float levelY);
    // Local x offset of a background of the given width for a camera at cameraX.
    static float BackgroundOffset(float spriteWidth, float cameraWidth, float cameraX, float xMin,
                                  float xMax);

    // A short shake of the picture: up to `amount` world units, fading out over `seconds`. The follow
    // works on the unshaken position, so a shake never changes where the camera glides, and the shaken
    // view stays inside the level bounds. Draws from its own generator, never the game's.
    void Shake(float amount, float seconds);
    bool shaking() const { return shakeLeft_ > 0; }

    void Start() override;
    void LateUpdate() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    float cameraWidth() const { return cameraWidth_; }
    float cameraHeight() const { return cameraHeight_; }
    int count() const { return count_; }
    float levelY() const { return levelY_; }

  private:
    void Slide(engine::BaseSprite*& sprite, engine::SceneObject* back);
    std::vector<engine::Transform*> viewPoints_;
    std::vector<engine::Vec3> points_;  // the view points' x, y and focus; they do not move
    engine::Ref<engine::SceneObject> target_;
    Tovelk::Glomper::Game::Level::LevelBounds* levelBounds_ = nullptr;
    float xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    float cameraHeight_ = 0, cameraWidth_ = 0;
    float levelY_ = 0;
    engine::Vec3 velocity_{};
    int count_ = 0;
    engine::BaseSprite* back1Sprite_ = nullptr;
    engine::BaseSprite* back2Sprite_ = nullptr;
    bool framed_ = false;
    Glomper::Game::Camera::HudClearance clearance_;
    void ApplyShake();
    float shakeAmount_ = 0, shakeLeft_ = 0, shakeTotal_ = 0;
    engine::Vec3 rest_{};   // the position the follow set, before the shake's offset
    engine::Vec3 shown_{};  // the shaken position written; anything else means someone moved the camera
    bool shaken_ = false;
    std::minstd_rand shakeRng_{0x3c6ef372u};
};

}  // namespace Tovelk::Game::Camera
