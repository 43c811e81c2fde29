// SDL's mouse and finger events to the UI items, in the picture's pixels.
#include <SDL.h>

#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_events.h"
#include "platform/toolkit/ui.h"

namespace engine::sdl {
namespace {

// Window coordinates (points) to the picture's pixels: high-DPI scale, then the bars' offset.
Vec2 ToPicture(SDL_Window* w, float fx, float fy) {
    // In a window 800 points wide with an 1600 pixel drawable and a bar of 100 pixels, x = 400
    // becomes 400 * 1600 / 800 - 100 = 700. Without a window or a usable size the input is
    // returned unchanged.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (w) {
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
    }
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {fx, fy};
    return {fx * static_cast<float>(dw) / static_cast<float>(ww) - static_cast<float>(Screen::offsetX()),
            fy * static_cast<float>(dh) / static_cast<float>(wh) - static_cast<float>(Screen::offsetY())};
}
Vec2 ToDrawable(Uint32 windowId, int x, int y) {
    return ToPicture(SDL_GetWindowFromID(windowId), static_cast<float>(x), static_cast<float>(y));
}
// Touches come as fractions of the window.
Vec2 FingerToPicture(float fx, float fy) {
    // Uses the window of the current GL context. A fraction of 0.5 in a window 800 points wide
    // gives 400 points, which ToPicture then scales and shifts. If the window has no size, the
    // fraction is applied to the picture itself.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return {fx * static_cast<float>(Screen::width()), fy * static_cast<float>(Screen::height())};
    return ToPicture(w, fx * static_cast<float>(ww), fy * static_cast<float>(wh));
}
}  // namespace

void FeedPointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Mouse motion counts only while the left button is held, so plain hovering sends
            // nothing. Motion that SDL synthesizes from touches is dropped, since the finger event
            // already reports it.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            UIInput::PointerMove(ToDrawable(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_FINGERMOTION:
            UIInput::PointerMove(FingerToPicture(e.tfinger.x, e.tfinger.y),
                                 static_cast<long long>(e.tfinger.fingerId));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; skip SDL's mouse copies of them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                UIInput::PointerDown(ToDrawable(e.button.windowID, e.button.x, e.button.y));
            else
                UIInput::PointerUp(ToDrawable(e.button.windowID, e.button.x, e.button.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            Vec2 p = FingerToPicture(e.tfinger.x, e.tfinger.y);
            // The finger's id goes with its down, move and up events alike, which keeps several
            // touches apart. Mouse events pass no id and use the default one.
            long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                UIInput::PointerDown(p, id);
            else
                UIInput::PointerUp(p, id);
            return;
        }
        default:
            return;
    }
}

}  // namespace engine::sdl
