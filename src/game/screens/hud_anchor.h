#pragma once
// Keeps a HUD object at a fixed place of the screen whatever its aspect: a point of the HUD camera's
// visible rectangle (0,0 bottom-left .. 1,1 top-right) plus an offset in world units.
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

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();

private:
    engine::Rect last_{};
    bool placed_ = false;
    // What the camera's rectangle was worked out from last time.
    engine::Vec3 seenAt_{};
    float seenSize_ = 0;
    int seenWidth_ = 0, seenHeight_ = 0;
};
