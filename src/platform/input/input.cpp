#include "platform/input/input.h"

#include <SDL.h>

#include <vector>

#include "platform/log/log.h"

namespace engine {
namespace {
std::vector<SDL_GameController*> g_controllers;

std::uint8_t KeyBit(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: case SDLK_a: return kLeft;
        case SDLK_RIGHT: case SDLK_d: return kRight;
        case SDLK_UP: case SDLK_w: return kUp;
        case SDLK_DOWN: case SDLK_s: return kDown;
        case SDLK_SPACE: case SDLK_z: case SDLK_j: return kButtonA;
        case SDLK_x: case SDLK_k: case SDLK_LSHIFT: case SDLK_RSHIFT: return kButtonB;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return kBack;
        default: return 0;
    }
}
}  // namespace

const VirtualDpad* Input::GetDpad(const std::string& name) { return name == "dpad" && hasDpad_ ? &dpad_ : nullptr; }

const VirtualButton* Input::GetButton(const std::string& name) {
    if (name == "A" && hasA_) return &a_;
    if (name == "B" && hasB_) return &b_;
    return nullptr;
}

bool Input::BackKey() { return state_ & kBack; }

void Input::SetRegistered(const std::string& name, bool present) {
    if (name == "dpad") hasDpad_ = present;
    if (name == "A") hasA_ = present;
    if (name == "B") hasB_ = present;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) keys_ |= KeyBit(e.key.keysym.sym);
            controllerInUse_ = false;
            break;
        case SDL_KEYUP: keys_ &= static_cast<std::uint8_t>(~KeyBit(e.key.keysym.sym)); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                g_controllers.push_back(c);
                Log::Infof("game controller connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = g_controllers.begin(); it != g_controllers.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    g_controllers.erase(it);
                    break;
                }
            }
            if (g_controllers.empty()) controllerInUse_ = false;
            break;
        case SDL_CONTROLLERBUTTONDOWN: controllerInUse_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: controllerInUse_ = false; break;
        default: break;
    }
}

void Input::UpdateController() {
    pad_ = 0;
    const Sint16 dead = 12000;
    for (SDL_GameController* c : g_controllers) {
        auto btn = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
        Sint16 x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        Sint16 y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -dead) pad_ |= kLeft;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > dead) pad_ |= kRight;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -dead) pad_ |= kUp;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > dead) pad_ |= kDown;
        if (btn(SDL_CONTROLLER_BUTTON_A)) pad_ |= kButtonA;
        if (btn(SDL_CONTROLLER_BUTTON_B)) pad_ |= kButtonB;
        if (btn(SDL_CONTROLLER_BUTTON_BACK) || btn(SDL_CONTROLLER_BUTTON_START)) pad_ |= kBack;
    }
    if (pad_ & (kLeft | kRight | kUp | kDown)) controllerInUse_ = true;
}

void Input::Refresh() {
    if (!g_controllers.empty()) UpdateController();
    state_ = override_ ? *override_ : static_cast<std::uint8_t>(keys_ | pad_ | touch_);
    dpad_ = {bool(state_ & kLeft), bool(state_ & kRight), bool(state_ & kUp), bool(state_ & kDown)};
    a_.pressed = state_ & kButtonA;
    b_.pressed = state_ & kButtonB;
}

void Input::Reset() {
    state_ = keys_ = pad_ = touch_ = 0;
    override_.reset();
    hasDpad_ = hasA_ = hasB_ = true;
    dpad_ = {};
    a_ = b_ = {};
}

}  // namespace engine
