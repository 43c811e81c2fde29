#pragma once
// Plain colliders for hit tests, not part of the physics simulation: a 3D box (point-in-volume by ray
// casts) and 2D boxes and circles (point overlap). They follow their object's position, z rotation and scale.
#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace engine {

struct Bounds3 {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
};

class BoxCollider : public Component {
    GLOMPER_COMPONENT(BoxCollider)
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    // World-space axis-aligned bounds.
    Bounds3 bounds() const;
    // True when the segment from `origin` along `direction` (any length; normalised here) for
    // `maxDistance` enters the box from outside. A ray starting inside the box hits nothing.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
};

class Collider2D : public Component {
    GLOMPER_COMPONENT(Collider2D)
  public:
    Vec2 offset;
    virtual bool OverlapPoint(Vec2 world) const {
        (void)world;
        return false;
    }
};

class BoxCollider2D : public Collider2D {
    GLOMPER_COMPONENT(BoxCollider2D)
  public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
    GLOMPER_COMPONENT(CircleCollider2D)
  public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

}  // namespace engine
