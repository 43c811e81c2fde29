/*
 * Connects small panel buttons to the services behind them. The sound switch takes its first state
 * from the setting ScreenFlow has stored and later hands its new state back to ScreenFlow, so it
 * keeps no copy of the setting. The other buttons that act pass a click straight to AndroidUtils.
 * The registrations at the end tie handler and field names, as strings, to the members.
 */
#include "game/screens/social_buttons.h"

#include "game/screens/screen_flow.h"
#include "game/services/android_utils.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/ui.h"

using Tovelk::Glomper::Game::Utils::AndroidUtils;

void SpeakerClickController::Start() {
    button = GetComponent<engine::ToggleButton>();
    // The stored setting decides what the switch shows, and the audio is applied from it even when
    // this object carries no ToggleButton.
    const bool on = ScreenFlow::StoredAudioOn();
    if (button) button->SetIsOn(on);
    ScreenFlow::ApplyStoredAudio();
}

void SpeakerClickController::Toggle(engine::ToggleButton* toggle) {
    if (toggle) ScreenFlow::SetAudioOn(toggle->IsOn());
}

void RateClickController::Click() {
    AndroidUtils::GooglePlus();
}
void GoogleClickController::Click() {
    AndroidUtils::GooglePlus();
}

GLOMPER_REGISTER_COMPONENT(SpeakerClickController, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(SpeakerClickController,
                          [](auto& m) { m.Method("Toggle", &SpeakerClickController::Toggle); });
GLOMPER_REGISTER_COMPONENT(RateClickController, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(RateClickController,
                          [](auto& m) { m.Method("Click", &RateClickController::Click); });
GLOMPER_REGISTER_COMPONENT(GoogleClickController, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(GoogleClickController,
                          [](auto& m) { m.Method("Click", &GoogleClickController::Click); });
GLOMPER_REGISTER_COMPONENT(FacebookClickController,
                           [](auto& t) { t.Field("active", &FacebookClickController::active); });
GLOMPER_REGISTER_MESSAGES(FacebookClickController,
                          [](auto& m) { m.Method("Click", &FacebookClickController::Click); });
GLOMPER_REGISTER_COMPONENT(InviteButtonClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(InviteButtonClick, [](auto& m) { m.Method("Click", &InviteButtonClick::Click); });
GLOMPER_REGISTER_COMPONENT(FakePanel,
                           [](auto& t) { t.Field("widgetsAreStatic", &FakePanel::widgetsAreStatic); });
