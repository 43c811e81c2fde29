/*
 * Answers hit tests for boxes and circles that follow their object, apart from the physics world.
 * Box tests bring the query into the object's local space, where the sides line up with the axes,
 * while the circle test stays in world space and scales the radius. Nothing is cached, so each
 * call sees the transform as it is at that moment.
 */
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds3 BoxCollider::bounds() const {
    const Transform& t = transform();
    Vec2 s = t.lossyScale();
    float sz = t.localScale().z;
    Vec2 h{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    float r = t.eulerZ() * kDeg2Rad, c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // Projects the turned half sizes onto the world axes: half sizes 2 by 1 turned 90 degrees give
    // 1 by 2.
    Vec2 ext{h.x * c + h.y * sn, h.x * sn + h.y * c};
    Vec2 mid = t.TransformPoint({center.x, center.y});
    float zc = t.position().z + center.z * sz, hz = std::fabs(size.z * sz) * 0.5f;
    return {{mid.x - ext.x, mid.y - ext.y, zc - hz}, {mid.x + ext.x, mid.y + ext.y, zc + hz}};
}

bool BoxCollider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    float len = direction.Length();
    if (len <= 0 || maxDistance <= 0) return false;
    const Transform& t = transform();
    // A flat object would divide by zero below, so a z scale of 0 counts as 1.
    float sz = t.localScale().z != 0 ? t.localScale().z : 1;
    float z0 = t.position().z;
    // Into the box's own space, where it is axis-aligned.
    Vec3 end = origin + direction * (maxDistance / len);
    Vec2 a = t.InverseTransformPoint(origin.xy()), b = t.InverseTransformPoint(end.xy());
    float o[3] = {a.x - center.x, a.y - center.y, (origin.z - z0) / sz - center.z};
    float e[3] = {b.x - center.x, b.y - center.y, (end.z - z0) / sz - center.z};
    float h[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    bool inside = true;
    for (int i = 0; i < 3; ++i)
        if (o[i] < -h[i] || o[i] > h[i]) inside = false;
    if (inside) return false;  // rays from inside meet no face
    // tmin and tmax are fractions of the segment, narrowed by each axis in turn. From -2 to 2 with
    // half size 0.5, the overlap is 0.375 to 0.625. The segment misses as soon as the range is
    // empty.
    float tmin = 0, tmax = 1;
    for (int i = 0; i < 3; ++i) {
        float d = e[i] - o[i];
        // Parallel to these two faces: it can never cross them, so only the start position counts.
        if (std::fabs(d) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d, t2 = (h[i] - o[i]) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 p = transform().InverseTransformPoint(world) - offset;
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = transform();
    Vec2 s = t.lossyScale();
    // The larger scale wins, so the area stays a circle: radius 0.5 at scale (2, 3) becomes 1.5.
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 c = t.TransformPoint(offset);
    return (world - c).SqrLength() <= r * r;
}

GLOMPER_REGISTER_COMPONENT(BoxCollider, [](auto& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
});
GLOMPER_REGISTER_COMPONENT(Collider2D, [](auto& t) { t.Field("offset", &Collider2D::offset); });
GLOMPER_REGISTER_COMPONENT(BoxCollider2D, [](auto& t) {
    t.template Base<Collider2D>().Field("size", &BoxCollider2D::size);
});
GLOMPER_REGISTER_COMPONENT(CircleCollider2D, [](auto& t) {
    t.template Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
});

}  // namespace engine
