// The desktop host's part of the browser window: presses while a card or page covers the game are taken
// from the page's event queue (and the controllers' new presses) before the window sees them; analytics
// also go to the browser's console.
#include "platform/host/host_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>

#include "platform/host/desktop_host.h"
#include "platform/io/paths.h"
#include "platform/io/storage.h"
#include "platform/log/log.h"
#include "platform/render/web/web_events.h"

namespace engine {
namespace {
EM_JS(void, glomper_console_analytics, (const char* line),
      { console.info("analytics " + UTF8ToString(line)); });

// Controllers' south, east and Back buttons (standard mapping) as they were last frame, per pad.
std::uint32_t g_buttonsBefore[8] = {};

// A new press of one of those buttons on any controller since the last frame.
bool ControllerPressed() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    bool pressed = false;
    const int count = std::min(emscripten_get_num_gamepads(), 8);
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g;
        std::uint32_t now = 0;
        if (emscripten_get_gamepad_status(i, &g) == EMSCRIPTEN_RESULT_SUCCESS && g.connected) {
            const int buttons[] = {0, 1, 8};
            for (int b = 0; b < 3; ++b)
                if (buttons[b] < g.numButtons && g.digitalButton[buttons[b]]) now |= 1u << b;
        }
        if (now & ~g_buttonsBefore[i]) pressed = true;
        g_buttonsBefore[i] = now;
    }
    return pressed;
}
}  // namespace

void FeedCoveringInput(DesktopHost& host) {
    // Sampled every frame so that a button already held when a card appears does not close it.
    const bool controllerPressed = ControllerPressed();
    if (!host.Covering() || host.automated()) return;
    if (controllerPressed) host.BackPressed();
    using web::WebEvent;
    auto& events = web::PendingEvents();
    double w = 0, h = 0;
    web::CanvasCssSize(w, h);
    std::vector<WebEvent> kept;
    for (const WebEvent& e : events) {
        if (!host.Covering()) {
            kept.push_back(e);
            continue;
        }
        switch (e.type) {
            case WebEvent::kPointerDown:
                if (w > 0 && h > 0)
                    host.Click(static_cast<float>(e.x / w), static_cast<float>(e.y / h),
                               static_cast<float>(w / h));
                break;
            case WebEvent::kPointerUp:
            case WebEvent::kPointerMove:
                break;
            case WebEvent::kKeyDown:
                if (e.code == "Escape" || e.code == "Enter" || e.code == "Space") host.BackPressed();
                break;
            case WebEvent::kKeyUp:
                kept.push_back(e);
                break;  // no key stays held
        }
    }
    events.swap(kept);
}

// A page cannot put itself away; the game goes on where it is.
void MinimizeWindow() {
    Log::Info("moveTaskToBack: nothing to do in a browser");
}

void EchoAnalytics(const std::string& line) {
    std::string text = line;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    glomper_console_analytics(text.c_str());
    // The line sits in the player's folder; copy it to the browser's store like a save.
    storage::CommitFolder(Paths::UserDir());
}

}  // namespace engine
