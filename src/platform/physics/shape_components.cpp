/*
 * Turns the shape components' local points into Box2D shapes and decides whether those points can
 * make a shape at all. Validate() checks the material numbers and then the subclass's CheckData(),
 * which sees the local data alone. Build() maps the points into the body's frame through
 * ShapeFrame, and the shapes made of points then run the same point check again, because scaling
 * can flatten or shrink what was good before. Build() sets out.shape only once its checks have
 * passed.
 */
#include "platform/physics/shape_components.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace engine {
namespace {

bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
std::string Num(int i) {
    return std::to_string(i);
}

std::vector<b2Vec2> ToB2(const std::vector<Vec2>& pts) {
    std::vector<b2Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back({p.x, p.y});
    return out;
}

// The shoelace sum: positive for anticlockwise points, negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) has cross products 0, 1, 1, 0, so its area is 1; listed
// backwards it gives -1.
float SignedArea(const std::vector<b2Vec2>& pts) {
    float a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) a += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return 0.5f * a;
}

}  // namespace

std::string CheckPolygonPoints(const std::vector<b2Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return "a polygon needs at least 3 points, it has " + Num(n);
    if (n > b2_maxPolygonVertices)
        return "a polygon has at most " + Num(b2_maxPolygonVertices) + " points, it has " + Num(n);
    // This has to come before the geometry: every comparison with a NaN is false, so such a point
    // would pass all the tests below.
    for (int i = 0; i < n; ++i)
        if (!Finite(pts[i])) return "point " + Num(i) + " is not a finite number";
    // Box2D welds points closer than this and then finds the polygon too small.
    const float weld = 0.5f * b2_linearSlop;
    // Every pair is compared, not just neighbours, since two points far apart in the list can
    // still be welded.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(pts[i], pts[j]) < weld * weld)
                return "points " + Num(i) + " and " + Num(j) + " coincide";
    float area = SignedArea(pts);
    if (std::fabs(area) < 1e-4f) return "the polygon has no area";
    // Convex and simple: every corner turns the same way (straight corners allowed) and the turns add up to
    // one full circle; Box2D would otherwise quietly use the convex hull, unlike the drawn fill.
    float turning = 0;
    // Multiplying by the sign makes a good corner positive in either winding: a clockwise polygon
    // has negative cross products and a sign of -1.
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        b2Vec2 e1 = pts[(i + 1) % n] - pts[i];
        b2Vec2 e2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        float cross = b2Cross(e1, e2);
        float scale = e1.Length() * e2.Length();
        // The cross product is the sine of the turn times both edge lengths, so scaling the
        // tolerance by them tests the angle alone, whatever the polygon's size. The corner between
        // e1 and e2 is point i + 1, which is why that one is named.
        if (cross * sign < -1e-5f * scale) return "the polygon is concave at point " + Num((i + 1) % n);
        turning += std::atan2(cross, b2Dot(e1, e2));
    }
    // The corner test alone lets a five-pointed star through, as all its corners turn the same
    // way. Its five turns of 144 degrees add up to 720, while a square's four turns of 90 make
    // 360.
    if (std::fabs(std::fabs(turning) - 2 * b2_pi) > 0.01f) return "the polygon crosses itself";
    return {};
}

std::string CheckChainPoints(const std::vector<b2Vec2>& pts, bool loop) {
    const int n = static_cast<int>(pts.size());
    const int need = loop ? 3 : 2;
    if (n < need)
        return std::string(loop ? "a loop" : "a chain") + " needs at least " + Num(need) +
               " points, it has " + Num(n);
    for (int i = 0; i < n; ++i)
        if (!Finite(pts[i])) return "point " + Num(i) + " is not a finite number";
    // A loop also has the segment from the last point back to the first: four points make four
    // segments as a loop, three as an open chain. A loop that repeats its first point at the end
    // is therefore refused, as that segment has no length.
    const int segments = loop ? n : n - 1;
    // Only neighbours are compared, so a chain may come back to an earlier point. Box2D asserts
    // that neighbouring chain vertices are more than the slop apart.
    for (int i = 0; i < segments; ++i)
        if (b2DistanceSquared(pts[i], pts[(i + 1) % n]) <= b2_linearSlop * b2_linearSlop)
            return "points " + Num(i) + " and " + Num((i + 1) % n) + " are too close";
    return {};
}

