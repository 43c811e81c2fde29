// The world, bodies and shapes: creation rules, the stop switch, following, refusing bad data, handlers.
#include <gmock/gmock.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/log/log.h"
#include "platform/scene/scene_file.h"
#include "platform/time/time.h"

using namespace engine;
using physicstest::PhysicsTest;

// Fields may be changed freely until the body exists and are not read again afterwards.
// PhysicsBody builds on demand, whereas Initialized only reports.
TEST_F(PhysicsTest, BodyIsBuiltAtFirstReadWithTheSettingsOfThatMoment) {
    PhysicsBodyComponent* c = Box("Crate", {1, 2}, {1, 1}, BodyType::Dynamic, 1, 200);
    c->Type = BodyType::Kinematic;
    c->isBullet = true;
    EXPECT_FALSE(c->Initialized());
    b2Body* b = c->PhysicsBody();  // before its start step
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetType(), b2_kinematicBody);
    EXPECT_TRUE(b->IsBullet());
    // The object's 200 degrees reach the body folded to 200 - 360 = -160.
    EXPECT_NEAR(b->GetAngle(), -160.0f * kDeg2Rad, 1e-5f);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 1);
    c->Type = BodyType::Static;  // too late: the body exists
    Frames(1);
    EXPECT_EQ(c->PhysicsBody(), b);
    EXPECT_EQ(b->GetType(), b2_kinematicBody);
}

// A body collects the shapes of its whole subtree, skipping inactive objects, and keeps child
// offsets by placing each shape in the body's own frame.
TEST_F(PhysicsTest, FixturesComeFromActiveShapesOnTheObjectAndBelowInOrder) {
    SceneObject* o = Make("Cart", {0, 0});
    auto* first = o->AddComponent<CircleShapeComponent>();
    SceneObject* wheel = SceneObject::Create("Wheel", o);
    wheel->transform().SetLocalPosition({2, 0, 0});
    auto* second = wheel->AddComponent<BoxShapeComponent>();
    SceneObject* off = SceneObject::Create("Off", o);
    off->AddComponent<CircleShapeComponent>();
    // Switched off before the body is built, so its circle must not become a fixture; the list
    // ends after two.
    off->SetActive(false);
    SceneObject::Create("Tag", o)->SetTag("Player");
    o->SetTag("Ground");
    b2Body* b = o->AddComponent<PhysicsBodyComponent>()->PhysicsBody();
    ASSERT_NE(b, nullptr);
    b2Fixture* f0 = b->GetFixtureList();
    ASSERT_NE(f0, nullptr);
    // Box2D puts each new fixture at the front of its list. For the first shape to end up at the
    // head, the fixtures have to be created in reverse order.
    EXPECT_EQ(f0, first->fixture);  // the first shape is at the head of the list
    ASSERT_NE(f0->GetNext(), nullptr);
    EXPECT_EQ(f0->GetNext(), second->fixture);
    EXPECT_EQ(f0->GetNext()->GetNext(), nullptr);
    // The child's box sits 2 units right in the body's frame.
    EXPECT_NEAR(static_cast<b2PolygonShape*>(second->fixture->GetShape())->m_centroid.x, 2, 1e-5f);
    // The tag comes from the object that carries the body; the child tagged Player does not
    // override it.
    EXPECT_EQ(UserTag(b), "Ground");
    EXPECT_EQ(BodyComponentOf(b), o->GetComponent<PhysicsBodyComponent>());

    // An object with no shape still gets a body, just one without fixtures.
    PhysicsBodyComponent* bare = Make("Bare", {5, 5})->AddComponent<PhysicsBodyComponent>();
    ASSERT_NE(bare->PhysicsBody(), nullptr);
    EXPECT_EQ(bare->PhysicsBody()->GetFixtureList(), nullptr);
}

