/*
 * Spaces the shown buttons evenly around x = 0, moving them again only when the bit mask of shown
 * buttons changes.
 */
#include "game/screens/button_row.h"

void ButtonRow::OnEnable() {
    // Fewer than 64 buttons cannot produce this mask, so enabling forces a fresh arrangement.
    shown_ = ~std::uint64_t{0};
    Arrange();
}

void ButtonRow::LateUpdate() {
    Arrange();
}

void ButtonRow::Arrange() {
    std::uint64_t shown = 0;
    int count = 0;
    for (std::size_t i = 0; i < buttons.size() && i < 64; ++i)
        if (buttons[i] && buttons[i]->activeSelf()) shown |= std::uint64_t{1} << i, ++count;
    if (shown == shown_) return;
    shown_ = shown;
    // Three shown buttons with spacing 2 start at -2 and land on -2, 0 and 2.
    float x = -0.5f * spacing * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < buttons.size() && i < 64; ++i) {
        if (!(shown >> i & 1)) continue;
        engine::Transform& t = buttons[i]->transform();
        const engine::Vec3 p = t.localPosition();
        t.SetLocalPosition({x, p.y, p.z});
        x += spacing;
    }
}

GLOMPER_REGISTER_COMPONENT(ButtonRow, [](auto& t) {
    t.Field("buttons", &ButtonRow::buttons).Field("spacing", &ButtonRow::spacing);
});