// Goes through world space: the object's transform places the point, then the body's position and
// rotation are taken off again. With the body at (2,0) turned by 90 degrees, the world point (2,1)
// becomes (0,1) and then (1,0). Without a shape object the point is taken as a world position
// already.
b2Vec2 ShapeFrame::ToBody(Vec2 local) const {
    Vec2 w = shapeObject ? shapeObject->transform().TransformPoint(local) : local;
    b2Rot r(bodyAngle);
    return b2MulT(r, b2Vec2{w.x, w.y} - bodyPos);
}

float ShapeFrame::Scale() const {
    if (!shapeObject) return 1;
    // A circle cannot become an ellipse, so one factor has to serve both axes: a scale of (2,-3)
    // gives 3, and a mirrored object still gets a positive radius.
    Vec2 s = shapeObject->transform().lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

ShapeComponent::~ShapeComponent() {
    // The fixture may outlive this component (its body stays): it must not point back here.
    if (FixtureData* d = DataOf(fixture); d && d->shape == this) d->shape = nullptr;
}

std::string ShapeComponent::Validate() const {
    // The finite test is needed beside the sign test, because NaN < 0 is false.
    if (!std::isfinite(density) || density < 0) return "density must be 0 or more";
    if (!std::isfinite(friction) || friction < 0) return "friction must be 0 or more";
    if (!std::isfinite(restitution) || restitution < 0) return "restitution must be 0 or more";
    return CheckData();
}

// In mode None, or GroupAsset with no group set, the category and mask bits keep Box2D's defaults:
// category 1, colliding with everything.
b2Filter ShapeComponent::Filter() const {
    b2Filter f;
    if (filterMode == CollisionFilterMode::GroupAsset && group) {
        f.categoryBits = static_cast<uint16>(group->belongsTo);
        f.maskBits = static_cast<uint16>(group->collidesWith);
    } else if (filterMode == CollisionFilterMode::OwnCategories) {
        f.categoryBits = static_cast<uint16>(belongsTo);
        f.maskBits = static_cast<uint16>(collidesWith);
    }
    // Applies in every mode. In Box2D two fixtures with the same non-zero index ignore the masks:
    // a positive index makes them collide, a negative one keeps them apart.
    f.groupIndex = static_cast<int16>(groupIndex);
    return f;
}

std::string CircleShapeComponent::CheckData() const {
    if (!std::isfinite(radius) || radius <= 0) return "the circle's radius must be more than 0";
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return "the circle's centre is not a finite number";
    return {};
}

std::string CircleShapeComponent::Build(const ShapeFrame& frame, BuiltShape& out) const {
    float r = radius * frame.Scale();
    // Written as a negation so that a NaN radius is refused along with zero.
    if (!(r > 0)) return "the circle is scaled to nothing";
    out.circle.m_p = frame.ToBody(center);
    out.circle.m_radius = r;
    // The pointer leads into out itself, so the caller must use this same object until the fixture
    // is made; a copy would still point at the original.
    out.shape = &out.circle;
    return {};
}

std::vector<Vec2> BoxShapeComponent::Outline() const {
    Vec2 h = size * 0.5f;
    std::vector<Vec2> c = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Turning comes before shifting, so the box rotates about its own centre and not about the
    // object's origin.
    for (Vec2& p : c) p = Rotate(p, angle) + center;
    return c;
}

std::string BoxShapeComponent::CheckData() const {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= b2_linearSlop ||
        size.y <= b2_linearSlop)
        return "the box's width and height must be more than 0";
    // A centre that is not finite has no test of its own: it spoils the corners, and the point
    // check reports those.
    return CheckPolygonPoints(ToB2(Outline()));
}

std::string BoxShapeComponent::Build(const ShapeFrame& frame, BuiltShape& out) const {
    std::vector<b2Vec2> pts;
    // The corners are mapped one by one because an uneven scale can skew a turned box into a
    // parallelogram, which a width, height and angle could not describe.
    for (Vec2 p : Outline()) pts.push_back(frame.ToBody(p));
    if (std::string err = CheckPolygonPoints(pts); !err.empty()) return "after scaling, " + err;
    out.polygon.Set(pts.data(), static_cast<int32>(pts.size()));
    out.shape = &out.polygon;
    return {};
}

std::string PolygonShapeComponent::CheckData() const {
    return CheckPolygonPoints(ToB2(points));
}

