#pragma once
// An Ogg Vorbis clip decoded a slice at a time, for music that streams instead of sitting in memory as
// samples (the browser build's music: a tenth of the WAV's download). Reading wraps to the start for a
// loop, so a looping track plays on without a gap.
//
//   auto s = VorbisStream::Open(std::move(bytes), &why);   // null, with a reason, for a bad file
//   std::size_t n = s->Read(pcm.data(), 4096, /*loop=*/true);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct stb_vorbis;

namespace engine {

class VorbisStream {
  public:
    static std::unique_ptr<VorbisStream> Open(std::string bytes, std::string* why = nullptr);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::uint64_t frames() const { return frames_; }  // sample frames in one pass of the clip
    double seconds() const { return static_cast<double>(frames_) / sampleRate_; }

    // Fills `out` with up to `frames` frames of interleaved 16-bit samples and returns how many it wrote:
    // fewer only at the end of a clip that does not loop.
    std::size_t Read(std::int16_t* out, std::size_t frames, bool loop);
    void Rewind();

  private:
    VorbisStream() = default;
    std::string bytes_;  // the decoder reads from these
    stb_vorbis* decoder_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
