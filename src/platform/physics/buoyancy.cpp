/*
 * Finds the bodies in a box of fluid and pushes them with lift and drag worked out from their
 * submerged area. BuoyancyAreaComponent owns the controller and lends the world a bare pointer to
 * it, so the controller has to leave the world before it is freed. Start copies the component's
 * settings into the controller; after that UpdateNewPosition refreshes the box alone.
 */
#include "platform/physics/buoyancy.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Area and centroid of the part of a convex polygon below y = surfaceY (world points).
float ClipPolygon(const b2Vec2* v, int n, float surfaceY, b2Vec2& c) {
    // Each edge adds at most two points, its start and a crossing, so twice the vertex limit is
    // enough.
    b2Vec2 clipped[2 * b2_maxPolygonVertices + 2];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        b2Vec2 a = v[i], b = v[(i + 1) % n];
        bool ina = a.y <= surfaceY, inb = b.y <= surfaceY;
        if (ina) clipped[m++] = a;
        // The ends lie on different sides, so b.y - a.y cannot be zero. From (0,0) to (0,2) with
        // the surface at 0.5, t is 0.25 and the added point is (0,0.5).
        if (ina != inb) {
            float t = (surfaceY - a.y) / (b.y - a.y);
            clipped[m++] = {a.x + t * (b.x - a.x), surfaceY};
        }
    }
    c.SetZero();
    if (m < 3) return 0;
    float area = 0;
    b2Vec2 sum(0, 0);
    b2Vec2 o = clipped[0];
    // Splits the clipped part into triangles that share corner o and weights each centroid, (e1 +
    // e2) / 3 from o, by signed area. A unit square at the origin cut at 0.5 gives two triangles
    // of 0.25 and the centroid (0.5, 0.25).
    for (int i = 1; i + 1 < m; ++i) {
        b2Vec2 e1 = clipped[i] - o, e2 = clipped[i + 1] - o;
        float a = 0.5f * b2Cross(e1, e2);
        area += a;
        sum += a * (1.0f / 3.0f) * (e1 + e2);
    }
    // A vertex exactly on the surface can be added more than once, so three points may still
    // enclose nothing; this also guards the division below.
    if (std::fabs(area) < b2_epsilon) return 0;
    // Dividing by the signed area cancels the winding order, so clockwise input gives the same
    // centroid.
    c = o + (1.0f / area) * sum;
    return std::fabs(area);
}

}  // namespace

float SubmergedArea(const b2Shape& shape, const b2Transform& xf, float surfaceY, b2Vec2& c) {
    c.SetZero();
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& s = static_cast<const b2CircleShape&>(shape);
        b2Vec2 p = b2Mul(xf, s.m_p);
        float r = s.m_radius;
        float l = surfaceY - p.y;  // how far the surface is above the centre
        if (l <= -r) return 0;
        if (l >= r) {
            c = p;
            return b2_pi * r * r;
        }
        float r2 = r * r, l2 = l * l;
        // Area of the disc below a chord at height l from the centre. The returns above keep l
        // strictly between -r and r, so asin and sqrt stay in range. For r = 1 and l = 0 the area
        // is pi/2 and the centroid lies about 0.424 below the centre.
        float area = r2 * (std::asin(l / r) + b2_pi / 2) + l * std::sqrt(r2 - l2);
        float com = -2.0f / 3.0f * std::pow(r2 - l2, 1.5f) / area;
        c = {p.x, p.y + com};
        return area;
    }
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& s = static_cast<const b2PolygonShape&>(shape);
        b2Vec2 w[b2_maxPolygonVertices];
        for (int i = 0; i < s.m_count; ++i) w[i] = b2Mul(xf, s.m_vertices[i]);
        return ClipPolygon(w, s.m_count, surfaceY, c);
    }
    return 0;
}

