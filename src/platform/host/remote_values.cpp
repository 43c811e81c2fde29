/*
 * Turns a JSON object into a flat map from key to text and answers lookups from it. LoadFile reads
 * through ReadSmallFile and passes the text to LoadText, which replaces the whole map only once
 * the text has parsed as an object. A failed load therefore leaves the earlier values in place.
 */
#include "platform/host/remote_values.h"

#include "platform/json/json.h"

#include <cerrno>
#include <cstdio>

namespace engine {

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes, bool* missing) {
    if (missing) *missing = false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (missing) *missing = errno == ENOENT;
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        // Checked after each block, so an oversized file is given up at most 4096 bytes past the
        // limit; a file of exactly `maxBytes` is accepted.
        if (text.size() > maxBytes) {
            std::fclose(f);
            return std::nullopt;
        }
    }
    // A read of 0 bytes means either the end or an error, and only ferror tells a complete text
    // from a cut-off one.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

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
    for (auto& [key, value] : read.value->items())
        values_[key] = value.is_string() ? value.get<std::string>() : json::WriteCompact(value);
    return true;
}

bool RemoteValues::LoadFile(const std::string& path, std::string* error) {
    bool missing = false;
    auto text = ReadSmallFile(path, 1024 * 1024, &missing);
    if (!text) {
        if (missing) {
            values_.clear();
            return true;
        }
        if (error) *error = "cannot read " + path + " (or larger than 1 MiB)";
        return false;
    }
    return LoadText(*text, error);
}

std::optional<std::string> RemoteValues::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
