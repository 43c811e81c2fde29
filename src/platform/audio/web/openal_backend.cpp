// OpenAL backend for the browser (Emscripten's OpenAL over Web Audio). Every clip is one buffer of our own
// WAV clips' samples; source 0 is kept for the background track so that effects never steal it. A play
// ends when its clip's length of unpaused time has passed (counted per frame, as the silent backend
// does), so completions fall on the same frames with or without sound and a replay plays out the same.
// Browsers hold the sound back until the first touch, click or key; Emscripten resumes it then.
// Music ships as Ogg Vorbis (the web package's Audio/<name>.ogg beside no WAV) and streams: a few short
// buffers queued on its source, refilled every frame, so neither the download nor the memory holds the
// track's samples.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/resample.h"
#include "platform/audio/vorbis_stream.h"
#include "platform/audio/wav.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace engine {
namespace {

constexpr int kSources = 32;
// A streamed clip's queue: 4 x 8192 frames, about 0.75 s ahead at 44.1 kHz, refilled each frame.
constexpr int kStreamBuffers = 4;
constexpr std::size_t kStreamFrames = 8192;

// "Audio/x.wav" -> "Audio/x.ogg".
std::string OggSibling(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".ogg";
}

// 16-bit samples from 8-bit, 16-bit, 24-bit, 32-bit integer or 32-bit float PCM.
bool ToPcm16(const std::string& bytes, const WavInfo& info, std::vector<std::int16_t>& out, bool isFloat) {
    const std::size_t width = static_cast<std::size_t>(info.bitsPerSample / 8);
    if (width < 1 || width > 4) return false;
    const std::size_t n = info.dataBytes / width;
    out.resize(n);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + info.dataOffset);
    for (std::size_t i = 0; i < n; ++i, p += width) {
        if (width == 1) {
            out[i] = static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        } else if (isFloat && width == 4) {
            float f;
            std::uint32_t u = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            std::memcpy(&f, &u, 4);
            out[i] = static_cast<std::int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        } else {
            // The top two bytes of a little-endian sample.
            out[i] = static_cast<std::int16_t>(p[width - 1] << 8 | p[width - 2]);
        }
    }
    return true;
}

