// The preferences file and the star array's stored text. The first byte picks which. Whatever the
// store reads must come back unchanged from what it writes; whatever array the codec reads must too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "game/core/prefs_codec.h"
#include "platform/prefs/prefs_document.h"

using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace {

// A refused text passes. An accepted one must hold only storable floats and strings, and must
// survive a write and a second read.
void StoreFile(std::string_view text) {
    auto read = engine::PrefsDocument::Read(text);
    if (!read.ok) return;
    for (auto& [key, value] : read.entries) {
        if (auto* f = std::get_if<float>(&value); f && !engine::PrefsDocument::Storable(*f)) std::abort();
        if (auto* s = std::get_if<std::string>(&value); s && !engine::PrefsDocument::Storable(*s))
            std::abort();
    }
    std::string written = engine::PrefsDocument::Write(read.entries);
    auto again = engine::PrefsDocument::Read(written);
    // The second read may drop nothing: the writer produced this text itself, so a dropped entry
    // means the two disagree.
    if (!again.ok || !again.dropped.empty() || again.entries != read.entries) std::abort();
    if (engine::PrefsDocument::Write(again.entries) != written) std::abort();
}

void StarArray(const std::string& text) {
    std::vector<int> values = PrefsCodec::DecodeIntArray("ARRAY_STAR_LEVEL_KEY", text);
    if (auto bytes = PrefsCodec::Base64Decode(text)) {
        if (PrefsCodec::Base64Decode(PrefsCodec::Base64Encode(*bytes)) != bytes) std::abort();
    }
    // An empty result covers refused text as well, so there is nothing to write back.
    if (values.empty()) return;
    std::string stored = PrefsCodec::Base64Encode(PrefsCodec::EncodeIntArray(values));
    // Values are compared, not texts, since the input need not be in the form the encoder writes.
    if (PrefsCodec::DecodeIntArray("ARRAY_STAR_LEVEL_KEY", stored) != values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (QuietServices(), true);
    (void)quiet;
    if (size == 0) return 0;
    // Skipping the selector byte needs the size check above: with size 0, size - 1 would wrap
    // around.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The lowest bit decides: '1' (0x31) goes to the star array, '0' (0x30) to the preferences
    // file.
    if (data[0] & 1) {
        StarArray(std::string(text));
    } else {
        StoreFile(text);
    }
    return 0;
}
