#pragma once
// The key-value preferences store: integer, float and string entries, kept in prefs.json in the player's
// data folder. Every change is handed at once to a background writer that replaces the file atomically
// (fsynced), so a save never stalls a frame; the newest state always wins and Flush() (run at exit)
// waits for it. Setters return false when the change was refused (a non-finite float, text that is not
// UTF-8, a file past its size limit) or when the disk is failing; such a value stays in memory and is
// written again with the next change.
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
    // Waits until every change so far is on disk; false when the last write failed.
    static bool Flush();

    // The store file; defaults to <user dir>/prefs.json. Setting it drops what was loaded.
    static void SetFile(const std::string& path);
    static const std::string& File();
    // Every entry, for state dumps.
    static nlohmann::ordered_json Snapshot();
    // Writes what is pending, then forgets the loaded entries so the next access reads the file again
    // (tests: a program restart).
    static void Unload();
};

}  // namespace engine
