/*
 * Sends each log line to up to three places: the active capture, stderr and an open file. All
 * state is global and has no lock.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace engine {
namespace {
FILE* g_file = nullptr;
bool g_echo = true;
LogCapture* g_capture = nullptr;
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    // The capture gets the line without its prefix, even when echo is off.
    if (g_capture) g_capture->lines_.emplace_back(line);
    if (g_echo) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        // Flushed per line so that earlier lines survive a crash.
        std::fflush(g_file);
    }
}

bool Log::OpenFile(const std::string& path) {
    // The old file closes first, so a failed open leaves file logging off.
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void Log::SetEcho(bool toStderr) {
    g_echo = toStderr;
}

// Captures nest: only the newest receives lines, so they must be destroyed in reverse order.
LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = previous_;
}
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
