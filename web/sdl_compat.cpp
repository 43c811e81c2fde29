// The browser reads keys by KeyboardEvent.code (input/web/) and controllers through the Gamepad API's
// standard mapping: SDL key names and SDL's controller database mean nothing there.
#include "sdl_compat.h"

extern "C" {
SDL_Keycode SDL_GetKeyFromName(const char*) { return SDLK_UNKNOWN; }
int SDL_GameControllerAddMappingsFromFile(const char*) { return 0; }
}
