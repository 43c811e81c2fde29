#include "game/screens/touch_controls.h"

#include "platform/input/input.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/ui.h"

namespace {
// The cheap test first: a control nobody holds needs no look at its object.
bool Held(engine::UIItem* item) {
    return item && item->isPressed() && item->isActiveAndEnabled();
}

// Hides the pictures without deactivating the objects (the game state owns their active flags).
void SetShown(engine::SceneObject* o, bool shown, float alpha) {
    if (!o) return;
    for (auto* s : o->GetComponentsInChildren<engine::BaseSprite>(true)) {
        engine::Color c = s->color;
        c.a = shown ? alpha : 0.0f;
        s->SetColor(c);
    }
}
}  // namespace

void TouchControls::Update() {
    // Hidden while the keyboard or a controller plays; the next touch (or click) brings them back.
    const bool hide = engine::Input::LastDevice() != engine::Input::Device::Touch;
    if (hide != hidden_ || !styled_) {
        hidden_ = hide;
        styled_ = true;
        SetShown(dpad, !hide, shownAlpha);
        SetShown(buttons, !hide, shownAlpha);
    }
    std::uint8_t bits = 0;
    if (!hide) {
        if (Held(left)) bits |= engine::kLeft;
        if (Held(right)) bits |= engine::kRight;
        if (Held(buttonA)) bits |= engine::kButtonA;
        if (Held(buttonB)) bits |= engine::kButtonB;
    }
    bits_ = bits;
    engine::Input::SetTouchBits(bits);
    // The pictures change only when a hold does (and once their sprites are bound): most frames, none.
    if (bits != shownBits_ || !allShown_) ShowHolds(bits);
}

void TouchControls::ShowHolds(std::uint8_t bits) {
    engine::UIItem* items[4] = {left, right, buttonA, buttonB};
    const std::uint8_t itemBits[4] = {engine::kLeft, engine::kRight, engine::kButtonA, engine::kButtonB};
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        const bool held = bits & itemBits[i];
        const signed char state = held ? 1 : 0;
        // The state is recorded only on success. An item whose sprite is not bound keeps its old
        // state, which makes allShown_ false and brings Update back here next frame.
        if (shownHeld_[i] != state && ShowPressed(items[i], held, restNames_[i])) shownHeld_[i] = state;
        all = all && shownHeld_[i] == state;
    }
    shownBits_ = bits;
    allShown_ = all;
}

bool TouchControls::ShowPressed(engine::UIItem* item, bool held, std::string& restName) {
    if (!item) return true;
    auto* sprite = item->gameObject().GetComponent<engine::BaseSprite>();
    if (!sprite || !sprite->collection()) return false;
    if (restName.empty()) restName = sprite->spriteName;
    const std::string want = held ? restName + "_pressed" : restName;
    if (sprite->spriteName != want && (!held || sprite->collection()->GetSpriteIdByName(want) >= 0))
        sprite->SetSprite(want);
    return true;
}

// Clears the submitted bits, because a disabled component no longer updates them and a held
// direction would stay on.
void TouchControls::OnDisable() {
    bits_ = 0;
    engine::Input::SetTouchBits(0);
}

void TouchControls::OnDumpState(nlohmann::ordered_json& root) const {
    root["hud"]["touchBits"] = bits_;
    root["hud"]["controlsHidden"] = hidden_;
}

GLOMPER_REGISTER_COMPONENT(TouchControls, [](auto& t) {
    t.Field("left", &TouchControls::left)
        .Field("right", &TouchControls::right)
        .Field("buttonA", &TouchControls::buttonA)
        .Field("buttonB", &TouchControls::buttonB)
        .Field("dpad", &TouchControls::dpad)
        .Field("buttons", &TouchControls::buttons)
        .Field("shownAlpha", &TouchControls::shownAlpha);
});
