/*
 * Reads and writes QOI images, a byte stream in which each pixel is coded against the one before
 * it or against a table of 64 recently seen colours. RowDecoder holds the whole decoding state, so
 * Begin must come first and Rows can then be called for one band after another; Decode is the same
 * path with a single band. Encode keeps the same previous pixel and table in step, which is what
 * lets the decoder rebuild the image exactly.
 */
#include "platform/render/qoi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace engine::qoi {
namespace {
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kRgb = 0xfe, kRgba = 0xff;
// The top two bits tell four of the operations apart; kRgb and kRgba are whole-byte values that
// lie inside the kRun range.
constexpr std::uint8_t kMask2 = 0xc0;
constexpr std::array<std::uint8_t, 8> kEnd{0, 0, 0, 0, 0, 0, 0, 1};

struct Px {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Px&) const = default;
};
// Table slot of a colour. Encode and Rows must agree on it, or index operations would fetch the
// wrong pixel. Opaque black gives 255 * 11 = 2805, and 2805 % 64 = 53.
int Hash(Px p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}
// Byte by byte: g++ 12 at -O3 reports a false overflow in vector::insert of a list here.
void Put(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) out.push_back(b);
}
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
}  // namespace

bool IsQoi(const std::uint8_t* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "qoif", 4) == 0;
}

bool ReadHeader(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    if (size < kHeaderSize || !IsQoi(data, size)) return error = "not a QOI image", false;
    std::uint32_t w = Be32(data + 4), h = Be32(data + 8);
    // Checked while still unsigned, so a huge value cannot turn negative in the int. The limit
    // also bounds the RGBA size to 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return error = "bad QOI image size", false;
    // The count is only validated; the output has four bytes per pixel either way.
    if (data[12] != 3 && data[12] != 4) return error = "bad QOI channel count", false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
            std::vector<std::uint8_t>& rgba, std::string& error) {
    RowDecoder decoder;
    if (!decoder.Begin(data, size, error)) return false;
    width = decoder.width();
    height = decoder.height();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    return decoder.Rows(height, rgba.data(), false, error);
}

bool RowDecoder::Begin(const std::uint8_t* data, std::size_t size, std::string& error) {
    *this = RowDecoder();
    if (!ReadHeader(data, size, width_, height_, error)) return false;
    data_ = data;
    at_ = kHeaderSize;
    // Stops the operations short of the 8-byte end marker. A file of 20 bytes gives 12, which is
    // below the header's 14, so the first read in Rows reports that the data ends early.
    end_ = size >= kEnd.size() ? size - kEnd.size() : 0;
    return true;
}

