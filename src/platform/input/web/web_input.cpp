// Keys and game controllers in the browser. Keys are named by KeyboardEvent.code, the key's place on the
// keyboard, so the layout (AZERTY, Dvorak) does not move the controls; each is the SDL key the desktop
// has in that place (input/browser_keys), so the player's key bindings drive them as on the desktop.
// Controllers come through the Gamepad API, read every frame: the standard mapping's d-pad, left stick,
// south/east buttons, Back and Start, or for an unmapped pad the first two axes and buttons and its last
// button as back (as the desktop treats a joystick without a mapping).
#include <emscripten/html5.h>

#include <string_view>

#include "platform/input/browser_keys.h"
#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/log/log.h"
#include "platform/render/web/web_events.h"

namespace engine {
namespace {
constexpr double kDeadZone = 12000.0 / 32767.0;  // the desktop's stick dead zone
bool g_gamepadApi = true;
int g_connected = -1;
}  // namespace

namespace web {
std::uint8_t KeyBit(const std::string& code) {
    return KeyBindings::BitFor(KeyOfBrowserCode(code));
}
}  // namespace web

void Input::PollControllers() {
    if (!g_gamepadApi) return;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        g_gamepadApi = false;  // no Gamepad API in this browser
        return;
    }
    pad_ = 0;
    const int count = emscripten_get_num_gamepads();
    int connected = 0;
    bool pressed = false;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g;
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
        ++connected;
        auto button = [&g](int b) { return b < g.numButtons && g.digitalButton[b]; };
        const double x = g.numAxes > 0 ? g.axis[0] : 0, y = g.numAxes > 1 ? g.axis[1] : 0;
        std::uint8_t bits = 0;
        if (x < -kDeadZone) bits |= kLeft;
        if (x > kDeadZone) bits |= kRight;
        if (y < -kDeadZone) bits |= kUp;
        if (y > kDeadZone) bits |= kDown;
        if (button(0)) bits |= kButtonA;
        if (button(1)) bits |= kButtonB;
        if (std::string_view(g.mapping) == "standard") {
            if (button(14)) bits |= kLeft;
            if (button(15)) bits |= kRight;
            if (button(12)) bits |= kUp;
            if (button(13)) bits |= kDown;
            if (button(8) || button(9)) bits |= kBack;
        } else if (g.numButtons > 2 && button(g.numButtons - 1)) {
            bits |= kBack;
        }
        for (int b = 0; b < g.numButtons && !pressed; ++b) pressed = g.digitalButton[b];
        pad_ |= bits;
    }
    if (connected != g_connected) {
        if (g_connected >= 0) Log::Infof("game controllers connected: {}", connected);
        g_connected = connected;
        if (connected == 0) controllerInUse_ = false;
    }
    if (pressed || (pad_ & (kLeft | kRight | kUp | kDown))) controllerInUse_ = true;
}

}  // namespace engine
