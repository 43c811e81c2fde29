#include "game/screens/hud_anchor.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"

void HudAnchor::Place() {
    if (!hudCamera) return;
    // The visible rectangle follows only from the camera's place and size and the screen's size.
    const engine::Camera& cam = *hudCamera;
    const engine::Vec3 at = cam.transform().position();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (placed_ && !cam.targetTexture && at == seenAt_ && cam.orthographicSize == seenSize_ && w == seenWidth_ &&
        h == seenHeight_)
        return;
    seenAt_ = at, seenSize_ = cam.orthographicSize, seenWidth_ = w, seenHeight_ = h;
    engine::Rect r = cam.WorldRect();
    // Only a change of the screen (or of the HUD camera) moves the object.
    if (placed_ && r == last_) return;
    placed_ = true;
    last_ = r;
    engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3{r.x + r.width * anchor.x + offset.x, r.y + r.height * anchor.y + offset.y, p.z});
}

GLOMPER_REGISTER_COMPONENT(HudAnchor, [](auto& t) {
    t.Field("hudCamera", &HudAnchor::hudCamera).Field("anchor", &HudAnchor::anchor).Field("offset", &HudAnchor::offset);
});
