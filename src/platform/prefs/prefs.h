#pragma once
// The key-value preferences store: integer, float and string entries, kept in prefs.json in the player's
// data folder. Every change is written at once, atomically; setters report whether the write succeeded.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();

    // The store file; defaults to <user dir>/prefs.json. Setting it drops what was loaded.
    static void SetFile(const std::string& path);
    static const std::string& File();
    // Every entry, for state dumps.
    static nlohmann::ordered_json Snapshot();
    // Forgets the loaded entries so the next access reads the file again (tests: a program restart).
    static void Unload();
};

}  // namespace engine
