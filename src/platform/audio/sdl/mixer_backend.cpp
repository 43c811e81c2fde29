// SDL2_mixer backend. Every clip is a loaded chunk; channel 0 is kept for the background track so that
// effects never steal it. The mixer reports finished channels on its own thread; those reports are
// queued here and read on the main thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/wav.h"
#include "platform/log/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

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
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        voiceOnChannel_.assign(kChannels, -1);
        startSeq_.assign(kChannels, 0);
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            g_active = this;
        }
        Mix_ChannelFinished(&MixerBackend::OnChannelDone);
        open_ = true;
        return true;
    }

    const char* Name() const override { return "mixer"; }

    int Load(const std::string& path, float& seconds) override {
        WavInfo info;
        std::string why;
        if (!ReadWavInfo(path, info, &why)) {
            Log::Warnf("audio: cannot read {}: {}", path, why);
            return -1;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::Warnf("audio: cannot load {}: {}", path, Mix_GetError());
            return -1;
        }
        seconds = static_cast<float>(info.seconds);
        chunks_.push_back(chunk);
        return static_cast<int>(chunks_.size()) - 1;
    }

    int Start(int clip, float volume, bool loop, bool paused) override {
        if (clip < 0 || clip >= static_cast<int>(chunks_.size())) return -1;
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
        if (Mix_PlayChannel(channel, chunks_[clip], loop ? -1 : 0) < 0) {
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
        Mix_HaltChannel(c);
    }

    void SetVolume(int voice, float volume) override {
        int c = ChannelOf(voice);
        if (c >= 0) Mix_Volume(c, ToMixer(volume));
    }

    void SetPaused(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void CollectFinished(float, std::vector<int>& out) override {
        std::vector<std::pair<int, std::uint64_t>> done;
        {
            std::lock_guard<std::mutex> lock(g_queueMutex);
            done.swap(queue_);
        }
        for (auto [channel, seq] : done) {
            if (channel < 0 || channel >= kChannels) continue;
            if (seq <= startSeq_[channel] || voiceOnChannel_[channel] < 0) continue;
            out.push_back(voiceOnChannel_[channel]);
            voiceOnChannel_[channel] = -1;
        }
    }

    void Close() override {
        if (!open_) return;
        open_ = false;
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (g_active == this) g_active = nullptr;
    }

    ~MixerBackend() override { Close(); }

private:
    static int ToMixer(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
    int ChannelOf(int voice) const {
        if (voice < 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (voiceOnChannel_[c] == voice) return c;
        return -1;
    }
    // Audio thread (or inside Mix_HaltChannel on the main thread): only queue the report.
    static void OnChannelDone(int channel) {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (!g_active) return;
        g_active->queue_.emplace_back(channel, ++g_active->seq_);
    }

    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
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
