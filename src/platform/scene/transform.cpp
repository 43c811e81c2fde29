/*
 * Turns local poses into world ones by walking the parent chain, applying scale, then rotation,
 * then position at each level. World positions are cached: FindPosition fills the cache up to the
 * root, and Forget drops it down through the children after a change. Rotation, scale and axes are
 * worked out afresh on each call.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace engine {

float Transform::NormalizeDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // -30 gives 330, but a tiny negative such as -0.000001 rounds to exactly 360 when 360 is
    // added, and this brings it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float Transform::WorldRotationRaw() const {
    float r = local_.rotation;
    for (Transform* p = parent(); p; p = p->parent()) r += p->local_.rotation;
    return r;
}

float Transform::eulerZ() const {
    return NormalizeDegrees(WorldRotationRaw());
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
    }
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 v{local.x * localScale_.x, local.y * localScale_.y};
    v = Rotate(v, local_.rotation) + local_.position.xy();
    Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint from the outermost parent inwards: move back, turn back, divide by scale.
// An axis of zero scale can't be undone and gives 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Transform* p = parent();
    Vec2 v = p ? p->InverseTransformPoint(world) : world;
    v = Rotate(v - local_.position.xy(), -local_.rotation);
    return {localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return Rotate(local, WorldRotationRaw());
}

Transform::Axes Transform::WorldAxes() const {
    Axes a{{0, 0}, {1, 0}, {0, 1}};
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, then rotate, then move: TransformPoint's steps, on all three at once.
        const float r = t->local_.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        const float sx = t->localScale_.x, sy = t->localScale_.y;
        auto turn = [&](Vec2 v) {
            const Vec2 k{v.x * sx, v.y * sy};
            return Vec2{k.x * c - k.y * s, k.x * s + k.y * c};
        };
        a.origin = turn(a.origin) + t->local_.position.xy();
        a.ex = turn(a.ex);
        a.ey = turn(a.ey);
    }
    return a;
}

void Transform::Forget() {
    worldKnown_ = false;
    if (!childKnown_) return;
    childKnown_ = false;
    for (SceneObject* ch : owner_.children()) ch->transform().Changed();
}

Vec3 Transform::FindPosition() const {
    Transform* p = parent();
    if (!p) {
        worldPosition_ = local_.position;
    } else {
        Vec2 w = p->TransformPoint(local_.position.xy());
        // Asking the parent also makes its position known, which a known child requires.
        worldPosition_ = {w, p->KnownPosition().z + local_.position.z};
        // Without this flag Forget on the parent would skip its children, and this position would
        // go stale.
        p->childKnown_ = true;
    }
    worldKnown_ = true;
    return worldPosition_;
}

void Transform::SetPositionBelow(Vec3 world) {
    Transform* p = parent_;
    Vec2 l = p->InverseTransformPoint(world.xy());
    // Depth is only added, not scaled or turned: world z 5 under a parent at 2 gives local z 3.
    SetLocalPosition({l, world.z - p->position().z});
}

}  // namespace engine
