#pragma once
// Window-side hooks of the performance overlay (internal to render/).
union SDL_Event;
struct SDL_Window;

namespace engine::overlay {
bool Init(SDL_Window* window, void* glContext);
// True when the overlay took the event (it only takes events while visible).
bool HandleEvent(const SDL_Event& e);
// Draws into the currently bound (window) framebuffer when visible.
void Draw();
void Shutdown();
}  // namespace engine::overlay
