#pragma once
// The controller family's switch: an on/off state read by the platforms and up to five handlers.
#include <array>
#include <functional>

#include "game/mechanisms/base_controller.h"

namespace Tovelk::Glomper::Game::Controller {

class ButtonController : public BaseController {
    GLOMPER_COMPONENT(ButtonController)
  public:
    using Handler = std::function<void(bool)>;
    static constexpr int HANDLE_SLOTS = 5;

    bool state = false;
    std::array<Handler, HANDLE_SLOTS> handleState{};

    // Fills the next slot; the sixth registration replaces the first.
    void SetHandleState(Handler _action);
    void CallHandlers();

  private:
    int countHandle = 0;
};

}  // namespace Tovelk::Glomper::Game::Controller