// Continues where the last call stopped: read position, current pixel, table and unfinished run
// all live in the object. row_ moves on only after a complete band.
bool RowDecoder::Rows(int rows, std::uint8_t* out, bool bottomUp, std::string& error) {
    if (rows < 0 || rows > rowsLeft()) return error = "QOI rows past the image's end", false;
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width_) * 4;
    std::uint8_t* line = bottomUp ? out + (rows - 1) * rowBytes : out;
    const std::ptrdiff_t step = bottomUp ? -rowBytes : rowBytes;
    const std::uint8_t* data = data_;
    for (int r = 0; r < rows; ++r, line += step) {
        std::uint8_t* o = line;
        for (int x = 0; x < width_;) {
            if (run_ == 0) {
                if (at_ >= end_) return error = "QOI image data ends early", false;
                const std::uint8_t b = data[at_++];
                run_ = 1;
                // Must be tested before the two-bit tags, since 0xfe and 0xff would otherwise be
                // read as runs.
                if (b == kRgb || b == kRgba) {
                    const std::size_t need = b == kRgb ? 3 : 4;
                    if (at_ + need > end_) return error = "QOI image data ends early", false;
                    px_.r = data[at_];
                    px_.g = data[at_ + 1];
                    px_.b = data[at_ + 2];
                    if (b == kRgba) px_.a = data[at_ + 3];
                    at_ += need;
                } else if ((b & kMask2) == kIndex) {
                    // The index tag is zero in the top bits, so the byte itself is the slot, 0 to
                    // 63.
                    px_ = seen_[b];
                } else if ((b & kMask2) == kDiff) {
                    // Two bits per channel, stored with 2 added. The byte 0x76 holds 3, 1 and 2,
                    // so red changes by +1, green by -1 and blue by 0. The cast wraps, so 255 + 1
                    // becomes 0.
                    px_.r = static_cast<std::uint8_t>(px_.r + ((b >> 4) & 3) - 2);
                    px_.g = static_cast<std::uint8_t>(px_.g + ((b >> 2) & 3) - 2);
                    px_.b = static_cast<std::uint8_t>(px_.b + (b & 3) - 2);
                } else if ((b & kMask2) == kLuma) {
                    if (at_ >= end_) return error = "QOI image data ends early", false;
                    const std::uint8_t b2 = data[at_++];
                    // Green's change is stored with 32 added, and red and blue relative to it with
                    // 8 added. Bytes 0xa5 0x9a give green +5, red 5 - 8 + 9 = +6 and blue 5 - 8 +
                    // 10 = +7.
                    const int dg = (b & 0x3f) - 32;
                    px_.r = static_cast<std::uint8_t>(px_.r + dg - 8 + ((b2 >> 4) & 0x0f));
                    px_.g = static_cast<std::uint8_t>(px_.g + dg);
                    px_.b = static_cast<std::uint8_t>(px_.b + dg - 8 + (b2 & 0x0f));
                } else {
                    run_ = (b & 0x3f) + 1;
                    // Pixels left in the whole image and not just in this band, since a run may go
                    // on in the next call. row_ has not moved yet, so the r rows done here are
                    // subtracted.
                    const std::size_t left =
                        static_cast<std::size_t>(width_ - x) +
                        static_cast<std::size_t>(rowsLeft() - r - 1) * static_cast<std::size_t>(width_);
                    if (static_cast<std::size_t>(run_) > left)
                        return error = "QOI run passes the image's end", false;
                }
                seen_[Hash({px_.r, px_.g, px_.b, px_.a})] = px_;
            }
            // Writes up to the end of the row; the rest stays in run_ for the next row or call.
            const int n = std::min(run_, width_ - x);
            for (int k = 0; k < n; ++k, o += 4) {
                o[0] = px_.r;
                o[1] = px_.g;
                o[2] = px_.b;
                o[3] = px_.a;
            }
            x += n;
            run_ -= n;
        }
    }
    row_ += rows;
    return true;
}

// Expects width * height * 4 bytes of RGBA, top row first. Tries the operations from the shortest
// to the longest: run, index, small difference, luma difference, then full colour.
std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, int width, int height) {
    std::vector<std::uint8_t> out;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.reserve(kHeaderSize + count + kEnd.size());
    Put(out, {'q', 'o', 'i', 'f'});
    PutBe32(out, static_cast<std::uint32_t>(width));
    PutBe32(out, static_cast<std::uint32_t>(height));
    out.push_back(4);  // RGBA
    out.push_back(0);  // sRGB with linear alpha
    std::array<Px, 64> seen{};
    Px prev;
    int run = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = rgba + i * 4;
        const Px px{s[0], s[1], s[2], s[3]};
        if (px == prev) {
            // Flushed at 62, which is coded as 61. Lengths 63 and 64 would give the bytes 0xfe and
            // 0xff, which mean full colours.
            if (++run == 62) {
                out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        // The run belongs before the pixel that ended it, so it is written first.
        if (run) {
            out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
            run = 0;
        }
        const int h = Hash(px);
        if (seen[static_cast<std::size_t>(h)] == px) {
            out.push_back(static_cast<std::uint8_t>(kIndex | h));
        } else {
            seen[static_cast<std::size_t>(h)] = px;
            if (px.a == prev.a) {
                // Differences wrap at 8 bits as they do in the decoder: from 250 to 3 is -247,
                // which becomes +9.
                const int dr = static_cast<std::int8_t>(px.r - prev.r),
                          dg = static_cast<std::int8_t>(px.g - prev.g),
                          db = static_cast<std::int8_t>(px.b - prev.b);
                const int drg = dr - dg, dbg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(
                        static_cast<std::uint8_t>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                    out.push_back(static_cast<std::uint8_t>(kLuma | (dg + 32)));
                    out.push_back(static_cast<std::uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    Put(out, {kRgb, px.r, px.g, px.b});
                }
            } else {
                Put(out, {kRgba, px.r, px.g, px.b, px.a});
            }
        }
        prev = px;
    }
    // An image that ends in equal pixels still has a run waiting here.
    if (run) out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
    for (std::uint8_t b : kEnd) out.push_back(b);
    return out;
}

}  // namespace engine::qoi
