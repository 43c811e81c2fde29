#include "game/screens/hud_anchor.h"

#include "platform/render/camera.h"

void HudAnchor::Place() {
    if (!hudCamera) return;
    engine::Rect r = hudCamera->WorldRect();
    engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3{r.x + r.width * anchor.x + offset.x, r.y + r.height * anchor.y + offset.y, p.z});
}

GLOMPER_REGISTER_COMPONENT(HudAnchor, [](auto& t) {
    t.Field("hudCamera", &HudAnchor::hudCamera).Field("anchor", &HudAnchor::anchor).Field("offset", &HudAnchor::offset);
});
