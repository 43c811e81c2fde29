/*
 * Turns elapsed time into a frame index and hands that frame's image to the object's sprite. Awake
 * resolves the library and the default clip, Start may begin playing, and from then on Update
 * feeds Advance, which picks the frame and leaves the drawing to ShowFrame. Play and SetFrame set
 * the shared state (current clip, time, frame) directly and go through the same ShowFrame. The
 * current clip is a bare pointer, so the clip must outlive its use here.
 */
#include "platform/toolkit/animated_sprite.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/toolkit/resources.h"

namespace engine {

GLOMPER_REGISTER_COMPONENT(AnimatedSprite, [](auto& t) {
    t.Field("library", &AnimatedSprite::libraryName)
        .Field("defaultClip", &AnimatedSprite::defaultClipName)
        .Field("playAutomatically", &AnimatedSprite::playAutomatically)
        .Field("ignoreTimeScale", &AnimatedSprite::ignoreTimeScale);
});

namespace {
// Float sums of frame times land a hair short of exact clip ends.
constexpr double kEpsilonFrames = 1e-3;
}  // namespace

void AnimatedSprite::Awake() {
    // A library bound through SetLibrary before Awake wins over the name.
    if (!library_ && !libraryName.empty()) {
        library_ = ResourceStore::LoadAnimation("Animation/" + libraryName);
        if (!library_)
            Log::Errorf("{}: animation library '{}' not loaded; it plays nothing", gameObject().Path(),
                        libraryName);
    }
    // An unknown name leaves defaultClipId_ as it was: 0, the first clip, unless someone set it.
    if (library_ && !defaultClipName.empty()) {
        int id = library_->GetClipIdByName(defaultClipName);
        if (id >= 0)
            defaultClipId_ = id;
        else
            Log::Warnf("animation library {} has no clip '{}'", library_->name, defaultClipName);
    }
}

void AnimatedSprite::Start() {
    if (playAutomatically) Play();
}

void AnimatedSprite::Update() {
    if (playing_) Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

AnimationClip* AnimatedSprite::DefaultClip() const {
    return library_ ? library_->GetClip(defaultClipId_) : nullptr;
}
AnimationClip* AnimatedSprite::CurrentClip() const {
    return current_;
}

BaseSprite* AnimatedSprite::sprite() {
    if (BaseSprite* s = sprite_.get()) return s;
    BaseSprite* s = GetComponent<BaseSprite>();
    if (!s) s = gameObject().AddComponent<Sprite>();
    sprite_ = s;
    return s;
}

void AnimatedSprite::Play() {
    Play(DefaultClip());
}

void AnimatedSprite::Play(const std::string& name) {
    AnimationClip* c = library_ ? library_->GetClipByName(name) : nullptr;
    if (!c) {
        Log::Warnf("{}: no animation clip '{}'", gameObject().name(), name);
        return;
    }
    Play(c);
}

// A null or empty clip leaves whatever plays now untouched; the clip already playing starts over.
void AnimatedSprite::Play(AnimationClip* clip) {
    if (!clip || clip->frames.empty()) return;
    current_ = clip;
    time_ = 0;
    playing_ = true;
    ShowFrame(0);
}

void AnimatedSprite::Stop() {
    playing_ = false;
}

void AnimatedSprite::StopAndResetFrame() {
    playing_ = false;
    time_ = 0;
    // Before the first Play there is no current clip, so the default one supplies the frame.
    if (!current_) current_ = DefaultClip();
    if (current_ && !current_->frames.empty()) ShowFrame(0);
}

bool AnimatedSprite::IsPlaying(const std::string& name) const {
    return playing_ && current_ && current_->name == name;
}

void AnimatedSprite::SetFrame(AnimationClip* clip, int frame) {
    if (!clip || clip->frames.empty()) return;
    current_ = clip;
    // The time moves to the frame's start (frame 3 at 12 fps gives 0.25 s), so a clip that is
    // playing carries on from there.
    time_ = static_cast<float>(frame) / (clip->fps > 0 ? clip->fps : 1);
    ShowFrame(frame);
}

void AnimatedSprite::Advance(float dt) {
    if (!playing_ || !current_) return;
    AnimationClip* clip = current_;
    time_ += dt;
    const int n = static_cast<int>(clip->frames.size());
    double frames = static_cast<double>(time_) * clip->fps + kEpsilonFrames;
    // A loop never winds time_ back; the remainder picks the frame. With 4 frames at 10 fps, 0.95
    // s gives 9.501, so frame 9 % 4 = 1.
    if (clip->wrapMode == WrapMode::Loop) {
        // Whole frames of a clip that has run less than some million years: integer arithmetic.
        const int i = frames >= 0 && frames < 1e15 ? static_cast<int>(static_cast<long long>(frames) % n)
                                                   : static_cast<int>(std::fmod(std::floor(frames), n));
        if (!StillShows(i)) ShowFrame(i);  // most updates stay on the frame (tested here, without a call)
        return;
    }
    if (frames >= n) {
        // playing_ is cleared before the callback runs; the other way round, a clip started in the
        // callback would be stopped at once.
        ShowFrame(n - 1);
        playing_ = false;
        // The callback may start another clip; it sees this clip as the one that ended.
        if (AnimationCompleted) AnimationCompleted(this, clip);
        return;
    }
    ShowFrame(static_cast<int>(frames));
}

void AnimatedSprite::ShowFrame(int i) {
    if (!current_ || i < 0 || i >= static_cast<int>(current_->frames.size())) return;
    if (StillShows(i)) return;
    AnimationFrame& f = current_->frames[static_cast<std::size_t>(i)];
    frame_ = i;
    // Late binding: the result is stored in the clip's own frame, so the lookup happens once for
    // everyone who shares the library.
    if (!f.collection) {
        f.collection = ResourceStore::FindLoadedCollection(f.collectionName);
        if (f.collection) f.spriteId = f.collection->GetSpriteIdByName(f.spriteName);
    }
    if (!f.collection) return;  // its collection is not loaded: keep what shows
    BaseSprite* s = sprite();
    // A frame without an id is passed by name. StillShows never accepts such a frame, so it is set
    // again on each call.
    if (f.spriteId >= 0)
        s->SetSprite(f.collection, f.spriteId);
    else
        s->SetSprite(f.collection, f.spriteName);
}

}  // namespace engine
