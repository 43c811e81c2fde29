/*
 * Turns reply text into a checked BridgeReply and reads typed members from JSON objects.
 * ParseReply checks the syntax, then the object, then "key" and "success", and stops at the first
 * failure with `error` set. On success `error` keeps its old content, so callers must test the
 * result and not the text.
 */
#include "game/services/bridge_reply.h"

#include <limits>

namespace services_detail {

std::optional<BridgeReply> ParseReply(const std::string& text, std::string& error) {
    auto read = engine::json::ReadLenient(text);
    if (!read.ok()) {
        error = "not valid JSON (" + read.error + " at byte " + std::to_string(read.errorOffset) + ")";
        return std::nullopt;
    }
    if (!read.value->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    BridgeReply reply;
    reply.doc = std::move(*read.value);
    auto key = StringMember(reply.doc, "key", error);
    if (!key) return std::nullopt;
    auto it = reply.doc.find("success");
    if (it == reply.doc.end() || !it->is_boolean()) {
        error = "\"success\" missing or not a boolean";
        return std::nullopt;
    }
    reply.key = *key;
    reply.success = it->get<bool>();
    return reply;
}

// The pointer leads into `obj` and is good only while that object lives unchanged; StringMember
// returns a copy instead.
const Json* ObjectMember(const Json& obj, const char* name, std::string& error) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_object()) {
        error = std::string("\"") + name + "\" missing or not an object";
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> StringMember(const Json& obj, const char* name, std::string& error) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_string()) {
        error = std::string("\"") + name + "\" missing or not a string";
        return std::nullopt;
    }
    return it->get<std::string>();
}

// The range is tested in 64 bits before narrowing: 2147483647 passes, while 2147483648 is refused
// instead of wrapping to a negative number. A value such as 1.0 is stored as floating point and is
// refused too.
std::optional<int> IntMember(const Json& obj, const char* name, std::string& error) {
    auto it = obj.find(name);
    if (it != obj.end() && it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            auto u = it->get<unsigned long long>();
            if (u <= static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return static_cast<int>(u);
        } else {
            auto i = it->get<long long>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return static_cast<int>(i);
        }
    }
    error = std::string("\"") + name + "\" missing or not a 32-bit integer";
    return std::nullopt;
}

// The limit counts bytes: 65536 pass whole, and 65537 give the first 65536 followed by "... (65537
// bytes)".
std::string ForLog(const std::string& text) {
    constexpr std::size_t kMax = 64 * 1024;
    if (text.size() <= kMax) return text;
    return text.substr(0, kMax) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace services_detail
