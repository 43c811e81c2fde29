/*
 * Translates between the browser's key codes, SDL keycodes and readable key names by searching one
 * constant table. Each lookup walks the table from the start and returns the first match, so the
 * three directions cannot drift apart as long as codes, keys and names each stay unique. The
 * functions keep no state and can be called in any order.
 */
#include "platform/input/browser_keys.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace engine {
namespace {
// Each row holds the browser's code, the SDL keycode and the name, in that order. Browser codes
// describe a key's position, not the letter printed on it, so "KeyA" gives SDLK_a whatever the
// player's keyboard layout. Code and name can differ for the same key: "Enter" is the code where
// "Return" is the name.
constexpr BrowserKey kKeys[] = {
    {"KeyA", SDLK_a, "A"},
    {"KeyB", SDLK_b, "B"},
    {"KeyC", SDLK_c, "C"},
    {"KeyD", SDLK_d, "D"},
    {"KeyE", SDLK_e, "E"},
    {"KeyF", SDLK_f, "F"},
    {"KeyG", SDLK_g, "G"},
    {"KeyH", SDLK_h, "H"},
    {"KeyI", SDLK_i, "I"},
    {"KeyJ", SDLK_j, "J"},
    {"KeyK", SDLK_k, "K"},
    {"KeyL", SDLK_l, "L"},
    {"KeyM", SDLK_m, "M"},
    {"KeyN", SDLK_n, "N"},
    {"KeyO", SDLK_o, "O"},
    {"KeyP", SDLK_p, "P"},
    {"KeyQ", SDLK_q, "Q"},
    {"KeyR", SDLK_r, "R"},
    {"KeyS", SDLK_s, "S"},
    {"KeyT", SDLK_t, "T"},
    {"KeyU", SDLK_u, "U"},
    {"KeyV", SDLK_v, "V"},
    {"KeyW", SDLK_w, "W"},
    {"KeyX", SDLK_x, "X"},
    {"KeyY", SDLK_y, "Y"},
    {"KeyZ", SDLK_z, "Z"},
    {"Digit0", SDLK_0, "0"},
    {"Digit1", SDLK_1, "1"},
    {"Digit2", SDLK_2, "2"},
    {"Digit3", SDLK_3, "3"},
    {"Digit4", SDLK_4, "4"},
    {"Digit5", SDLK_5, "5"},
    {"Digit6", SDLK_6, "6"},
    {"Digit7", SDLK_7, "7"},
    {"Digit8", SDLK_8, "8"},
    {"Digit9", SDLK_9, "9"},
    {"F1", SDLK_F1, "F1"},
    {"F2", SDLK_F2, "F2"},
    {"F3", SDLK_F3, "F3"},
    {"F4", SDLK_F4, "F4"},
    {"F5", SDLK_F5, "F5"},
    {"F6", SDLK_F6, "F6"},
    {"F7", SDLK_F7, "F7"},
    {"F8", SDLK_F8, "F8"},
    {"F9", SDLK_F9, "F9"},
    {"F10", SDLK_F10, "F10"},
    {"F11", SDLK_F11, "F11"},
    {"F12", SDLK_F12, "F12"},
    {"Numpad0", SDLK_KP_0, "Keypad 0"},
    {"Numpad1", SDLK_KP_1, "Keypad 1"},
    {"Numpad2", SDLK_KP_2, "Keypad 2"},
    {"Numpad3", SDLK_KP_3, "Keypad 3"},
    {"Numpad4", SDLK_KP_4, "Keypad 4"},
    {"Numpad5", SDLK_KP_5, "Keypad 5"},
    {"Numpad6", SDLK_KP_6, "Keypad 6"},
    {"Numpad7", SDLK_KP_7, "Keypad 7"},
    {"Numpad8", SDLK_KP_8, "Keypad 8"},
    {"Numpad9", SDLK_KP_9, "Keypad 9"},
    {"ArrowLeft", SDLK_LEFT, "Left"},
    {"ArrowRight", SDLK_RIGHT, "Right"},
    {"ArrowUp", SDLK_UP, "Up"},
    {"ArrowDown", SDLK_DOWN, "Down"},
    {"Space", SDLK_SPACE, "Space"},
    {"Enter", SDLK_RETURN, "Return"},
    {"Escape", SDLK_ESCAPE, "Escape"},
    {"Tab", SDLK_TAB, "Tab"},
    {"Backspace", SDLK_BACKSPACE, "Backspace"},
    {"ShiftLeft", SDLK_LSHIFT, "Left Shift"},
    {"ShiftRight", SDLK_RSHIFT, "Right Shift"},
    {"ControlLeft", SDLK_LCTRL, "Left Ctrl"},
    {"ControlRight", SDLK_RCTRL, "Right Ctrl"},
    {"AltLeft", SDLK_LALT, "Left Alt"},
    {"AltRight", SDLK_RALT, "Right Alt"},
    {"Minus", SDLK_MINUS, "-"},
    {"Equal", SDLK_EQUALS, "="},
    {"BracketLeft", SDLK_LEFTBRACKET, "["},
    {"BracketRight", SDLK_RIGHTBRACKET, "]"},
    {"Semicolon", SDLK_SEMICOLON, ";"},
    {"Quote", SDLK_QUOTE, "'"},
    {"Comma", SDLK_COMMA, ","},
    {"Period", SDLK_PERIOD, "."},
    {"Slash", SDLK_SLASH, "/"},
    {"Backslash", SDLK_BACKSLASH, "\\"},
    {"Backquote", SDLK_BACKQUOTE, "`"},
    {"Insert", SDLK_INSERT, "Insert"},
    {"Delete", SDLK_DELETE, "Delete"},
    {"Home", SDLK_HOME, "Home"},
    {"End", SDLK_END, "End"},
    {"PageUp", SDLK_PAGEUP, "PageUp"},
    {"PageDown", SDLK_PAGEDOWN, "PageDown"},
    {"NumpadEnter", SDLK_KP_ENTER, "Keypad Enter"},
    {"NumpadAdd", SDLK_KP_PLUS, "Keypad +"},
    {"NumpadSubtract", SDLK_KP_MINUS, "Keypad -"},
    {"NumpadMultiply", SDLK_KP_MULTIPLY, "Keypad *"},
    {"NumpadDivide", SDLK_KP_DIVIDE, "Keypad /"},
    {"NumpadDecimal", SDLK_KP_PERIOD, "Keypad ."},
    {"BrowserBack", SDLK_AC_BACK, "AC Back"},
};
}  // namespace