// The body leads and the object follows after each frame. Destroying the component also takes the
// body out of the world.
TEST_F(PhysicsTest, ObjectFollowsItsBodyAndTheBodyGoesWithItsComponent) {
    PhysicsBodyComponent* c = Ball("Ball", {0, 5}, 0.5f, BodyType::Dynamic);
    b2Body* b = c->PhysicsBody();
    b->SetAngularVelocity(1);
    Frames(30);
    EXPECT_LT(c->transform().position().y, 4.5f);
    EXPECT_FLOAT_EQ(c->transform().position().y, b->GetPosition().y);
    // Box2D lets an angle grow without limit, so it is folded into the transform's range before
    // comparing.
    EXPECT_NEAR(Transform::NormalizeDegrees(b->GetAngle() * kRad2Deg), c->transform().eulerZ(), 1e-3f);
    // Moved by hand, the object still returns to its (here resting) body.
    b->SetType(b2_staticBody);
    c->transform().SetLocalPosition({9, 9, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(c->transform().position().x, b->GetPosition().x);
    b->SetType(b2_dynamicBody);
    int before = world->world()->GetBodyCount();
    // Destroys the component alone. The body leaves the world when the frame ends, which is why
    // the count is read after Frames(1).
    SceneObject::Destroy(c);
    Frames(1);
    EXPECT_EQ(world->world()->GetBodyCount(), before - 1);
}

// Stopping skips the steps entirely and does not touch the bodies, so the velocity set before the
// stop is still there when the world runs again.
TEST_F(PhysicsTest, StoppedWorldMovesNothingForAHundredFrames) {
    Box("Ground", {0, -1}, {20, 1}, BodyType::Static);
    PhysicsBodyComponent* crate = Box("Crate", {0, 3}, {1, 1}, BodyType::Dynamic);
    PhysicsBodyComponent* ball = Ball("Ball", {2, 4}, 0.5f, BodyType::Dynamic);
    Frames(1);
    ball->PhysicsBody()->SetLinearVelocity({3, 0});
    b2Vec2 c0 = crate->PhysicsBody()->GetPosition(), b0 = ball->PhysicsBody()->GetPosition();
    world->SetStopped(true);
    // Taken after the stop, so any step at all in the hundred frames would show.
    int steps = world->stepCount();
    Frames(100);
    EXPECT_EQ(world->stepCount(), steps);
    EXPECT_EQ(crate->PhysicsBody()->GetPosition(), c0);
    EXPECT_EQ(ball->PhysicsBody()->GetPosition(), b0);
    EXPECT_FLOAT_EQ(ball->transform().position().x, b0.x);
    world->SetStopped(false);
    Frames(10);
    // Ten frames at 3 units per second cover 3 * 10 / 60 = 0.5, so 0.3 leaves some room but still
    // proves that the speed was kept.
    EXPECT_GT(ball->PhysicsBody()->GetPosition().x, b0.x + 0.3f);
}

TEST_F(PhysicsTest, StepsFollowScaledTimeAtSixtyPerSecond) {
    Ball("Ball", {0, 0}, 0.5f, BodyType::Dynamic);
    Frames(1);
    // Counted from here so that whatever the first frame did does not matter; after that, one
    // frame of a sixtieth is exactly one step.
    int s = world->stepCount();
    Frames(60);
    EXPECT_EQ(world->stepCount() - s, 60);
    // With time scaled to zero, frames still run but add no physics time, so the count must stay
    // at 60.
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(world->stepCount() - s, 60);
    // The scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

// Scene data that Box2D would assert on, or quietly change, must fail the load with the object named.
TEST(ShapeData, BadShapesAndJointsFailTheSceneLoadNamingTheObject) {
    // A component as JSON text and a piece of the error message it must produce.
    struct Case {
        const char* component;
        const char* expect;
    };
    // Two polygons here cross themselves and need different checks. The bow tie [0,0], [2,2],
    // [2,0], [0,2] has signed areas that cancel to 0, so the area check stops it. The five-pointed
    // star turns the same way at every corner and has a real area, so it is neither concave nor
    // flat by those tests and needs the crossing check.
    const Case cases[] = {
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[2,0],[1,0.2],[2,2],[0,2]]})", "concave"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[1,0],[2,1],[2,2],[1,3],[0,3],[-1,2],[-1,1],[-0.5,0.2]]})",
         "at most 8"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[1,0]]})", "at least 3"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[1,0],[2,0]]})", "no area"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[2,2],[2,0],[0,2]]})", "area"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,1],[0.59,-0.81],[-0.95,0.31],[0.95,0.31],[-0.59,-0.81]]})",
         "crosses itself"},
        {R"({"type": "PolygonShapeComponent", "points": [[0,0],[0,0],[1,0],[1,1]]})", "coincide"},
        {R"({"type": "BoxShapeComponent", "size": [0, 1]})", "width and height"},
        {R"({"type": "CircleShapeComponent", "radius": 0})", "radius"},
        {R"({"type": "ChainShapeComponent", "points": [[0,0]]})", "at least 2"},
        {R"({"type": "ChainShapeComponent", "points": [[0,0],[1,0]], "loop": true})", "at least 3"},
        {R"({"type": "EdgeShapeComponent", "start": [1,1], "end": [1,1]})", "too close"},
        {R"({"type": "CircleShapeComponent", "density": -1})", "density"},
        {R"({"type": "RevoluteJointComponent", "ComponentA": "Level/Thing", "ComponentB": "Level/Thing"})",
         "same object"},
        {R"({"type": "RevoluteJointComponent", "LowerLimit": 10, "UpperLimit": -10})", "LowerLimit"},
        {R"({"type": "PulleyJointComponent", "ratio": 0})", "ratio"},
    };
    for (const Case& c : cases) {
        // Each component is placed on a child, so the error must give the full path Level/Thing
        // and not just the object's own name.
        std::string text =
            std::string(R"({"objects": [{"name": "Level", "children": [{"name": "Thing", "components": [)") +
            c.component + "]}]}]}";
        SceneFileResult r = SceneFile::Parse(nlohmann::json::parse(text), "Test.json");
        EXPECT_FALSE(r.ok()) << c.component;
        EXPECT_THAT(r.error, ::testing::HasSubstr("Level/Thing")) << c.component;
        EXPECT_THAT(r.error, ::testing::HasSubstr(c.expect)) << r.error;
    }
    // A convex polygon in either winding, with a straight corner, loads.
    SceneFileResult ok = SceneFile::Parse(nlohmann::json::parse(R"({"objects": [{"name": "G", "components": [
            {"type": "PolygonShapeComponent", "points": [[0,0],[0,2],[2,2],[2,1],[2,0]]},
            {"type": "ChainShapeComponent", "points": [[0,0],[3,1],[6,0]]}]}]})"),
                                          "Ok.json");
    EXPECT_TRUE(ok.ok()) << ok.error;
}

