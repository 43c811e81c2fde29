#pragma once
#include "platform/math/vec.h"

namespace engine {

class SceneObject;

// Position, z rotation (degrees) and scale of a scene object, relative to its parent.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return local_.position; }
    void SetLocalPosition(Vec3 p) {
        local_.position = p;
        Changed();
    }
    float localRotation() const { return local_.rotation; }
    void SetLocalRotation(float degrees) {
        local_.rotation = degrees;
        Changed();
    }
    // Local position and rotation side by side: a body's follower compares the whole pose in one go.
    struct LocalPose {
        Vec3 position;
        float rotation = 0;
    };
    const LocalPose& localPose() const { return local_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Changed();
    }

    // A root object's world position is its local one; only objects below a parent keep a worked-out one.
    Vec3 position() const { return parent_ ? KnownPosition() : local_.position; }
    void SetPosition(Vec3 world) {
        if (parent_)
            SetPositionBelow(world);
        else
            SetLocalPosition(world);
    }
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, position().z}); }
    // World z rotation in degrees, always reported in [0, 360).
    float eulerZ() const;
    void SetRotation(float worldDegrees) {
        SetLocalRotation(parent_ ? worldDegrees - parent_->WorldRotationRaw() : worldDegrees);
    }
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    // The affine map local -> world as an origin and the images of the unit axes (world = origin + ex * x +
    // ey * y): what a renderer needs to place many points, with one sine and cosine per level of the tree.
    struct Axes {
        Vec2 origin, ex, ey;
        Vec2 operator()(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    };
    Axes WorldAxes() const;

    Transform* parent() const { return parent_; }
    SceneObject& gameObject() const { return owner_; }

    static float NormalizeDegrees(float d);

  private:
    friend class SceneObject;
    friend class World;
    float WorldRotationRaw() const;
    // The world position is kept from the last time it was asked for until this transform, an ancestor
    // or the parent changes. Only a known position is ever dropped down the tree: a child's is known only
    // while its parent's is, so the walk stops at the first transform whose position is not known.
    void Changed() {
        if (worldKnown_) Forget();
    }
    void Forget();
    // The world position, kept once worked out (a root keeps it too while a child's is known).
    Vec3 KnownPosition() const { return worldKnown_ ? worldPosition_ : FindPosition(); }
    Vec3 FindPosition() const;
    void SetPositionBelow(Vec3 world);
    // The scene object's parent changed (SceneObject and World keep this in step with it).
    void Reparent(Transform* parent) {
        parent_ = parent;
        Changed();
    }
    SceneObject& owner_;
    Transform* parent_ = nullptr;
    mutable Vec3 worldPosition_{};
    mutable bool worldKnown_ = false;
    // Some child's position is known, so forgetting this one has to visit the children.
    mutable bool childKnown_ = false;
    LocalPose local_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
