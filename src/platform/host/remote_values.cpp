/*
 * Flattens a JSON object into one text per key and answers lookups from that map. LoadFile passes
 * what it reads to LoadText, which clears the map only once the text has parsed as an object, so a
 * load that reports an error leaves the earlier values in place.
 */
#include "platform/host/remote_values.h"

#include "platform/io/paths.h"
#include "platform/json/json.h"

namespace engine {

bool RemoteValues::LoadText(const std::string& text, std::string* error) {
    auto read = json::ReadLenient(text, {.maxBytes = 1024 * 1024, .maxDepth = 32});
    if (!read.ok()) {
        if (error) *error = read.error + " at byte " + std::to_string(read.errorOffset);
        return false;
    }
    if (!read.value->is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    values_.clear();
    // The string "a" is stored without its quotes, while the array [1, 2] is stored as the text
    // "[1,2]".
    for (auto& [key, value] : read.value->items())
        values_[key] = value.is_string() ? value.get<std::string>() : json::WriteCompact(value);
    return true;
}

bool RemoteValues::LoadFile(const std::string& path, std::string* error) {
    constexpr std::size_t kMaxBytes = 1024 * 1024;
    std::string text;
    ReadStatus status = ReadFileLimited(path, kMaxBytes, text);
    if (status == ReadStatus::Missing) {
        values_.clear();
        return true;
    }
    if (status != ReadStatus::Ok) {
        if (error) *error = path + ": " + DescribeRead(status, path, kMaxBytes);
        return false;
    }
    return LoadText(text, error);
}

std::optional<std::string> RemoteValues::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
