#include "game/screens/hud_anchor.h"

#include <cstring>

#include "platform/render/camera.h"
#include "platform/render/screen.h"

inline void HudAnchor::Place() {
    if (!hudCamera) return;
    const engine::Camera& cam = *hudCamera;
    const engine::Screen::Insets in = engine::Screen::safeInsets();
    const Inputs now{cam.transform().position(),
                     cam.orthographicSize,
                     engine::Screen::width(),
                     engine::Screen::height(),
                     {in.left, in.top, in.right, in.bottom}};
    // A render target has its own size, so a camera drawing into one is always worked out again.
    if (placed_ && !cam.targetTexture && std::memcmp(&now, &seen_, sizeof now) == 0) return;
    PlaceFrom(now);
}

void HudAnchor::PlaceFrom(const Inputs& now) {
    seen_ = now;
    engine::Rect r = hudCamera->SafeWorldRect();
    // Only a change of the screen (or of the HUD camera) moves the object.
    if (placed_ && r == last_) return;
    placed_ = true;
    last_ = r;
    engine::Vec3 p = transform().position();
    transform().SetPosition(
        engine::Vec3{r.x + r.width * anchor.x + offset.x, r.y + r.height * anchor.y + offset.y, p.z});
}

// Both passes get Place inlined.
void HudAnchor::Start() {
    Place();
}
void HudAnchor::LateUpdate() {
    Place();
}

GLOMPER_REGISTER_COMPONENT(HudAnchor, [](auto& t) {
    t.Field("hudCamera", &HudAnchor::hudCamera)
        .Field("anchor", &HudAnchor::anchor)
        .Field("offset", &HudAnchor::offset);
});
