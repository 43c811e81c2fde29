// The browser build's music: each loop encoded to Ogg Vorbis as its web package does, then streamed. A
// stream that came out longer or shorter than its WAV would put a gap or a jump in every loop.
#include "platform/audio/vorbis_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/audio/wav.h"

namespace fs = std::filesystem;
using engine::VorbisStream;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The encoder command of the web package (cmake/web.cmake).
std::string Encode(const fs::path& wav, const fs::path& ogg) {
    const std::string cmd =
        "oggenc --quiet --quality 4 --serial 1 -o '" + ogg.string() + "' '" + wav.string() + "'";
    if (std::system(cmd.c_str()) != 0) return "";
    return ReadFile(ogg);
}
}  // namespace

TEST(VorbisStream, MusicLoopsStreamAtTheirOwnLengthAndWrapWithoutAGap) {
    const fs::path dir = fs::temp_directory_path() / ("glomper_vorbis_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"background_game", "background_menu"}) {
        const fs::path wav = fs::path(GLOMPER_DATA_DIR) / "Audio" / (std::string(name) + ".wav");
        const std::string wavBytes = ReadFile(wav);
        engine::WavInfo info;
        ASSERT_TRUE(engine::ParseWavHeader(wavBytes, info)) << name;
        const std::string ogg = Encode(wav, dir / (std::string(name) + ".ogg"));
        ASSERT_FALSE(ogg.empty()) << "oggenc (vorbis-tools) failed on " << name;
        EXPECT_LT(ogg.size(), wavBytes.size() / 5) << name << ": the download should shrink";

        std::string why;
        auto stream = VorbisStream::Open(ogg, &why);
        ASSERT_TRUE(stream) << name << ": " << why;
        const std::uint64_t frames = info.dataBytes / (2u * info.channels);
        EXPECT_EQ(stream->frames(), frames) << name;
        EXPECT_EQ(stream->channels(), info.channels);
        EXPECT_EQ(stream->sampleRate(), info.sampleRate);

        // One pass, whole, against the WAV: the same sound (lossy, so close, not equal).
        const std::size_t n = frames * info.channels;
        std::vector<std::int16_t> once(n);
        ASSERT_EQ(stream->Read(once.data(), frames, /*loop=*/false), frames) << name;
        std::vector<std::int16_t> tail(64);
        EXPECT_EQ(stream->Read(tail.data(), 32 / info.channels, false), 0u) << name << ": past the end";
        const auto* pcm = reinterpret_cast<const std::int16_t*>(wavBytes.data() + info.dataOffset);
        double signal = 0, error = 0;
        for (std::size_t i = 0; i < n; ++i) {
            signal += double(pcm[i]) * pcm[i];
            error += (double(once[i]) - pcm[i]) * (double(once[i]) - pcm[i]);
        }
        EXPECT_LT(std::sqrt(error / signal), 0.2) << name << ": decoded samples are not the clip's";

        // Slices of an odd size across two and a half passes: each pass is the whole clip again.
        stream->Rewind();
        const std::size_t slice = 8191, total = frames * 5 / 2;
        std::vector<std::int16_t> looped(total * info.channels);
        for (std::size_t done = 0; done < total;) {
            const std::size_t want = std::min(slice, total - done);
            ASSERT_EQ(stream->Read(looped.data() + done * info.channels, want, /*loop=*/true), want);
            done += want;
        }
        for (std::size_t i = 0; i < looped.size(); ++i)
            if (looped[i] != once[i % n]) {
                ADD_FAILURE() << name << ": sample " << i << " of the loop differs from the clip's sample "
                              << i % n;
                break;
            }
    }
    fs::remove_all(dir);
}

TEST(VorbisStream, ABrokenFileIsRefusedWithAReason) {
    std::string why;
    for (const std::string& bytes :
         {std::string(), std::string("OggS not really"), std::string(4096, '\x7f')}) {
        why.clear();
        EXPECT_EQ(VorbisStream::Open(bytes, &why), nullptr) << bytes.size();
        EXPECT_NE(why, "");
    }
}
