/*
 * Eases a displayed fraction towards the reported one and draws it as a clipped fill with a
 * rolling rider. Each Update notes whether the report changed, advances shown_ through Step and
 * hands it to Show; Step keeps no state, so its result depends on its arguments alone.
 */
#include "game/screens/loading_bar_view.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/ui.h"

float LoadingBarView::Step(float shown, float reported, float waited, float dt, float creepShare,
                           float creepTime, float catchUpRate) {
    reported = std::clamp(reported, 0.0f, 1.0f);
    if (reported >= 1.0f) return 1.0f;
    // After 0.9 s at a report of 0, the defaults give creep = 1 - 1/e = 0.63 and a target of 0.35
    // * 0.63 = 0.22.
    const float creep = creepTime > 0 ? 1.0f - std::exp(-waited / creepTime) : 1.0f;
    const float target = reported + (1.0f - reported) * creepShare * creep;
    // The exponential makes the easing independent of frame rate: two half steps cover as much as
    // one whole step.
    const float k = 1.0f - std::exp(-catchUpRate * dt);
    // A new report restarts the creep, so the target can drop below what is shown, as when 0.2 is
    // shown and the report goes from 0 to 0.1; the bar then waits.
    return std::max(shown, shown + (target - shown) * k);
}

void LoadingBarView::Start() {
    if (!bar) bar = gameObject().GetComponent<engine::UIProgressBar>();
    shown_ = lastReported_ = bar ? bar->Value() : 0.0f;
    Show();
}

void LoadingBarView::Update() {
    const float reported = bar ? bar->Value() : 0.0f;
    const float dt = engine::Time::unscaledDeltaTime();
    if (reported < lastReported_) shown_ = reported;  // a new loading starts from its own beginning
    if (reported != lastReported_) waited_ = 0;
    lastReported_ = reported;
    waited_ += dt;
    shown_ = Step(shown_, reported, waited_, dt, creepShare, creepTime, catchUpRate);
    Show();
}

void LoadingBarView::Show() {
    if (fill) fill->clipTopRight = {shown_, 1};
    if (!rider) return;
    const float x = -fillWidth / 2 + fillWidth * shown_;
    engine::Vec3 p = rider->transform().localPosition();
    rider->transform().SetLocalPosition(engine::Vec3{x, p.y, p.z});
    // Rolling without slipping: the distance along the bar turns it clockwise.
    const float travelled = fillWidth * shown_;
    // A full default bar is 7.875 / 0.5 = 15.75 radians, about 902 degrees or two and a half
    // turns.
    rider->transform().SetLocalRotation(-travelled / riderRadius * 57.29578f);
}

GLOMPER_REGISTER_COMPONENT(LoadingBarView, [](auto& t) {
    t.Field("bar", &LoadingBarView::bar)
        .Field("fill", &LoadingBarView::fill)
        .Field("rider", &LoadingBarView::rider)
        .Field("fillWidth", &LoadingBarView::fillWidth)
        .Field("riderRadius", &LoadingBarView::riderRadius)
        .Field("creepShare", &LoadingBarView::creepShare)
        .Field("creepTime", &LoadingBarView::creepTime)
        .Field("catchUpRate", &LoadingBarView::catchUpRate);
});
