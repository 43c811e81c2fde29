/*
 * Keeps typed settings in a map in memory and mirrors each change to a JSON file. Reads and
 * changes of entries first go through EnsureLoaded, which parses the file once; after that the
 * getters answer from the map. A change edits the map, writes the whole store through Persist, and
 * puts the old content back if the write fails. SetFile and Unload drop the map and the loaded
 * flag, so the next access reads from disk again.
 */
#include "platform/prefs/prefs.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value> g_entries;
bool g_loaded = false;
std::string g_file;

// A store we cannot read is moved aside (never deleted) so nothing the player had is lost for good.
void SetAside(const std::string& why) {
    // The stamp counts whole seconds, so two files set aside within one second would get the same
    // name. The loop below then adds -1, -2 and so on until the name is free, because a rename may
    // replace an existing file.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = g_file + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = g_file + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::filesystem::rename(g_file, aside, ec);
    Log::Errorf("Preferences file {} is unreadable ({}); kept as {} and starting with empty preferences", g_file,
                why, ec ? std::string("<could not move: ") + ec.message() + ">" : aside);
}

void EnsureLoaded() {
    if (g_loaded) return;
    // Set before the file is read, so a missing or rejected file is not tried again until SetFile
    // or Unload resets the flag.
    g_loaded = true;
    g_entries.clear();
    const std::string& path = Prefs::File();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text;
    if (!ReadFile(path, text)) {
        SetAside("cannot read");
        return;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        SetAside("not a preferences document");
        return;
    }
    // Filled apart from g_entries and moved over only at the end: one bad entry rejects the whole
    // file, and the store starts empty instead of half loaded.
    std::map<std::string, Value> entries;
    for (auto it = doc["entries"].begin(); it != doc["entries"].end(); ++it) {
        const auto& e = it.value();
        // An entry is an object with exactly one member, whose name gives the type, such as
        // {"int": 3}. The float test also takes whole numbers, so {"float": 2} loads as 2.0f.
        if (e.is_object() && e.size() == 1) {
            if (e.contains("int") && e["int"].is_number_integer()) {
                entries[it.key()] = e["int"].get<int>();
                continue;
            }
            if (e.contains("float") && e["float"].is_number()) {
                entries[it.key()] = e["float"].get<float>();
                continue;
            }
            if (e.contains("string") && e["string"].is_string()) {
                entries[it.key()] = e["string"].get<std::string>();
                continue;
            }
        }
        SetAside("bad entry '" + it.key() + "'");
        return;
    }
    g_entries = std::move(entries);
}

nlohmann::ordered_json ToJson() {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (auto& [k, v] : g_entries) {
        if (auto* i = std::get_if<int>(&v)) entries[k] = {{"int", *i}};
        if (auto* f = std::get_if<float>(&v)) entries[k] = {{"float", *f}};
        if (auto* s = std::get_if<std::string>(&v)) entries[k] = {{"string", *s}};
    }
    return entries;
}

bool Persist() {
    nlohmann::ordered_json doc;
    doc["format"] = "glomper-prefs";
    doc["version"] = 1;
    doc["entries"] = ToJson();
    return WriteFileAtomic(Prefs::File(), doc.dump(2) + "\n");
}

bool Set(const std::string& key, Value v) {
    EnsureLoaded();
    auto old = g_entries.find(key);
    // Stays empty for a new key, so that a failed write erases the key again instead of leaving a
    // value behind.
    std::optional<Value> previous;
    if (old != g_entries.end()) previous = old->second;
    g_entries[key] = std::move(v);
    if (Persist()) return true;
    // Keep memory and disk in agreement: a write that failed did not happen.
    if (previous) {
        g_entries[key] = *previous;
    } else {
        g_entries.erase(key);
    }
    return false;
}
}  // namespace

bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return g_entries.count(key) > 0;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = g_entries.find(key);
    if (it == g_entries.end()) return defaultValue;
    // An entry of another type counts as absent: after SetFloat on a key, GetInt returns the
    // default although HasKey is true.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = g_entries.find(key);
    if (it == g_entries.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = g_entries.find(key);
    if (it == g_entries.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool Prefs::SetInt(const std::string& key, int value) { return Set(key, value); }
bool Prefs::SetFloat(const std::string& key, float value) { return Set(key, value); }
bool Prefs::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

bool Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    auto it = g_entries.find(key);
    // Nothing to remove counts as success, and the file is not written.
    if (it == g_entries.end()) return true;
    Value old = it->second;
    g_entries.erase(it);
    if (Persist()) return true;
    g_entries[key] = old;
    return false;
}

bool Prefs::DeleteAll() {
    EnsureLoaded();
    auto old = g_entries;
    g_entries.clear();
    if (Persist()) return true;
    g_entries = std::move(old);
    return false;
}

void Prefs::SetFile(const std::string& path) {
    g_file = path;
    g_loaded = false;
    g_entries.clear();
}

const std::string& Prefs::File() {
    if (g_file.empty()) g_file = Paths::User("prefs.json");
    return g_file;
}

nlohmann::ordered_json Prefs::Snapshot() {
    EnsureLoaded();
    return ToJson();
}

// The path is kept. No change is pending here, since each one was written or undone before its
// call returned.
void Prefs::Unload() {
    g_loaded = false;
    g_entries.clear();
}

}  // namespace engine
