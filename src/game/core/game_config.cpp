/*
 * Defines the star and collection tables, and two string helpers that keep no state. Format fills
 * numbered placeholders in one pass, and LevelFromSceneName turns a scene name back into the level
 * number that LevelSceneName built it from.
 */
#include "game/core/game_config.h"

#include <cctype>

namespace Tovelk::Glomper::Game::Manager {

// The pair {5, 13} means levels 1 to 5 must hold 13 stars in all before level 6 opens.
const std::map<int, int> GameConfig::requiredStarToUnlock{{5, 13}, {10, 22}, {13, 28}, {15, 32}, {17, 36}};

namespace {
const char* kBg = "Background01Collection";
const char* kCommon = "CommonCollection";
const char* kRope = "RopeCollection";
const char* kAnchor = "AnchorCollection";
const char* kKiller = "KillerCollection";
}  // namespace

// Keys lag the level number by one: key 4 holds the list with "Level05Collection".
const std::map<int, std::vector<std::string>> GameConfig::LevelIdWithResource{
    {0, {kBg, "Level01Collection", kCommon}},
    {1, {kKiller, kBg, kCommon, "Level02Collection", kRope, kAnchor}},
    {2, {kBg, kCommon, "Level03Collection", kRope, kAnchor}},
    {3, {kBg, kCommon, "Level04Collection", kRope, kAnchor, kKiller}},
    {4, {kBg, kCommon, "Level05Collection", kRope, kAnchor, kKiller}},
    {5, {kBg, kCommon, "Level06Collection", kAnchor, kKiller}},
    {6, {kBg, kCommon, "Level07Collection", kRope, kAnchor, kKiller}},
    {7, {kBg, kCommon, "Level08Collection", kKiller}},
    {8, {kBg, kCommon, "Level09Collection", kRope, kAnchor, kKiller}},
    {9, {kBg, kCommon, "Level10Collection", kKiller}},
    {10, {kBg, kCommon, "Level11Collection", kAnchor, kKiller}},
    {11, {kBg, kCommon, "Level12Collection", kRope}},
    {12, {kBg, kCommon, "Level13Collection", kRope, kAnchor, kKiller}},
    {13, {kBg, kCommon, "Level14Collection", kRope, kAnchor, kKiller}},
    {14, {kBg, kCommon, "Level15Collection", kRope, kAnchor, kKiller}},
    {15, {kBg, kCommon, "Level16Collection", kAnchor, kKiller}},
    {16, {kBg, kCommon, "Level17Collection", kRope, kAnchor, kKiller}},
    {17, {kBg, kCommon, "Level18Collection", kKiller}},
    {18, {kBg, kCommon, "Level19Collection", kKiller}},
    {19, {kBg, kCommon, "Level20Collection", kRope, kAnchor}},
};

// "DEATHS: {0}" with "7" gives "DEATHS: 7". Inserted text goes straight to the output and isn't
// scanned again, so braces inside an argument stay as they are.
std::string GameConfig::Format(const std::string& tmpl, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == '{') {
            std::size_t close = tmpl.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string idx = tmpl.substr(i + 1, close - i - 1);
                // A limit of three digits keeps std::stoul within range; anything else between
                // braces is copied as plain text.
                bool digits = !idx.empty() && idx.size() < 4;
                for (char c : idx) digits = digits && std::isdigit(static_cast<unsigned char>(c));
                if (digits) {
                    std::size_t n = std::stoul(idx);
                    // An index past the arguments leaves nothing in the output, since the
                    // placeholder is skipped either way.
                    if (n < args.size()) out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += tmpl[i];
    }
    return out;
}

int GameConfig::LevelFromSceneName(const std::string& scene) {
    // One or two characters after the prefix keep n at 99 or less. "Level7" gives 7 and "Level20"
    // gives 20, while "Level07" and "Level21" give 0.
    if (scene.size() < 6 || scene.size() > 7 || scene.compare(0, 5, "Level") != 0) return 0;
    int n = 0;
    for (std::size_t i = 5; i < scene.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(scene[i]))) return 0;
        n = n * 10 + (scene[i] - '0');
    }
    if (scene[5] == '0') return 0;  // "{0:D1}" never pads
    return n >= 1 && n <= MAX_LEVEL ? n : 0;
}

}  // namespace Tovelk::Glomper::Game::Manager
