/*
 * Turns the A and B buttons into clicks on a panel's confirm and cancel items. Enabling disarms
 * both; Update arms a button when it sees it up, and the next press clicks once and disarms it.
 */
#include "game/screens/panel_shortcut.h"

#include "platform/input/input.h"
#include "platform/toolkit/ui.h"

void PanelShortcut::OnEnable() {
    armedA_ = armedB_ = false;
}

void PanelShortcut::Update() {
    const std::uint8_t s = engine::Input::State();
    const bool a = s & engine::kButtonA, b = s & engine::kButtonB;
    if (!a) armedA_ = true;
    if (!b) armedB_ = true;
    // The press is the button's: the ball must not also jump (or brake) on it.
    if (a && armedA_ && confirm && confirm->isActiveAndEnabled()) {
        armedA_ = false;
        engine::Input::Consume(engine::kButtonA);
        confirm->SimulateClick();
        // Confirm wins when both go down together; B stays armed and can still cancel on a later
        // update.
        return;
    }
    if (b && armedB_ && cancel && cancel->isActiveAndEnabled()) {
        armedB_ = false;
        engine::Input::Consume(engine::kButtonB);
        cancel->SimulateClick();
    }
}

GLOMPER_REGISTER_COMPONENT(PanelShortcut, [](auto& t) {
    t.Field("confirm", &PanelShortcut::confirm).Field("cancel", &PanelShortcut::cancel);
});