class OpenAlBackend final : public AudioBackend {
  public:
    bool Open() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            Log::Warning("audio: no OpenAL device; sounds are timed silently");
            return false;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            Log::Warning("audio: no OpenAL context; sounds are timed silently");
            return false;
        }
        sources_.resize(kSources);
        alGenSources(kSources, sources_.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("audio: no OpenAL sources; sounds are timed silently");
            sources_.clear();
            return false;
        }
        voices_.assign(kSources, {});
        alGenBuffers(kStreamBuffers, streamBuffers_);
        pcm_.resize(kStreamFrames * 2);
        return true;
    }

    ~OpenAlBackend() override { Close(); }

    const char* Name() const override { return "openal"; }

    int Load(const std::string& path, float& seconds) override {
        std::string bytes;
        WavInfo info;
        std::string why;
        if (!ReadFile(path, bytes)) {
            Log::Warnf("audio: cannot read {}", path);
            return -1;
        }
        if (!ParseWavHeader(bytes, info, &why)) {
            Log::Warnf("audio: cannot read {}: {}", path, why);
            return -1;
        }
        // A data chunk that claims more than the file holds plays for as long as the file lasts.
        if (info.dataOffset > bytes.size()) return Log::Warnf("audio: {}: no samples", path), -1;
        info.dataBytes =
            static_cast<std::uint32_t>(std::min<std::size_t>(info.dataBytes, bytes.size() - info.dataOffset));
        if (info.channels > 2)
            return Log::Warnf("audio: {}: {} channels (mono or stereo only)", path, info.channels), -1;
        const bool isFloat = bytes.size() >= 22 && static_cast<unsigned char>(bytes[20]) == 3;
        std::vector<std::int16_t> pcm;
        if (!ToPcm16(bytes, info, pcm, isFloat))
            return Log::Warnf("audio: {}: unsupported sample size", path), -1;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), info.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return Log::Warnf("audio: cannot load {}", path), -1;
        }
        const double frames = static_cast<double>(pcm.size()) / info.channels;
        seconds = static_cast<float>(frames / info.sampleRate);
        buffers_.push_back({buffer, static_cast<double>(seconds), nullptr});
        return static_cast<int>(buffers_.size()) - 1;
    }

    // Music: the page's package holds it as Ogg Vorbis in place of the WAV; a WAV still plays whole.
    int LoadStream(const std::string& path, float& seconds) override {
        const std::string ogg = OggSibling(path);
        std::string bytes;
        if (ReadFile(ogg, bytes)) return OpenVorbis(ogg, bytes, seconds);
        return Load(path, seconds);
    }

    int OpenVorbis(const std::string& path, std::string& bytes, float& seconds) {
        std::string why;
        auto stream = VorbisStream::Open(std::move(bytes), &why);
        if (!stream) return Log::Warnf("audio: cannot read {}: {}", path, why), -1;
        seconds = static_cast<float>(stream->seconds());
        buffers_.push_back({0, stream->seconds(), std::move(stream)});
        return static_cast<int>(buffers_.size()) - 1;
    }

    int Start(int clip, float volume, bool loop, bool paused, float rate) override {
        if (clip < 0 || clip >= static_cast<int>(buffers_.size())) return -1;
        VorbisStream* stream = buffers_[clip].stream.get();
        // Loops and streams (music) take the background source; the stream's queue buffers are its own.
        int s = loop || stream ? 0 : -1;
        for (int i = 1; i < kSources && s < 0; ++i)
            if (voices_[i].id < 0) s = i;
        if (s < 0) return -1;
        ALuint src = sources_[s];
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, 0);  // also drops a stream's queue
        if (s == 0) streamClip_ = -1;
        if (stream) {
            stream->Rewind();
            streamClip_ = clip;
            streamLoop_ = loop;
            for (ALuint b : streamBuffers_)
                if (Fill(b)) alSourceQueueBuffers(src, 1, &b);
            alSourcei(src, AL_LOOPING, AL_FALSE);
            if (alGetError() != AL_NO_ERROR)
                Log::Warning("audio: cannot stream the music: OpenAL refused its queue");
        } else {
            alSourcei(src, AL_BUFFER, static_cast<ALint>(buffers_[clip].buffer));
            alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
        alSourcef(src, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        // A source keeps its pitch between plays: set it every time.
        rate = ClampPlaybackRate(rate);
        alSourcef(src, AL_PITCH, rate);
        if (!paused) alSourcePlay(src);
        voices_[s] = {nextVoice_++, loop, buffers_[clip].seconds / rate};
        return voices_[s].id;
    }

    void Stop(int voice) override {
        int s = SourceOf(voice);
        if (s < 0) return;
        alSourceStop(sources_[s]);
        alSourcei(sources_[s], AL_BUFFER, 0);
        if (s == 0) streamClip_ = -1;
        voices_[s] = {};
    }

    void SetVolume(int voice, float volume) override {
        int s = SourceOf(voice);
        if (s >= 0) alSourcef(sources_[s], AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    }

    void SetPaused(bool paused) override {
        paused_ = paused;
        for (int s = 0; s < kSources; ++s) {
            if (voices_[s].id < 0) continue;
            if (paused) {
                alSourcePause(sources_[s]);
            } else {
                alSourcePlay(sources_[s]);  // resumes a paused source, starts one that started held
            }
        }
    }

    void CollectFinished(float unscaledDt, std::vector<int>& out) override {
        if (paused_) return;
        if (streamClip_ >= 0 && voices_[0].id >= 0) Refill();
        for (int s = 0; s < kSources; ++s) {
            Voice& v = voices_[s];
            if (v.id < 0 || v.loop) continue;
            v.remaining -= unscaledDt;
            if (v.remaining <= 1e-5) {  // as the silent backend: frame sums of 1/60 land a hair off
                out.push_back(v.id);
                alSourceStop(sources_[s]);
                v = {};
            }
        }
        std::sort(out.begin(), out.end());
    }

    void Close() override {
        if (!sources_.empty()) {
            for (ALuint s : sources_) alSourceStop(s);
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
            sources_.clear();
        }
        for (auto& b : buffers_)
            if (b.buffer) alDeleteBuffers(1, &b.buffer);
        buffers_.clear();
        if (streamBuffers_[0]) alDeleteBuffers(kStreamBuffers, streamBuffers_);
        streamBuffers_[0] = 0;
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (device_) {
            alcCloseDevice(device_);
            device_ = nullptr;
        }
    }

  private:
    struct Buffer {
        ALuint buffer;  // 0 for a stream
        double seconds;
        std::unique_ptr<VorbisStream> stream;
    };

    // Decodes the next slice of the stream into `b`; false at the end of a clip that does not loop.
    bool Fill(ALuint b) {
        VorbisStream& stream = *buffers_[streamClip_].stream;
        const std::size_t n = stream.Read(pcm_.data(), kStreamFrames, streamLoop_);
        if (n == 0) return false;
        alBufferData(b, stream.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm_.data(),
                     static_cast<ALsizei>(n * stream.channels() * sizeof(std::int16_t)), stream.sampleRate());
        return true;
    }

    // Puts the buffers the source has played back in its queue with the next slices.
    void Refill() {
        ALuint src = sources_[0];
        ALint processed = 0;
        alGetSourcei(src, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint b = 0;
            alSourceUnqueueBuffers(src, 1, &b);
            if (Fill(b)) alSourceQueueBuffers(src, 1, &b);
        }
        // A frame long enough to drain the queue (a stall) stops the source: start it again.
        ALint state = 0, queued = 0;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        alGetSourcei(src, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && queued > 0) alSourcePlay(src);
    }
    struct Voice {
        int id = -1;
        bool loop = false;
        double remaining = 0;
    };
    int SourceOf(int voice) const {
        if (voice < 0) return -1;
        for (int s = 0; s < kSources; ++s)
            if (voices_[s].id == voice) return s;
        return -1;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> sources_;
    std::vector<Buffer> buffers_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    bool paused_ = false;
    ALuint streamBuffers_[kStreamBuffers] = {};
    int streamClip_ = -1;  // the clip streaming on source 0, or -1
    bool streamLoop_ = false;
    std::vector<std::int16_t> pcm_;  // one slice of decoded samples
};

}  // namespace

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend() {
    auto b = std::make_unique<OpenAlBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace engine
