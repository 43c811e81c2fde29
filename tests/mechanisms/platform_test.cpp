/*
 * Checks how platforms move between two limit markers, and how buttons, pulleys and swings behave
 * around them. Platforms are built kinematic, so their motion comes from the velocity the
 * mechanism sets and not from gravity. A test configures the platform and its switch before the
 * first frame, runs frames, then reads position, velocity, travel sign and the wheel animator's
 * flag. Speed is checked both directly through the ramp function and by its effect on the moving
 * body.
 */
#include "game/mechanisms/platform.h"

#include <cmath>

#include "game/core/clamp_utility.h"
#include "game/mechanisms/button.h"
#include "game/mechanisms/presser.h"
#include "game/mechanisms/pulley.h"
#include "game/mechanisms/swing.h"
#include "mech_fixture.h"
#include "platform/toolkit/animator.h"

using namespace Tovelk::Game::Model;
using mechtest::MechTest;

namespace {
class PlatformTest : public MechTest {
  protected:
    // A kinematic platform between markers at `lo` and `hi` along its direction.
    Platform* MakePlatform(Direction d, MoveType m, float start, float lo, float hi, float speed) {
        // Places a scalar on the travel axis: 3 becomes (0, 3) when vertical and (3, 0) when
        // horizontal. Angular platforms do not use it; their limits are marker rotations in
        // degrees.
        auto at = [d](float v) { return d == Direction::VERTICAL ? engine::Vec2{0, v} : engine::Vec2{v, 0}; };
        engine::SceneObject* o = Make("Platform", d == Direction::ANGULAR ? engine::Vec2{0, 0} : at(start),
                                      d == Direction::ANGULAR ? start : 0);
        AddBox(o, {2, 0.25f});
        auto* p = o->AddComponent<Platform>();
        p->initBodyType = engine::BodyType::Kinematic;
        p->direction = d;
        p->moveType = m;
        p->InputSpeed = speed;
        // The second speed differs from the first, so a test can tell which one was selected.
        p->InputSpeed2 = speed / 2;
        // The order matters: the lower limit has to be added first, the upper one second.
        for (float v : {lo, hi}) {
            engine::SceneObject* mk =
                d == Direction::ANGULAR ? Make("Limit", {0, 0}, v) : Make("Limit", at(v));
            p->objectLimits.push_back(mk);
        }
        return p;
    }
    engine::SceneObject* Wheel() {
        engine::SceneObject* w = Make("Wheel", {0, 0});
        auto* a = w->AddComponent<engine::Animator>();
        // The flag starts false, so a later true reading must have been written by the mechanism.
        a->parameters.push_back({"Stop", false});
        wheels.push_back(w);
        return w;
    }
    bool WheelStopped() { return wheels[0]->GetComponent<engine::Animator>()->GetBool("Stop"); }
    std::vector<engine::SceneObject*> wheels;
};
}  // namespace

TEST_F(PlatformTest, SpeedRampsFromAFifthAtEachLimitToFullSpeedOverTheRamp) {
    Platform* p = MakePlatform(Direction::HORIZONTAL, MoveType::STATE, 0, 0, 10, 10);
    Frames(1);
    // A speed of 10 gives a fifth, 2, at the limits. Rising to 10 over a ramp of 2.5 units takes a
    // slope of (10 - 2) / 2.5 = 3.2.
    EXPECT_FLOAT_EQ(p->minSpeed, 2);
    EXPECT_FLOAT_EQ(p->dDown, 2.5f);
    EXPECT_FLOAT_EQ(p->k, 3.2f);
    struct Case {
        // At 1 the lower ramp gives 2 + 1 * 3.2 = 5.2, and at 9 the upper one gives the same,
        // being 1 short of 10. Position 2.5 is where full speed is just reached.
        float at, speed;
    } cases[] = {{1, 5.2f}, {5, 10}, {0, 2}, {-3, 2} /* clamped */, {10, 2}, {9, 5.2f}, {2.5f, 10}};
    for (auto c : cases) EXPECT_NEAR(p->CalcSpeed(c.at, 0, 10), c.speed, 1e-5f) << "at " << c.at;
    // On a range shorter than two ramps the upper ramp wins.
    EXPECT_NEAR(p->CalcSpeed(1, 0, 3), 2 - (1 - 3) * 3.2f, 1e-5f);
    // Angular platforms ramp over 5 degrees.
    p->direction = Direction::ANGULAR;
    // SetSpeed derives the ramp values again, so it has to follow the change of direction: 20 / 5
    // = 4 at the limits.
    p->SetSpeed(20);
    EXPECT_FLOAT_EQ(p->dDown, 5);
    EXPECT_FLOAT_EQ(p->minSpeed, 4);
}

