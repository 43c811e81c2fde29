// The desktop host's part of the SDL window: presses while a card or page covers the game, minimising.
#include "platform/host/host_window.h"

#include <SDL.h>

#include "platform/host/desktop_host.h"

namespace engine {

void FeedCoveringInput(DesktopHost& host) {
    if (!host.Covering() || host.automated() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL_PeepEvents does not gather input itself, so without this pump it would see only what was
    // already queued.
    SDL_PumpEvents();
    SDL_Event e;
    // Covering is asked again before each event, because a press may close what covers the game;
    // the remaining events then stay queued for the window. The type range takes button releases
    // too, which are dropped.
    while (host.Covering() &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) > 0) {
        if (e.type != SDL_MOUSEBUTTONDOWN) continue;
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(e.button.windowID)) SDL_GetWindowSize(win, &w, &h);
        // Clicks are passed as fractions of the window: (200, 150) in 800 by 600 gives 0.25, 0.25
        // and an aspect of about 1.33. Without a known size the click is dropped.
        if (w > 0 && h > 0)
            host.Click(static_cast<float>(e.button.x) / w, static_cast<float>(e.button.y) / h,
                       static_cast<float>(w) / h);
    }
    while (host.Covering() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN) > 0) {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
        // SDL finger positions are already fractions, so the size only serves the aspect, with
        // 16:9 as the fallback.
        host.Click(e.tfinger.x, e.tfinger.y, w > 0 && h > 0 ? static_cast<float>(w) / h : 16.0f / 9.0f);
    }
    while (host.Covering() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) {
        SDL_Keycode k = e.key.keysym.sym;
        // Other keys pressed meanwhile are taken off the queue and go nowhere.
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_RETURN || k == SDLK_SPACE) host.BackPressed();
    }
    while (host.Covering() &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONDOWN) > 0) {
        auto b = e.cbutton.button;
        if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK || b == SDL_CONTROLLER_BUTTON_A)
            host.BackPressed();
    }
}

void MinimizeWindow() {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    if (!w) w = SDL_GetWindowFromID(1);
    if (w) SDL_MinimizeWindow(w);
}

void EchoAnalytics(const std::string&) {}  // the file is the desktop's record

}  // namespace engine
