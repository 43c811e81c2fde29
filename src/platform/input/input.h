#pragma once
// Virtual controls, looked up by name every frame: the direction pad "dpad" and the buttons "A" and "B".
// Keyboard, game controllers and the on-screen HUD all feed the same controls; a replay overrides them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One frame of control state, as recorded in replays.
enum ControlBit : std::uint8_t {
    kLeft = 1 << 0,
    kRight = 1 << 1,
    kUp = 1 << 2,
    kDown = 1 << 3,
    kButtonA = 1 << 4,
    kButtonB = 1 << 5,
    kBack = 1 << 6,
};

struct VirtualDpad {
    bool left = false, right = false, up = false, down = false;
};
struct VirtualButton {
    bool pressed = false;
};

class Input {
  public:
    // Null when no control of that name is registered in this scene. Inline: the ball asks every frame.
    static const VirtualDpad* GetDpad(std::string_view name) {
        return name == "dpad" && hasDpad_ ? &dpad_ : nullptr;
    }
    static const VirtualButton* GetButton(std::string_view name) {
        if (name == "A" && hasA_) return &a_;
        if (name == "B" && hasB_) return &b_;
        return nullptr;
    }
    static bool BackKey() { return state_ & kBack; }
    // A button that pressed something on screen is used up: its virtual control reads released until
    // it is let go. State() still tells what is held (replays record it).
    static void Consume(std::uint8_t bits);
    static std::uint8_t State() { return state_; }

    // Which controls exist ("dpad", "A", "B" by default).
    static void SetRegistered(const std::string& name, bool present);

    // Sources. Touch bits are held by on-screen controls until released.
    static void SetTouchBits(std::uint8_t bits) { touch_ = bits; }
    // The backends' keyboard (input/sdl/, input/web/): bits as keys go down and up.
    static void KeyChanged(std::uint8_t bits, bool down);
    // Lets go of every held key (after the key bindings change, a held key's release may mean nothing).
    static void ReleaseKeys();
    // A replay drives the controls alone while set.
    static void SetOverride(std::optional<std::uint8_t> bits) { override_ = bits; }
    static bool ControllerInUse() { return controllerInUse_; }
    static void SetControllerInUse(bool inUse) { controllerInUse_ = inUse; }
    // What the player used last: on-screen controls show for touch (and the mouse) only.
    enum class Device { Touch, Keyboard, Controller };
    static Device LastDevice() { return controllerInUse_ ? Device::Controller : lastDevice_; }
    // The backends' pointers: a press of the mouse or a finger.
    static void PointerUsed() {
        controllerInUse_ = false;
        lastDevice_ = Device::Touch;
    }

    // Engine use: combines the sources into this frame's state.
    static void Refresh();
    static void Reset();

  private:
    // The backend's controller poll, each frame before the sources combine: sets pad_.
    static void PollControllers();
    static void ApplyState();
    static inline std::uint8_t state_ = 0, keys_ = 0, pad_ = 0, touch_ = 0, consumed_ = 0;
    static inline std::optional<std::uint8_t> override_;
    static inline Device lastDevice_ = Device::Touch;
    static inline bool controllerInUse_ = false;
    static inline bool hasDpad_ = true, hasA_ = true, hasB_ = true;
    static inline VirtualDpad dpad_;
    static inline VirtualButton a_, b_;
};

}  // namespace engine
