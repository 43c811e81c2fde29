/*
 * Fits a screen piece to the camera's rectangle. Start records the piece's place before the first
 * Apply can move it; LateUpdate then calls Apply again, which returns early until a rectangle
 * changes.
 */
#include "game/screens/view_fit.h"

#include <algorithm>

#include "platform/render/camera.h"

float ViewFit::ScaleFor(engine::Vec2 view) const {
    if (designSize.x <= 0 || designSize.y <= 0) return 1.0f;
    const float sx = (view.x - 2 * margin.x) / designSize.x, sy = (view.y - 2 * margin.y) / designSize.y;
    // The larger ratio leaves no gap on either axis; margin and maxScale play no part here.
    if (mode == "cover") return std::max(view.x / designSize.x, view.y / designSize.y);
    // With the default design of 17.75 by 10, a 14.2 by 10 view gives ratios 0.8 and 1, so the
    // scale is 0.8. The 0.05 floor keeps the scale positive when the margins use up the view.
    return std::max(0.05f, std::min({maxScale, sx, sy}));
}

void ViewFit::Apply() {
    engine::Camera* cam = camera ? camera : engine::Camera::main();
    if (!cam) return;
    // Backgrounds fill the whole picture; blocks of buttons keep inside the safe area.
    const engine::Rect all = cam->WorldRect();
    const engine::Rect r = mode == "cover" ? all : cam->SafeWorldRect();
    // Both rectangles are compared because the centring below depends on both. A new designSize or
    // maxScale alone waits for the next view change.
    if (placed_ && r == last_ && all == lastAll_) return;
    placed_ = true;
    last_ = r;
    lastAll_ = all;
    const float s = ScaleFor({r.width, r.height});
    transform().SetLocalScale(engine::Vec3{s, s, 1});
    if (mode != "cover") {
        // Centred in the safe area: moved by as much as its centre differs from the picture's.
        const engine::Vec3 p = transform().localPosition();
        // Measured from home_, not from the current position, so repeated changes don't add up. A
        // picture from -10 to 10 with a safe area from -8 to 10 puts the block 1 to the right of
        // home_.
        transform().SetLocalPosition(engine::Vec3{home_.x + (r.x + r.width / 2) - (all.x + all.width / 2),
                                                  home_.y + (r.y + r.height / 2) - (all.y + all.height / 2),
                                                  p.z});
    }
}

void ViewFit::Start() {
    const engine::Vec3 p = transform().localPosition();
    home_ = {p.x, p.y};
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