void BuoyancyController::Step(b2World& world) {
    bodies_.clear();
    struct Query : b2QueryCallback {
        std::vector<b2Body*>* out;
        b2AABB box;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b->GetType() == b2_staticBody || !b->IsAwake()) return true;
            // The broad phase uses padded boxes: test the fixture's own box.
            b2AABB tight;
            f->GetShape()->ComputeAABB(&tight, b->GetTransform(), 0);
            if (!b2TestOverlap(tight, box)) return true;
            // A body is reported once for each overlapping fixture but must receive its forces
            // once.
            if (std::find(out->begin(), out->end(), b) == out->end()) out->push_back(b);
            return true;
        }
    } q;
    q.out = &bodies_;
    q.box = Container;
    world.QueryAABB(&q, Container);
    // Runs after the bodies are collected, so it can read bodies(). If it moves Container, the new
    // top is used below, but the set of bodies stays that of the old box.
    if (preHandler) preHandler();
    const float surface = Container.upperBound.y;
    for (b2Body* body : std::vector(bodies_)) {
        if (handlerBody) handlerBody(body);
        float area = 0, mass = 0;
        b2Vec2 areac(0, 0), massc(0, 0);
        // Sums area-weighted centroids over all fixtures, once by plain area for drag and once by
        // density for lift.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Vec2 sc;
            float a = SubmergedArea(*f->GetShape(), body->GetTransform(), surface, sc);
            area += a;
            areac += a * sc;
            mass += a * f->GetDensity();
            massc += a * f->GetDensity() * sc;
        }
        if (area < b2_epsilon) continue;
        areac = (1.0f / area) * areac;
        // Fixtures without density leave no mass to divide by, so lift then acts at the plain
        // centroid. With Density 2, area 0.5 and gravity -9.81, the lift is 9.81 upwards.
        massc = mass > b2_epsilon ? (1.0f / mass) * massc : areac;
        // Buoyancy against gravity, then drag on the submerged part.
        body->ApplyForce(-Density * area * Gravity, massc, true);
        // Velocity at the submerged centroid includes the body's spin, and is taken relative to
        // the fluid so that a current carries bodies along.
        b2Vec2 drag = body->GetLinearVelocityFromWorldPoint(areac) - Velocity;
        body->ApplyForce(-LinearDragCoef * area * drag, areac, true);
        float m = body->GetMass();
        // Kinematic bodies have zero mass in Box2D and would divide by zero.
        if (m > 0)
            body->ApplyTorque(-body->GetInertia() / m * area * body->GetAngularVelocity() * AngularDragCoef,
                              true);
    }
}

BuoyancyAreaComponent::~BuoyancyAreaComponent() {
    if (PhysicsWorld* w = world_.get()) w->RemoveController(waterController.get());
}

// Only the position counts, not rotation or scale: at (3,2) the default corners give (2,1) to
// (4,3).
b2AABB BuoyancyAreaComponent::ComputeArea() const {
    Vec3 p = transform().position();
    b2AABB box;
    box.lowerBound = {p.x + StartPoint.x, p.y + StartPoint.y};
    box.upperBound = {p.x + EndPoint.x, p.y + EndPoint.y};
    return box;
}

void BuoyancyAreaComponent::Start() {
    aabb = ComputeArea();
    PhysicsWorld& w = PhysicsWorld::Ensure();
    waterController = std::make_unique<BuoyancyController>();
    waterController->Container = aabb;
    waterController->Density = Density;
    waterController->LinearDragCoef = LinearDragCoef;
    waterController->AngularDragCoef = RotationalDragCoef;
    // A copy: changing the world's gravity later does not reach this controller.
    waterController->Gravity = ToB2(w.gravity);
    SetHooks(*waterController);
    world_ = &w;
    w.AddController(waterController.get());
}

// The controller itself lives on until the destructor, which then skips the removal because world_
// is null.
void BuoyancyAreaComponent::OnDestroy() {
    if (PhysicsWorld* w = world_.get()) w->RemoveController(waterController.get());
    world_ = nullptr;
}

void BuoyancyAreaComponent::UpdateNewPosition() {
    aabb = ComputeArea();
    // Before Start there is no controller yet; Start computes the box afresh.
    if (waterController) waterController->Container = aabb;
}

GLOMPER_REGISTER_COMPONENT(BuoyancyAreaComponent, [](auto& t) {
    t.Field("StartPoint", &BuoyancyAreaComponent::StartPoint)
        .Field("EndPoint", &BuoyancyAreaComponent::EndPoint)
        .Field("Density", &BuoyancyAreaComponent::Density)
        .Field("LinearDragCoef", &BuoyancyAreaComponent::LinearDragCoef)
        .Field("RotationalDragCoef", &BuoyancyAreaComponent::RotationalDragCoef);
});

}  // namespace engine
