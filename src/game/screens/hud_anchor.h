#pragma once
// Keeps a HUD object at a fixed place of the screen whatever its aspect: a point of the HUD camera's
// visible rectangle clear of the screen's safe-area insets (0,0 bottom-left .. 1,1 top-right) plus an
// offset in world units.
#include "platform/scene/registry.h"

namespace engine {
class Camera;
}

class HudAnchor : public engine::Component {
    GLOMPER_COMPONENT(HudAnchor)
  public:
    engine::Camera* hudCamera = nullptr;
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};

    void Start() override;
    void LateUpdate() override;

  private:
    void Place();
    // What the camera's rectangle follows from: the camera's place and size and the screen's size.
    struct Inputs {
        engine::Vec3 at;
        float size;
        int width, height;
        int insets[4];
    };
    // Compared as bytes (equal bytes give the same rectangle): a few wide loads and compares.
    static_assert(sizeof(Inputs) == 10 * 4, "no padding in the compared inputs");
    void PlaceFrom(const Inputs& now);
    engine::Rect last_{};
    bool placed_ = false;
    Inputs seen_{};
};
