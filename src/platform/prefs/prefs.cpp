/*
 * Keeps the preferences in one map in memory and answers reads from it, while changes go out as
 * whole files through a background writer. EnsureLoaded() runs before the map is used, so the file
 * is read on first use and not again until SetFile() or Unload() resets the state. A setter
 * changes the map, then Persist() submits the text of the whole store, and its result decides
 * whether the change stays or is rolled back. The globals are shared without a lock, so calls
 * belong on the main thread.
 */
#include "platform/prefs/prefs.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_document.h"
#include "platform/prefs/prefs_writer.h"

namespace engine {
namespace {
PrefsEntries g_entries;
bool g_loaded = false;
std::string g_file;

PrefsWriter& Writer() {
    static PrefsWriter writer;
    return writer;
}

// The writer thread does not log; its errors are reported from here, on the main thread.
void ReportWriteErrors() {
    for (auto& e : Writer().TakeErrors()) Log::Errorf("Preferences not saved: {}", e);
}

std::string Stamp() {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// A free name beside the store: <file><tag><stamp>[-n].
std::string BesideName(const std::string& tag) {
    std::string base = g_file + tag + Stamp();
    std::string name = base;
    std::error_code ec;
    // The stamp counts whole seconds, so two copies made within one second need the counter: after
    // <base> come <base>-1 and <base>-2. If exists() fails it returns false, which ends the
    // search.
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// A store we cannot read is moved aside (never deleted) so nothing the player had is lost for good.
void SetAside(const std::string& why) {
    std::string aside = BesideName(".corrupt-");
    std::error_code ec;
    std::filesystem::rename(g_file, aside, ec);
    Log::Errorf("Preferences file {} is unreadable ({}); kept as {} and starting with empty preferences",
                g_file, why, ec ? std::string("<could not move: ") + ec.message() + ">" : aside);
}

void EnsureLoaded() {
    if (g_loaded) return;
    // Set before reading, so that a missing or unreadable file is dealt with once and the empty
    // map then stands as the store.
    g_loaded = true;
    g_entries.clear();
    // File() also fills in g_file, which SetAside() and BesideName() build their names from.
    const std::string& path = Prefs::File();
    std::string text;
    ReadStatus status = ReadFileLimited(path, PrefsDocument::kMaxBytes, text);
    // No file yet is the normal first run, so nothing is logged.
    if (status == ReadStatus::Missing) return;
    if (status != ReadStatus::Ok) return SetAside(DescribeRead(status, path, PrefsDocument::kMaxBytes));
    auto doc = PrefsDocument::Read(text);
    if (!doc.ok) return SetAside(doc.error);
    if (!doc.dropped.empty()) {
        // The other entries load; the file as it was is kept beside the store before the next save
        // leaves the unusable ones out.
        std::string copy = BesideName(".before-repair-");
        std::error_code ec;
        std::filesystem::copy_file(path, copy, ec);
        for (auto& d : doc.dropped)
            Log::Errorf("Preferences file {}: {}; it reads as its default (the file as it was is kept as {})",
                        path, d, ec ? std::string("<could not copy: ") + ec.message() + ">" : copy);
    }
    g_entries = std::move(doc.entries);
}

// Queued means handed over with no failure known, not yet on disk. Refused means never submitted.
// DiskFailing means submitted while the writer is reporting failures.
enum class Saved { Queued, Refused, DiskFailing };

Saved Persist() {
    std::string text = PrefsDocument::Write(g_entries);
    // The same limit applies when loading, so a file that could not be read back is never
    // submitted.
    if (text.size() > PrefsDocument::kMaxBytes) {
        Log::Errorf("Preferences not saved: the file would be {} bytes, more than the {} it may hold",
                    text.size(), PrefsDocument::kMaxBytes);
        return Saved::Refused;
    }
    Writer().Submit(Prefs::File(), std::move(text));
    // The writer works in the background, so the errors collected here may belong to an earlier
    // save.
    ReportWriteErrors();
    return Writer().failing() ? Saved::DiskFailing : Saved::Queued;
}

bool Set(const std::string& key, PrefsValue v) {
    if (!PrefsDocument::Storable(key)) {
        Log::Error("Preferences: a key that is not UTF-8 text cannot be stored");
        return false;
    }
    EnsureLoaded();
    auto old = g_entries.find(key);
    // The old value is copied before it is overwritten, for the rollback below: if changing 5 to 7
    // is refused, 5 comes back, while a key that was new is erased again.
    std::optional<PrefsValue> previous;
    if (old != g_entries.end()) previous = old->second;
    g_entries[key] = std::move(v);
    Saved saved = Persist();
    if (saved == Saved::Queued) return true;
    // A change that was refused is undone. While the disk fails the value stays in memory and the
    // next change (or the flush at exit) writes it again; the false result says it is not on disk.
    if (saved == Saved::DiskFailing) return false;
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
    // Nothing is converted between types: a key stored as the float 2.0 gives GetInt() the
    // default, although HasKey() says true. GetFloat() and GetString() work the same way.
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

bool Prefs::SetInt(const std::string& key, int value) {
    // The C++ type of the value selects the stored type, so this also turns an existing float or
    // string entry into an integer.
    return Set(key, value);
}

bool Prefs::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, and the entry would be dropped at
    // the next load.
    if (!PrefsDocument::Storable(value)) {
        Log::Errorf("Preferences: '{}' not stored: {} is not a finite number", key, value);
        return false;
    }
    return Set(key, value);
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    if (!PrefsDocument::Storable(value)) {
        Log::Errorf("Preferences: '{}' not stored: the text is not UTF-8", key);
        return false;
    }
    return Set(key, value);
}

bool Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    auto it = g_entries.find(key);
    // Deleting an absent key counts as success and writes nothing.
    if (it == g_entries.end()) return true;
    g_entries.erase(it);
    // Unlike in Set(), a false result does not bring the entry back in memory.
    return Persist() == Saved::Queued;
}

bool Prefs::DeleteAll() {
    EnsureLoaded();
    g_entries.clear();
    // Submits a document with no entries; the file itself is not deleted.
    return Persist() == Saved::Queued;
}

bool Prefs::Flush() {
    bool ok = Writer().Flush();
    // Comes after the wait, so that errors from the writes just finished are logged now and not at
    // the next change.
    ReportWriteErrors();
    return ok;
}

void Prefs::SetFile(const std::string& path) {
    // Pending changes belong to the old file, so they are written out before the path and the
    // entries are replaced.
    Flush();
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
    return PrefsDocument::EntriesJson(g_entries);
}

void Prefs::Unload() {
    Flush();
    // g_file is kept, so the next access reads the same file again.
    g_loaded = false;
    g_entries.clear();
}

}  // namespace engine
