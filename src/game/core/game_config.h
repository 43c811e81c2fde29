#pragma once
// The game's fixed configuration: stored-key names, level count, message templates, the sprite collections
// each level needs and the star gates; plus the two run-time values that live as long as the app runs.
#include <map>
#include <string>
#include <vector>

namespace Tovelk::Glomper::Game::Manager {

struct GameConfig {
    // Stored preference keys: each key string equals its field name.
    static constexpr const char* BREAKED_LEVEL_KEY = "BREAKED_LEVEL_KEY";
    static constexpr const char* ARRAY_STAR_LEVEL_KEY = "ARRAY_STAR_LEVEL_KEY";
    static constexpr const char* NUMBER_DEATH_KEY = "NUMBER_DEATH_KEY";
    static constexpr const char* NUMBER_DEATH_FACEBOOK_KEY = "NUMBER_DEATH_FACEBOOK_KEY";
    static constexpr const char* ON_AUDIO_KEY = "ON_AUDIO_KEY";
    static constexpr const char* IS_SHOW_INTRO_KEY = "IS_SHOW_INTRO_KEY";
    static constexpr const char* MAY_LIKE = "MAY_LIKE";

    static constexpr int MAX_LEVEL = 20;
    static constexpr int TOTAL_LEVEL = 20;
    static constexpr int MAX_DEATHS_SHOW_INVITE = 12;

    static constexpr const char* FORMAT_TMP_DEATH = "DEATHS: {0}";
    static constexpr const char* FORMAT_TMP_NEED_STAR =
        "Total your star is {0} .\n Need at least {1} star to open more level.";
    static constexpr const char* FORMAT_TMP_INVITE = "Do you want to invite your friends \n to play it ?";
    static constexpr const char* versionDisplay = "Ver 2.6.0";

    // For a key k, the stars of levels 1..k must add up to the value before level k+1 opens.
    static const std::map<int, int> requiredStarToUnlock;
    // Key = level number - 1; the sprite collections that level needs, in load order.
    static const std::map<int, std::vector<std::string>> LevelIdWithResource;

    // Run-time values, fresh with every launch.
    static inline int currentLevel = 0;
    static inline int lastWinedLevel = -1;

    // Replaces "{0}", "{1}", ... in a template (the templates use that placeholder form).
    static std::string Format(const std::string& tmpl, const std::vector<std::string>& args);
    // The scene name of a level: "Level{0:D1}".
    static std::string LevelSceneName(int level) { return "Level" + std::to_string(level); }
    // The level number of a scene named "Level<n>" (1..MAX_LEVEL), or 0.
    static int LevelFromSceneName(const std::string& scene);
};

}  // namespace Tovelk::Glomper::Game::Manager
