#include "platform/skeleton/armature_state.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// The times around t in which a timeline gives the value it gives at t: [from, until).
struct Steady {
    float from = -std::numeric_limits<float>::infinity();
    float until = std::numeric_limits<float>::infinity();
    void Narrow(float lo, float hi) {
        from = std::max(from, lo);
        until = std::min(until, hi);
    }
    void Never() { from = std::numeric_limits<float>::infinity(), until = -from; }
};

// Index of the key at or before t (0 when t is before the first key). `from` becomes the latest key
// time passed on the way, so any time in [from, the next key's time) finds the same key.
template <typename K>
std::size_t KeyAt(const std::vector<K>& keys, float t, float& from) {
    std::size_t i = 0;
    from = -std::numeric_limits<float>::infinity();
    while (i + 1 < keys.size() && keys[i + 1].time <= t) from = std::max(from, keys[++i].time);
    return i;
}

template <typename K>
float SegmentT(const std::vector<K>& keys, std::size_t i, float t) {
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
    float span = keys[i + 1].time - keys[i].time;
    return ApplyCurve(keys[i].curve, (t - keys[i].time) / span);
}

// a + (b - a) * u is exactly a for every u in [0, 1] when b is a, unless a is -0 (which comes out +0).
bool Flat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) && std::isfinite(a) &&
           !(a == 0 && std::signbit(a));
}
bool Flat(Vec2 a, Vec2 b) {
    return Flat(a.x, b.x) && Flat(a.y, b.y);
}
bool Flat(const Color& a, const Color& b) {
    return Flat(a.r, b.r) && Flat(a.g, b.g) && Flat(a.b, b.b) && Flat(a.a, b.a);
}

// The key segment at t; narrows `steady` to the times that give the same value.
template <typename K>
std::size_t Segment(const std::vector<K>& keys, float t, Steady& steady) {
    float from;
    std::size_t i = KeyAt(keys, t, from);
    if (i + 1 >= keys.size())
        steady.Narrow(from, std::numeric_limits<float>::infinity());
    else if (keys[i].curve == Curve::Step || Flat(keys[i].value, keys[i + 1].value))
        steady.Narrow(from, keys[i + 1].time);
    else
        steady.Never();
    return i;
}

