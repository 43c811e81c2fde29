// SDL 2 calls that Emscripten's built-in SDL (its older JS port) lacks, for the desktop's key-binding and
// controller-database code compiled into the browser build (web/sdl_compat.cpp).
#pragma once
#include <SDL.h>

extern "C" {
SDL_Keycode SDL_GetKeyFromName(const char* name);
int SDL_GameControllerAddMappingsFromFile(const char* file);
}
