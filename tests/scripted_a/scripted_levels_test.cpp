// The scripts of levels 7, 8 and 10 on real physics: the door's weld and its breaking force, the water the
// lever raises and lowers, the platforms the third star releases, and the beard the ball bends.
#include <cmath>
#include <limits>
#include <numbers>

#include "game/core/clamp_utility.h"
#include "game/levels/level10.h"
#include "game/levels/level7.h"
#include "game/levels/level8.h"
#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/star.h"
#include "game/mechanisms/water_component.h"
#include "mechanisms/mech_fixture.h"

using namespace Tovelk::Game::Model;
using namespace Tovelk::Glomper::Game::Level;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The mechanism fixture's world with the level object of the class under test, created by each test after
// its objects (as the scenes list it last, so it updates after them); woken last, it is the scene's level.
template <typename L>
class ScriptedLevelTest : public mechtest::MechTest {
  protected:
    // Sets two pointers to the same object: lvl keeps the concrete type for the script's own
    // fields, while level is the inherited one. Call it after the objects the level has to find or
    // update after.
    L* MakeLevel() {
        lvl = engine::SceneObject::Create("ScriptedLevel")->AddComponent<L>();
        level = lvl;
        return lvl;
    }
    // RestartAll is a routine that runs across frames, so the checks must wait until it is
    // through; six frames are allowed for that. Pass false to keep the stars already taken, as
    // after a death.
    void Restart(bool resetStar) {
        lvl->StartRoutine(lvl->RestartAll(resetStar));
        Frames(6);
    }
    L* lvl = nullptr;
};

// ---------------------------------------------------------------- Level 7: the door

class Level7DoorTest : public ScriptedLevelTest<Level7> {
  protected:
    void SetUp() override {
        ScriptedLevelTest::SetUp();
        wall = Make("Wall", {0, 5});
        AddBox(wall, {1, 1});
        wall->AddComponent<engine::PhysicsBodyComponent>()->Type = engine::BodyType::Static;
        door = Make("Door", {0, 3});
        // The load follows from the size and density: 0.5 x 3 x 0.5 = 0.75 kg, times 9.81 is about
        // 7.4 N. Changing the box changes the margin to the breaking force of 12 that these tests
        // depend on.
        AddBox(door, {0.5f, 3}, 0.5f);  // hangs with about 7.4 N, below the breaking force
        doorObject = door->AddComponent<BaseObject>();
        engine::SceneObject* doorJoint = Make("DoorJoint", {0, 0});
        engine::SceneObject* weldObject = Make("Weld", {0, 0});
        weldObject->SetParent(doorJoint);
        weld = weldObject->AddComponent<engine::WeldJointComponent>();
        weld->ComponentA = wall;
        weld->ComponentB = door;
        // The anchor is the middle of the door's top edge, at 3 + 1.5 = 4.5, which is also the
        // underside of the wall (5 - 0.5).
        weld->LocalAnchorB = {0, 1.5f};
        MakeLevel()->doorJoint = doorJoint;
        lvl->bodyNeedRestart = {door};
        // The restart puts back the bodies and joints in these lists. The door needs both: its
        // body returned to its place and the weld built again.
        lvl->jointNeedRestart = {weldObject};
        Frames(30);  // the hanging door settles
    }
    // The frame time for which the level sees a force of exactly `force` from the weld's last impulse.
    float FrameTimeFor(float force) {
        // An inverse time of 1 makes Box2D return the bare impulse, and force is impulse over
        // time, so this is the first guess: an impulse of 0.12 at 12 N needs 0.01 s. Rounding can
        // miss the exact value, so the loop moves one representable float at a time, shorter when
        // the force is too small and longer when it is too large. After 4000 tries it gives 0,
        // which the caller takes as a failure.
        float dt = weld->joint->GetReactionForce(1).Length() / force;
        for (int i = 0; i < 4000; ++i) {
            float f = Level7::ReactionForce(weld->joint, dt);
            if (f == force) return dt;
            dt = f < force ? std::nextafter(dt, 0.0f) : std::nextafter(dt, 1.0f);
        }
        return 0;
    }
    // The longest frame time shorter than `dt` for which the level sees more than `force`.
    float FrameTimeAbove(float dt, float force) {
        while (dt > 0 && Level7::ReactionForce(weld->joint, dt) <= force) dt = std::nextafter(dt, 0.0f);
        // Gives 0 or less when no shorter frame exceeds the force, so the caller has to check the
        // result.
        return dt;
    }
    void Frame(float dt) { engine::Engine::Get().Frame(dt); }
    engine::SceneObject* wall = nullptr;
    engine::SceneObject* door = nullptr;
    BaseObject* doorObject = nullptr;
    engine::WeldJointComponent* weld = nullptr;
};

