#pragma once
// Reading a reply from the native side. Every accessor reports what is missing or of the wrong type, so a
// handler can drop the reply before it changes anything.
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace services_detail {

using Json = engine::json::Json;

// The parsed reply: a JSON object with a string "key" and a boolean "success".
struct BridgeReply {
    Json doc;
    std::string key;
    bool success = false;
};

// Nothing (and `error` set) when the text is not such an object.
std::optional<BridgeReply> ParseReply(const std::string& text, std::string& error);

// Members of an object; nothing (and `error` naming the member) when absent or of another type.
const Json* ObjectMember(const Json& obj, const char* name, std::string& error);
std::optional<std::string> StringMember(const Json& obj, const char* name, std::string& error);
// Only integers that fit 32 bits: the wire's integers are 32-bit on the native side.
std::optional<int> IntMember(const Json& obj, const char* name, std::string& error);

// Outside text as the debug log shows it: whole up to the size a reply may have, cut beyond (a hostile
// native side must not be able to flood the log file).
std::string ForLog(const std::string& text);

// "True"/"False", the way the debug log writes flags.
inline const char* Flag(bool b) {
    return b ? "True" : "False";
}

}  // namespace services_detail
