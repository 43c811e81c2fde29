/*
 * Connects the settings page's controls to PlayerSettings and runs the rebinding of keys. Sliders
 * and toggles write their setting at once, and ShowAll reads everything back into the controls. A
 * tapped row climbs to its panel and calls BeginRebind, which starts a key capture; Update watches
 * for its end and hands a caught key to FinishRebind. waiting_ is the row being rebound and is
 * null whenever no capture belongs to this panel.
 */
#include "game/screens/settings_panel.h"

#include "game/core/player_settings.h"
#include "game/resources/observers.h"
#include "game/screens/setting_slider.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/ui.h"

using engine::KeyAction;
using engine::KeyBindings;
using Tovelk::Glomper::Game::Manager::PlayerSettings;

namespace {
constexpr const char* kWaitingText = "press a key";
}

// The nearest panel among the parents is used, so a row needs no reference to it but has to sit
// somewhere below one.
void KeyBindingRow::Click() {
    for (engine::SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* panel = o->GetComponent<SettingsPanel>()) {
            panel->BeginRebind(this);
            return;
        }
    engine::Log::Warnf("KeyBindingRow {}: no settings panel above it", gameObject().name());
}

std::string SettingsPanel::ActionLabel(KeyAction a) {
    switch (a) {
        case KeyAction::Left:
            return "Roll left";
        case KeyAction::Right:
            return "Roll right";
        case KeyAction::Up:
            return "Up";
        case KeyAction::Down:
            return "Down";
        case KeyAction::A:
            return "Jump (A)";
        case KeyAction::B:
            return "Cancel (B)";
        case KeyAction::Back:
            return "Back";
    }
    return "";
}

std::string SettingsPanel::KeysText(KeyAction a) {
    std::vector<std::string> names;
    for (std::int32_t k : KeyBindings::Keys(a)) names.push_back(KeyBindings::KeyName(k));
    // Escape is listed for Back in addition to the keys that KeyBindings returns.
    if (a == KeyAction::Back) names.push_back("Escape");
    // Two names fit the row; the rest are counted.
    std::string s;
    for (std::size_t i = 0; i < names.size() && i < 2; ++i) s += (i ? ", " : "") + names[i];
    // Three names such as Q, E and Escape read "Q, E +1"; an action with no named key shows "-".
    if (names.size() > 2) s += " +" + std::to_string(names.size() - 2);
    return s.empty() ? "-" : s;
}

void SettingsPanel::OnEnable() {
    ShowAll();
}

// A capture left running would take the next key press although the page is no longer open.
void SettingsPanel::OnDisable() {
    if (waiting_) KeyBindings::CancelCapture();
    waiting_ = nullptr;
}

void SettingsPanel::Update() {
    // Nothing is done while the capture still waits, so the row keeps its prompt until a key or
    // Escape ends it.
    if (!waiting_ || KeyBindings::capturing()) return;
    // The capture ended: a key was pressed, or Escape gave up.
    if (auto key = KeyBindings::TakeCaptured()) {
        FinishRebind(*key);
    } else {
        // Cleared before ShowAll, which skips the waiting row; this puts the row's old keys back
        // in place of the prompt.
        waiting_ = nullptr;
        SetStatus("");
        ShowAll();
    }
}

void SettingsPanel::Open() {
    gameObject().SetActive(true);
    SetStatus("");
}
void SettingsPanel::Close() {
    gameObject().SetActive(false);
}

void SettingsPanel::OnMusicChanged(SettingSlider* s) {
    if (s) PlayerSettings::SetMusicVolume(s->Value());
}
void SettingsPanel::OnEffectsChanged(SettingSlider* s) {
    if (s) PlayerSettings::SetEffectVolume(s->Value());
}
void SettingsPanel::toggleFullScreen(engine::ToggleButton* b) {
    if (b) PlayerSettings::SetFullScreen(b->IsOn());
}
void SettingsPanel::toggleScreenShake(engine::ToggleButton* b) {
    if (b) PlayerSettings::SetScreenShake(b->IsOn());
}

// A running capture ends first, so a key pressed afterwards cannot change the defaults just
// restored.
void SettingsPanel::ResetKeys() {
    if (waiting_) KeyBindings::CancelCapture();
    waiting_ = nullptr;
    PlayerSettings::ResetKeys();
    SetStatus("Keys back to their defaults");
    ShowAll();
}

