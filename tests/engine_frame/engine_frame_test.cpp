// The frame loop's shortcuts: bodies whose object is placed again only when something moved, systems
// called only for the hooks they use, and passes that return at once when they have nothing to do. Each
// must still see every change that the full work would have seen.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "physics/physics_fixture.h"
#include "platform/input/input.h"
#include "platform/routine/routine.h"
#include "platform/time/time.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

void ExpectObjectOnBody(PhysicsBodyComponent* c) {
    const b2Body* b = c->ExistingBody();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(c->transform().position().x, b->GetPosition().x, 1e-4f);
    EXPECT_NEAR(c->transform().position().y, b->GetPosition().y, 1e-4f);
    EXPECT_NEAR(c->transform().eulerZ(), Transform::NormalizeDegrees(b->GetAngle() * kRad2Deg), 1e-3f);
}

// Every way a body or its object can move between steps, for a root object and one under a turned,
// moved parent; each case changes a single value, so a compare that missed one lane would show.
TEST_F(PhysicsTest, ObjectsFollowEveryChangeOfTheirBodyOrTheirOwnPose) {
    SceneObject* holder = Make("Holder", {3, -2}, 30);
    PhysicsBodyComponent* rootBody = Box("Root", {1, 1}, {1, 1}, BodyType::Static);
    PhysicsBodyComponent* childBody = Box("Child", {0, 0}, {1, 1}, BodyType::Static);
    childBody->gameObject().SetParent(holder, false);
    childBody->transform().SetLocalPosition({2, 1, 0.5f});
    Frames(2);
    for (PhysicsBodyComponent* c : {rootBody, childBody}) {
        SCOPED_TRACE(c->gameObject().name());
        ExpectObjectOnBody(c);
        float z = c->transform().position().z;
        b2Body* b = c->PhysicsBody();
        struct Move {
            const char* what;
            std::function<void()> apply;
        };
        const std::vector<Move> moves = {
            {"body x", [b] { b->SetTransform(b->GetPosition() + b2Vec2(0.25f, 0), b->GetAngle()); }},
            {"body y", [b] { b->SetTransform(b->GetPosition() + b2Vec2(0, -0.5f), b->GetAngle()); }},
            {"body angle", [b] { b->SetTransform(b->GetPosition(), b->GetAngle() + 0.3f); }},
            {"object x",
             [c] {
                 c->transform().SetLocalPosition(c->transform().localPosition() + Vec3{1, 0, 0});
             }},
            {"object y",
             [c] {
                 c->transform().SetLocalPosition(c->transform().localPosition() + Vec3{0, 1, 0});
             }},
            {"object z",
             [c] {
                 c->transform().SetLocalPosition(c->transform().localPosition() + Vec3{0, 0, 2});
             }},
            {"object rotation",
             [c] { c->transform().SetLocalRotation(c->transform().localRotation() + 45); }},
        };
        for (const Move& m : moves) {
            SCOPED_TRACE(m.what);
            const Vec3 localBefore = c->transform().localPosition();
            m.apply();
            Frames(1);
            ExpectObjectOnBody(c);
            // Following a body moves the object in x and y only; a depth given to the object stays.
            if (std::string(m.what) == "object z") {
                EXPECT_FLOAT_EQ(c->transform().localPosition().z, localBefore.z + 2);
                z += 2;
            }
            EXPECT_FLOAT_EQ(c->transform().position().z, z);
        }
    }
    // A frame without a step (time scale 0) still carries a body moved by game code.
    Time::SetTimeScale(0);
    const int steps = world->stepCount();
    b2Body* b = rootBody->PhysicsBody();
    b->SetTransform({-4, 6}, 1.0f);
    Frames(1);
    EXPECT_EQ(world->stepCount(), steps);
    ExpectObjectOnBody(rootBody);
    // A step made between frames belongs to neither: the next frame without a step still carries the body.
    world->Step(Time::fixedDeltaTime());
    b->SetTransform({5, -3}, -0.5f);
    Frames(1);
    EXPECT_EQ(world->stepCount(), steps + 1);
    ExpectObjectOnBody(rootBody);
    Time::SetTimeScale(1);
}

