// The browser reads keys by KeyboardEvent.code (input/web/) through the browser key table, which holds
// the desktop's SDL key codes and names; controllers come through the Gamepad API's standard mapping, so
// SDL's controller database means nothing there.
#include "sdl_compat.h"

#include "platform/input/browser_keys.h"

extern "C" {
SDL_Keycode SDL_GetKeyFromName(const char* name) {
    const engine::BrowserKey* k = name ? engine::FindBrowserKeyNamed(name) : nullptr;
    return k ? k->key : SDLK_UNKNOWN;
}
const char* glomper_key_name(SDL_Keycode key) {
    const engine::BrowserKey* k = engine::FindBrowserKey(key);
    return k ? k->name : "";
}
int SDL_GameControllerAddMappingsFromFile(const char*) {
    return 0;
}
}
