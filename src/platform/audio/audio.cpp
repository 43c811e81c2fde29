/*
 * Plays background music and sound effects through an exchangeable backend and reports finished
 * effects at the start of a frame. A play is a shared record: the helper keeps the running ones,
 * and handles given to callers point to the same records. Stopped, finished or failed effects move
 * to an ended list, which Pump empties by calling their completion callbacks. The null backend
 * keeps time without a device, so completion works the same way in runs that have no sound output.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>

#include "platform/app/engine.h"
#include "platform/audio/resample.h"
#include "platform/audio/wav.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace engine {

// One play, shared by the helper and its handles. A handle may outlive the helper, so the
// destructor clears `playing` and `helper` on running plays, and the handle's calls then do
// nothing to the backend.
struct SoundPlay {
    AudioHelper* helper = nullptr;
    std::string clip;
    // The backend's id for the sound; negative when it could not start.
    int voice = -1;
    float volume = 1;
    bool effect = true;
    bool playing = false;
    // Set before the callback runs, so a play completes at most once.
    bool delivered = false;
    std::function<void()> onComplete;
    // Expires with the owner; hasOwner tells an expired owner from a callback that was given none.
    std::weak_ptr<char> ownerLife;
    bool hasOwner = false;
};

namespace {

// Dots and slashes are refused along with other punctuation, so a name cannot climb out of the
// folder ClipPath puts it in. The cast is needed because isalnum is undefined for negative char
// values.
bool ValidClipName(const std::string& n) {
    if (n.empty() || n.size() > 128) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string ClipPath(const std::string& name) {
    return Paths::Data("Audio/" + name + ".wav");
}

std::unique_ptr<AudioHelper>& Current() {
    static std::unique_ptr<AudioHelper> h;
    return h;
}

// Delivers finished sounds at the start of every frame while a helper runs.
class AudioSystem final : public EngineSystem {
  public:
    void OnFrameStart() override {
        // Unscaled time, so effects still run out while the game's time scale is 0.
        if (auto* a = AudioHelper::Instance()) a->Pump(Time::unscaledDeltaTime());
    }
    void OnDumpState(nlohmann::ordered_json& root) override {
        if (auto* a = AudioHelper::Instance()) a->DumpState(root);
    }
};
AudioSystem& System() {
    static AudioSystem s;
    return s;
}

// Times clips without a device: a voice ends once its length of unscaled time has passed unpaused.
class NullBackend final : public AudioBackend {
  public:
    const char* Name() const override { return "null"; }
    // The clip id is the index into lengths_, so entries must not be removed or reordered.
    int Load(const std::string& path, float& seconds) override {
        WavInfo info;
        std::string why;
        if (!ReadWavInfo(path, info, &why)) {
            Log::Warnf("audio: cannot read {}: {}", path, why);
            return -1;
        }
        seconds = static_cast<float>(info.seconds);
        lengths_.push_back(info.seconds);
        return static_cast<int>(lengths_.size()) - 1;
    }
    int Start(int clip, float, bool loop, bool, float rate) override {
        if (clip < 0 || clip >= static_cast<int>(lengths_.size())) return -1;
        int id = next_++;
        // The rate shortens or stretches the time: a 3 s clip at rate 1.5, if the clamp leaves
        // that rate alone, ends after 2 s.
        voices_[id] = {lengths_[clip] / ClampPlaybackRate(rate), loop};
        return id;
    }
    void Stop(int voice) override { voices_.erase(voice); }
    void SetVolume(int, float) override {}
    void SetPaused(bool p) override { paused_ = p; }
    void CollectFinished(float dt, std::vector<int>& out) override {
        if (paused_) return;
        // erase returns the next element, so the iterator advances by hand only when nothing was
        // removed. Looping voices skip the countdown and last until Stop.
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (!it->second.loop) {
                it->second.remaining -= dt;
                // Frame sums of 1/60 land a hair off exact lengths; count a voice within 10 us as done.
                if (it->second.remaining <= 1e-5) {
                    out.push_back(it->first);
                    it = voices_.erase(it);
                    continue;
                }
            }
            ++it;
        }
        std::sort(out.begin(), out.end());  // start order: deterministic delivery
    }

  private:
    struct Voice {
        double remaining;
        bool loop;
    };
    std::vector<double> lengths_;
    std::unordered_map<int, Voice> voices_;
    int next_ = 1;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() {
    return std::make_unique<NullBackend>();
}

// --- scene fields ---------------------------------------------------------------------------------

void FieldTraits<AudioClip>::Read(const nlohmann::json& j, AudioClip& v, FieldReader& r) {
    if (j.is_null()) {
        v = AudioClip();
        return;
    }
    if (!j.is_string()) r.Fail("expected a clip name, got " + JsonTypeName(j));
    std::string name = j.get<std::string>();
    if (name.empty()) {
        v = AudioClip();
        return;
    }
    // Names become file names: keep them to plain words so a scene cannot point outside Audio/.
    if (!ValidClipName(name)) r.Fail("bad clip name '" + name + "'");
    std::error_code ec;
    // With the error code, a file system error does not throw; exists then returns false and the
    // clip is reported as unknown.
    if (!std::filesystem::exists(ClipPath(name), ec)) r.Fail("unknown audio clip '" + name + "'");
    v = AudioClip(name);
}

// --- handle ---------------------------------------------------------------------------------------

bool SoundHandle::IsPlaying() const {
    return play_ && play_->playing;
}

const std::string& SoundHandle::clipName() const {
    static const std::string none;
    return play_ ? play_->clip : none;
}

// A stopped effect still completes: StopPlay puts it on the ended list and its callback runs at
// the next Pump, not inside this call.
void SoundHandle::Stop() {
    if (play_ && play_->playing && play_->helper) play_->helper->StopPlay(*play_);
}

void SoundHandle::SetVolume(float v) {
    if (!play_) return;
    // Stored unscaled, before the effect and level factors, so later changes to those can be
    // worked out afresh from it.
    play_->volume = std::clamp(v, 0.0f, 1.0f);
    if (play_->playing && play_->helper) play_->helper->ApplyVolume(*play_);
}

// A play has one callback, and a second call replaces the first. Attach it before the next frame
// start: once the play has been delivered, a new callback is not called.
SoundHandle& SoundHandle::OnComplete(std::function<void()> fn, const Object* owner) {
    if (!play_) return *this;
    play_->onComplete = std::move(fn);
    play_->hasOwner = owner != nullptr;
    play_->ownerLife = owner ? owner->LifeToken() : std::weak_ptr<char>();
    return *this;
}

// --- helper ---------------------------------------------------------------------------------------

AudioHelper* AudioHelper::Instance() {
    return Current().get();
}

AudioHelper* AudioHelper::Start(std::unique_ptr<AudioBackend> backend) {
    // The old helper goes first, so its backend is closed before the new helper takes over.
    // Starting again does not register the system twice, because AddSystem replaces its entry.
    Current().reset();
    if (!backend) backend = MakeNullAudioBackend();
    Current() = std::make_unique<AudioHelper>(std::move(backend));
    Engine::Get().AddSystem(&System(), -45);  // after host replies, before input and components
    return Current().get();
}

void AudioHelper::Shutdown() {
    Engine::Get().RemoveSystem(&System());
    Current().reset();
}

AudioHelper::AudioHelper(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioHelper::~AudioHelper() {
    // Handles may still hold these records, so they must not keep a pointer to the dying helper.
    // Completion callbacks are not run here.
    auto detach = [](SoundPlay& p) {
        p.playing = false;
        p.helper = nullptr;
    };
    if (background_) detach(*background_);
    for (auto& e : effects_) detach(*e);
    backend_->Close();
}

// Gives up the device but keeps the helper usable on a null backend. The background record stays
// as the chosen track, without a voice; effects are dropped and their callbacks are not called.
// The volumes and the pause state live in the helper and carry over.
void AudioHelper::ReleaseDevice() {
    if (background_) {
        background_->playing = false;
        background_->voice = -1;
    }
    for (auto& e : effects_) {
        e->playing = false;
        e->helper = nullptr;
    }
    effects_.clear();
    ended_.clear();
    backend_->Close();
    backend_ = MakeNullAudioBackend();
    backend_->SetPaused(paused_);
    clips_.clear();  // clip ids belonged to the old backend
}

// Looks a clip up by name and by whether it is streamed, since the two ways of loading give
// separate ids; the first request loads it. Returns null for an empty or invalid name and for a
// clip that failed before.
const AudioHelper::Clip* AudioHelper::Resolve(const AudioClip& clip, bool stream) {
    if (clip.empty() || !ValidClipName(clip.name)) return nullptr;
    for (auto& [n, c] : clips_)
        if (n == clip.name && c.stream == stream) return c.id >= 0 ? &c : nullptr;
    Clip c;
    c.stream = stream;
    c.id = stream ? backend_->LoadStream(ClipPath(clip.name), c.seconds)
                  : backend_->Load(ClipPath(clip.name), c.seconds);
    if (c.id < 0) Log::Warnf("audio: clip '{}' is missing or unreadable", clip.name);
    clips_.emplace_back(clip.name, c);  // failures are remembered too: one warning per clip
    return c.id >= 0 ? &clips_.back().second : nullptr;
}

float AudioHelper::ClipLength(const AudioClip& clip) {
    const Clip* c = Resolve(clip);
    return c ? c->seconds : 0;
}

bool AudioHelper::HasClip(const AudioClip& clip) {
    return Resolve(clip) != nullptr;
}

// Builds the record and tries to start a voice. It returns a record even on failure, with voice -1
// and `playing` false, so callers must check `playing`. Volume and kind are filled in before the
// voice starts because Loudness reads them.
std::shared_ptr<SoundPlay> AudioHelper::StartPlay(const AudioClip& clip, float volume, bool loop, bool effect,
                                                  float rate) {
    auto p = std::make_shared<SoundPlay>();
    p->helper = this;
    p->clip = clip.name;
    p->volume = std::clamp(volume, 0.0f, 1.0f);
    p->effect = effect;
    const Clip* c = Resolve(clip, !effect);  // music streams from its file
    p->voice = c ? backend_->Start(c->id, Loudness(*p), loop, paused_, ClampPlaybackRate(rate)) : -1;
    p->playing = p->voice >= 0;
    return p;
}

void AudioHelper::PlayBackground(const AudioClip& clip, float volume, bool loop) {
    StopBackground();
    // Kept even when the clip is empty: that call stops the music and still sets the volume the
    // state dump reports.
    backgroundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (clip.empty()) return;
    background_ = StartPlay(clip, backgroundVolume_, loop, false, 1);
    // A track that cannot play still counts as the chosen one, so "already plays X" checks stay stable.
}

void AudioHelper::StopBackground() {
    if (!background_) return;
    if (background_->playing) backend_->Stop(background_->voice);
    background_->playing = false;
    background_->helper = nullptr;
    background_.reset();
}

const std::string& AudioHelper::backgroundClip() const {
    static const std::string none;
    return background_ ? background_->clip : none;
}

// Tells whether this is the chosen track, not whether it can be heard: it stays true after a track
// without looping has run out or failed to start.
bool AudioHelper::IsBackgroundPlaying(const AudioClip& clip) const {
    return background_ && !clip.empty() && background_->clip == clip.name;
}

void AudioHelper::SetBackgroundVolume(float v) {
    backgroundVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (background_) {
        background_->volume = backgroundVolume_;
        if (background_->playing) ApplyVolume(*background_);
    }
}

void AudioHelper::PlayOneShot(const AudioClip& clip, float volumeScale, float rate) {
    // With no handle there can be no callback, so a play that failed is simply dropped here,
    // whereas Play queues it for completion.
    auto p = StartPlay(clip, volumeScale, false, true, rate);
    if (p->playing) effects_.push_back(std::move(p));
}

SoundHandle AudioHelper::Play(const AudioClip& clip, float volume, float rate) {
    auto p = StartPlay(clip, volume, false, true, rate);
    if (p->playing)
        effects_.push_back(p);
    else
        ended_.push_back(p);  // a play that could not start still completes, at the next frame start
    return SoundHandle(p);
}

void AudioHelper::SetEffectVolume(float v) {
    effectVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (auto& e : effects_)
        if (e->playing) ApplyVolume(*e);
}

// The factors multiply: an effect at 0.5 with effect volume 0.8 and effect level 0.5 sounds at
// 0.2. Music leaves effectVolume_ out; its own volume is already in the record.
float AudioHelper::Loudness(const SoundPlay& p) const {
    return p.effect ? p.volume * effectVolume_ * effectLevel_ : p.volume * musicLevel_;
}

void AudioHelper::ApplyVolume(SoundPlay& p) {
    backend_->SetVolume(p.voice, Loudness(p));
}

void AudioHelper::SetMusicLevel(float v) {
    musicLevel_ = std::clamp(v, 0.0f, 1.0f);
    if (background_ && background_->playing) ApplyVolume(*background_);
}

void AudioHelper::SetEffectLevel(float v) {
    effectLevel_ = std::clamp(v, 0.0f, 1.0f);
    for (auto& e : effects_)
        if (e->playing) ApplyVolume(*e);
}

void AudioHelper::StopPlay(SoundPlay& p) {
    if (!p.playing) return;
    backend_->Stop(p.voice);
    p.playing = false;
    for (auto it = effects_.begin(); it != effects_.end(); ++it)
        if (it->get() == &p) {
            // The record goes to the ended list before it is erased, because p may refer to an
            // object that effects_ alone keeps alive.
            ended_.push_back(*it);
            effects_.erase(it);
            break;
        }
}

void AudioHelper::StopAllEffects() {
    // StopPlay erases from effects_, so the loop walks a copy.
    auto all = effects_;
    for (auto& e : all) StopPlay(*e);
}

void AudioHelper::SetPaused(bool p) {
    // Repeating the current state does not reach the backend. Voices started during a pause are
    // told of it by StartPlay.
    if (p == paused_) return;
    paused_ = p;
    backend_->SetPaused(p);
}

std::size_t AudioHelper::playingEffects() const {
    return effects_.size();
}

// Collects the voices that ran out, moves their effects to the ended list and then delivers that
// list, which also holds plays that were stopped or failed to start since the last call.
void AudioHelper::Pump(float unscaledDt) {
    finishedScratch_.clear();
    backend_->CollectFinished(unscaledDt, finishedScratch_);
    for (int voice : finishedScratch_) {
        if (background_ && background_->playing && background_->voice == voice) {
            background_->playing = false;  // a track played without looping ran out; it stays the chosen one
            continue;
        }
        for (auto it = effects_.begin(); it != effects_.end(); ++it)
            if ((*it)->voice == voice) {
                (*it)->playing = false;
                ended_.push_back(*it);
                effects_.erase(it);
                // The erase invalidated the iterator, and a voice belongs to one effect, so the
                // search ends here.
                break;
            }
    }
    // Callbacks may start or stop sounds: deliver from a moved-out list.
    auto ended = std::move(ended_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Sounds that a
    // callback stops land in this fresh list and complete at the next Pump.
    ended_.clear();
    for (auto& p : ended) Finish(p);
}

void AudioHelper::Finish(const std::shared_ptr<SoundPlay>& p) {
    if (p->delivered) return;
    p->delivered = true;
    if (!p->onComplete) return;
    // The owner is gone, so the callback is skipped; it may refer to that object.
    if (p->hasOwner && p->ownerLife.expired()) return;
    // Moved out before the call, so the callback can set a new one on the same play without
    // destroying the function that is running.
    auto fn = std::move(p->onComplete);
    fn();
}

// Writes the chosen track and the settings, but neither the backend nor the running voices, so the
// section does not depend on which device is in use.
void AudioHelper::DumpState(nlohmann::ordered_json& root) const {
    nlohmann::ordered_json a;
    a["background"] = backgroundClip();
    a["backgroundVolume"] = backgroundVolume_;
    a["effectVolume"] = effectVolume_;
    a["musicLevel"] = musicLevel_;
    a["effectLevel"] = effectLevel_;
    a["paused"] = paused_;
    root["audio"] = std::move(a);
}

}  // namespace engine
