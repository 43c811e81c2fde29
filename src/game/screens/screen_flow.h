#pragma once
// What every screen does the same way: the scene changes with their effects, the analytics guard, the
// stored sound switch.
#include <string>

namespace ScreenFlow {

// Each sets the time scale back to 1 first: transitions count scaled time.
void CircleOpeningTo(const std::string& scene);                // duration 1, smoothstep 0.5, opening
void DirectionalWipeTo(const std::string& scene, float dirX);  // duration 0.75, smoothness 0.4
void WindTo(const std::string& scene);                         // duration 1
void FadeTo(const std::string& scene);                         // black, 0.5 s, faded delay 0.1

// Whether the screen is already on its way somewhere: a loading job runs, the loading panel shows or a
// transition covers the screen. A tap that would leave too is then refused (logged with `what`), so two
// taps run one action.
bool Leaving(const char* what);

// Analytics are sent only once the loading screen has started them.
bool AnalyticsOn();
void LogSelectContent(const std::string& itemId);

// The stored sound switch ("ON_AUDIO_KEY", default on).
bool StoredAudioOn();
// Stores the switch and pauses or resumes all audio with it.
void SetAudioOn(bool on);
// Pauses all audio when the stored switch is off.
void ApplyStoredAudio();
// Plays the menu music unless it already plays.
void EnsureMenuMusic();

}  // namespace ScreenFlow
