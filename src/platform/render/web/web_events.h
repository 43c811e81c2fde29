#pragma once
// The browser's input events, queued by the page's handlers and handled at the start of the next frame
// (as SDL's queue is on the desktop), so a frame sees them in order and never mid-update. Internal to the
// web backend.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::web {

struct WebEvent {
    enum Type { kKeyDown, kKeyUp, kPointerDown, kPointerMove, kPointerUp };
    Type type;
    std::string code;        // keys: KeyboardEvent.code ("ArrowLeft", "KeyZ", "Escape" ...)
    float x = 0, y = 0;      // pointers: CSS pixels from the canvas's top-left
    long long pointer = -1;  // the mouse, or a touch's identifier
};

// Events not yet handled, oldest first. The desktop host takes the presses aimed at a covering card.
std::vector<WebEvent>& PendingEvents();
// The canvas's size in CSS pixels (pointer positions are in these).
void CanvasCssSize(double& width, double& height);
// The control bit of a key code (input/web/web_input.cpp); 0 for keys the game does not use.
std::uint8_t KeyBit(const std::string& code);
// Whether frames draw: a replay run as fast as it can draws only the last frame of each animation frame.
void SetDrawing(bool drawing);

}  // namespace engine::web