// A body the object cannot take the pose of (NaN) is written every step, never taken as unchanged.
TEST_F(PhysicsTest, ObjectMovedByHandReturnsToItsBodyAlsoAfterItWasNotANumber) {
    PhysicsBodyComponent* c = Box("Crate", {0, 0}, {1, 1}, BodyType::Static);
    Frames(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    c->transform().SetLocalPosition({nan, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(c->transform().position().x, 0);
    c->transform().SetLocalPosition({nan, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(c->transform().position().x, 0);
}

struct CountingSystem : EngineSystem {
    unsigned hooks = kAllHooks;
    int frameStart = 0, physics = 0, late = 0, render = 0;
    unsigned Hooks() const override { return hooks; }
    void OnFrameStart() override { ++frameStart; }
    void OnPhysicsStep(float) override { ++physics; }
    void OnLateFrame() override { ++late; }
    void OnRender() override { ++render; }
};

TEST(EngineSystems, EachIsCalledForTheHooksItNamesInOrderUntilRemoved) {
    Engine::Get().Reset();
    CountingSystem all, lateOnly;
    lateOnly.hooks = EngineSystem::kLateFrame | EngineSystem::kRender;
    std::vector<const char*> order;
    struct Marker : EngineSystem {
        std::vector<const char*>* order;
        const char* name;
        void OnLateFrame() override { order->push_back(name); }
    } first, second;
    first.order = second.order = &order;
    first.name = "first";
    second.name = "second";
    Engine::Get().AddSystem(&second, 20);
    Engine::Get().AddSystem(&all, 0);
    Engine::Get().AddSystem(&lateOnly, 0);
    Engine::Get().AddSystem(&first, 10);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(all.frameStart, 1);
    EXPECT_EQ(all.physics, 1);
    EXPECT_EQ(all.late, 1);
    EXPECT_EQ(all.render, 1);
    EXPECT_EQ(lateOnly.frameStart, 0);
    EXPECT_EQ(lateOnly.physics, 0);
    EXPECT_EQ(lateOnly.late, 1);
    EXPECT_EQ(lateOnly.render, 1);
    EXPECT_EQ(order, (std::vector<const char*>{"first", "second"}));
    // Added again with another order: still called once per hook, now in the new place.
    Engine::Get().AddSystem(&first, 30);
    Engine::Get().RemoveSystem(&all);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(all.frameStart, 1);
    EXPECT_EQ(lateOnly.late, 2);
    EXPECT_EQ(order, (std::vector<const char*>{"first", "second", "second", "first"}));
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{&lateOnly, &first, &second})
        Engine::Get().RemoveSystem(s);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(lateOnly.late, 2);
    Engine::Get().Reset();
}

TEST(EngineInput, ControlsFollowEveryStateChangeAndReset) {
    Engine::Get().Reset();
    const VirtualDpad* pad = Input::GetDpad("dpad");
    const VirtualButton* a = Input::GetButton("A");
    ASSERT_TRUE(pad && a);
    Input::SetOverride(kRight | kButtonA);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(pad->right);
    EXPECT_TRUE(a->pressed);
    Engine::Get().Frame(1.0f / 60.0f);  // the same state again
    EXPECT_TRUE(pad->right);
    Input::SetOverride(kLeft);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(pad->left);
    EXPECT_FALSE(pad->right);
    EXPECT_FALSE(a->pressed);
    Input::Reset();
    EXPECT_FALSE(pad->left);
    Input::SetOverride(kLeft);
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(pad->left);
    Engine::Get().Reset();
}

// Routines started after frames that had none wait exactly as long as ever.
TEST(EngineRoutines, FirstRoutineAfterQuietFramesWaitsForTheEndOfItsFrameAndTheNextFrame) {
    Engine::Get().Reset();
    SceneObject* o = SceneObject::Create("Host");
    struct Starter : Component {
        std::vector<int>* log;
        Routine Body() {
            log->push_back(Time::frameCount() * 10 + 1);
            co_await WaitEndOfFrame{};
            log->push_back(Time::frameCount() * 10 + 2);
            co_await WaitFrame{};
            log->push_back(Time::frameCount() * 10 + 3);
        }
        void LateUpdate() override {
            if (Time::frameCount() == 4) StartRoutine(Body());
        }
    };
    std::vector<int> log;
    auto* s = o->AddComponent<Starter>();
    s->log = &log;
    for (int i = 0; i < 6; ++i) Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<int>{41, 42, 53}));
    Engine::Get().Reset();
}

}  // namespace

// Components join the passes when they start, which can be long after they were made (a panel opened
// later): they must still run in creation order, and one destroyed before it ever started must not linger.
TEST(EnginePasses, ComponentsStartedLateRunInCreationOrder) {
    Engine::Get().Reset();
    static std::vector<std::string> log;
    log.clear();
    struct Logger : Component {
        std::string tag;
        void Update() override { log.push_back(tag + ".update"); }
        void LateUpdate() override { log.push_back(tag + ".late"); }
    };
    SceneObject* panel = SceneObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<Logger>()->tag = "first";
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->SetActive(false);
    doomed->AddComponent<Logger>()->tag = "doomed";
    SceneObject* live = SceneObject::Create("Live");
    live->AddComponent<Logger>()->tag = "second";
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"second.update", "second.late"}));
    World::Get().Destroy(doomed);
    panel->SetActive(true);
    log.clear();
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first.update", "second.update", "first.late", "second.late"}));
    // Closed again: it stays listed but does not run while its object is inactive.
    panel->SetActive(false);
    log.clear();
    Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"second.update", "second.late"}));
    Engine::Get().Reset();
}
