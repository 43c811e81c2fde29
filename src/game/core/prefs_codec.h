#pragma once
// The stored form of booleans (integer entries 1/0) and integer arrays (Base64 of a tagged little-endian
// int32 sequence) in the preferences store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovelk::Glomper::Game::Utils {

class PrefsCodec {
  public:
    static bool SetBool(const std::string& name, bool value);
    // True exactly when the stored integer is 1; absent entries read as the default.
    static bool GetBool(const std::string& name, bool defaultValue);
    static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
    // Empty for an absent, corrupt or mistyped entry.
    static std::vector<int> GetIntArray(const std::string& key);

    // The array stored as `text` under `key` (the key only names it in the log); empty when corrupt.
    static std::vector<int> DecodeIntArray(const std::string& key, const std::string& text);

    // The byte form and its text, exposed for tests and tools.
    static std::vector<std::uint8_t> EncodeIntArray(const std::vector<int>& values);
    static std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
    // Nothing when the text is not strict standard Base64.
    static std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text);
};

}  // namespace Tovelk::Glomper::Game::Utils
