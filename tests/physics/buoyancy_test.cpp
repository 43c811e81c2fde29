// Buoyancy: the submerged-area rule, bodies floating at rest, and the two hooks.
#include "platform/physics/buoyancy.h"

#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using physicstest::PhysicsTest;

TEST(Submerged, AreaAndCentroidOfCirclesAndPolygons) {
    b2CircleShape circle;
    circle.m_radius = 1;
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Transform at0;
    at0.SetIdentity();
    struct Case {
        const b2Shape* shape;
        float surface, area, cy;
    };
    const float pi = b2_pi;
    const Case cases[] = {
        {&circle, -2, 0, 0},                     // above the water
        {&circle, 2, pi, 0},                     // under it
        {&circle, 0, pi / 2, -4.0f / (3 * pi)},  // half
        {&box, 0, 2, -0.5f},                     // half
        {&box, 0.5f, 3, -0.25f},                 // three quarters
        {&box, 5, 4, 0},
        {&box, -1.5f, 0, 0},
    };
    for (const Case& c : cases) {
        b2Vec2 centroid;
        float a = SubmergedArea(*c.shape, at0, c.surface, centroid);
        EXPECT_NEAR(a, c.area, 1e-4f) << "surface " << c.surface;
        if (c.area > 0) {
            EXPECT_NEAR(centroid.y, c.cy, 1e-4f) << "surface " << c.surface;
        }
    }
    // A box turned 45 degrees with the surface through its centre: half of it.
    b2Transform turned(b2Vec2(0, 0), b2Rot(b2_pi / 4));
    b2Vec2 c;
    EXPECT_NEAR(SubmergedArea(box, turned, 0, c), 2, 1e-4f);
}

// Density 1 in water of density 2: at rest, half under the surface.
TEST_F(PhysicsTest, BoxAndCircleOfHalfTheWaterDensityFloatHalfSubmergedAtRest) {
    SceneObject* water = Make("Water", {0, 0});
    auto* area = water->AddComponent<BuoyancyAreaComponent>();
    area->StartPoint = {-10, -10};
    area->EndPoint = {10, 0};  // the surface at y = 0
    area->Density = 2;
    PhysicsBodyComponent* box = Box("Box", {-3, 2}, {1, 1}, BodyType::Dynamic, 1);
    PhysicsBodyComponent* ball = Ball("Ball", {3, 2}, 0.5f, BodyType::Dynamic, 1);
    // A minute of game time: the drag is gentle. (The box turns onto a corner: a square of half the
    // water's density floats stably at 45 degrees, still half under.)
    Frames(60 * 60);
    for (PhysicsBodyComponent* c : {box, ball}) {
        b2Body* b = c->ExistingBody();
        EXPECT_NEAR(b->GetPosition().y, 0, 0.02f) << c->gameObject().name() << " centre at the surface";
        EXPECT_LT(b->GetLinearVelocity().Length(), 0.02f) << c->gameObject().name() << " at rest";
        b2Vec2 centroid;
        float sub = SubmergedArea(*b->GetFixtureList()->GetShape(), b->GetTransform(), 0, centroid);
        float full = c == box ? 1.0f : b2_pi * 0.25f;
        EXPECT_NEAR(sub / full, 0.5f, 0.02f) << c->gameObject().name();
    }
}

TEST_F(PhysicsTest, HooksRunOncePerStepThenPerBodyAndTheContainerMovesOnlyWhenAsked) {
    SceneObject* water = Make("Water", {0, 0});
    auto* area = water->AddComponent<BuoyancyAreaComponent>();
    area->StartPoint = {-2, -2};
    area->EndPoint = {2, 0};
    Box("Floor", {0, -3}, {10, 1}, BodyType::Static);  // static: never collected
    PhysicsBodyComponent* in = Ball("In", {0, -1}, 0.3f, BodyType::Dynamic);
    Ball("Out", {6, -1}, 0.3f, BodyType::Dynamic);
    Frames(1);  // the area starts
    ASSERT_NE(area->controller(), nullptr);
    std::vector<std::string> calls;
    area->controller()->preHandler = [&] { calls.push_back("pre"); };
    area->controller()->handlerBody = [&](b2Body* b) {
        calls.push_back(BodyComponentOf(b)->gameObject().name());
    };
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "In"}));
    (void)in;
    water->transform().SetLocalPosition({6, 0, 0});
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls.size(), 2u) << "moving the object alone leaves the water where it was";
    area->UpdateNewPosition();
    calls.clear();
    Frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "Out");
}