// The span looks straight at the constant table, so it stays valid for the whole run and lists the
// keys in table order.
std::span<const BrowserKey> BrowserKeys() {
    return kKeys;
}

// Codes outside the table give SDLK_UNKNOWN, so callers need to treat that value as no key. The
// comparison is exact and minds upper and lower case: "ArrowLeft" gives SDLK_LEFT, "arrowleft"
// gives SDLK_UNKNOWN.
std::int32_t KeyOfBrowserCode(std::string_view code) {
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                           [code](const BrowserKey& k) { return code == k.code; });
    return it == std::end(kKeys) ? SDLK_UNKNOWN : it->key;
}

// The result points into the table, so it must not be freed; it is null for a keycode without a
// row, SDLK_UNKNOWN among them.
const BrowserKey* FindBrowserKey(std::int32_t key) {
    auto it =
        std::find_if(std::begin(kKeys), std::end(kKeys), [key](const BrowserKey& k) { return k.key == key; });
    return it == std::end(kKeys) ? nullptr : &*it;
}

// Takes the name column, not the browser code: "Keypad 0" finds the SDLK_KP_0 row, while "Numpad0"
// gives null. Changing a name in the table therefore makes text that still holds the old one stop
// matching.
const BrowserKey* FindBrowserKeyNamed(std::string_view name) {
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                           [name](const BrowserKey& k) { return name == k.name; });
    return it == std::end(kKeys) ? nullptr : &*it;
}

}  // namespace engine
