/*
 * Holds a switch state and passes it to registered handlers when asked.
 */
#include "game/mechanisms/button.h"

namespace Tovelk::Game::Model {

void Button::Init() {
    BaseObject::Init();
    // BaseObject::Restart calls Init, so a restart switches the button off without telling the
    // handlers.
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

GLOMPER_REGISTER_COMPONENT(Button, [](auto& t) { t.template Base<BaseObject>().Field("state", &Button::state); });

}  // namespace Tovelk::Game::Model
