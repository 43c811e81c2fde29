#include "platform/render/qoi.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace engine::qoi {
namespace {
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0, kRgb = 0xfe, kRgba = 0xff;
constexpr std::uint8_t kMask2 = 0xc0;
constexpr std::array<std::uint8_t, 8> kEnd{0, 0, 0, 0, 0, 0, 0, 1};

struct Px {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Px&) const = default;
};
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
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return error = "bad QOI image size", false;
    if (data[12] != 3 && data[12] != 4) return error = "bad QOI channel count", false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
            std::vector<std::uint8_t>& rgba, std::string& error) {
    if (!ReadHeader(data, size, width, height, error)) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    rgba.resize(count * 4);
    std::array<Px, 64> seen{};
    Px px;
    std::size_t at = kHeaderSize;
    const std::size_t end = size >= kEnd.size() ? size - kEnd.size() : 0;
    std::uint8_t* out = rgba.data();
    for (std::size_t i = 0; i < count;) {
        if (at >= end) return error = "QOI image data ends early", false;
        const std::uint8_t b = data[at++];
        int run = 1;
        if (b == kRgb || b == kRgba) {
            const std::size_t need = b == kRgb ? 3 : 4;
            if (at + need > end) return error = "QOI image data ends early", false;
            px.r = data[at];
            px.g = data[at + 1];
            px.b = data[at + 2];
            if (b == kRgba) px.a = data[at + 3];
            at += need;
        } else if ((b & kMask2) == kIndex) {
            px = seen[b];
        } else if ((b & kMask2) == kDiff) {
            px.r = static_cast<std::uint8_t>(px.r + ((b >> 4) & 3) - 2);
            px.g = static_cast<std::uint8_t>(px.g + ((b >> 2) & 3) - 2);
            px.b = static_cast<std::uint8_t>(px.b + (b & 3) - 2);
        } else if ((b & kMask2) == kLuma) {
            if (at >= end) return error = "QOI image data ends early", false;
            const std::uint8_t b2 = data[at++];
            const int dg = (b & 0x3f) - 32;
            px.r = static_cast<std::uint8_t>(px.r + dg - 8 + ((b2 >> 4) & 0x0f));
            px.g = static_cast<std::uint8_t>(px.g + dg);
            px.b = static_cast<std::uint8_t>(px.b + dg - 8 + (b2 & 0x0f));
        } else {
            run = (b & 0x3f) + 1;
            if (run > static_cast<int>(count - i)) return error = "QOI run passes the image's end", false;
        }
        seen[static_cast<std::size_t>(Hash(px))] = px;
        for (int k = 0; k < run; ++k, ++i, out += 4) {
            out[0] = px.r;
            out[1] = px.g;
            out[2] = px.b;
            out[3] = px.a;
        }
    }
    return true;
}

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
            if (++run == 62) {
                out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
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
    if (run) out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
    for (std::uint8_t b : kEnd) out.push_back(b);
    return out;
}

}  // namespace engine::qoi
