#pragma once
// Where the SDL window hands the events it polls (internal to the SDL backend).
union SDL_Event;

namespace engine::sdl {
// Mouse and finger events to the UI items (toolkit/sdl/ui_events.cpp).
void FeedPointer(const SDL_Event& e);
// Keys and game controllers to the virtual controls (input/sdl/sdl_input.cpp).
void FeedControls(const SDL_Event& e);
}  // namespace engine::sdl
