#pragma once
// The running state of one armature: which animation plays, where it is, and the pose it gives. No scene
// or drawing here, so poses can be checked headless.
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace engine {

struct SlotPose {
    Mat2D world;  // image transform in the armature's space
    Color color = Color::White();
    int image = -1;
};

class ArmatureState {
  public:
    ArmatureState() = default;
    ArmatureState(SkeletonDataPtr data, const ArmatureData* armature);

    bool valid() const { return armature_ != nullptr; }
    const ArmatureData* armature() const { return armature_; }
    const SkeletonData* data() const { return data_.get(); }

    // Plays an animation from its start: `times` passes, 0 for no end. False (nothing changes) for an
    // unknown name. A finished animation holds its last pose; bones it does not animate stay in setup.
    bool Play(const std::string& name, int times = 1);
    // Stops where it is: the pose holds and nothing plays.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const;
    // The animation last started ("" when none).
    const std::string& animationName() const;
    float time() const { return time_; }

    // Moves a playing animation on by dt seconds and recomputes the pose (a held pose stays as it is).
    void Advance(float dt);
    // Recomputes the pose at the current time (Play does this too).
    void Evaluate();

    const std::vector<Mat2D>& boneWorld() const { return bones_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    const Mat2D* Bone(const std::string& name) const;
    const SlotPose* Slot(const std::string& name) const;

  private:
    SkeletonDataPtr data_;
    const ArmatureData* armature_ = nullptr;
    const AnimationData* anim_ = nullptr;
    float time_ = 0;
    int times_ = 1, passes_ = 0;
    bool playing_ = false;
    std::vector<Mat2D> bones_;
    std::vector<SlotPose> slots_;
    // Local pose scratch, kept to avoid allocating every frame.
    std::vector<Vec2> pos_, scl_;
    std::vector<float> rot_;
    // Each slot's image transform on its bone and each bone's setup transform: fixed by the data, so
    // built once. keyed_ marks the bones the animation keyedFor_ moves.
    std::vector<Mat2D> slotOffset_, boneSetup_;
    std::vector<char> keyed_;
    const AnimationData* keyedFor_ = nullptr;
    bool anyKeyed_ = false, lastAnyKeyed_ = true;
    // The last pose's inputs, so that bones (and the slots on them) that did not move are not rebuilt:
    // each bone's local transform, the keyed values it was built from, whether it was keyed, and whether
    // its world transform changed in the last evaluation.
    struct TRS {
        Vec2 pos;
        float rot;
        Vec2 scl;
    };
    std::vector<Mat2D> local_;
    std::vector<TRS> localTRS_;
    std::vector<char> localKeyed_, moved_;
    // Times [steadyFrom_, steadyUntil_) in which steadyFor_ gives the last pose again: every timeline stays
    // between the same two keys and does not change there (an image, a step, a flat segment, past the last
    // key). A blink is still for most of its loop, so Advance poses only when a key is crossed.
    const AnimationData* steadyFor_ = nullptr;
    float steadyFrom_ = 0, steadyUntil_ = 0;
};

}  // namespace engine
