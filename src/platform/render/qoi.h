#pragma once
// The atlas file format: QOI ("Quite OK Image"), lossless RGBA. It decodes several times faster than PNG
// with no library, so a window's atlases are ready quickly and any backend can read the plain bytes.
// Pixels are 8-bit RGBA, row 0 at the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::qoi {

constexpr std::size_t kHeaderSize = 14;
constexpr int kMaxSide = 16384;

// True when the bytes start like a QOI file.
bool IsQoi(const std::uint8_t* data, std::size_t size);
// Reads the size from the 14-byte header; false (and the reason) when it is not a sane QOI header.
bool ReadHeader(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);
// Decodes a whole file. A truncated or malformed stream is refused, never read past.
bool Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
            std::vector<std::uint8_t>& rgba, std::string& error);
std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, int width, int height);

}  // namespace engine::qoi
