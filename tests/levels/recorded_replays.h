#pragma once
// The recorded solutions in assets/replays, by name, sorted: the level tests that play them all.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> RecordedReplays() {
    std::vector<std::string> out;
    const std::filesystem::path dir = std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".replay") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}
