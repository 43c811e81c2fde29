// Keyboard and game controllers through SDL: key events set the keyboard's controls, and every frame the
// open controllers (and joysticks without a controller mapping) are read.
#include <SDL.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/input/key_bindings.h"
#include "platform/log/log.h"
#include "platform/render/sdl/sdl_events.h"

namespace engine {
namespace {
// Opened and closed by FeedControls as pads come and go; PollControllers only reads them.
std::vector<SDL_GameController*> g_controllers;
// Joysticks SDL has no controller mapping for (SDL_GAMECONTROLLERCONFIG can add one): axes 0/1 steer,
// buttons 0/1 are "A"/"B", and the highest button is back.
std::vector<SDL_Joystick*> g_joysticks;

}  // namespace

namespace sdl {
// Connection events keep the two device lists current, while key and pointer events go to Input at
// once. Controller buttons only mark the controller as in use here; their bits are read in
// PollControllers.
void FeedControls(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // A settings screen waiting for a new key takes the press instead of the controls.
            Input::KeyChanged(e.key.repeat || KeyBindings::OfferCapture(e.key.keysym.sym)
                                  ? 0
                                  : KeyBindings::BitFor(e.key.keysym.sym),
                              true);
            break;
        case SDL_KEYUP:
            // Releases are not offered to a capture, so a key held when one begins still lets go
            // of its control.
            Input::KeyChanged(KeyBindings::BitFor(e.key.keysym.sym), false);
            break;
        case SDL_JOYDEVICEADDED:
            // A mapped pad raises this event too; it is left to the controller case, so it does
            // not land in both lists and get read twice. In an added event `which` is a device
            // index.
            if (!SDL_IsGameController(e.jdevice.which)) {
                if (SDL_Joystick* j = SDL_JoystickOpen(e.jdevice.which)) {
                    g_joysticks.push_back(j);
                    char guid[33] = {};
                    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(j), guid, sizeof guid);
                    // The GUID is what a line of gamecontrollerdb.txt needs to map this pad.
                    Log::Infof("joystick without a controller mapping connected: {} (GUID {})",
                               SDL_JoystickName(j) ? SDL_JoystickName(j) : "?", guid);
                }
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            for (auto it = g_joysticks.begin(); it != g_joysticks.end(); ++it) {
                // Here `which` is an instance id, not the device index of the added event, so the
                // open joysticks are searched for it.
                if (SDL_JoystickInstanceID(*it) == e.jdevice.which) {
                    SDL_JoystickClose(*it);
                    g_joysticks.erase(it);
                    break;
                }
            }
            break;
        case SDL_JOYBUTTONDOWN:
            if (!g_joysticks.empty()) Input::SetControllerInUse(true);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                g_controllers.push_back(c);
                Log::Infof("game controller connected: {}",
                           SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = g_controllers.begin(); it != g_controllers.end(); ++it) {
                // The id belongs to the joystick beneath the controller, hence the extra step.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    g_controllers.erase(it);
                    break;
                }
            }
            if (g_controllers.empty()) Input::SetControllerInUse(false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            Input::SetControllerInUse(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            Input::PointerUsed();
            break;
        default:
            break;
    }
}

}  // namespace sdl

// Rebuilds the pad bits from the open devices, OR-ing them together so that two pads can steer at
// once. An axis counts only past the dead zone: x = -12001 gives left, x = -12000 gives nothing.
// The y axis grows downwards, so a negative y is up.
void Input::PollControllers() {
    if (g_controllers.empty() && g_joysticks.empty()) return;
    // Starts from zero because the loops below only set bits; without it a released button would
    // stay down.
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
    for (SDL_Joystick* j : g_joysticks) {
        // Missing axes read as centred, so a device with just a hat or buttons still works.
        Sint16 x = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
        Sint16 y = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
        Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
        int buttons = SDL_JoystickNumButtons(j);
        if (x < -dead || (hat & SDL_HAT_LEFT)) pad_ |= kLeft;
        if (x > dead || (hat & SDL_HAT_RIGHT)) pad_ |= kRight;
        if (y < -dead || (hat & SDL_HAT_UP)) pad_ |= kUp;
        if (y > dead || (hat & SDL_HAT_DOWN)) pad_ |= kDown;
        if (buttons > 0 && SDL_JoystickGetButton(j, 0)) pad_ |= kButtonA;
        if (buttons > 1 && SDL_JoystickGetButton(j, 1)) pad_ |= kButtonB;
        // The last button is back only when there are three or more; on a two-button pad it would
        // be button 1, which is already "B".
        if (buttons > 2 && SDL_JoystickGetButton(j, buttons - 1)) pad_ |= kBack;
    }
    // Pushing a stick raises no button event, so steering has to mark the controller as in use
    // here.
    if (pad_ & (kLeft | kRight | kUp | kDown)) controllerInUse_ = true;
}

}  // namespace engine
