/*
 * Keeps the table that turns SDL key codes into control bits, along with its defaults, its JSON
 * form and the one-key capture used for rebinding. Rows holds the fixed ids, bits and default
 * keys, Bound holds the current keys, and both are indexed by the numeric value of KeyAction.
 * Lookups go through ActionOf, which scans Bound, while Rebind, ResetToDefaults and Parse change
 * it. Rebind and Parse refuse a reserved key and a key claimed by two actions.
 */
#include "platform/input/key_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/input/input.h"

namespace engine {
namespace {
struct ActionRow {
    const char* id;
    std::uint8_t bit;
    std::vector<std::int32_t> defaults;
};
// Row order must match the KeyAction enumerators, since Index casts the action straight to a row
// number: KeyAction::A is 4 and finds "a".
const std::array<ActionRow, KeyBindings::kActionCount>& Rows() {
    static const std::array<ActionRow, KeyBindings::kActionCount> rows{{
        {"left", kLeft, {SDLK_LEFT, SDLK_a}},
        {"right", kRight, {SDLK_RIGHT, SDLK_d}},
        {"up", kUp, {SDLK_UP, SDLK_w}},
        {"down", kDown, {SDLK_DOWN, SDLK_s}},
        {"a", kButtonA, {SDLK_SPACE, SDLK_z, SDLK_j}},
        {"b", kButtonB, {SDLK_x, SDLK_k, SDLK_LSHIFT, SDLK_RSHIFT}},
        {"back", kBack, {}},  // Escape is always back besides these
    }};
    return rows;
}
// Built on first use as a copy of the defaults, so changing it leaves Rows intact for
// ResetToDefaults and AreDefaults.
std::array<std::vector<std::int32_t>, KeyBindings::kActionCount>& Bound() {
    static std::array<std::vector<std::int32_t>, KeyBindings::kActionCount> bound = [] {
        std::array<std::vector<std::int32_t>, KeyBindings::kActionCount> b;
        for (int i = 0; i < KeyBindings::kActionCount; ++i) b[i] = Rows()[i].defaults;
        return b;
    }();
    return bound;
}
int Index(KeyAction a) {
    return static_cast<int>(a);
}
}  // namespace

const char* KeyBindings::Id(KeyAction a) {
    return Rows()[Index(a)].id;
}
std::optional<KeyAction> KeyBindings::FromId(const std::string& id) {
    for (KeyAction a : kActions)
        if (id == Id(a)) return a;
    return std::nullopt;
}
std::uint8_t KeyBindings::Bit(KeyAction a) {
    return Rows()[Index(a)].bit;
}
const std::vector<std::int32_t>& KeyBindings::Keys(KeyAction a) {
    return Bound()[Index(a)];
}
std::vector<std::int32_t> KeyBindings::DefaultKeys(KeyAction a) {
    return Rows()[Index(a)].defaults;
}

bool KeyBindings::IsReserved(std::int32_t key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
        case SDLK_F3:
        case SDLK_F4:
        case SDLK_F5:
        case SDLK_F11:
        case SDLK_UNKNOWN:
            return true;
        default:
            return false;
    }
}

std::optional<KeyAction> KeyBindings::ActionOf(std::int32_t key) {
    for (KeyAction a : kActions) {
        const auto& keys = Keys(a);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return a;
    }
    return std::nullopt;
}

std::uint8_t KeyBindings::BitFor(std::int32_t key) {
    // Checked before the table, so these two give back whatever is bound.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return kBack;
    auto a = ActionOf(key);
    return a ? Bit(*a) : 0;
}

KeyBindings::Outcome KeyBindings::Rebind(KeyAction action, std::int32_t key) {
    if (IsReserved(key)) return {Result::Reserved, action};
    // A key the action already holds is no conflict: rebinding "a" from Space, Z and J to Z leaves
    // Z alone.
    if (auto holder = ActionOf(key); holder && *holder != action) return {Result::Conflict, *holder};
    Bound()[Index(action)] = {key};
    return {};
}

void KeyBindings::ResetToDefaults() {
    for (KeyAction a : kActions) Bound()[Index(a)] = DefaultKeys(a);
}

bool KeyBindings::AreDefaults() {
    for (KeyAction a : kActions)
        if (Keys(a) != DefaultKeys(a)) return false;
    return true;
}

std::string KeyBindings::KeyName(std::int32_t key) {
    const char* n = SDL_GetKeyName(key);
    return n ? n : "";
}

std::optional<std::int32_t> KeyBindings::KeyFromName(const std::string& name) {
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return std::nullopt;
    return k;
}

std::string KeyBindings::Serialize() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (KeyAction a : kActions) {
        auto& names = j[Id(a)] = nlohmann::ordered_json::array();
        for (std::int32_t k : Keys(a)) names.push_back(KeyName(k));
    }
    return j.dump();
}

bool KeyBindings::Parse(const std::string& text, std::string& error) {
    // The false turns off exceptions, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Everything is gathered here and reaches Bound only after the last check, so a rejected text
    // changes nothing.
    std::array<std::vector<std::int32_t>, kActionCount> next;
    for (KeyAction a : kActions) next[Index(a)] = DefaultKeys(a);
    for (auto& [id, names] : j.items()) {
        auto action = FromId(id);
        if (!action) {
            error = "unknown action '" + id + "'";
            return false;
        }
        if (!names.is_array()) {
            error = "'" + id + "' is not a list of key names";
            return false;
        }
        std::vector<std::int32_t> keys;
        for (auto& n : names) {
            auto k = n.is_string() ? KeyFromName(n.get<std::string>()) : std::nullopt;
            if (!k || IsReserved(*k)) {
                error = "'" + id + "' has an unusable key " + n.dump();
                return false;
            }
            keys.push_back(*k);
        }
        // An empty array is accepted and leaves the action without keys.
        next[Index(*action)] = std::move(keys);
    }
    // A key may drive one action only.
    for (int i = 0; i < kActionCount; ++i)
        for (std::int32_t k : next[i])
            for (int o = i + 1; o < kActionCount; ++o)
                if (std::find(next[o].begin(), next[o].end(), k) != next[o].end()) {
                    error = "key '" + KeyName(k) + "' is bound to both '" + Rows()[i].id + "' and '" +
                            Rows()[o].id + "'";
                    return false;
                }
    Bound() = std::move(next);
    return true;
}

void KeyBindings::BeginCapture() {
    capturing_ = true;
    // Drops an untaken key from an earlier capture, so it cannot be mistaken for the new one.
    captured_.reset();
}
void KeyBindings::CancelCapture() {
    capturing_ = false;
    captured_.reset();
}
// Hands the key over once; a second call returns nothing until another key is captured.
std::optional<std::int32_t> KeyBindings::TakeCaptured() {
    auto k = captured_;
    captured_.reset();
    return k;
}
bool KeyBindings::OfferCapture(std::int32_t key) {
    if (!capturing_) return false;
    capturing_ = false;
    // The capture ends with the first key offered. Escape is swallowed like the others but stores
    // nothing, so TakeCaptured then returns nothing.
    if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) captured_ = key;
    return true;
}

}  // namespace engine
