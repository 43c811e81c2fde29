#pragma once
// The SDL2 window with an OpenGL 3.3 core context. Registered as the app's window factory; tests can
// create one directly (SDL_VIDEODRIVER=offscreen gives a real GL context without a display).
#include <memory>
#include <optional>
#include <string_view>

#include "platform/app/app.h"

namespace engine {

struct WindowConfig {
    int width = 1136, height = 640;
    bool resizable = true;
    bool hidden = false;
    const char* title = "Glomper";
};

// "WIDTHxHEIGHT" in pixels (for `--window`), each from 160 to 8192; nothing for anything else.
struct WindowSize {
    int width, height;
};
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// Null (with SDL's error logged) when no window or context could be made.
std::unique_ptr<WindowSystem> CreateGlWindow(const WindowConfig& config);

}  // namespace engine
