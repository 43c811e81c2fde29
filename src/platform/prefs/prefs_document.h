#pragma once
// The stored form of the preferences store: one JSON document of typed entries,
//   {"format": "glomper-prefs", "version": 1, "entries": {"KEY": {"int": 3}, "VOL": {"float": 0.5}, ...}}
// read and written here without touching the disk, so that loading, saving and fuzzing share one path.
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue>;

struct PrefsDocument {
    // Far beyond what the game stores (a few dozen entries), small enough that a runaway file cannot
    // cost the start-up; a change that would pass it is refused rather than written unreadable.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 8;

    struct ReadResult {
        bool ok = false;       // false: not a preferences document at all (the store sets it aside)
        std::string error;     // why, when not ok
        PrefsEntries entries;  // every usable entry
        std::vector<std::string> dropped;  // one line per unusable entry, left out so it reads as its default
    };
    static ReadResult Read(std::string_view text);

    // The document for `entries`, in key order, built in time linear in their number.
    static std::string Write(const PrefsEntries& entries);
    // The "entries" object alone (state dumps).
    static nlohmann::ordered_json EntriesJson(const PrefsEntries& entries);

    // What a setter must refuse: text that is not UTF-8, floats that are not finite.
    static bool Storable(const std::string& text);
    static bool Storable(float value);
};

}  // namespace engine
