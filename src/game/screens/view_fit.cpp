#include "game/screens/view_fit.h"

#include <algorithm>

#include "platform/render/camera.h"

float ViewFit::ScaleFor(engine::Vec2 view) const {
    if (designSize.x <= 0 || designSize.y <= 0) return 1.0f;
    const float sx = (view.x - 2 * margin.x) / designSize.x, sy = (view.y - 2 * margin.y) / designSize.y;
    if (mode == "cover") return std::max(view.x / designSize.x, view.y / designSize.y);
    return std::max(0.05f, std::min({maxScale, sx, sy}));
}

void ViewFit::Apply() {
    engine::Camera* cam = camera ? camera : engine::Camera::main();
    if (!cam) return;
    const engine::Rect r = cam->WorldRect();
    const engine::Vec2 view{r.width, r.height};
    if (view.x == lastView_.x && view.y == lastView_.y) return;
    lastView_ = view;
    const float s = ScaleFor(view);
    transform().SetLocalScale(engine::Vec3{s, s, 1});
}

void ViewFit::Start() {
    Apply();
}
void ViewFit::LateUpdate() {
    Apply();
}

GLOMPER_REGISTER_COMPONENT(ViewFit, [](auto& t) {
    t.Field("camera", &ViewFit::camera)
        .Field("mode", &ViewFit::mode)
        .Field("designSize", &ViewFit::designSize)
        .Field("margin", &ViewFit::margin)
        .Field("maxScale", &ViewFit::maxScale);
});
