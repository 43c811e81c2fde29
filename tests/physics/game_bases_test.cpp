// The game's physics bases and helpers: model objects (init, local centre, restart, body removal),
// controllers, the level's contact queries, hit tests and angle folding.
#include <gmock/gmock.h>

#include "game/core/clamp_utility.h"
#include "game/core/hit_test_utility.h"
#include "game/core/level_manager.h"
#include "game/core/scene_object_extensions.h"
#include "game/mechanisms/base_controller.h"
#include "game/mechanisms/base_object.h"
#include "physics_fixture.h"
#include "platform/physics/colliders.h"

using namespace engine;
using physicstest::PhysicsTest;
using Tovelk::Game::Model::BaseObject;
using Tovelk::Glomper::Game::Controller::BaseController;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Utils::ClampUtility;
using Tovelk::Glomper::Game::Utils::HitTestUtility;
using Tovelk::Glomper::Game::Utils::SceneObjectExtensions;

// The limit itself stays put and only values beyond it lose a full turn: 180 is returned as 180,
// while 180.5 gives 180.5 - 360 = -179.5 and 359 gives -1. Negative angles such as -30 pass
// through unchanged. The table holds nothing below -180 or above 359, so it promises nothing about
// more than one turn.
TEST(ClampDegree, FoldsAboveOneEightyOnly) {
    const std::pair<float, float> cases[] = {{180, 180}, {180.5f, -179.5f}, {-30, -30}, {270, -90},
                                             {0, 0},     {359, -1}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(ClampUtility::ClampDegree(in), out) << in;
}

// Compares two objects that differ in existedBody: the first gets its body during the first frame,
// the second has to be asked.
TEST_F(PhysicsTest, ModelObjectBuildsItsBodyAtStartAndStandsAsItsUserData) {
    SceneObject* o = Make("Crate", {1, 1}, 30);
    o->AddComponent<BoxShapeComponent>();
    auto* obj = o->AddComponent<BaseObject>();
    // Both fields are set before the first frame because the body takes its type and sensor flag
    // when it is built, which happens in that frame.
    obj->initBodyType = BodyType::Static;
    obj->isSensor = true;
    SceneObject* idle = Make("Idle", {4, 4});
    idle->AddComponent<CircleShapeComponent>();
    auto* later = idle->AddComponent<BaseObject>();
    // Has to be cleared before the frame below, since the start step decides there whether to
    // build a body.
    later->existedBody = false;
    Frames(1);
    ASSERT_NE(obj->fsBody, nullptr);
    b2Body* b = obj->fsBody->ExistingBody();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetType(), b2_staticBody);
    EXPECT_TRUE(b->GetFixtureList()->IsSensor());
    // The user data leads from a raw b2Body back to the model object, not to the body component,
    // so code that holds only the body can reach the BaseObject.
    EXPECT_EQ(UserDataAs<BaseObject>(b), obj);
    EXPECT_EQ(obj->InitPosition(), (Vec3{1, 1, 0}));
    EXPECT_FLOAT_EQ(obj->InitRotation(), 30);
    // Without existedBody: no body and no part in physics until an explicit Init.
    EXPECT_EQ(later->fsBody, nullptr);
    EXPECT_EQ(idle->GetComponent<PhysicsBodyComponent>(), nullptr);
    // Init builds the body within the call; no frame runs before the next line reads it.
    later->Init();
    EXPECT_NE(later->fsBody->ExistingBody(), nullptr);
}