// Tapping another row moves the capture to it, and tapping the waiting row again cancels it.
void SettingsPanel::BeginRebind(KeyBindingRow* row) {
    if (!row) return;
    // Has to be read before waiting_ is cleared below.
    const bool again = waiting_ == row;
    if (waiting_) KeyBindings::CancelCapture();
    waiting_ = nullptr;
    // With waiting_ null this also rewrites the row that was showing the prompt until now.
    ShowAll();
    if (again) {
        SetStatus("");
        return;
    }
    // An action id that KeyBindings does not know is refused before any capture starts.
    if (!KeyBindings::FromId(row->action)) {
        engine::Log::Warnf("KeyBindingRow {}: unknown action '{}'", row->gameObject().name(), row->action);
        return;
    }
    waiting_ = row;
    KeyBindings::BeginCapture();
    if (row->keyText) row->keyText->SetText(kWaitingText);
    SetStatus("Press the new key (Escape: keep the old one)");
}

// The row is taken out of waiting_ first, so the ShowAll at the end refreshes it too, whether the
// key was bound or refused.
void SettingsPanel::FinishRebind(std::int32_t key) {
    KeyBindingRow* row = waiting_;
    waiting_ = nullptr;
    if (KeyBindings::capturing()) KeyBindings::CancelCapture();
    if (!row) return;
    const auto action = KeyBindings::FromId(row->action);
    if (!action) return;
    const auto outcome = PlayerSettings::Rebind(*action, key);
    const std::string name = KeyBindings::KeyName(key);
    switch (outcome.result) {
        case KeyBindings::Result::Ok:
            SetStatus(ActionLabel(*action) + ": " + name);
            break;
        // On a conflict, outcome.other names the action that holds the key, and the player is told
        // which one it is.
        case KeyBindings::Result::Conflict:
            SetStatus(name + " is already used by " + ActionLabel(outcome.other));
            break;
        case KeyBindings::Result::Reserved:
            // A key without a name would leave the sentence without its subject, so "That key"
            // stands in.
            SetStatus((name.empty() ? std::string("That key") : name) + " is kept by the game");
            break;
    }
    engine::Log::Infof("SettingsPanel: {} -> {}: {}", row->action, name,
                       outcome.result == KeyBindings::Result::Ok ? "bound" : "refused");
    ShowAll();
}

// The sliders are filled through SetValue, which sends no change message, so showing the volumes
// does not store them again.
void SettingsPanel::ShowAll() {
    if (music) music->SetValue(PlayerSettings::MusicVolume());
    if (effects) effects->SetValue(PlayerSettings::EffectVolume());
    // This asks the screen itself for its mode, while the other controls show what PlayerSettings
    // holds.
    if (fullScreen) fullScreen->SetIsOn(engine::Screen::fullScreen());
    if (screenShake) screenShake->SetIsOn(PlayerSettings::ScreenShake());
    for (KeyBindingRow* row : rows) {
        // The waiting row keeps its "press a key" prompt while the others are refreshed.
        if (!row || !row->keyText || row == waiting_) continue;
        if (auto a = KeyBindings::FromId(row->action)) row->keyText->SetText(KeysText(*a));
    }
}

void SettingsPanel::SetStatus(const std::string& text) {
    if (status) status->SetText(text);
}

GLOMPER_REGISTER_COMPONENT(KeyBindingRow, [](auto& t) {
    t.Field("action", &KeyBindingRow::action).Field("keyText", &KeyBindingRow::keyText);
});
GLOMPER_REGISTER_MESSAGES(KeyBindingRow, [](auto& m) { m.Method("Click", &KeyBindingRow::Click); });
GLOMPER_REGISTER_COMPONENT(SettingsPanel, [](auto& t) {
    t.Field("music", &SettingsPanel::music)
        .Field("effects", &SettingsPanel::effects)
        .Field("fullScreen", &SettingsPanel::fullScreen)
        .Field("screenShake", &SettingsPanel::screenShake)
        .Field("rows", &SettingsPanel::rows)
        .Field("status", &SettingsPanel::status);
});
// The sliders send their message with themselves as the argument, which is how OnMusicChanged and
// OnEffectsChanged get the value to store.
GLOMPER_REGISTER_MESSAGES(SettingsPanel, [](auto& m) {
    m.Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("OnMusicChanged", &SettingsPanel::OnMusicChanged)
        .Method("OnEffectsChanged", &SettingsPanel::OnEffectsChanged)
        .Method("toggleFullScreen", &SettingsPanel::toggleFullScreen)
        .Method("toggleScreenShake", &SettingsPanel::toggleScreenShake)
        .Method("ResetKeys", &SettingsPanel::ResetKeys);
});
