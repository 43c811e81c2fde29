#pragma once
// Where things live: baked game data (read-only) and the player's data folder (saves, logs, host files).
#include <cstddef>
#include <string>

namespace engine {

class Paths {
  public:
    // Baked assets: scenes/, Collection/, Animation/, Font/, Audio/, shaders/ ...
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // The player's folder: SDL's preference path unless --data-dir gave one. Created on first use.
    static const std::string& UserDir();
    static void SetUserDir(const std::string& dir);
    static std::string Data(const std::string& relative) { return DataDir() + "/" + relative; }
    static std::string User(const std::string& relative) { return UserDir() + "/" + relative; }
};

// Reads a whole file; false when it cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };
// Reads a whole file of at most `maxBytes`; a larger one is refused without being read.
ReadStatus ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& out);
// "cannot read", "not found", "too large (N bytes, at most M)" for a log line about `path`.
std::string DescribeRead(ReadStatus status, const std::string& path, std::size_t maxBytes);
// Writes atomically: temporary file, fsync, rename over the target, fsync of the folder.
// On any failure the old file is left untouched and false is returned (with a log line).
bool WriteFileAtomic(const std::string& path, const std::string& contents);
// The same without the log line, for threads other than the main one: what went wrong, empty on success.
std::string TryWriteFileAtomic(const std::string& path, const std::string& contents);

}  // namespace engine
