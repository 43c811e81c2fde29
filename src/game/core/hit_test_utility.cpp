/*
 * Tests points against colliders and physics fixtures and gives a fixture's bounding box. The
 * point tests answer false for a null shape, while Bounds needs a valid fixture.
 */
#include "game/core/hit_test_utility.h"

#include "platform/physics/colliders.h"

namespace Tovelk::Glomper::Game::Utils {

bool HitTestUtility::IsInside(const engine::BoxCollider* test, engine::Vec3 point) {
    return test && IsInside(test, point, test->bounds().center());
}

bool HitTestUtility::IsInside(const engine::BoxCollider* test, engine::Vec3 point,
                              engine::Vec3 boundsCenter) {
    if (!test) return false;
    engine::Vec3 dir = boundsCenter - point;
    // The ray stops at the centre, so a hit means a face lies between and the point is outside.
    return !test->Raycast(point, dir, dir.Length());
}

b2AABB HitTestUtility::Bounds(b2Fixture* fixture) {
    b2AABB box;
    // Child 0 is the whole of a circle or polygon; for a chain it is only the first edge.
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    return box;
}

bool HitTestUtility::IsInside3(const engine::Collider2D* test, engine::Vec3 point) {
    return test && test->OverlapPoint(point.xy());
}

bool HitTestUtility::IsInside(b2Fixture* fixture, engine::Vec3 point) {
    if (!fixture) return false;
    b2RayCastInput in;
    in.p1 = fixture->GetBody()->GetPosition();
    in.p2 = {point.x, point.y};
    in.maxFraction = 1;
    b2RayCastOutput out;
    return !fixture->RayCast(&out, in, 0);
}

bool HitTestUtility::IsInside2(b2Fixture* fixture, engine::Vec3 point) {
    return fixture && fixture->TestPoint({point.x, point.y});
}

}  // namespace Tovelk::Glomper::Game::Utils