TEST_F(PlatformTest, EngineModeTurnsAtEachLimitAndStaysBetweenThem) {
    // It starts exactly at the upper limit: the first step heads back to the lower one.
    Platform* p = MakePlatform(Direction::HORIZONTAL, MoveType::ENGINE, 3, -3, 3, 6);
    Frames(2);
    EXPECT_EQ(p->way, -1);
    EXPECT_LT(BodyOf(p)->GetLinearVelocity().x, 0);
    // The extremes start reversed so that the first sample replaces both.
    float lo = 10, hi = -10;
    int turns = 0, lastWay = p->way;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        float x = p->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        if (p->way != lastWay) ++turns, lastWay = p->way;
        EXPECT_FLOAT_EQ(BodyOf(p)->GetLinearVelocity().y, 0);
    }
    EXPECT_GE(turns, 2);
    // One frame at the slow end speed may carry it just past a limit before it turns.
    EXPECT_NEAR(lo, -3, 0.05f);
    EXPECT_NEAR(hi, 3, 0.05f);
}

TEST_F(PlatformTest, EngineModeWithASwitchMovesOnlyWhileItIsOnAndKeepsItsWay) {
    engine::SceneObject* sw = Make("Switch", {10, 10});
    AddBox(sw, {1, 1});
    auto* button = sw->AddComponent<Button>();
    button->initBodyType = engine::BodyType::Static;
    Platform* p = MakePlatform(Direction::VERTICAL, MoveType::ENGINE, 0, -2, 2, 4);
    p->button = sw;
    p->wheels = {Wheel()};
    Frames(2);
    EXPECT_EQ(BodyOf(p)->GetLinearVelocity(), b2Vec2(0, 0)) << "a switch starts off";
    EXPECT_TRUE(WheelStopped());
    // The flag is written directly, without calling any handlers, and the platform still has to
    // follow it.
    button->state = true;
    Frames(30);
    EXPECT_GT(p->transform().position().y, 0.5f);
    EXPECT_FALSE(WheelStopped());
    button->state = false;
    // The comma expression first runs two frames so the stop takes effect, then reads the height
    // that must hold.
    float y = (Frames(2), p->transform().position().y);
    Frames(30);
    EXPECT_FLOAT_EQ(p->transform().position().y, y);
    EXPECT_EQ(p->way, 1);
    EXPECT_TRUE(WheelStopped());
}

