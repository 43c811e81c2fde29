#pragma once
// A switch of the level: an on/off state that the moving platforms read every frame, and up to five
// handlers that switches which drive them (pressers) tell the state.
#include <array>
#include <functional>

#include "game/mechanisms/base_object.h"

namespace Tovelk::Game::Model {

class Button : public BaseObject {
    GLOMPER_COMPONENT(Button)
  public:
    using Handler = std::function<void(bool)>;
    static constexpr int HANDLE_SLOTS = 5;

    bool state = false;
    std::array<Handler, HANDLE_SLOTS> handleState{};

    void Init() override;
    // Fills the next slot; the sixth registration replaces the first.
    void SetHandleState(Handler _action);
    // Tells every registered handler the state, in slot order.
    void CallHandlers();
    // Switching by message (an animator's events, a panel's handler): a plain button has no joint that
    // moves it, so this is how a scene turns it on and off. Both tell the handlers.
    void Press();
    void Release();
    int CountHandle() const { return countHandle; }

  private:
    int countHandle = 0;
};

}  // namespace Tovelk::Game::Model
