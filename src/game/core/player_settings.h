#pragma once
// The player's own settings beside the saved progress: music and effect loudness, full screen, screen
// shake and the keyboard bindings. Each setter stores the value in the preferences store and applies it
// at once; start-up applies what was stored. Unreadable stored values are logged and read as defaults.
#include <cstdint>
#include <string>

#include "platform/input/key_bindings.h"

namespace Tovelk::Glomper::Game::Manager {

class PlayerSettings {
  public:
    // Stored keys (float entries for the volumes, bool entries for the switches, a string for the keys).
    static constexpr const char* MUSIC_VOLUME_KEY = "MUSIC_VOLUME";
    static constexpr const char* EFFECT_VOLUME_KEY = "EFFECT_VOLUME";
    static constexpr const char* FULLSCREEN_KEY = "FULLSCREEN";
    static constexpr const char* SCREEN_SHAKE_KEY = "SCREEN_SHAKE";
    static constexpr const char* KEY_BINDINGS_KEY = "KEY_BINDINGS";

    static float MusicVolume();  // 0..1, default 1
    static void SetMusicVolume(float v);
    static float EffectVolume();  // 0..1, default 1
    static void SetEffectVolume(float v);
    static bool FullScreen();  // default off
    static void SetFullScreen(bool on);
    // Whether the camera may shake (default on); the cameras read it when they shake.
    static bool ScreenShake();
    static void SetScreenShake(bool on);

    // Rebinds one action and stores the bindings when it worked; a refused key changes nothing.
    static engine::KeyBindings::Outcome Rebind(engine::KeyAction action, std::int32_t key);
    static void ResetKeys();

    // Applies every stored setting: volumes to the audio helper, the key bindings, and full screen unless
    // the run is automated (tests, replays and screenshots keep their window). Start-up and tests call it.
    static void ApplyStored(bool allowFullScreen);
};

}  // namespace Tovelk::Glomper::Game::Manager
