/*
 * Merges keyboard, controller and touch bits into one state byte and turns it into the named
 * controls. Refresh polls the controllers first, then combines the sources, and ApplyState
 * rebuilds the d-pad and buttons without the bits that Consume has used up.
 */
#include "platform/input/input.h"

namespace engine {

void Input::SetRegistered(const std::string& name, bool present) {
    if (name == "dpad") hasDpad_ = present;
    if (name == "A") hasA_ = present;
    if (name == "B") hasB_ = present;
}

void Input::KeyChanged(std::uint8_t bits, bool down) {
    if (down) {
        keys_ |= bits;
        controllerInUse_ = false;
        lastDevice_ = Device::Keyboard;
    } else {
        keys_ &= static_cast<std::uint8_t>(~bits);
    }
}

void Input::ReleaseKeys() {
    keys_ = 0;
}

void Input::Refresh() {
    PollControllers();
    // An override replaces the live sources, even when it holds no bits.
    const std::uint8_t now = override_ ? *override_ : static_cast<std::uint8_t>(keys_ | pad_ | touch_);
    // The controls are worked out from the state alone (Reset clears both together).
    if (now == state_) return;
    state_ = now;
    consumed_ &= state_;  // a used-up button counts again once let go
    ApplyState();
}

void Input::Consume(std::uint8_t bits) {
    // Only held bits can be used up; marking one that is not down would swallow its next press.
    consumed_ |= bits & state_;
    ApplyState();
}

void Input::ApplyState() {
    const std::uint8_t live = state_ & ~consumed_;
    dpad_ = {bool(live & kLeft), bool(live & kRight), bool(live & kUp), bool(live & kDown)};
    a_.pressed = live & kButtonA;
    b_.pressed = live & kButtonB;
}

void Input::Reset() {
    state_ = keys_ = pad_ = touch_ = consumed_ = 0;
    override_.reset();
    lastDevice_ = Device::Touch;
    hasDpad_ = hasA_ = hasB_ = true;
    dpad_ = {};
    a_ = b_ = {};
}

}  // namespace engine