// Shapes made in code do not pass the scene loader's checks, so the build itself must skip a bad
// one, log it and still create the body with the remaining shapes.
TEST_F(PhysicsTest, BadShapeMadeInCodeIsLeftOutWithAnErrorInsteadOfAnAbort) {
    // Has to exist before the body is built, because the errors are logged during that call.
    LogCapture log;
    SceneObject* o = Make("Rock", {0, 0});
    o->AddComponent<PolygonShapeComponent>()->points = {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}};
    o->AddComponent<CircleShapeComponent>();
    SceneObject* flat = SceneObject::Create("Flat", o);
    // The box's own size is fine; only the scale makes its height 0. The check must therefore look
    // at the scaled shape.
    flat->transform().SetLocalScale({1, 0, 1});  // squashed to nothing
    flat->AddComponent<BoxShapeComponent>();
    b2Body* b = o->AddComponent<PhysicsBodyComponent>()->PhysicsBody();
    ASSERT_NE(b, nullptr);
    int fixtures = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    // Only the circle is left: the dented polygon and the flattened box are both dropped.
    EXPECT_EQ(fixtures, 1);
    EXPECT_TRUE(log.Contains("Rock")) << "names the object";
    EXPECT_TRUE(log.Contains("Rock/Flat"));
}

// A handler's return value decides whether the contact stays enabled. The two boxes are 4 apart in
// x and never meet, so each handler hears only about the ground.
TEST_F(PhysicsTest, CollisionHandlerThatRefusesLetsTheBodyPassAndSuchContactsAreNoTouch) {
    Box("Ground", {0, 0}, {20, 1}, BodyType::Static);
    PhysicsBodyComponent* ghost = Box("Ghost", {-2, 2}, {1, 1}, BodyType::Dynamic);
    PhysicsBodyComponent* crate = Box("Crate", {2, 2}, {1, 1}, BodyType::Dynamic);
    int asked = 0;
    // The handler gets the body's own fixture first, whichever order Box2D stored them in.
    AddCollisionHandler(ghost->PhysicsBody(), [&](b2Fixture* own, b2Fixture* other, b2Contact*) {
        ++asked;
        EXPECT_EQ(own->GetBody(), ghost->ExistingBody());
        EXPECT_NE(other->GetBody(), ghost->ExistingBody());
        return false;
    });
    int crateBegins = 0;
    AddCollisionHandler(crate->PhysicsBody(),
                        [&](b2Fixture*, b2Fixture*, b2Contact*) { return ++crateBegins > 0; });
    bool sawDisabledTouch = false;
    // The contact is inspected after every frame, because the overlap with the ground lasts only
    // for part of the fall.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        for (b2ContactEdge* e = ghost->ExistingBody()->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && !e->contact->IsEnabled()) sawDisabledTouch = true;
    }
    // A refused contact is asked about again while the overlap lasts, since Box2D enables contacts
    // anew at each update. An accepted one is asked about once, as crateBegins shows below.
    EXPECT_GT(asked, 1);
    EXPECT_TRUE(sawDisabledTouch);
    EXPECT_LT(ghost->ExistingBody()->GetPosition().y, -3) << "fell through the ground";
    // Half the ground's height plus half the crate's, 0.5 + 0.5, puts the resting centre at 1.
    EXPECT_NEAR(crate->ExistingBody()->GetPosition().y, 1.0f, 0.05f) << "rests on it";
    EXPECT_EQ(crateBegins, 1);
}

