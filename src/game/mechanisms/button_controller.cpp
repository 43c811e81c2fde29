/*
 * Keeps handlers in a ring of slots and passes them the current state on request.
 */
#include "game/mechanisms/button_controller.h"

namespace Tovelk::Glomper::Game::Controller {

void ButtonController::SetHandleState(Handler _action) {
    handleState[countHandle] = std::move(_action);
    if (++countHandle >= HANDLE_SLOTS) countHandle = 0;
}

void ButtonController::CallHandlers() {
    for (auto& h : handleState)
        if (h) h(state);
}

GLOMPER_REGISTER_COMPONENT(ButtonController, [](auto& t) {
    t.template Base<BaseController>().Field("state", &ButtonController::state);
});

}  // namespace Tovelk::Glomper::Game::Controller
