// SDL2_mixer backend. Effects are loaded chunks; the music streams from its file as the mixer's music
// (megabytes of samples never held, and no load on the frame that starts it). Channel 0 is kept for a
// looping chunk so that effects never steal it. The mixer has no playback rate: an effect played at another
// rate is resampled once into a chunk of its own and kept for the next play at that rate (the music plays
// at its own). The mixer reports finished channels and music on its own thread; those reports are queued
// here and read on the main thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/resample.h"
#include "platform/audio/wav.h"
#include "platform/log/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kMusic = kChannels;  // the music's slot in the per-channel tables, after the real channels

class MixerBackend;
// The mixer's callback has no user pointer: one backend at a time.
MixerBackend* g_active = nullptr;
std::mutex g_queueMutex;

class MixerBackend final : public AudioBackend {
  public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warnf("audio: no audio subsystem ({}); sounds are timed silently", SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warnf("audio: no device ({}); sounds are timed silently", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_S16SYS && channels > 0)
            deviceChannels_ = channels;
        else
            Log::Warning("audio: the device does not mix 16-bit samples; effects play at their own pitch");
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        voiceOnChannel_.assign(kChannels + 1, -1);
        startSeq_.assign(kChannels + 1, 0);
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            g_active = this;
        }
        Mix_ChannelFinished(&MixerBackend::OnChannelDone);
        Mix_HookMusicFinished(&MixerBackend::OnMusicDone);
        open_ = true;
        return true;
    }

    const char* Name() const override { return "mixer"; }

    int Load(const std::string& path, float& seconds) override { return Add(path, seconds, false); }
    int LoadStream(const std::string& path, float& seconds) override { return Add(path, seconds, true); }

    int Start(int clip, float volume, bool loop, bool paused, float rate) override {
        if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
        if (Mix_Music* music = clips_[clip].music) return StartMusic(music, volume, loop, paused);
        Mix_Chunk* chunk = ChunkAtRate(clip, rate);
        // Music takes the reserved channel; effects the first idle one.
        int channel = -1;
        if (loop) {
            channel = 0;
            Mix_HaltChannel(0);
        } else {
            for (int c = 1; c < kChannels; ++c)
                if (!Mix_Playing(c) && voiceOnChannel_[c] < 0) {
                    channel = c;
                    break;
                }
            if (channel < 0) return -1;
        }
        // Silent until set up, so a play that starts held is never heard for a buffer.
        Mix_Volume(channel, 0);
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warnf("audio: cannot play: {}", Mix_GetError());
            return -1;
        }
        if (paused) Mix_Pause(channel);
        Mix_Volume(channel, ToMixer(volume));
        {
            // Reports queued up to now belong to earlier plays on this channel.
            std::lock_guard<std::mutex> lock(g_queueMutex);
            startSeq_[channel] = seq_;
        }
        int voice = nextVoice_++;
        voiceOnChannel_[channel] = voice;
        return voice;
    }

    void Stop(int voice) override {
        int c = ChannelOf(voice);
        if (c < 0) return;
        voiceOnChannel_[c] = -1;
        if (c == kMusic)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(c);
    }

    void SetVolume(int voice, float volume) override {
        int c = ChannelOf(voice);
        if (c == kMusic)
            Mix_VolumeMusic(ToMixer(volume));
        else if (c >= 0)
            Mix_Volume(c, ToMixer(volume));
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    void CollectFinished(float, std::vector<int>& out) override {
        std::vector<std::pair<int, std::uint64_t>> done;
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            done.swap(queue_);
        }
        for (auto [channel, seq] : done) {
            if (channel < 0 || channel > kMusic) continue;
            if (seq <= startSeq_[channel] || voiceOnChannel_[channel] < 0) continue;
            out.push_back(voiceOnChannel_[channel]);
            voiceOnChannel_[channel] = -1;
        }
    }

    void Close() override {
        if (!open_) return;
        open_ = false;
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (const Clip& c : clips_) {
            if (c.chunk) Mix_FreeChunk(c.chunk);
            if (c.music) Mix_FreeMusic(c.music);
        }
        clips_.clear();
        for (auto& [key, c] : rateChunks_) Mix_FreeChunk(c);
        rateChunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (g_active == this) g_active = nullptr;
    }

    ~MixerBackend() override { Close(); }

  private:
    struct Clip {
        Mix_Chunk* chunk;
        Mix_Music* music;
    };

    // The clip's length from its header, then its chunk, or with `stream` the music that reads it as it
    // plays.
    int Add(const std::string& path, float& seconds, bool stream) {
        WavInfo info;
        std::string why;
        if (!ReadWavInfo(path, info, &why)) {
            Log::Warnf("audio: cannot read {}: {}", path, why);
            return -1;
        }
        Clip c{nullptr, nullptr};
        if (stream)
            c.music = Mix_LoadMUS(path.c_str());
        else
            c.chunk = Mix_LoadWAV(path.c_str());
        if (!c.chunk && !c.music) {
            Log::Warnf("audio: cannot {} {}: {}", stream ? "open" : "load", path, Mix_GetError());
            return -1;
        }
        seconds = static_cast<float>(info.seconds);
        clips_.push_back(c);
        return static_cast<int>(clips_.size()) - 1;
    }

    int StartMusic(Mix_Music* music, float volume, bool loop, bool paused) {
        Mix_HaltMusic();
        Mix_VolumeMusic(0);  // silent until set up, as for chunks
        if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
            Log::Warnf("audio: cannot play music: {}", Mix_GetError());
            return -1;
        }
        if (paused) Mix_PauseMusic();
        Mix_VolumeMusic(ToMixer(volume));
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            startSeq_[kMusic] = seq_;
        }
        int voice = nextVoice_++;
        voiceOnChannel_[kMusic] = voice;
        return voice;
    }

    // The clip's chunk resampled to `rate` (in the device's format, as every loaded chunk is). Rates are
    // kept to a thousandth, so a game that steps its rates reuses a handful of chunks per clip.
    Mix_Chunk* ChunkAtRate(int clip, float rate) {
        Mix_Chunk* base = clips_[clip].chunk;
        const int milli = static_cast<int>(std::lround(ClampPlaybackRate(rate) * 1000));
        if (milli == 1000 || deviceChannels_ == 0) return base;
        auto key = std::make_pair(clip, milli);
        if (auto it = rateChunks_.find(key); it != rateChunks_.end()) return it->second;
        std::span<const std::int16_t> in(reinterpret_cast<const std::int16_t*>(base->abuf),
                                         base->alen / sizeof(std::int16_t));
        std::vector<std::int16_t> out = ResamplePcm16(in, deviceChannels_, static_cast<float>(milli) / 1000);
        // Mix_FreeChunk releases both with SDL_free when `allocated` is set.
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        auto* buf =
            static_cast<Uint8*>(SDL_malloc(std::max<std::size_t>(out.size(), 1) * sizeof(std::int16_t)));
        if (!chunk || !buf) {
            SDL_free(chunk);
            SDL_free(buf);
            return base;
        }
        std::copy(out.begin(), out.end(), reinterpret_cast<std::int16_t*>(buf));
        chunk->allocated = 1;
        chunk->abuf = buf;
        chunk->alen = static_cast<Uint32>(out.size() * sizeof(std::int16_t));
        chunk->volume = base->volume;
        rateChunks_.emplace(key, chunk);
        return chunk;
    }
    static int ToMixer(float v) {
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }
    int ChannelOf(int voice) const {
        if (voice < 0) return -1;
        for (int c = 0; c <= kMusic; ++c)
            if (voiceOnChannel_[c] == voice) return c;
        return -1;
    }
    // Audio thread (or inside Mix_HaltChannel on the main thread): only queue the report.
    static void OnChannelDone(int channel) {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (!g_active) return;
        g_active->queue_.emplace_back(channel, ++g_active->seq_);
    }

    static void OnMusicDone() { OnChannelDone(kMusic); }

    bool open_ = false;
    std::vector<Clip> clips_;
    std::map<std::pair<int, int>, Mix_Chunk*> rateChunks_;  // (clip, rate in thousandths)
    int deviceChannels_ = 0;                                // 0: the device is not 16-bit, no rates
    std::vector<int> voiceOnChannel_;
    std::vector<std::uint64_t> startSeq_;
    int nextVoice_ = 1;
    // Guarded by g_queueMutex.
    std::vector<std::pair<int, std::uint64_t>> queue_;
    std::uint64_t seq_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend() {
    auto b = std::make_unique<MixerBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace engine
