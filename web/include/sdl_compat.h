// SDL 2 calls that Emscripten's built-in SDL (its older JS port) lacks or answers with nothing useful, for
// the desktop's key-binding and controller-database code compiled into the browser build
// (web/sdl_compat.cpp). Key names come from the browser key table, so they are the desktop's names.
#pragma once
#include <SDL.h>

extern "C" {
SDL_Keycode SDL_GetKeyFromName(const char* name);
int SDL_GameControllerAddMappingsFromFile(const char* file);
// Emscripten's SDL_GetKeyName calls every key "unknown key".
const char* glomper_key_name(SDL_Keycode key);
}
#define SDL_GetKeyName glomper_key_name