TEST_F(Level7DoorTest, TheWeldHoldsAtExactlyTheBreakingForceAndBreaksJustAboveIt) {
    ASSERT_EQ(lvl->weldComponent, weld) << "found among the children of doorJoint";
    ASSERT_NE(weld->joint, nullptr);
    // The lower bound shows that the weld really carries the door. With no load, the searches for
    // a frame time would have nothing to divide.
    const float load = Level7::ReactionForce(weld->joint, kDt);
    EXPECT_GT(load, 6);
    EXPECT_LT(load, Level7::BREAK_FORCE);

    // A frame long enough to see exactly 12, then one a hair shorter (the same impulse, a larger force).
    const float at12 = FrameTimeFor(Level7::BREAK_FORCE);
    ASSERT_GT(at12, 0) << "no frame time gives exactly the breaking force";
    Frame(at12);
    EXPECT_NE(weld->joint, nullptr) << "a force of exactly 12 keeps the door";
    EXPECT_FALSE(lvl->isRemovedWeldJoint);

    // That frame was too short for a physics step: the weld's impulse is unchanged.
    const float above = FrameTimeAbove(at12, Level7::BREAK_FORCE);
    // Keeps the second frame within 0.1 percent of the first, so the break can be put down to
    // crossing the limit and not to a much shorter frame.
    ASSERT_GT(above, at12 * 0.999f);
    Frame(above);
    EXPECT_EQ(weld->joint, nullptr);
    EXPECT_EQ(weld->baseJoint, nullptr);
    EXPECT_TRUE(lvl->isRemovedWeldJoint);
    // Free fall covers about 0.54 units in the 20 frames that follow (half of 9.81 times a third
    // of a second squared), well over the 0.2 asked for.
    const float y = door->transform().position().y;
    Frames(20);
    EXPECT_LT(door->transform().position().y, y - 0.2f) << "the freed door falls";
}

