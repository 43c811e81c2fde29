/*
 * Turns a press on the track into a stepped value from 0 to 1 and places the fill and knob to
 * match. Update passes the pointer's world x to SetFromWorldX while the item is pressed, and only
 * that path sends the change message; SetValue just redraws.
 */
#include "game/screens/setting_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/toolkit/messages.h"
#include "platform/toolkit/ui.h"

void SettingSlider::Start() {
    item_ = GetComponent<engine::UIItem>();
    // The scale set in the scene stands for a full track; Show multiplies it by the value.
    if (fill) fillScaleX_ = fill->transform().localScale().x;
    Show();
}

void SettingSlider::Update() {
    engine::Vec2 p;
    if (item_ && item_->isPressed() && item_->PointerWorld(p)) SetFromWorldX(p.x);
}

void SettingSlider::SetValue(float v) {
    // NaN or infinity becomes 1, because clamp would let a NaN through.
    value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    Show();
}

// With width 4, step 0.05 and the object at x 10, the track starts at 8: a pointer at 11.33 gives
// 0.8325, rounded to 0.85. Moves within the same step return early and send no message.
void SettingSlider::SetFromWorldX(float x) {
    const float left = transform().position().x - width / 2;
    float v = width > 0 ? (x - left) / width : 0;
    if (step > 0) v = std::round(v / step) * step;
    v = std::clamp(v, 0.0f, 1.0f);
    if (std::fabs(v - value) < 1e-4f) return;
    value = v;
    Show();
    if (sendMessageTarget && !SendMessageOnChangeMethodName.empty())
        engine::SendMessage(*sendMessageTarget, SendMessageOnChangeMethodName, this);
}

void SettingSlider::Show() {
    const float left = -width / 2;
    if (fill) {
        engine::Vec3 s = fill->transform().localScale();
        // A zero scale would make the transform singular; an empty fill is just very thin.
        s.x = std::max(fillScaleX_ * value, 1e-3f);
        fill->transform().SetLocalScale(s);
        engine::Vec3 p = fill->transform().localPosition();
        // The fill is placed by its centre: at width 4 and value 0.5 it sits at -1, while the knob
        // sits at 0.
        p.x = left + width * value / 2;
        fill->transform().SetLocalPosition(p);
    }
    if (knob) {
        engine::Vec3 p = knob->transform().localPosition();
        p.x = left + width * value;
        knob->transform().SetLocalPosition(p);
    }
}

GLOMPER_REGISTER_COMPONENT(SettingSlider, [](auto& t) {
    t.Field("width", &SettingSlider::width)
        .Field("step", &SettingSlider::step)
        .Field("value", &SettingSlider::value)
        .Field("fill", &SettingSlider::fill)
        .Field("knob", &SettingSlider::knob)
        .Field("sendMessageTarget", &SettingSlider::sendMessageTarget)
        .Field("SendMessageOnChangeMethodName", &SettingSlider::SendMessageOnChangeMethodName);
});