// Position, turn and scale keys (a Vec2 or a float value).
template <typename K>
auto Sample(const std::vector<K>& keys, float t, Steady& steady) {
    std::size_t i = Segment(keys, t, steady);
    float u = SegmentT(keys, i, t);
    if (u <= 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * u;
}
Color Sample(const std::vector<ColorKey>& keys, float t, Steady& steady) {
    std::size_t i = Segment(keys, t, steady);
    float u = SegmentT(keys, i, t);
    if (u <= 0) return keys[i].value;
    const Color &a = keys[i].value, &b = keys[i + 1].value;
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}
int Image(const std::vector<ImageKey>& keys, float t, Steady& steady) {
    float from;
    std::size_t i = KeyAt(keys, t, from);
    steady.Narrow(from, i + 1 < keys.size() ? keys[i + 1].time : std::numeric_limits<float>::infinity());
    return keys[i].image;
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

void ArmatureState::Stop() {
    playing_ = false;
}

bool ArmatureState::IsPlaying(const std::string& name) const {
    return playing_ && anim_ && anim_->name == name;
}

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
    if (steadyFor_ == anim_ && time_ >= steadyFrom_ && time_ < steadyUntil_) return;  // the same pose again
    Evaluate();
}

namespace {
bool SameBits(const void* a, const void* b, std::size_t n) {
    return std::memcmp(a, b, n) == 0;
}
}  // namespace

void ArmatureState::Evaluate() {
    if (!armature_) return;
    const auto& bd = armature_->bones;
    const auto& sd = armature_->slots;
    const std::size_t nb = bd.size(), ns = sd.size();
    // Fixed by the data: each bone's setup transform and each slot's image transform on its bone.
    if (boneSetup_.size() != nb) {
        boneSetup_.resize(nb);
        for (std::size_t i = 0; i < nb; ++i)
            boneSetup_[i] = Mat2D::FromTRS(bd[i].position, bd[i].rotation, bd[i].scale);
    }
    if (slotOffset_.size() != ns) {
        slotOffset_.resize(ns);
        for (std::size_t i = 0; i < ns; ++i)
            slotOffset_[i] = Mat2D::FromTRS(sd[i].offset, sd[i].rotation, sd[i].scale);
    }
    // The bones the animation keys; the others sit at their setup transform.
    const bool newAnimation = keyedFor_ != anim_ || keyed_.size() != nb;
    if (newAnimation) {
        keyedFor_ = anim_;
        keyed_.assign(nb, 0);
        anyKeyed_ = false;
        if (anim_)
            for (auto& tl : anim_->bones) keyed_[static_cast<std::size_t>(tl.bone)] = 1, anyKeyed_ = true;
    }
    const bool first = bones_.size() != nb || localTRS_.size() != nb || slots_.size() != ns;
    if (first) {
        bones_.assign(nb, {});
        local_.assign(nb, {});
        localTRS_.assign(nb, {});
        localKeyed_.assign(nb, 0);
        moved_.assign(nb, 1);
        slots_.assign(ns, {});
    }
    // Local pose of the keyed bones: the setup, with the current animation's timelines on top.
    if (anyKeyed_) {
        pos_.resize(nb);
        scl_.resize(nb);
        rot_.resize(nb);
        for (std::size_t i = 0; i < nb; ++i)
            if (keyed_[i]) {
                pos_[i] = bd[i].position;
                rot_[i] = bd[i].rotation;
                scl_[i] = bd[i].scale;
            }
    }
    // Slots start from their setup look when the animation changes; afterwards only the slots this
    // animation keys change, and its timelines write them again below.
    if (first || newAnimation)
        for (std::size_t i = 0; i < ns; ++i) {
            slots_[i].color = sd[i].color;
            slots_[i].image = sd[i].image;
        }
    Steady steady;
    if (anim_) {
        float t = time_;
        for (auto& tl : anim_->bones) {
            auto b = static_cast<std::size_t>(tl.bone);
            if (!tl.translate.empty()) pos_[b] += Sample(tl.translate, t, steady);
            if (!tl.rotate.empty()) rot_[b] += Sample(tl.rotate, t, steady);
            if (!tl.scale.empty()) {
                Vec2 sc = Sample(tl.scale, t, steady);
                scl_[b] = {scl_[b].x * sc.x, scl_[b].y * sc.y};
            }
        }
        for (auto& tl : anim_->slots) {
            auto sl = static_cast<std::size_t>(tl.slot);
            if (!tl.color.empty()) slots_[sl].color = Sample(tl.color, t, steady);
            if (!tl.image.empty()) slots_[sl].image = Image(tl.image, t, steady);
        }
    }
    steadyFor_ = anim_, steadyFrom_ = steady.from, steadyUntil_ = steady.until;
    // World transforms, parents first (the data lists them so). A bone whose local transform and parent
    // are as they were keeps its world transform: the same inputs give the same matrix. With no bone
    // keyed now or in the last pose, every bone is where it was.
    if (!first && !anyKeyed_ && !lastAnyKeyed_) return;
    lastAnyKeyed_ = anyKeyed_;
    for (std::size_t i = 0; i < nb; ++i) {
        bool moved = first || localKeyed_[i] != keyed_[i];
        if (keyed_[i]) {
            const TRS trs{pos_[i], rot_[i], scl_[i]};
            if (moved || !SameBits(&trs, &localTRS_[i], sizeof trs)) {
                localTRS_[i] = trs;
                local_[i] = Mat2D::FromTRS(trs.pos, trs.rot, trs.scl);
                moved = true;
            }
        } else if (moved) {
            local_[i] = boneSetup_[i];
        }
        localKeyed_[i] = keyed_[i];
        const int parent = bd[i].parent;
        if (parent >= 0 && moved_[static_cast<std::size_t>(parent)]) moved = true;
        if (moved) bones_[i] = parent >= 0 ? bones_[static_cast<std::size_t>(parent)] * local_[i] : local_[i];
        moved_[i] = moved;
    }
    for (std::size_t i = 0; i < ns; ++i) {
        const auto bone = static_cast<std::size_t>(sd[i].bone);
        if (first || moved_[bone]) slots_[i].world = bones_[bone] * slotOffset_[i];
    }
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