TEST_F(Level7DoorTest, APausedFrameNeverBreaksTheDoor) {
    // A slanted pull, so both parts of the weld's impulse are non-zero (neither gives 0 x infinity).
    engine::PhysicsWorld::Current()->gravity = {1.5f, -9.81f};
    // The gravity is set both in the engine's wrapper and in the Box2D world, so the two agree at
    // once.
    engine::PhysicsWorld::Current()->world()->SetGravity({1.5f, -9.81f});
    // Box2D does not solve a sleeping body, so a settled door would keep its old impulse and not
    // feel the slant. Forbidding sleep also wakes it.
    BodyOf(doorObject)->SetSleepingAllowed(false);
    Frames(10);
    const b2Vec2 impulse = weld->joint->GetReactionForce(1);
    // Zero times infinity is not a number, and a comparison of that with the breaking force is
    // false. The door would then hold even if a pause were treated as an infinite force, and the
    // test would prove nothing.
    ASSERT_TRUE(impulse.x != 0 && impulse.y != 0);
    ASSERT_NE(weld->joint, nullptr);
    ASSERT_LT(Level7::ReactionForce(weld->joint, kDt), Level7::BREAK_FORCE);
    // The weld still holds the last step's impulse; a frame with no time is no force, not an infinite one.
    engine::Time::SetTimeScale(0);
    Frames(5);
    engine::Time::SetTimeScale(1);
    EXPECT_NE(weld->joint, nullptr);
    EXPECT_FALSE(lvl->isRemovedWeldJoint);
    // No time, endless time and no joint each count as no force. The last case matters after a
    // break, when the weld's joint is null.
    EXPECT_EQ(Level7::ReactionForce(weld->joint, 0), 0);
    EXPECT_EQ(Level7::ReactionForce(weld->joint, std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(Level7::ReactionForce(nullptr, kDt), 0);
}

TEST_F(Level7DoorTest, ARamBreaksTheDoorAndARestartHangsItAgainReadyToBreak) {
    b2Body* body = BodyOf(doorObject);
    // On a door of 0.75 kg this impulse means 2 units per second sideways. Stopping that within
    // one sixtieth of a second takes a force in the order of 90 N, far above 12, so the weld goes
    // at once.
    body->ApplyLinearImpulseToCenter({1.5f, 0}, true);
    Frames(2);
    ASSERT_TRUE(lvl->isRemovedWeldJoint);
    // Gives the door time to fall away, so that the height check after the restart shows it was
    // really moved back.
    Frames(30);

    Restart(true);
    EXPECT_FALSE(lvl->isRemovedWeldJoint);
    ASSERT_NE(weld->joint, nullptr) << "rebuilt by the restart";
    EXPECT_NEAR(door->transform().position().y, 3, 0.05f);
    Frames(10);
    EXPECT_NE(weld->joint, nullptr) << "hanging alone does not break it";
    // The body is looked up again rather than reusing the pointer from before the restart.
    BodyOf(doorObject)->ApplyLinearImpulseToCenter({1.5f, 0}, true);
    Frames(2);
    EXPECT_EQ(weld->joint, nullptr) << "the rebuilt weld breaks again";
}

// ---------------------------------------------------------------- Level 7: the water

class Level7WaterTest : public ScriptedLevelTest<Level7> {
  protected:
    void SetUp() override {
        ScriptedLevelTest::SetUp();
        engine::SceneObject* lo = Make("Lever", {-5, 0});
        AddBox(lo, {0.2f, 1});
        lever = lo->AddComponent<Lever>();  // no joint: the test sets its state
        // A kinematic body ignores gravity, so the lever stays where it is without a joint.
        lever->initBodyType = engine::BodyType::Kinematic;
        waterObject = Make("Water", {0, -1});
        water = waterObject->AddComponent<WaterComponent>();
        // Both corners are relative to the object: the surface lies at its own y and the floor 2
        // below. The container checks rely on this when the water moves.
        water->StartPoint = {-3, -2};
        water->EndPoint = {3, 0};
        // The two markers set the limits of the surface, 0 and -1. The water object starts on the
        // lower one, so a full rise is one unit, or 60 frames.
        top = Make("Top", {0, 0});
        bottom = Make("Bottom", {0, -1});
        flowIn = Make("FlowIn", {0, 0});
        flowOut = Make("FlowOut", {0, 0});
        flowIn->SetActive(false);
        flowOut->SetActive(false);
        MakeLevel();
        lvl->water = water;
        lvl->lever = lever;
        lvl->topPositionWater = top;
        lvl->bottomPositionWater = bottom;
        lvl->flowIn = flowIn;
        lvl->flowOut = flowOut;
        Frames(1);
    }
    float Y() const { return waterObject->transform().position().y; }
    Lever* lever = nullptr;
    engine::SceneObject* waterObject = nullptr;
    WaterComponent* water = nullptr;
    engine::SceneObject *top = nullptr, *bottom = nullptr, *flowIn = nullptr, *flowOut = nullptr;
};

// flowOut shows while the water rises and flowIn while it sinks. A flow is hidden one frame after
// the limit is passed, since the frame that passes it still counts as moving.
TEST_F(Level7WaterTest, TheLeverRaisesTheWaterAtOneUnitPerSecondAndBothFlowsHideTheFrameAfterItPassesTheTop) {
    EXPECT_FALSE(flowIn->activeSelf());
    EXPECT_FALSE(flowOut->activeSelf());
    lever->state = true;
    Frames(30);
    EXPECT_NEAR(Y(), -0.5f, 1e-4f) << "half a second, half a unit";
    EXPECT_TRUE(flowOut->activeSelf());
    EXPECT_FALSE(flowIn->activeSelf());
    EXPECT_EQ(Played("flow"), 1) << "the pouring sound starts once";
    EXPECT_NEAR(water->waterController()->Container.upperBound.y, Y(), 1e-5f)
        << "the water body moved with it";
    EXPECT_NEAR(water->waterController()->Container.lowerBound.y, Y() - 2, 1e-5f);

    // Stops on the first frame at or past the top. About half a unit is left, some 30 frames, so
    // the cap of 60 is reached only if the water is stuck.
    int frames = 0;
    while (Y() < 0 && frames < 60) Frames(1), ++frames;
    ASSERT_GE(Y(), 0);
    EXPECT_LT(Y(), kDt + 1e-5f) << "stops exactly past its limit, with no more than one frame's rise";
    EXPECT_TRUE(flowOut->activeSelf()) << "still pouring on the frame that passes the top";
    // The later comparison is exact on purpose: once past the limit the water must not be moved at
    // all, not even by a rounding step.
    const float reached = Y();
    Frames(1);
    EXPECT_FALSE(flowOut->activeSelf());
    EXPECT_FALSE(flowIn->activeSelf());
    Frames(30);
    EXPECT_EQ(Y(), reached);
    EXPECT_EQ(Played("flow"), 1);
}

TEST_F(Level7WaterTest, TheLeverOffLowersTheWaterWithTheDrainShowingAndPausedTimeHoldsIt) {
    lever->state = true;
    // One unit takes 60 frames, so 90 leave the water resting at the top before the lever is
    // turned off.
    Frames(90);
    ASSERT_GE(Y(), 0);
    lever->state = false;
    // A quarter of a second lowers the surface by about a quarter of a unit, which leaves it
    // between the limits, where a pause can be noticed.
    Frames(15);
    EXPECT_TRUE(flowIn->activeSelf());
    const float y = Y();
    EXPECT_LT(y, 0);
    engine::Time::SetTimeScale(0);
    Frames(10);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Y(), y) << "the water moves in game time";

    int frames = 0;
    while (Y() > -1 && frames < 90) Frames(1), ++frames;
    // The water may overshoot the bottom by one frame's movement, a sixtieth of a unit, just as it
    // does at the top.
    EXPECT_GT(Y(), -1 - kDt - 1e-5f);
    EXPECT_TRUE(flowIn->activeSelf());
    Frames(1);
    EXPECT_FALSE(flowIn->activeSelf());
    EXPECT_FALSE(flowOut->activeSelf());
}

// ---------------------------------------------------------------- Level 8

class Level8Test : public ScriptedLevelTest<Level8> {
  protected:
    // Makes a platform that waits for its state flag and travels between y 0 and y 3. It starts on
    // the lower limit, so any movement shows as a positive y.
    Platform* Lift(const std::string& name, float x) {
        engine::SceneObject* o = Make(name, {x, 0});
        AddBox(o, {2, 0.25f});
        auto* p = o->AddComponent<Platform>();
        p->initBodyType = engine::BodyType::Kinematic;
        p->moveType = MoveType::STATE;
        p->direction = Direction::VERTICAL;
        p->state = false;
        p->InputSpeed = 2;
        p->objectLimits = {Make(name + "L0", {x, 0}), Make(name + "L1", {x, 3})};
        return p;
    }
    Star* MakeStar(engine::Vec2 pos) {
        engine::SceneObject* o = Make("Star", pos);
        auto* c = o->AddComponent<engine::CircleShapeComponent>();
        c->radius = 0.42f;
        // The sensor flag is set on the shape and on the star, so the ball passes through and the
        // touch is still reported.
        c->isSensor = true;
        auto* s = o->AddComponent<Star>();
        s->initBodyType = engine::BodyType::Static;
        s->isSensor = true;
        return s;
    }
};

TEST_F(Level8Test, ThePlatformsStartOnTheFrameTheThirdStarIsCountedAndStopOnlyAtTheRestart) {
    Ground(-5);
    Platform* p1 = Lift("P1", -4);
    Platform* p2 = Lift("P2", 4);
    Star* third = MakeStar({0, -2});
    MakeLevel()->platform1 = p1;
    Ball({0, 1});
    lvl->platform2 = p2;
    lvl->stars = {&third->gameObject()};
    lvl->bodyNeedRestart = {&p1->gameObject(), &p2->gameObject()};
    Frames(1);
    // Two stars are counted by hand, so the single real star in the scene becomes the third.
    gm->SetNumberStar(2);

    int frames = 0;
    // The platforms are checked before each frame, so a release even one frame early fails. The
    // ball has about 3 units to fall, roughly 47 frames, well inside the limit of 120.
    while (!third->isTaken && frames < 120) {
        EXPECT_FALSE(p1->state || p2->state);
        EXPECT_EQ(p1->transform().position().y, 0) << "at rest before the third star";
        Frames(1), ++frames;
    }
    ASSERT_TRUE(third->isTaken);
    EXPECT_EQ(gm->NumberStar(), 3);
    // This needs the level to update after the star. If it ran first, it would see the count one
    // frame late.
    EXPECT_TRUE(p1->state && p2->state) << "released on the very frame the star is counted";
    Frames(30);
    EXPECT_GT(p1->transform().position().y, 0.15f) << "moving off the lower limit";
    EXPECT_GT(p2->transform().position().y, 0.15f);

    // Lowering the count under 3 shows that the release is remembered and not worked out again
    // from the count. The 300 frames are enough for the platforms to reach the top.
    gm->SetNumberStar(2);  // nothing else takes the release back
    Frames(300);
    EXPECT_TRUE(p1->state && p2->state);
    EXPECT_NEAR(p1->transform().position().y, 3, 0.05f);

    Restart(true);
    EXPECT_FALSE(p1->state || p2->state);
    EXPECT_EQ(gm->NumberStar(), 0);
    // A second of waiting proves that the cleared star count does not release them again.
    Frames(60);
    EXPECT_NEAR(p1->transform().position().y, 0, 1e-4f) << "back at the bottom and staying there";
    EXPECT_NEAR(p2->transform().position().y, 0, 1e-4f);
    EXPECT_FALSE(p1->state || p2->state);
}

TEST_F(Level8Test, ARestartThatKeepsTheStarsReleasesThePlatformsAgain) {
    Platform* p1 = Lift("P1", -4);
    Platform* p2 = Lift("P2", 4);
    MakeLevel()->platform1 = p1;
    lvl->platform2 = p2;
    lvl->bodyNeedRestart = {&p1->gameObject(), &p2->gameObject()};
    Frames(1);
    // There is no star or ball in this scene; the count alone triggers the release.
    gm->SetNumberStar(3);
    Frames(60);
    Restart(false);
    EXPECT_EQ(gm->NumberStar(), 3);
    Frames(1);
    EXPECT_TRUE(p1->state && p2->state) << "the three stars are still taken after a death";
}

// ---------------------------------------------------------------- Level 10

class Level10Test : public ScriptedLevelTest<Level10> {
  protected:
    void SetUp() override {
        ScriptedLevelTest::SetUp();
        engine::SceneObject* bo = Make("Beard", {0, 0});
        // The offset centre puts the body's origin at the beard's left end, with the box reaching
        // from x 0 to 4. It therefore turns about its root and not about its middle.
        AddBox(bo, {4, 0.4f})->center = {2, 0};
        beard = bo->AddComponent<BaseObject>();
        // A kinematic body is not pushed by the ball, so its turning comes from the angular
        // velocity it is given and not from the ball's weight.
        beard->initBodyType = engine::BodyType::Kinematic;
        engine::SceneObject* po = Make("Ferry", {6, -3});
        AddBox(po, {2, 0.25f});
        ferry = po->AddComponent<Platform>();
        ferry->initBodyType = engine::BodyType::Kinematic;
        ferry->moveType = MoveType::STATE;
        ferry->state = false;
        ferry->InputSpeed = 2;
        ferry->objectLimits = {Make("F0", {6, -3}), Make("F1", {12, -3})};
        MakeLevel()->refBeard = beard;
        lvl->refPlatformBeard = ferry;
        lvl->bodyNeedRestart = {bo, po};
    }
    b2Body* Body() { return BodyOf(beard); }
    // The checks need a signed angle: a clockwise turn of 10 degrees has to read -10, not 350.
    float Angle() {
        return Tovelk::Glomper::Game::Utils::ClampUtility::ClampDegree(beard->transform().eulerZ());
    }
    BaseObject* beard = nullptr;
    Platform* ferry = nullptr;
};

TEST_F(Level10Test, UntouchedTheBeardIsHeldStillEveryFrame) {
    Frames(1);
    EXPECT_EQ(lvl->levelBase, lvl);
    for (int i = 0; i < 5; ++i) {
        // One radian per second is nearly 1 degree a frame, so five unchecked pushes would add up
        // to almost 5 degrees. The angle check below, within 0.0001, shows that the speed is
        // cleared before it turns the beard.
        Body()->SetAngularVelocity(1.0f);  // anything that set it going
        Frames(1);
        EXPECT_EQ(Body()->GetAngularVelocity(), 0);
    }
    EXPECT_NEAR(Angle(), 0, 1e-4f);
    EXPECT_FALSE(lvl->isTouchBeard);
    EXPECT_FALSE(ferry->state);
    Frames(30);
    EXPECT_EQ(ferry->transform().position().x, 6);
}

TEST_F(Level10Test, TheBallsTouchBendsTheBeardAtThirtyDegreesASecondDownToMinusTwentyAndStartsTheFerry) {
    // The ball drops above x 3.2, near the free end of the beard.
    Ball({3.2f, 1});
    int frames = 0;
    while (!lvl->isTouchBeard && frames < 120) Frames(1), ++frames;
    ASSERT_TRUE(lvl->isTouchBeard);
    // Pi / 6 radians is 30 degrees, and the minus sign means clockwise. At 60 frames a second that
    // is half a degree a frame, so the next 20 frames give 10 degrees.
    EXPECT_EQ(Body()->GetAngularVelocity(), -static_cast<float>(std::numbers::pi / 6));
    EXPECT_TRUE(ferry->state);
    Frames(20);
    EXPECT_NEAR(Angle(), -10, 0.6f) << "a third of a second at 30 degrees per second";

    // Keeps the deepest angle of the whole run, since the final angle alone would hide a swing
    // past the limit and back. About 20 more frames reach -20, and one frame's turn of 0.5 degrees
    // plus a little rounding gives the bound of -20.6.
    float lowest = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        lowest = std::min(lowest, Angle());
    }
    EXPECT_EQ(Body()->GetAngularVelocity(), 0);
    EXPECT_LE(Angle(), -20);
    EXPECT_GT(lowest, -20.6f) << "stops within one frame's turn past -20";
    EXPECT_TRUE(lvl->isTouchBeard) << "stays set after the ball rolls off";
    EXPECT_GT(ferry->transform().position().x, 6.5f);

    // The ball is taken away and the level restarted: the beard is straight and still again.
    engine::SceneObject::Destroy(&level->player->gameObject());
    // Cleared by hand so that the level does not go into the restart with a pointer to a destroyed
    // ball. With the ball gone, nothing can touch the beard and bend it again.
    level->player = nullptr;
    Restart(true);
    EXPECT_FALSE(lvl->isTouchBeard);
    Frames(10);
    EXPECT_NEAR(Angle(), 0, 1e-3f);
    EXPECT_EQ(Body()->GetAngularVelocity(), 0);
    EXPECT_FALSE(ferry->state);
}

}  // namespace