// Box2D does not allow bodies to be destroyed while it steps, and handlers run inside a step.
// DestroyBody must note the request and carry it out afterwards, once per body.
TEST_F(PhysicsTest, RemovalsAskedForInsideAStepWaitUntilItEnds) {
    Box("Ground", {0, 0}, {20, 1}, BodyType::Static);
    // The crate's bottom starts at 0.7 and the ground's top is at 0.5, so it falls 0.2 and lands
    // well within the 30 frames.
    PhysicsBodyComponent* crate = Box("Crate", {0, 1.2f}, {1, 1}, BodyType::Dynamic);
    b2Body* doomed = crate->PhysicsBody();
    bool removed = false;
    AddCollisionHandler(doomed, [&](b2Fixture*, b2Fixture*, b2Contact*) {
        EXPECT_TRUE(world->IsLocked());
        world->DestroyBody(doomed);  // Box2D would assert here
        world->DestroyBody(doomed);  // and twice is harmless
        removed = true;
        // The step goes on with the body still present, so the handler returns a normal answer.
        return true;
    });
    Frames(30);
    EXPECT_TRUE(removed);
    EXPECT_EQ(world->world()->GetBodyCount(), 1);
    // The component must forget the pointer too, or it would hand out a destroyed body.
    EXPECT_EQ(crate->ExistingBody(), nullptr);
}

TEST_F(PhysicsTest, RayCastFindsTheClosestFixture) {
    PhysicsBodyComponent* near = Box("Near", {3, 0}, {1, 1}, BodyType::Static);
    Box("Far", {6, 0}, {1, 1}, BodyType::Static);
    // Nothing has read these bodies yet, so this frame is what builds them; before it the ray
    // would find an empty world.
    Frames(1);
    RayCastHit hit = world->RayCastClosest({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.fixture->GetBody(), near->ExistingBody());
    // The near box is centred at 3 and is 1 wide, so the ray from the left meets it at 3 - 0.5 =
    // 2.5.
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_FALSE(world->RayCastClosest({0, 5}, {10, 5}));
    // Box2D asserts on a ray without length, so the world has to answer this case before passing
    // it on.
    EXPECT_FALSE(world->RayCastClosest({1, 1}, {1, 1})) << "a zero-length ray finds nothing";
}

TEST_F(PhysicsTest, DumpListsBodies) {
    Ball("Ball", {1, 2}, 0.5f, BodyType::Dynamic);
    // Lets the body be built, as the list below must hold it.
    Frames(1);
    auto dump = Engine::Get().DumpState();
    ASSERT_TRUE(dump.contains("bodies"));
    ASSERT_EQ(dump["bodies"].size(), 1u);
    EXPECT_EQ(dump["bodies"][0]["name"], "Ball");
    EXPECT_EQ(dump["physics"]["stopped"], false);
}
