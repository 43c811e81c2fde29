/*
 * Converts the preferences map to JSON text and back. Each value is stored as an object with one
 * key naming its type, such as {"int": 5}, so an integer and a float of equal value stay distinct
 * after a reload. Read() refuses the whole text when it cannot be parsed within the limits or has
 * no entries object, but a single bad entry is only dropped, with its reason. The Storable()
 * checks let the setters turn away values that would not come back unchanged.
 */
#include "platform/prefs/prefs_document.h"

#include <cmath>
#include <limits>

#include "platform/json/json.h"

namespace engine {
namespace {

// Keeps error messages short: a dump of 200 bytes becomes its first 77 plus three dots, 80 in all.
// The replace handler keeps text that is not UTF-8 from throwing here.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// One entry's value, or the reason it cannot be used.
std::variant<PrefsValue, std::string> ReadEntry(const nlohmann::json& e) {
    if (!e.is_object() || e.size() != 1)
        return std::string("not an {\"int\"|\"float\"|\"string\": value} entry");
    const auto only = e.begin();
    const std::string& type = only.key();
    const nlohmann::json& v = only.value();
    if (type == "int") {
        // Large unsigned numbers must be caught before the signed read below: 18446744073709551615
        // would turn into -1 there and pass the range test.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            return "integer " + Shown(v) + " is beyond 32 bits";
        // The JSON library treats 3.0 as a float, so it is refused here, while 'float' below
        // accepts a plain 3.
        if (!v.is_number_integer()) return "'int' holds " + Shown(v) + ", not a whole number";
        const auto i = v.get<std::int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return "integer " + Shown(v) + " is beyond 32 bits";
        return PrefsValue(static_cast<int>(i));
    }
    if (type == "float") {
        if (!v.is_number()) return "'float' holds " + Shown(v) + ", not a number";
        const double d = v.get<double>();
        // The range is tested on the double because converting one that is too large to float is
        // undefined; 1e39 is dropped here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return "float " + Shown(v) + " is beyond the range of a float";
        return PrefsValue(static_cast<float>(d));
    }
    if (type == "string") {
        if (!v.is_string()) return "'string' holds " + Shown(v) + ", not a string";
        // The PrefsValue wrapper is essential: a bare std::string would be taken for the error
        // alternative of the result.
        return PrefsValue(v.get<std::string>());
    }
    return "unknown entry type '" + type + "'";
}

}  // namespace

PrefsDocument::ReadResult PrefsDocument::Read(std::string_view text) {
    ReadResult r;
    auto doc = json::ReadDocument(text, {.maxBytes = kMaxBytes, .maxDepth = kMaxDepth});
    if (!doc.ok()) {
        r.error = doc.error;
        return r;
    }
    const nlohmann::json& d = *doc.value;
    if (!d.is_object() || !d.contains("entries") || !d["entries"].is_object()) {
        r.error = "not a preferences document";
        return r;
    }
    r.ok = true;
    for (const auto& [key, e] : d["entries"].items()) {
        auto entry = ReadEntry(e);
        if (auto* value = std::get_if<PrefsValue>(&entry)) {
            r.entries.emplace(key, std::move(*value));
        } else {
            r.dropped.push_back("entry '" + key + "': " + std::get<std::string>(entry));
        }
    }
    return r;
}

nlohmann::ordered_json PrefsDocument::EntriesJson(const PrefsEntries& entries) {
    using Json = nlohmann::ordered_json;
    Json out = Json::object();
    // Appended straight to the member list: the keys come sorted and unique from the map, and the
    // ordered object's own insertion would search the whole list for every key.
    auto& list = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    list.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        Json e = Json::object();
        // A value holds one of the three types, so exactly one of these tests adds a key.
        if (auto* i = std::get_if<int>(&value)) e["int"] = *i;
        if (auto* f = std::get_if<float>(&value)) e["float"] = *f;
        if (auto* s = std::get_if<std::string>(&value)) e["string"] = *s;
        list.emplace_back(key, std::move(e));
    }
    return out;
}

std::string PrefsDocument::Write(const PrefsEntries& entries) {
    nlohmann::ordered_json doc;
    doc["format"] = "glomper-prefs";
    doc["version"] = 1;
    doc["entries"] = EntriesJson(entries);
    // Setters refuse what would not survive the trip; replacing keeps a slip from throwing anyway.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The dump is made only to see whether it throws: by default the library raises an exception on
// text that is not valid UTF-8.
bool PrefsDocument::Storable(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool PrefsDocument::Storable(float value) {
    return std::isfinite(value);
}

}  // namespace engine
