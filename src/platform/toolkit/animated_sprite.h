#pragma once
// Plays clips of an animation library on the sprite of its object. Frames advance with scaled game time
// in Update; a "once" clip shows its last frame and fires the completion callback when its length has
// passed; a "loop" clip never completes.
#include <functional>
#include <string>

#include "platform/scene/registry.h"
#include "platform/toolkit/animation.h"
#include "platform/toolkit/sprite.h"

namespace engine {

class AnimatedSprite final : public Component {
    GLOMPER_COMPONENT(AnimatedSprite)
  public:
    std::string libraryName;  // scene data: loaded at Awake ("Animation/<libraryName>") when none was bound
    std::string defaultClipName;
    bool playAutomatically = false;
    bool ignoreTimeScale = false;

    // Called when a "once" clip ends (the animator and the clip that ended).
    std::function<void(AnimatedSprite*, const AnimationClip*)> AnimationCompleted;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetLibrary(AnimationLibraryPtr lib) { library_ = std::move(lib); }
    const AnimationLibraryPtr& Library() const { return library_; }
    int DefaultClipId() const { return defaultClipId_; }
    void SetDefaultClipId(int id) { defaultClipId_ = id; }
    AnimationClip* DefaultClip() const;
    AnimationClip* CurrentClip() const;

    // Play the default clip / a clip by name or id from its start. Unknown names are logged and ignored.
    void Play();
    void Play(const std::string& clipName);
    void Play(AnimationClip* clip);
    void Stop();
    // Stops and shows the first frame of the current (or default) clip.
    void StopAndResetFrame();
    bool Playing() const { return playing_; }
    bool IsPlaying(const std::string& clipName) const;
    // Shows a frame of a clip without playing.
    void SetFrame(AnimationClip* clip, int frame);
    int CurrentFrame() const { return frame_; }
    float ClipTimeSeconds() const { return time_; }

    // The sprite this animator drives (the object's BaseSprite; one is added when missing).
    BaseSprite* sprite();

    // Advances by dt seconds (Update uses the frame's time).
    void Advance(float dt);

  private:
    void ShowFrame(int frame);
    // A clip shows each frame for several updates: true while the sprite still shows frame i of the clip.
    bool StillShows(int i) const {
        if (i != frame_ || !current_ || i < 0 || i >= static_cast<int>(current_->frames.size())) return false;
        const AnimationFrame& f = current_->frames[static_cast<std::size_t>(i)];
        if (!f.collection || f.spriteId < 0) return false;
        const BaseSprite* s = sprite_.get();
        return s && s->collection() == f.collection && s->spriteId() == f.spriteId;
    }
    AnimationLibraryPtr library_;
    int defaultClipId_ = 0;
    AnimationClip* current_ = nullptr;
    bool playing_ = false;
    float time_ = 0;
    int frame_ = 0;
    Ref<BaseSprite> sprite_;
};

}  // namespace engine