std::string PolygonShapeComponent::Build(const ShapeFrame& frame, BuiltShape& out) const {
    std::vector<b2Vec2> pts;
    // A mirroring scale reverses the winding here, which is harmless: the check takes both
    // windings and Box2D orders the hull itself.
    for (Vec2 p : points) pts.push_back(frame.ToBody(p));
    if (std::string err = CheckPolygonPoints(pts); !err.empty()) return "after scaling, " + err;
    out.polygon.Set(pts.data(), static_cast<int32>(pts.size()));
    out.shape = &out.polygon;
    return {};
}

std::string EdgeShapeComponent::CheckData() const {
    // An edge is checked as an open chain of two points, so its ends must be further apart than
    // the slop.
    return CheckChainPoints(ToB2({start, end}), false);
}

std::string EdgeShapeComponent::Build(const ShapeFrame& frame, BuiltShape& out) const {
    b2Vec2 a = frame.ToBody(start), b = frame.ToBody(end);
    if (std::string err = CheckChainPoints({a, b}, false); !err.empty()) return "after scaling, " + err;
    out.edge.SetTwoSided(a, b);
    out.shape = &out.edge;
    return {};
}

std::string ChainShapeComponent::CheckData() const {
    return CheckChainPoints(ToB2(points), loop);
}

std::string ChainShapeComponent::Build(const ShapeFrame& frame, BuiltShape& out) const {
    std::vector<b2Vec2> pts;
    for (Vec2 p : points) pts.push_back(frame.ToBody(p));
    if (std::string err = CheckChainPoints(pts, loop); !err.empty()) return "after scaling, " + err;
    // The winding is judged on the mapped points, not the local ones, because a mirroring scale
    // turns an anticlockwise loop clockwise.
    if (loop) {
        // Chains collide on the right of their direction: wind loops anticlockwise to be solid outside.
        if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
        out.chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    } else {
        // The ghost points carry the end segments straight on, so that the chain's ends behave
        // like continuing ground. For (4,0), (2,0), (0,0) they are (6,0) and (-2,0). The check
        // above has made sure of the two points this needs.
        b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
        b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
        out.chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
    }
    out.shape = &out.chain;
    return {};
}

GLOMPER_REGISTER_COMPONENT(CollisionGroup, [](auto& t) {
    t.Field("belongsTo", &CollisionGroup::belongsTo).Field("collidesWith", &CollisionGroup::collidesWith);
});
GLOMPER_REGISTER_COMPONENT(ShapeComponent, [](auto& t) {
    t.Field("density", &ShapeComponent::density)
        .Field("friction", &ShapeComponent::friction)
        .Field("restitution", &ShapeComponent::restitution)
        .Field("isSensor", &ShapeComponent::isSensor)
        .Field("filterMode", &ShapeComponent::filterMode)
        .Field("group", &ShapeComponent::group)
        .Field("belongsTo", &ShapeComponent::belongsTo)
        .Field("collidesWith", &ShapeComponent::collidesWith)
        .Field("groupIndex", &ShapeComponent::groupIndex);
});
GLOMPER_REGISTER_COMPONENT(CircleShapeComponent, [](auto& t) {
    t.template Base<ShapeComponent>()
        .Field("radius", &CircleShapeComponent::radius)
        .Field("center", &CircleShapeComponent::center);
});
GLOMPER_REGISTER_COMPONENT(BoxShapeComponent, [](auto& t) {
    t.template Base<ShapeComponent>()
        .Field("size", &BoxShapeComponent::size)
        .Field("center", &BoxShapeComponent::center)
        .Field("angle", &BoxShapeComponent::angle);
});
GLOMPER_REGISTER_COMPONENT(PolygonShapeComponent, [](auto& t) {
    t.template Base<ShapeComponent>().Field("points", &PolygonShapeComponent::points);
});
GLOMPER_REGISTER_COMPONENT(EdgeShapeComponent, [](auto& t) {
    t.template Base<ShapeComponent>()
        .Field("start", &EdgeShapeComponent::start)
        .Field("end", &EdgeShapeComponent::end);
});
GLOMPER_REGISTER_COMPONENT(ChainShapeComponent, [](auto& t) {
    t.template Base<ShapeComponent>()
        .Field("points", &ChainShapeComponent::points)
        .Field("loop", &ChainShapeComponent::loop);
});

}  // namespace engine
