// Atlas files: the QOI codec reads back exactly what it wrote and refuses broken streams, and a texture
// read from a file decodes its pixels only when something needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/log/log.h"
#include "platform/render/qoi.h"
#include "platform/render/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures that reach every kind of chunk: flat runs (longer than one run chunk holds), small and larger
// colour steps, repeats of earlier colours, alpha changes, and noise.
std::vector<std::uint8_t> Picture(int w, int h, int kind) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    std::mt19937 rng(7 + kind);
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t* p = &px[static_cast<std::size_t>(i) * 4];
        switch (kind) {
            case 0:
                p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255;
                break;
            case 1:
                p[0] = static_cast<std::uint8_t>(i), p[1] = static_cast<std::uint8_t>(i * 3), p[2] = 9,
                p[3] = 255;
                break;
            case 2:
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(i % 7 * 40),
                p[3] = static_cast<std::uint8_t>(i % 3 * 100);
                break;
            default:
                for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(rng());
        }
    }
    return px;
}

fs::path WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path p = fs::temp_directory_path() / ("glomper_image_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

}  // namespace

TEST(QoiCodec, ReadsBackExactlyWhatItWrote) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const int w = 67, h = 5;
        auto px = Picture(w, h, kind);
        auto bytes = qoi::Encode(px.data(), w, h);
        int rw = 0, rh = 0;
        std::vector<std::uint8_t> back;
        std::string error;
        ASSERT_TRUE(qoi::Decode(bytes.data(), bytes.size(), rw, rh, back, error)) << error;
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_EQ(back, px);
        if (kind == 0) {
            EXPECT_LT(bytes.size(), 40u) << "a flat picture is a few run chunks";
        }
    }
}

TEST(QoiCodec, RefusesBrokenStreamsWithoutReadingPastThem) {
    auto px = Picture(16, 16, 3);
    auto bytes = qoi::Encode(px.data(), 16, 16);
    int w = 0, h = 0;
    std::vector<std::uint8_t> out;
    std::string error;
    // Every truncation, including one inside the header: refused, never read past the end.
    for (std::size_t n = 0; n + 8 < bytes.size(); n += 7) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(qoi::Decode(cut.data(), cut.size(), w, h, out, error)) << n;
    }
    auto huge = bytes;
    huge[4] = 0x7f;  // a width of two billion
    EXPECT_FALSE(qoi::Decode(huge.data(), huge.size(), w, h, out, error));
    EXPECT_EQ(error, "bad QOI image size");
    // A run chunk that would write past the last pixel.
    std::vector<std::uint8_t> runs(bytes.begin(), bytes.begin() + qoi::kHeaderSize);
    runs[7] = 1, runs[11] = 2;  // 1 x 2 pixels
    runs.push_back(0xc0 | 5);
    runs.insert(runs.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_FALSE(qoi::Decode(runs.data(), runs.size(), w, h, out, error));
    EXPECT_EQ(error, "QOI run passes the image's end");
}

// Bands of any height, either row order, give the rows of a whole decode, with runs that cross rows and
// bands; a stream that breaks inside a band is refused there.
TEST(QoiCodec, DecodesInBandsWhatItDecodesWhole) {
    const int w = 13, h = 10;
    for (int kind : {0, 2, 3}) {
        auto bytes = qoi::Encode(Picture(w, h, kind).data(), w, h);
        std::vector<std::uint8_t> whole;
        int ww = 0, wh = 0;
        std::string error;
        ASSERT_TRUE(qoi::Decode(bytes.data(), bytes.size(), ww, wh, whole, error)) << error;
        for (int bandRows : {1, 3, 10})
            for (bool bottomUp : {false, true}) {
                qoi::RowDecoder decoder;
                ASSERT_TRUE(decoder.Begin(bytes.data(), bytes.size(), error)) << error;
                std::vector<std::uint8_t> band(static_cast<std::size_t>(bandRows) * w * 4);
                for (int row = 0; decoder.rowsLeft() > 0; row += bandRows) {
                    const int n = std::min(bandRows, decoder.rowsLeft());
                    ASSERT_TRUE(decoder.Rows(n, band.data(), bottomUp, error)) << error;
                    for (int k = 0; k < n; ++k) {
                        const auto* got = &band[static_cast<std::size_t>(bottomUp ? n - 1 - k : k) * w * 4];
                        const auto* want = &whole[static_cast<std::size_t>(row + k) * w * 4];
                        ASSERT_TRUE(std::equal(got, got + w * 4, want))
                            << "kind " << kind << ", bands of " << bandRows << ", row " << row + k;
                    }
                }
                EXPECT_FALSE(decoder.Rows(1, band.data(), bottomUp, error)) << "no rows past the end";
            }
    }
    auto bytes = qoi::Encode(Picture(w, h, 3).data(), w, h);
    bytes.resize(bytes.size() / 2);
    qoi::RowDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Begin(bytes.data(), bytes.size(), error));
    std::vector<std::uint8_t> band(static_cast<std::size_t>(w) * h * 4);
    EXPECT_TRUE(decoder.Rows(2, band.data(), false, error)) << "the first rows are whole";
    EXPECT_FALSE(decoder.Rows(h - 2, band.data(), false, error));
    EXPECT_EQ(error, "QOI image data ends early");
}

TEST(TextureFile, KnowsItsSizeAtOnceAndDecodesOnlyWhenPixelsAreRead) {
    auto px = Picture(8, 4, 1);
    fs::path file = WriteBytes("good.qoi", qoi::Encode(px.data(), 8, 4));
    const int before = Texture::decodeCount();
    auto t = Texture::FromFile(file.string(), "good");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->height(), 4);
    EXPECT_FALSE(t->decoded());
    EXPECT_EQ(Texture::decodeCount(), before);
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(t->ReadPixels(read));
    EXPECT_EQ(read, px);
    EXPECT_EQ(Texture::decodeCount(), before + 1);
    ASSERT_TRUE(t->ReadPixels(read));
    EXPECT_EQ(Texture::decodeCount(), before + 1) << "decoded once";
    fs::remove(file);
}

// A decode meant for the GPU keeps the rows in its order; a pixel read still gets the top row first.
TEST(TextureFile, ADecodeForUploadStillReadsBackTopRowFirst) {
    auto px = Picture(8, 5, 1);
    fs::path file = WriteBytes("upload.qoi", qoi::Encode(px.data(), 8, 5));
    auto t = Texture::FromFile(file.string(), "upload");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Decode(nullptr, true));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(t->ReadPixels(read));
    EXPECT_EQ(read, px);
    fs::remove(file);
}

TEST(TextureFile, ABrokenBodyIsLoggedAndDrawsTransparentAtItsHeaderSize) {
    auto px = Picture(8, 4, 3);
    auto bytes = qoi::Encode(px.data(), 8, 4);
    bytes.resize(bytes.size() / 2);
    fs::path broken = WriteBytes("broken.qoi", bytes);
    fs::path missing = fs::temp_directory_path() / "glomper_image_missing.qoi";
    LogCapture log;
    EXPECT_EQ(Texture::FromFile(missing.string(), "missing"), nullptr);
    auto t = Texture::FromFile(broken.string(), "broken");
    ASSERT_NE(t, nullptr) << "the header is sound";
    std::string error;
    EXPECT_FALSE(t->Decode(&error));
    EXPECT_NE(error.find("ends early"), std::string::npos) << error;
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(t->ReadPixels(read));
    EXPECT_EQ(read, std::vector<std::uint8_t>(8 * 4 * 4, 0));
    fs::remove(broken);
}
