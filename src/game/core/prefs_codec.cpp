/*
 * Converts booleans and integer arrays to and from the entry types the preferences store offers.
 * An array passes through two layers on the way out, EncodeIntArray to bytes and Base64Encode to
 * text, and DecodeIntArray undoes them in reverse order. Decoding checks the text, the byte count
 * and the tag before it builds any integer, and a failure is logged and gives an empty array. The
 * two directions must change together, or arrays already stored become unreadable.
 */
#include "game/core/prefs_codec.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace Tovelk::Glomper::Game::Utils {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// First byte of each encoded array; DecodeIntArray refuses data that starts with another value, so
// changing it invalidates stored arrays.
constexpr std::uint8_t kInt32ArrayTag = 1;

// The inverse of kAlphabet: a character maps to its index there, and anything else, '=' included,
// gives -1. The caller handles padding before calling.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

bool PrefsCodec::SetBool(const std::string& name, bool value) {
    return engine::Prefs::SetInt(name, value ? 1 : 0);
}

bool PrefsCodec::GetBool(const std::string& name, bool defaultValue) {
    // A stored integer other than 1 reads as false even when the default is true.
    return engine::Prefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

// The array {258} becomes the five bytes 1, 2, 1, 0, 0: the tag, then 258 = 2 + 1 * 256. An empty
// array is the tag alone.
std::vector<std::uint8_t> PrefsCodec::EncodeIntArray(const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kInt32ArrayTag);
    for (int v : values) {
        // Byte order is fixed (least significant first) whatever the processor.
        auto u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>((u >> (8 * b)) & 0xFF));
    }
    return bytes;
}

std::string PrefsCodec::Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 5 bytes give 7 / 3 = 2 groups, 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One leftover byte has 8 bits and needs two characters; two have 16 bits and need three.
    // Padding fills the group to four.
    if (std::size_t rest = bytes.size() - i; rest == 1) {
        std::uint32_t n = bytes[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> PrefsCodec::Base64Decode(const std::string& text) {
    // Empty text passes this test and decodes to no bytes, which DecodeIntArray then rejects
    // because the tag is absent.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            if (c == '=') {
                // Padding only in the last group, only at its end.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++pad;
                v[k] = 0;
            } else {
                // A normal character after padding, as in "AB=C", makes the text invalid.
                if (pad) return std::nullopt;
                v[k] = DecodeChar(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>((n >> 16) & 0xFF));
        // Each '=' removes one byte from the group: "AQ==" gives the single byte 1, since two pads
        // skip both of these pushes.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
    return out;
}

bool PrefsCodec::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
    return engine::Prefs::SetString(key, Base64Encode(EncodeIntArray(intArray)));
}

std::vector<int> PrefsCodec::GetIntArray(const std::string& key) {
    // An absent entry is an ordinary case and returns before the decoder, so no corruption is
    // logged for it.
    if (!engine::Prefs::HasKey(key)) return {};
    return DecodeIntArray(key, engine::Prefs::GetString(key));
}

std::vector<int> PrefsCodec::DecodeIntArray(const std::string& key, const std::string& text) {
    auto bytes = Base64Decode(text);
    // Text that is not Base64 is as unusable as a corrupt array.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        engine::Log::Error("Corrupt preference file for " + key);
        return {};
    }
    if ((*bytes)[0] != kInt32ArrayTag) {
        engine::Log::Error(key + " is not a " + "Int32" + " array");
        return {};
    }
    // The tag is not counted: 9 bytes give 8 / 4 = 2 integers, and the tag alone gives a valid
    // empty array.
    std::vector<int> out((bytes->size() - 1) / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t u = 0;
        // The cast comes before the shift because a byte promotes to signed int, where moving a
        // high byte up by 24 bits could reach the sign bit.
        for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>((*bytes)[1 + 4 * i + b]) << (8 * b);
        out[i] = static_cast<int>(u);
    }
    return out;
}

}  // namespace Tovelk::Glomper::Game::Utils
