#pragma once
// What every screen does the same way: the scene changes with their effects, the analytics guard, the
// stored sound switch.
#include <string>

namespace ScreenFlow {

// Each sets the time scale back to 1 first: transitions count scaled time.
void CircleOpeningTo(const std::string& scene);                 // duration 1, smoothstep 0.5, opening
void DirectionalWipeTo(const std::string& scene, float dirX);   // duration 0.75, smoothness 0.4
void WindTo(const std::string& scene);                          // duration 1
void FadeTo(const std::string& scene);                          // black, 0.5 s, faded delay 0.1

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
