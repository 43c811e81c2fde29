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
    int CountHandle() const { return countHandle; }

private:
    int countHandle = 0;
};

}  // namespace Tovelk::Game::Model