TEST_F(PlatformTest, StateModeTravelsToTheSelectedLimitRestsThereAndReturns) {
    engine::SceneObject* sw = Make("Switch", {10, 10});
    AddBox(sw, {1, 1});
    auto* button = sw->AddComponent<Button>();
    button->initBodyType = engine::BodyType::Static;
    Platform* p = MakePlatform(Direction::HORIZONTAL, MoveType::STATE, 0, 0, 4, 3);
    p->button = sw;
    p->wheels = {Wheel()};
    Frames(10);
    EXPECT_FLOAT_EQ(p->transform().position().x, 0) << "released: it rests at the lower limit";
    EXPECT_TRUE(WheelStopped());

    button->state = true;
    Frames(10);
    EXPECT_FALSE(WheelStopped());
    Frames(240);
    EXPECT_NEAR(p->transform().position().x, 4, 0.05f);
    EXPECT_EQ(BodyOf(p)->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_TRUE(WheelStopped());

    button->state = false;
    Frames(240);
    EXPECT_NEAR(p->transform().position().x, 0, 0.05f);
    EXPECT_EQ(BodyOf(p)->GetLinearVelocity(), b2Vec2(0, 0));

    // A way of -1 swaps the limits the switch selects; without a button the platform's own flag is the
    // switch.
    Platform* q = MakePlatform(Direction::VERTICAL, MoveType::STATE, 0, 0, 2, 3);
    // With way at 1, a state of false would pick the lower limit, 0; here it has to reach 2.
    q->way = -1;
    q->state = false;
    Frames(120);
    EXPECT_NEAR(q->transform().position().y, 2, 0.05f);
}

TEST_F(PlatformTest, AngularStateModeTurnsAtItsSpeedAndSlowsNearTheLimit) {
    // The state flag keeps its default, and the platform heads for the upper limit, 30, so it
    // starts switched on.
    Platform* p = MakePlatform(Direction::ANGULAR, MoveType::STATE, 0, -30, 30, 20);
    Frames(1);
    EXPECT_NEAR(BodyOf(p)->GetAngularVelocity(), 20 * 0.017453292f, 1e-5f);
    Frames(80);  // past 25 degrees: inside the ramp
    float a = BodyOf(p)->GetAngularVelocity() / 0.017453292f;
    EXPECT_LT(a, 20);
    // The floor is 20 / 5 = 4 degrees per second; the small margin absorbs rounding from the
    // conversion to radians.
    EXPECT_GE(a, 4 - 1e-3f);
    Frames(120);
    EXPECT_NEAR(p->transform().eulerZ(), 30, 0.2f);
    EXPECT_FLOAT_EQ(BodyOf(p)->GetAngularVelocity(), 0);
    // Released it turns back to the lower limit (folded: 330 reads as -30).
    p->state = false;
    Frames(300);
    EXPECT_NEAR(Tovelk::Glomper::Game::Utils::ClampUtility::ClampDegree(p->transform().eulerZ()), -30, 0.2f);
}

TEST_F(PlatformTest, APresserSelectsTheSpeedEveryFrameALeverNever) {
    engine::SceneObject* po = Make("Presser", {10, 0});
    AddBox(po, {1, 0.2f});
    auto* presser = po->AddComponent<Presser>();
    // The motor first pushes up against the upper limit, which keeps the presser released.
    Prismatic(po, -0.3f, 0, 1, 5);
    Platform* p = MakePlatform(Direction::HORIZONTAL, MoveType::ENGINE, 0, -5, 5, 8);
    p->InputSpeed2 = 2;
    p->button = po;
    p->handleState = true;
    Frames(2);
    EXPECT_FLOAT_EQ(p->Speed(), 2) << "a released presser selects the second speed";
    EXPECT_EQ(presser->CountHandle(), 1);
    // A probe value: it survives only if nothing selects the speed again in the next frame.
    p->SetSpeed(50);
    Frames(1);
    EXPECT_FLOAT_EQ(p->Speed(), 2) << "re-applied every frame";
    // The motor is changed on the built joint, driving the presser down past its threshold.
    presser->prismaticJointComponent->joint->SetMotorSpeed(-3);
    presser->prismaticJointComponent->SetMaxMotorForce(500);
    Frames(20);
    EXPECT_TRUE(presser->state);
    EXPECT_FLOAT_EQ(p->Speed(), 8);
    // Selecting the speed also renews the ramp values: 8 / 5 = 1.6.
    EXPECT_FLOAT_EQ(p->minSpeed, 1.6f);
}

TEST_F(PlatformTest, TheSixthHandlerReplacesTheFirst) {
    engine::SceneObject* o = Make("Button", {0, 0});
    auto* b = o->AddComponent<Button>();
    b->existedBody = false;
    std::vector<int> calls;
    for (int i = 0; i < 6; ++i) b->SetHandleState([&calls, i](bool) { calls.push_back(i); });
    b->CallHandlers();
    // There are five slots and the index wraps, so handler 5 lands in slot 0 and is called first.
    // The count is that wrapped index, 1, and not the number of handlers held.
    EXPECT_EQ(calls, (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(b->CountHandle(), 1);
}

TEST_F(PlatformTest, PulleyWheelsTurnOnlyAboveATenthOfAUnitPerSecond) {
    engine::SceneObject* o = Make("Load", {0, 0});
    AddBox(o, {1, 1});
    auto* pulley = o->AddComponent<Pulley>();
    pulley->initBodyType = engine::BodyType::Kinematic;
    pulley->wheels = {Wheel()};
    Frames(1);
    for (auto [vy, stopped] :
         {std::pair{0.1f, true}, {-0.1f, true}, {0.11f, false}, {-0.5f, false}, {0.0f, true}}) {
        BodyOf(pulley)->SetLinearVelocity({3, vy});
        Frames(1);
        EXPECT_EQ(WheelStopped(), stopped) << vy;
    }
}

TEST_F(PlatformTest, ASwingIsDampedAgainAfterARestart) {
    engine::SceneObject* o = Make("Swing", {0, 0});
    AddBox(o, {2, 0.2f});
    auto* swing = o->AddComponent<Swing>();
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(swing)->GetAngularDamping(), 2);
    swing->RemoveFsBody();
    Frames(1);
    swing->Restart();
    // No frame runs after Restart, so the call itself has to build the new body and set its
    // damping; a fresh Box2D body has none by default.
    EXPECT_FLOAT_EQ(BodyOf(swing)->GetAngularDamping(), 2);
}
