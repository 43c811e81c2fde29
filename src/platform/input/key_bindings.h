#pragma once
// Which keyboard keys drive which control. Every action has one or more keys and a key drives at most one
// action, so a rebinding that would give a key two meanings is refused. The defaults are the controls
// table of the README. Escape is always "back" as well (and cancels a key capture), and the keys the
// window uses itself (F3, F4, F5, F11) cannot be bound, so a player can never lock themselves out.
//
//   auto r = KeyBindings::Rebind(KeyAction::A, SDLK_p);   // "A" (jump) is now P alone
//   if (r.result == KeyBindings::Result::Conflict) ...     // r.other names the action that has the key
//
// Stored form (Serialize / Parse): a JSON object from action id to key names, {"a": ["P"], ...}.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class KeyAction : int { Left, Right, Up, Down, A, B, Back };

class KeyBindings {
  public:
    static constexpr int kActionCount = 7;
    static constexpr std::array<KeyAction, kActionCount> kActions{
        KeyAction::Left, KeyAction::Right, KeyAction::Up,  KeyAction::Down,
        KeyAction::A,    KeyAction::B,     KeyAction::Back};
    // Stable id for storage ("left", "right", "up", "down", "a", "b", "back").
    static const char* Id(KeyAction a);
    static std::optional<KeyAction> FromId(const std::string& id);
    // The control bit of input.h an action sets.
    static std::uint8_t Bit(KeyAction a);

    // The control bit a key (SDL keycode) drives, 0 for none.
    static std::uint8_t BitFor(std::int32_t key);
    static const std::vector<std::int32_t>& Keys(KeyAction a);
    static std::vector<std::int32_t> DefaultKeys(KeyAction a);
    // The action a key is bound to, if any.
    static std::optional<KeyAction> ActionOf(std::int32_t key);

    enum class Result { Ok, Conflict, Reserved };
    struct Outcome {
        Result result = Result::Ok;
        KeyAction other = KeyAction::Left;  // with Conflict: the action that holds the key
    };
    // Makes `key` the only key of `action`. Rebinding an action to a key it already has keeps just that key.
    static Outcome Rebind(KeyAction action, std::int32_t key);
    static bool IsReserved(std::int32_t key);
    static void ResetToDefaults();
    static bool AreDefaults();

    static std::string Serialize();
    // Replaces every binding with the stored ones; on any fault nothing changes and `error` says why.
    // Actions the text leaves out keep their defaults.
    static bool Parse(const std::string& text, std::string& error);
    // A key's name as people read it ("Space", "Left", "P"); "" for an unknown key.
    static std::string KeyName(std::int32_t key);
    static std::optional<std::int32_t> KeyFromName(const std::string& name);

    // Key capture for a settings screen: while capturing, the next key press is kept for TakeCaptured()
    // instead of driving a control; Escape cancels the capture.
    static void BeginCapture();
    static void CancelCapture();
    static bool capturing() { return capturing_; }
    static std::optional<std::int32_t> TakeCaptured();
    // Input use: offers a key press; true when the capture took it.
    static bool OfferCapture(std::int32_t key);

  private:
    static inline bool capturing_ = false;
    static inline std::optional<std::int32_t> captured_;
};

}  // namespace engine