// The marker is a child object whose local position gives the new centre. The circle keeps its
// radius and only shifts, while the box is built again with the same width and height about that
// point.
TEST_F(PhysicsTest, LocalCentreMovesACircleAndRebuildsABoxAroundIt) {
    SceneObject* wheel = Make("Wheel", {0, 0});
    wheel->AddComponent<CircleShapeComponent>()->radius = 0.4f;
    SceneObject* c1 = SceneObject::Create("Centre", wheel);
    c1->transform().SetLocalPosition({0.5f, 0, 0});
    wheel->AddComponent<BaseObject>()->localCenter = c1;

    // The 90 degree turn checks that the marker is read in the crate's own space: a world offset
    // would show up rotated in the centroid below.
    SceneObject* crate = Make("Crate", {5, 0}, 90);
    crate->AddComponent<BoxShapeComponent>()->size = {2, 1};
    SceneObject* c2 = SceneObject::Create("Centre", crate);
    c2->transform().SetLocalPosition({0.25f, -0.5f, 0});
    crate->AddComponent<BaseObject>()->localCenter = c2;
    Frames(1);

    b2Body* wb = wheel->GetComponent<PhysicsBodyComponent>()->ExistingBody();
    auto* circle = static_cast<b2CircleShape*>(wb->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_radius, 0.4f);
    // The wheel stands at the origin unrotated and the circle is its one fixture, so the centre of
    // mass in the world equals the circle's centre, 0.5.
    EXPECT_NEAR(wb->GetWorldCenter().x, 0.5f, 1e-5f) << "the mass moved with it";

    b2Body* cb = crate->GetComponent<PhysicsBodyComponent>()->ExistingBody();
    auto* box = static_cast<b2PolygonShape*>(cb->GetFixtureList()->GetShape());
    ASSERT_EQ(box->m_count, 4);
    EXPECT_NEAR(box->m_centroid.x, 0.25f, 1e-5f);
    EXPECT_NEAR(box->m_centroid.y, -0.5f, 1e-5f);
    b2AABB bb;
    // An identity transform measures the box in body space. With the crate's own 90 degrees the
    // width and height would change places.
    box->ComputeAABB(&bb, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    // Box2D widens a polygon's bounding box by b2_polygonRadius on each side, so two radii come
    // off each extent before it is compared with the size.
    const float skin = 2 * b2_polygonRadius;
    EXPECT_NEAR(bb.upperBound.x - bb.lowerBound.x - skin, 2, 1e-4f) << "same size";
    EXPECT_NEAR(bb.upperBound.y - bb.lowerBound.y - skin, 1, 1e-4f);
}

// The level restart: remove the body, wait for the end of the frame, restart in the initial pose.
TEST_F(PhysicsTest, RestartReturnsToTheInitialPoseAtRestAndKeepsOnlyZRotation) {
    Box("Ground", {0, -1}, {20, 1}, BodyType::Static);
    // 200 degrees is chosen because it lies past 180: the body holds the folded angle 200 - 360 =
    // -160, while the object's transform must still report 200 after the restart.
    SceneObject* o = Make("Ball", {0, 3}, 200);
    o->AddComponent<CircleShapeComponent>();
    auto* obj = o->AddComponent<BaseObject>();
    Frames(1);
    b2Body* b = obj->fsBody->ExistingBody();
    b->SetLinearVelocity({4, 2});
    b->SetAngularVelocity(3);
    // Without damping, 40 frames at 4 units per second carry the ball about 4 * 40 / 60 = 2.7
    // along x, well clear of its start, so the return to x = 0 below means something.
    Frames(40);
    ASSERT_GT(o->transform().position().x, 1);

    obj->RemoveFsBody();
    obj->RemoveFsBody();  // harmless: nothing left to remove
    EXPECT_EQ(obj->fsBody, nullptr);
    // fsBody is null at once, but the removed component leaves the object only when a frame ends.
    // This frame lets it go before Restart makes another.
    Frames(1);
    obj->Restart();
    ASSERT_NE(obj->fsBody, nullptr);
    b2Body* nb = obj->fsBody->ExistingBody();
    ASSERT_NE(nb, nullptr);
    // Position and velocities can be compared exactly because Restart builds the body in the call
    // and no step has run since, so gravity has not yet touched it.
    EXPECT_EQ(nb->GetPosition(), b2Vec2(0, 3));
    EXPECT_NEAR(nb->GetAngle(), -160 * kDeg2Rad, 1e-5f);
    EXPECT_EQ(nb->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(nb->GetAngularVelocity(), 0);
    EXPECT_FLOAT_EQ(o->transform().eulerZ(), 200);
    // The recorded pose must outlive the restart, or a second restart would begin from wherever
    // the ball happened to be.
    EXPECT_EQ(obj->InitPosition(), (Vec3{0, 3, 0}));

    // Restart without removing first also stops the body where it began.
    Frames(30);
    obj->Restart();
    // One step from rest drops the ball by g / 3600, under 0.003 for a gravity near 10, which fits
    // the 0.01 allowed. Had Restart kept the speed of 30 falling frames, about 5 units per second,
    // this single step would move it 0.08 and fail.
    Frames(1);
    EXPECT_NEAR(o->transform().position().y, 3, 0.01f);
}

// The pose is recorded by the time the ball starts to fall, so Reset can bring it back to (2, 5).
// Reset also clears the linear damping along with the velocity.
TEST_F(PhysicsTest, ControllerRemembersThePoseAndResetsToItAtRest) {
    PhysicsBodyComponent* body = Ball("Ball", {2, 5}, 0.5f, BodyType::Dynamic);
    auto* ctl = body->gameObject().AddComponent<BaseController>();
    ctl->fsBody = body;
    SceneObject* bare = Make("Bare", {0, 0});
    auto* none = bare->AddComponent<BaseController>();
    Frames(30);
    b2Body* b = body->ExistingBody();
    // Gives Reset something to undo: the damping set here must read 0 afterwards.
    b->SetLinearDamping(2);
    ctl->Reset();
    // Read without a frame in between, so the pose is exactly the recorded one.
    EXPECT_EQ(b->GetPosition(), b2Vec2(2, 5));
    EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(b->GetLinearDamping(), 0);
    none->Reset();  // no body component: nothing happens
    none->StopImmediately();
    // The calls above must cope with a missing body and must not add one as a side effect.
    EXPECT_EQ(bare->GetComponent<PhysicsBodyComponent>(), nullptr);
}

// Touch takes two bodies or two fixtures in either order, and IsTouching asks whether a body
// touches anything at all. Both need a contact that is touching and still enabled.
TEST_F(PhysicsTest, TouchAndIsTouchingCountOnlyTouchingEnabledContacts) {
    SceneObject* level = Make("Level", {0, 0});
    auto* lm = level->AddComponent<LevelManager>();
    // The instance is available as soon as the component is added, before any frame has run.
    EXPECT_EQ(LevelManager::Instance(), lm);
    PhysicsBodyComponent* ground = Box("Ground", {0, 0}, {10, 1}, BodyType::Static);
    // The ground's top is at 0 + 0.5 and the crate's bottom at 1 - 0.5, so the two meet at y = 0.5
    // from the first step. The other crate starts at y = 5 and cannot fall that far in five
    // frames.
    PhysicsBodyComponent* crate = Box("Crate", {0, 1}, {1, 1}, BodyType::Dynamic);
    PhysicsBodyComponent* away = Box("Away", {8, 5}, {1, 1}, BodyType::Dynamic);
    Frames(5);
    b2Body *g = ground->ExistingBody(), *c = crate->ExistingBody(), *a = away->ExistingBody();
    EXPECT_TRUE(LevelManager::Touch(g, c));
    EXPECT_TRUE(LevelManager::Touch(c, g));
    EXPECT_TRUE(LevelManager::Touch(c->GetFixtureList(), g->GetFixtureList()));
    EXPECT_FALSE(LevelManager::Touch(g, a));
    EXPECT_TRUE(LevelManager::IsTouching(c));
    EXPECT_FALSE(LevelManager::IsTouching(a));
    // Disabled (by a handler, here by hand between steps): overlapping but no touch.
    for (b2Contact* k = world->GetContactList(); k; k = k->GetNext()) k->SetEnabled(false);
    EXPECT_FALSE(LevelManager::Touch(g, c));
    EXPECT_FALSE(LevelManager::IsTouching(c));
    SceneObject::Destroy(level);
    // Destroy waits for the end of a frame, and only then does the level give up its place as the
    // instance.
    Frames(1);
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

// Covers collider tests, which respect the object's rotation, and two fixture tests that answer
// differently for the same point.
TEST_F(PhysicsTest, HitTestsOfCollidersAndFixtures) {
    SceneObject* cage = Make("Cage", {0, 0}, 45);
    auto* box3 = cage->AddComponent<BoxCollider>();
    box3->size = {2, 2, 2};
    auto* box2 = cage->AddComponent<BoxCollider2D>();
    box2->size = {2, 2};
    SceneObject* ring = Make("Ring", {5, 0});
    ring->AddComponent<CircleCollider2D>()->radius = 1;
    PhysicsBodyComponent* rock = Box("Rock", {10, 0}, {2, 2}, BodyType::Static);
    // Set before the first frame so that the fixture is built with the offset. The body's origin
    // stays at x = 10, outside its own shape.
    rock->gameObject().GetComponent<BoxShapeComponent>()->center = {3, 0};  // the box spans x 12..14
    Frames(1);
    b2Fixture* f = rock->ExistingBody()->GetFixtureList();
    struct Case {
        Vec3 p;
        bool in3d, in2d, inFixture;
    };
    // The square reaches sqrt(2) = 1.41 along the axes when turned 45 degrees. The point (1.3, 0)
    // becomes about 0.92 on each local axis, inside the half size of 1, while (1.3, 1.3) lies 1.84
    // along one local axis and is outside.
    const Case cases[] = {
        {{0.3f, 0.3f, 0}, true, true, false},
        {{1.3f, 0, 0}, true, true, false},  // inside the turned box's corner
        {{1.3f, 1.3f, 0}, false, false, false},
        {{0, 0, 5}, false, true, false},  // z counts only for the 3D test
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestUtility::IsInside(box3, c.p), c.in3d) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(HitTestUtility::IsInside3(box2, c.p), c.in2d) << c.p.x << "," << c.p.y;
    }
    // The offset from the ring's centre is (0.5, 0.5), a distance of 0.71 against a radius of 1.
    EXPECT_TRUE(HitTestUtility::IsInside3(ring->GetComponent<CircleCollider2D>(), {5.5f, 0.5f, 0}));
    // The cast selects the overload, since a bare nullptr would fit both the collider and the
    // fixture version. A null collider counts as not hit.
    EXPECT_FALSE(HitTestUtility::IsInside(static_cast<BoxCollider*>(nullptr), {0, 0, 0}));
    // The segment test: from the body's origin (x 10) to the point, does it enter the shape?
    EXPECT_TRUE(HitTestUtility::IsInside(f, {11.5f, 0, 0}));
    // The answer is true when the segment meets no edge. From x = 10 to 11.5 it stops short of the
    // box at 12, hence true above; on the way to x = 15 it crosses the box, hence false here.
    EXPECT_FALSE(HitTestUtility::IsInside(f, {15, 0.5f, 0}));
    // IsInside2 tests the point against the shape itself, so (13.9, -0.9) is in and (11.5, 0),
    // accepted by the segment test, is not.
    EXPECT_TRUE(HitTestUtility::IsInside2(f, {13.9f, -0.9f, 0}));
    EXPECT_FALSE(HitTestUtility::IsInside2(f, {11.5f, 0, 0}));
}

// The search goes through the whole subtree, parents before their children: A's circle comes
// first, then the box on B below A. The circle on the root is left out.
TEST_F(PhysicsTest, ComponentsBelowAnObjectLeaveOutItsOwn) {
    SceneObject* root = Make("Root", {0, 0});
    root->AddComponent<CircleShapeComponent>();
    SceneObject* a = SceneObject::Create("A", root);
    auto* sa = a->AddComponent<CircleShapeComponent>();
    auto* sb = SceneObject::Create("B", a)->AddComponent<BoxShapeComponent>();
    EXPECT_THAT(SceneObjectExtensions::getComponentsInChildrenExceptParent<ShapeComponent>(root),
                ::testing::ElementsAre(sa, sb));
    // A has no body component yet, so the first call adds one; the second call must return that
    // same one instead of adding another.
    auto* body = SceneObjectExtensions::getOrAddComponent<PhysicsBodyComponent>(a);
    EXPECT_EQ(SceneObjectExtensions::getOrAddComponent<PhysicsBodyComponent>(a), body);
}
