#pragma once
// The keys a browser reports (KeyboardEvent.code: a key's place on the keyboard, so AZERTY or Dvorak do
// not move the controls) with the SDL key code and key name the desktop uses for the same key. Key
// bindings are SDL key codes stored by name, so with this table a binding saved in either build means
// the same key in both, and a browser key drives the control its binding names.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

struct BrowserKey {
    const char* code;  // KeyboardEvent.code
    std::int32_t key;  // SDL key code
    const char* name;  // SDL_GetKeyName's name on the desktop
};

std::span<const BrowserKey> BrowserKeys();
// The SDL key code of a browser key; 0 (SDLK_UNKNOWN) for a key the table does not know.
std::int32_t KeyOfBrowserCode(std::string_view code);
// By SDL key code or by name; nullptr when the table does not know it.
const BrowserKey* FindBrowserKey(std::int32_t key);
const BrowserKey* FindBrowserKeyNamed(std::string_view name);

}  // namespace engine
