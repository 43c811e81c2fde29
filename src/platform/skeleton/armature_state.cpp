#include "platform/skeleton/armature_state.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index of the key at or before t (0 when t is before the first key).
template <typename K>
std::size_t KeyAt(const std::vector<K>& keys, float t) {
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

template <typename K>
float SegmentT(const std::vector<K>& keys, std::size_t i, float t) {
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
    float span = keys[i + 1].time - keys[i].time;
    return ApplyCurve(keys[i].curve, (t - keys[i].time) / span);
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float t) {
    std::size_t i = KeyAt(keys, t);
    float u = SegmentT(keys, i, t);
    if (u <= 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * u;
}
float Sample(const std::vector<FloatKey>& keys, float t) {
    std::size_t i = KeyAt(keys, t);
    float u = SegmentT(keys, i, t);
    if (u <= 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * u;
}
Color Sample(const std::vector<ColorKey>& keys, float t) {
    std::size_t i = KeyAt(keys, t);
    float u = SegmentT(keys, i, t);
    if (u <= 0) return keys[i].value;
    const Color &a = keys[i].value, &b = keys[i + 1].value;
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

}  // namespace

ArmatureState::ArmatureState(SkeletonDataPtr data, const ArmatureData* armature)
    : data_(std::move(data)), armature_(armature) {
    Evaluate();
}

bool ArmatureState::Play(const std::string& name, int times) {
    if (!armature_) return false;
    const AnimationData* a = armature_->FindAnimation(name);
    if (!a) return false;
    anim_ = a;
    time_ = 0;
    times_ = times < 0 ? 1 : times;
    passes_ = 0;
    playing_ = true;
    Evaluate();
    return true;
}

void ArmatureState::Stop() { playing_ = false; }

bool ArmatureState::IsPlaying(const std::string& name) const { return playing_ && anim_ && anim_->name == name; }

const std::string& ArmatureState::animationName() const {
    static const std::string none;
    return anim_ ? anim_->name : none;
}

void ArmatureState::Advance(float dt) {
    // The pose depends only on the animation and its time: a held or finished one needs no new pose.
    if (!armature_ || !playing_ || !anim_ || dt <= 0) return;
    time_ += dt;
    // Frame sums fall a hair short of exact ends; count an end within 10 us as reached.
    while (playing_ && time_ + 1e-5f >= anim_->duration) {
        ++passes_;
        if (times_ > 0 && passes_ >= times_) {
            time_ = anim_->duration;
            playing_ = false;
        } else {
            time_ = std::max(0.0f, time_ - anim_->duration);
        }
    }
    Evaluate();
}

void ArmatureState::Evaluate() {
    if (!armature_) return;
    const auto& bd = armature_->bones;
    const auto& sd = armature_->slots;
    // Local pose: the setup, with the current animation's timelines on top.
    auto& pos = pos_;
    auto& scl = scl_;
    auto& rot = rot_;
    pos.resize(bd.size());
    scl.resize(bd.size());
    rot.resize(bd.size());
    for (std::size_t i = 0; i < bd.size(); ++i) {
        pos[i] = bd[i].position;
        rot[i] = bd[i].rotation;
        scl[i] = bd[i].scale;
    }
    slots_.resize(sd.size());
    for (std::size_t i = 0; i < sd.size(); ++i) {
        slots_[i].color = sd[i].color;
        slots_[i].image = sd[i].image;
    }
    keyed_.assign(bd.size(), 0);
    if (anim_) {
        float t = time_;
        for (auto& tl : anim_->bones) {
            auto b = static_cast<std::size_t>(tl.bone);
            keyed_[b] = 1;
            if (!tl.translate.empty()) pos[b] += Sample(tl.translate, t);
            if (!tl.rotate.empty()) rot[b] += Sample(tl.rotate, t);
            if (!tl.scale.empty()) {
                Vec2 s = Sample(tl.scale, t);
                scl[b] = {scl[b].x * s.x, scl[b].y * s.y};
            }
        }
        for (auto& tl : anim_->slots) {
            auto s = static_cast<std::size_t>(tl.slot);
            if (!tl.color.empty()) slots_[s].color = Sample(tl.color, t);
            if (!tl.image.empty()) slots_[s].image = tl.image[KeyAt(tl.image, t)].image;
        }
    }
    // Parents come first in the data, so one pass builds every world transform.
    bones_.resize(bd.size());
    if (boneSetup_.size() != bd.size()) {
        boneSetup_.resize(bd.size());
        for (std::size_t i = 0; i < bd.size(); ++i)
            boneSetup_[i] = Mat2D::FromTRS(bd[i].position, bd[i].rotation, bd[i].scale);
    }
    for (std::size_t i = 0; i < bd.size(); ++i) {
        // A bone the animation does not key sits at its setup transform.
        Mat2D local = keyed_[i] ? Mat2D::FromTRS(pos[i], rot[i], scl[i]) : boneSetup_[i];
        bones_[i] = bd[i].parent >= 0 ? bones_[static_cast<std::size_t>(bd[i].parent)] * local : local;
    }
    if (slotOffset_.size() != sd.size()) {
        slotOffset_.resize(sd.size());
        for (std::size_t i = 0; i < sd.size(); ++i)
            slotOffset_[i] = Mat2D::FromTRS(sd[i].offset, sd[i].rotation, sd[i].scale);
    }
    for (std::size_t i = 0; i < sd.size(); ++i)
        slots_[i].world = bones_[static_cast<std::size_t>(sd[i].bone)] * slotOffset_[i];
}

const Mat2D* ArmatureState::Bone(const std::string& name) const {
    int i = armature_ ? armature_->BoneIndex(name) : -1;
    return i >= 0 ? &bones_[static_cast<std::size_t>(i)] : nullptr;
}

const SlotPose* ArmatureState::Slot(const std::string& name) const {
    int i = armature_ ? armature_->SlotIndex(name) : -1;
    return i >= 0 ? &slots_[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace engine
