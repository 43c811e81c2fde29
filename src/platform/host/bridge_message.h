#pragma once
// Reading the game's bridge messages on the native side.
#include <optional>
#include <string>

#include "platform/json/json.h"

namespace engine {

struct BridgeMessage {
    std::string receivedObject;  // who the reply goes to
    std::string receivedFunc;
    std::string key;   // the action
    json::Json value;  // the payload object; null when absent
    // A member of "value" as text, or `fallback` when it is missing or not a string.
    std::string ValueString(const char* name, const std::string& fallback = {}) const;
    // A member of "value" as an integer, or `fallback`.
    long long ValueInt(const char* name, long long fallback = 0) const;
};

// Nothing when the text is not a JSON object with string "receivedObject", "receivedFunc" and
// "key" members; `error` then says why.
std::optional<BridgeMessage> ParseBridgeMessage(const std::string& text, std::string* error = nullptr);

}  // namespace engine
