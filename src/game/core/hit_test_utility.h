#pragma once
// Point-in-shape tests against plain colliders and physics fixtures.
#include <box2d/box2d.h>

#include "platform/math/vec.h"

namespace engine {
class BoxCollider;
class Collider2D;
}  // namespace engine

namespace Tovelk::Glomper::Game::Utils {

class HitTestUtility {
  public:
    // A ray from the point towards the centre of the collider's bounds, as long as the distance to it,
    // meets no face: the point is inside the volume. Uses x, y and z.
    static bool IsInside(const engine::BoxCollider* test, engine::Vec3 point);
    // The 2D collider overlaps (x, y).
    static bool IsInside3(const engine::Collider2D* test, engine::Vec3 point);
    // The segment from the fixture's body position to the point does not cross the fixture's shape.
    static bool IsInside(b2Fixture* fixture, engine::Vec3 point);
    // The fixture's shape, where its body is now, contains (x, y).
    static bool IsInside2(b2Fixture* fixture, engine::Vec3 point);

    // A cheap reject for tests of many points: the (x, y) bounds of the fixture's shape where its body is
    // now, without a sin or cos. A point outside them is never inside the shape.
    static b2AABB Bounds(b2Fixture* fixture);
    // IsInside of a box collider whose bounds' centre is already known (tests of many points).
    static bool IsInside(const engine::BoxCollider* test, engine::Vec3 point, engine::Vec3 boundsCenter);
};

}  // namespace Tovelk::Glomper::Game::Utils
