#pragma once
// The audio helper: one looping background track, one-shot effects, tracked plays with a completion
// callback, a global effect volume and a global pause. Clips are <data>/Audio/<name>.wav.
//
//   if (auto* audio = AudioHelper::Instance()) {
//       audio->PlayBackground(pool.background_menu, 0.6f);
//       audio->PlayOneShot(pool.jump);
//       audio->PlayOneShot(pool.star, 1, 1.25f);  // a step higher (and shorter)
//       skDeath = audio->Play(pool.death);
//       soundChannel = audio->Play(pool.linerSpring).OnComplete([this] { soundChannel = {}; }, this);
//   }
//
// Two backends: the sound device (SDL2_mixer in audio/sdl/, OpenAL in audio/web/), and a silent one used
// headless or when no device opens. The silent one still times every clip from its WAV length, so
// completions arrive as they would with sound. Completions are always delivered on the main thread at the
// start of a frame. While paused, nothing advances: playing sounds hold and new plays start held.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/registry.h"

namespace engine {

// A clip by name; empty means "no clip" and plays nothing. Scene files give the name as a string.
struct AudioClip {
    std::string name;
    AudioClip() = default;
    AudioClip(std::string n) : name(std::move(n)) {}
    AudioClip(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldTraits<AudioClip> {
    static constexpr const char* kind = "audioclip";
    static void Read(const nlohmann::json& j, AudioClip& v, FieldReader& r);
    static nlohmann::json Write(const AudioClip& v) {
        return v.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
    static void Copy(AudioClip& d, const AudioClip& s, const RemapFn&) { d = s; }
};

struct SoundPlay;

// A tracked play. Copies refer to the same play; a default handle refers to none.
class SoundHandle {
  public:
    SoundHandle() = default;
    explicit SoundHandle(std::shared_ptr<SoundPlay> p) : play_(std::move(p)) {}

    explicit operator bool() const { return play_ != nullptr; }
    bool IsPlaying() const;
    const std::string& clipName() const;
    void Stop();  // ends it now; the completion callback still runs (at the next frame start)
    void SetVolume(float v);
    // Runs once when the play ends (its clip ran out, it was stopped, or it could not start). With an
    // owner, the callback is skipped once the owner is destroyed.
    SoundHandle& OnComplete(std::function<void()> fn, const Object* owner = nullptr);

  private:
    std::shared_ptr<SoundPlay> play_;
};

// What a backend does; the helper keeps the bookkeeping.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Loads a clip file; returns a clip id (>= 0) or -1, and the length in seconds.
    virtual int Load(const std::string& path, float& seconds) = 0;
    // A long clip (the music) read from its file while it plays instead of held in memory; a backend
    // without streams loads it whole.
    virtual int LoadStream(const std::string& path, float& seconds) { return Load(path, seconds); }
    // Starts a clip; returns a voice id or -1 when no voice is free. `loop` repeats without end. `rate`
    // (within the playback-rate range) plays it that many times as fast: higher and shorter.
    virtual int Start(int clip, float volume, bool loop, bool paused, float rate) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Voices that ended since the last call (main thread).
    virtual void CollectFinished(float unscaledDt, std::vector<int>& out) = 0;
    virtual void Close() {}
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// Opens the default sound device (SDL2_mixer on the desktop, OpenAL in the browser); null when that fails.
std::unique_ptr<AudioBackend> MakeDeviceAudioBackend();

class AudioHelper {
  public:
    // The running helper, or null before start-up (callers treat null as "no sound").
    static AudioHelper* Instance();
    // Starts the helper with a backend (replacing a running one); the program does this at start-up.
    static AudioHelper* Start(std::unique_ptr<AudioBackend> backend);
    static void Shutdown();
    // Stops every sound and lets the device go, keeping the helper's settings (the program's exit: the
    // state dump still reports them). Later plays are timed silently.
    void ReleaseDevice();

    // Background music: one track at a time, replaced by the next call. Loops unless told otherwise.
    void PlayBackground(const AudioClip& clip, float volume = 1, bool loop = true);
    void StopBackground();
    bool hasBackground() const { return background_ != nullptr; }
    // The clip the background track plays, or "" when none.
    const std::string& backgroundClip() const;
    bool IsBackgroundPlaying(const AudioClip& clip) const;
    float backgroundVolume() const { return backgroundVolume_; }
    void SetBackgroundVolume(float v);

    // Effects: fire and forget, or tracked. Both are scaled by the effect volume. `rate` is the playback
    // rate (1.5 plays a fifth higher in two thirds of the time), clamped to the playback-rate range.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1, float rate = 1);
    SoundHandle Play(const AudioClip& clip, float volume = 1, float rate = 1);
    float effectVolume() const { return effectVolume_; }
    void SetEffectVolume(float v);
    void StopAllEffects();

    // The player's own loudness of music and of effects (0..1, the settings' sliders), on top of the
    // volumes the game asks for: the game's fades and mutes keep working whatever the player set.
    void SetMusicLevel(float v);
    float musicLevel() const { return musicLevel_; }
    void SetEffectLevel(float v);
    float effectLevel() const { return effectLevel_; }

    // Pauses every sound, music included.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Length of a clip in seconds (0 when unknown).
    float ClipLength(const AudioClip& clip);
    bool HasClip(const AudioClip& clip);
    std::size_t playingEffects() const;
    const char* backendName() const { return backend_->Name(); }

    // Engine use: delivers finished plays (start of each frame).
    void Pump(float unscaledDt);
    void DumpState(nlohmann::ordered_json& root) const;

    explicit AudioHelper(std::unique_ptr<AudioBackend> backend);
    ~AudioHelper();
    AudioHelper(const AudioHelper&) = delete;
    AudioHelper& operator=(const AudioHelper&) = delete;

  private:
    friend class SoundHandle;
    struct Clip {
        int id = -1;
        float seconds = 0;
        bool stream = false;
    };
    const Clip* Resolve(const AudioClip& clip, bool stream = false);
    std::shared_ptr<SoundPlay> StartPlay(const AudioClip& clip, float volume, bool loop, bool effect,
                                         float rate);
    void StopPlay(SoundPlay& p);
    void ApplyVolume(SoundPlay& p);
    float Loudness(const SoundPlay& p) const;
    void Finish(const std::shared_ptr<SoundPlay>& p);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::pair<std::string, Clip>> clips_;
    std::shared_ptr<SoundPlay> background_;
    std::vector<std::shared_ptr<SoundPlay>> effects_;
    std::vector<std::shared_ptr<SoundPlay>> ended_;  // completions to deliver at the next frame start
    float backgroundVolume_ = 1, effectVolume_ = 1;
    float musicLevel_ = 1, effectLevel_ = 1;
    bool paused_ = false;
    std::vector<int> finishedScratch_;
};

}  // namespace engine
