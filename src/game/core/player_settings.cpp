/*
 * Reads and writes the player's settings in the preferences store and passes them on to audio,
 * screen and input. The store is the only copy kept here: getters read it on each call, and
 * setters write it before they touch the running system. At static initialisation the code
 * registers a full-screen listener and a start-up hook, and the hook calls ApplyStored to bring
 * the stored values into the running game.
 */
#include "game/core/player_settings.h"

#include <algorithm>
#include <cmath>

#include "game/core/prefs_codec.h"
#include "platform/app/app.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"

using engine::Log;
using engine::Prefs;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace Tovelk::Glomper::Game::Manager {
namespace {
// A bad value is replaced by 1, not clamped: a stored -0.5 reads as 1, not 0. The entry itself is
// left alone, so the warning repeats on each read until a setter overwrites it.
float StoredVolume(const char* key) {
    const float v = Prefs::GetFloat(key, 1.0f);
    if (!std::isfinite(v) || v < 0 || v > 1) {
        Log::Warnf("{} holds {}, not a volume from 0 to 1; using 1", key, v);
        return 1.0f;
    }
    return v;
}
// Finite input is clamped, so -0.2 becomes 0 and 1.7 becomes 1. NaN and infinities become 1, which
// keeps StoredVolume from meeting them later.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float PlayerSettings::MusicVolume() {
    return StoredVolume(MUSIC_VOLUME_KEY);
}
void PlayerSettings::SetMusicVolume(float v) {
    v = Clamp01(v);
    Prefs::SetFloat(MUSIC_VOLUME_KEY, v);
    // Without an audio helper the level is only stored; ApplyStored hands it over once one exists.
    if (auto* audio = engine::AudioHelper::Instance()) audio->SetMusicLevel(v);
}

float PlayerSettings::EffectVolume() {
    return StoredVolume(EFFECT_VOLUME_KEY);
}
void PlayerSettings::SetEffectVolume(float v) {
    v = Clamp01(v);
    Prefs::SetFloat(EFFECT_VOLUME_KEY, v);
    if (auto* audio = engine::AudioHelper::Instance()) audio->SetEffectLevel(v);
}

bool PlayerSettings::FullScreen() {
    return PrefsCodec::GetBool(FULLSCREEN_KEY, false);
}
void PlayerSettings::SetFullScreen(bool on) {
    PrefsCodec::SetBool(FULLSCREEN_KEY, on);
    // The setting is stored first, so a listener called by this switch finds it already equal and
    // does not write again.
    if (engine::Screen::fullScreen() != on) engine::Screen::SetFullScreen(on);
}

bool PlayerSettings::ScreenShake() {
    return PrefsCodec::GetBool(SCREEN_SHAKE_KEY, true);
}
void PlayerSettings::SetScreenShake(bool on) {
    PrefsCodec::SetBool(SCREEN_SHAKE_KEY, on);
}

engine::KeyBindings::Outcome PlayerSettings::Rebind(engine::KeyAction action, std::int32_t key) {
    auto outcome = engine::KeyBindings::Rebind(action, key);
    if (outcome.result == engine::KeyBindings::Result::Ok) {
        Prefs::SetString(KEY_BINDINGS_KEY, engine::KeyBindings::Serialize());
        // Keys held down during the change were pressed under the old bindings, so they are
        // released before the new ones are used.
        engine::Input::ReleaseKeys();
    }
    return outcome;
}

void PlayerSettings::ResetKeys() {
    engine::KeyBindings::ResetToDefaults();
    Prefs::DeleteKey(KEY_BINDINGS_KEY);
    engine::Input::ReleaseKeys();
}

void PlayerSettings::ApplyStored(bool allowFullScreen) {
    if (auto* audio = engine::AudioHelper::Instance()) {
        audio->SetMusicLevel(MusicVolume());
        audio->SetEffectLevel(EffectVolume());
    }
    // Starting from the defaults means an absent entry gives the default keys, not bindings left
    // over from earlier in the run.
    engine::KeyBindings::ResetToDefaults();
    if (Prefs::HasKey(KEY_BINDINGS_KEY)) {
        std::string error;
        if (!engine::KeyBindings::Parse(Prefs::GetString(KEY_BINDINGS_KEY), error))
            Log::Warnf("{} unreadable ({}); using the default keys", KEY_BINDINGS_KEY, error);
    }
    // Only a stored "on" acts; a stored "off" does not pull a full-screen window back.
    if (allowFullScreen && FullScreen()) engine::Screen::SetFullScreen(true);
}

namespace {
// The variable exists so that its initialiser runs and registers both callbacks; its value is not
// used.
const bool registered [[maybe_unused]] = [] {
    // F11 and Alt+Enter switch the window too; the stored setting follows the window.
    engine::Screen::SetFullScreenListener([](bool on) {
        if (PlayerSettings::FullScreen() != on) PrefsCodec::SetBool(PlayerSettings::FULLSCREEN_KEY, on);
    });
    // After the audio helper (20) has started.
    engine::AppHooks::AddStartup(30, [](const engine::AppOptions& opt) {
        // Any one of these options marks the run as automated. Volumes and keys are still applied
        // then; only full screen is held back.
        const bool automated = opt.headless || opt.fixedStep || opt.frames >= 0 || !opt.replay.empty() ||
                               !opt.screenshot.empty();
        PlayerSettings::ApplyStored(!automated);
        return true;
    });
    return true;
}();
}  // namespace

}  // namespace Tovelk::Glomper::Game::Manager
