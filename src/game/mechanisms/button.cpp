/*
 * Keeps one on/off state and passes it to registered handlers: Press and Release store the state
 * first, then call each filled slot with it.
 */
#include "game/mechanisms/button.h"

#include "platform/toolkit/messages.h"

namespace Tovelk::Game::Model {

void Button::Init() {
    BaseObject::Init();
    // The base Restart calls Init, so a restarted button is off again, without its handlers being
    // told.
    state = false;
}

void Button::SetHandleState(Handler _action) {
    handleState[countHandle] = std::move(_action);
    if (++countHandle >= HANDLE_SLOTS) countHandle = 0;
}

void Button::CallHandlers() {
    for (auto& h : handleState)
        if (h) h(state);
}

void Button::Press() {
    state = true;
    CallHandlers();
}

void Button::Release() {
    state = false;
    CallHandlers();
}

GLOMPER_REGISTER_COMPONENT(Button,
                           [](auto& t) { t.template Base<BaseObject>().Field("state", &Button::state); });
GLOMPER_REGISTER_MESSAGES(Button, [](auto& m) {
    m.Method("Press", &Button::Press).Method("Release", &Button::Release);
});

}  // namespace Tovelk::Game::Model
