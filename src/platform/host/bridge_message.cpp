/*
 * Turns bridge text into a BridgeMessage and gives typed access to its payload. Parsing insists on
 * the three routing strings but takes the payload as it comes, so its shape is checked only when a
 * member is read.
 */
#include "platform/host/bridge_message.h"

namespace engine {

std::string BridgeMessage::ValueString(const char* name, const std::string& fallback) const {
    if (!value.is_object()) return fallback;
    auto it = value.find(name);
    return it != value.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A fractional number counts as a mismatch: 2.5 yields the fallback, not 2.
long long BridgeMessage::ValueInt(const char* name, long long fallback) const {
    if (!value.is_object()) return fallback;
    auto it = value.find(name);
    return it != value.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}

std::optional<BridgeMessage> ParseBridgeMessage(const std::string& text, std::string* error) {
    // Returns nullopt so that each failure can record its reason and leave in one statement.
    auto set = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto read = json::ReadLenient(text);
    if (!read.ok()) return set("not JSON: " + read.error);
    const json::Json& doc = *read.value;
    if (!doc.is_object()) return set("not an object");
    BridgeMessage m;
    for (auto [member, out] : {std::pair{"receivedObject", &m.receivedObject},
                               std::pair{"receivedFunc", &m.receivedFunc}, std::pair{"key", &m.key}}) {
        auto it = doc.find(member);
        if (it == doc.end() || !it->is_string()) return set(std::string("no string member ") + member);
        *out = it->get<std::string>();
    }
    // An absent payload leaves the default value, which the readers above answer with their
    // fallbacks.
    if (auto it = doc.find("value"); it != doc.end()) m.value = *it;
    return m;
}

}  // namespace engine
