/*
 * Answers whether a point lies in a shape: the IsInside overloads cast a ray and take a miss as
 * inside, while IsInside2 and IsInside3 ask the shape directly. A null shape gives false.
 */
#include "game/core/hit_test_utility.h"

#include "platform/physics/colliders.h"

namespace Tovelk::Glomper::Game::Utils {

bool HitTestUtility::IsInside(const engine::BoxCollider* test, engine::Vec3 point) {
    if (!test) return false;
    engine::Vec3 dir = test->bounds().center() - point;
    return !test->Raycast(point, dir, dir.Length());
}

bool HitTestUtility::IsInside3(const engine::Collider2D* test, engine::Vec3 point) {
    return test && test->OverlapPoint(point.xy());
}

bool HitTestUtility::IsInside(b2Fixture* fixture, engine::Vec3 point) {
    if (!fixture) return false;
    b2RayCastInput in;
    in.p1 = fixture->GetBody()->GetPosition();
    in.p2 = {point.x, point.y};
    // The ray ends at the point itself, so a face beyond it does not count.
    in.maxFraction = 1;
    b2RayCastOutput out;
    return !fixture->RayCast(&out, in, 0);
}

bool HitTestUtility::IsInside2(b2Fixture* fixture, engine::Vec3 point) {
    return fixture && fixture->TestPoint({point.x, point.y});
}

}  // namespace Tovelk::Glomper::Game::Utils
