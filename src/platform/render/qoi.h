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

// Decodes an image a band of rows at a time, so a large atlas is never held whole as RGBA: each band can
// go to the GPU and its buffer be used again. Refuses broken streams the way Decode does.
class RowDecoder {
  public:
    // Reads the header; false (and the reason) when it is not a sane QOI image. `data` must outlive it.
    bool Begin(const std::uint8_t* data, std::size_t size, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    int rowsLeft() const { return height_ - row_; }
    // The next `rows` rows (top first) into `out`, `rows` * width * 4 bytes; with `bottomUp` the band's
    // last row is written first (GL's order). False once the stream is broken.
    bool Rows(int rows, std::uint8_t* out, bool bottomUp, std::string& error);

  private:
    struct Px {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
    };
    const std::uint8_t* data_ = nullptr;
    std::size_t at_ = 0, end_ = 0;
    int width_ = 0, height_ = 0, row_ = 0;
    int run_ = 0;  // pixels of the current run not written yet (a run may cross rows and bands)
    Px px_;
    Px seen_[64];
};

}  // namespace engine::qoi
