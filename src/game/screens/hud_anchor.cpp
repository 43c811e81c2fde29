#include "game/screens/hud_anchor.h"

#include "platform/render/camera.h"

void HudAnchor::Place() {
    if (!hudCamera) return;
    engine::Rect r = hudCamera->WorldRect();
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
