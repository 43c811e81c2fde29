/*
 * Checks levers and pressers as two-state switches: when they flip, what they sound like, what
 * they drive and how they act on the ball. Threshold tests make the switch kinematic and move it
 * by hand, so that position alone decides the state. The crushing test uses a dynamic head and its
 * joint motor instead, because the blow has to come from a real contact. Frames have to run after
 * each change before the state is read.
 */
#include <cmath>

#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/presser.h"
#include "mech_fixture.h"

using namespace Tovelk::Game::Model;
using mechtest::MechTest;
using Tovelk::Glomper::Game::Type::PlayerState;

namespace {
constexpr float kDeg = 0.017453292f;

class SwitchTest : public MechTest {
  protected:
    // A lever turned by hand: a kinematic handle on its pivot, turned at a given speed.
    Lever* MakeLever() {
        engine::SceneObject* o = Make("Lever", {-6, 2});
        AddBox(o, {0.2f, 1.2f})->center = {0, 0.6f};
        auto* lever = o->AddComponent<Lever>();
        lever->initBodyType = engine::BodyType::Kinematic;
        // The motor has no strength, but the joint is still needed: the lever is not valid without
        // it, and the angle is read from it.
        Revolute(o, -40, 40, 0, 0);
        return lever;
    }
    void Turn(Lever* l, float degPerSecond) { BodyOf(l)->SetAngularVelocity(degPerSecond * kDeg); }
    // Works only after a frame has built the joint.
    float LeverAngle(Lever* l) { return l->joint()->joint->GetJointAngle() / kDeg; }
};
}  // namespace

TEST_F(SwitchTest, ALeverFlipsOnceEachWayWithOneSoundAndHoldsBetween) {
    Lever* lever = MakeLever();
    // A platform driven by the lever.
    engine::SceneObject* po = Make("Platform", {0, 0});
    AddBox(po, {2, 0.25f});
    auto* p = po->AddComponent<Platform>();
    p->initBodyType = engine::BodyType::Kinematic;
    p->moveType = MoveType::STATE;
    p->InputSpeed = 4;
    p->button = &lever->gameObject();
    p->objectLimits = {Make("L0", {0, 0}), Make("L1", {3, 0})};
    Frames(1);
    EXPECT_FALSE(lever->state);
    Turn(lever, 35);
    int lastState = 0, flips = 0;
    // At 1/60 s a frame, 60 frames at 35 degrees per second end near 35: past the switching point,
    // yet short of the 40 degree limit.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Both the count and the update after the comma belong to the if, so only changes are
        // counted.
        if (lever->state != bool(lastState)) ++flips, lastState = lever->state;
        if (LeverAngle(lever) < 25) {
            EXPECT_FALSE(lever->state) << LeverAngle(lever);
        }
    }
    Turn(lever, 0);
    EXPECT_GT(LeverAngle(lever), 30);
    EXPECT_TRUE(lever->state);
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(Played("lever"), 1);
    Frames(120);
    EXPECT_NEAR(p->transform().position().x, 3, 0.05f) << "the driven platform went to its upper limit";
    EXPECT_EQ(Played("lever"), 1);

    // Back to 10 degrees: still on. Past -25: off, with the second sound.
    Turn(lever, -60);
    // The frame cap ends the loop even if the lever does not move, so the test fails instead of
    // hanging.
    for (int i = 0; i < 120 && LeverAngle(lever) > 10; ++i) Frames(1);
    Turn(lever, 0);
    Frames(10);
    EXPECT_TRUE(lever->state);
    Turn(lever, -60);
    // One second at -60 degrees per second would take the lever from about 10 to -50, well past
    // -25.
    Frames(60);
    EXPECT_FALSE(lever->state);
    EXPECT_EQ(Played("lever"), 2);
}

TEST_F(SwitchTest, PresserThresholdsHaveHysteresisAndTheirOwnSounds) {
    engine::SceneObject* o = Make("Presser", {0, 0});
    AddBox(o, {1.5f, 0.2f});
    auto* presser = o->AddComponent<Presser>();
    presser->initBodyType = engine::BodyType::Kinematic;  // moved by hand below
    auto* joint = Prismatic(o, -0.3f, 0, 0, 0);
    Frames(1);
    b2Body* body = BodyOf(presser);
    // Sets the position outright, then runs a frame so the presser can read it. The joint was
    // built at height 0, so y equals its translation.
    auto pushTo = [&](float y) {
        body->SetTransform({0, y}, 0);
        Frames(1);
    };
    EXPECT_TRUE(joint->joint);
    // The same height, -0.05, is tried twice: coming from 0 it reads released, and coming from
    // -0.11 it reads pressed.
    pushTo(-0.05f);
    EXPECT_FALSE(presser->state) << "between the thresholds a released presser stays released";
    pushTo(-0.11f);
    EXPECT_TRUE(presser->state);
    EXPECT_EQ(Played("presser2"), 1);
    pushTo(-0.05f);
    EXPECT_TRUE(presser->state) << "and a pressed one stays pressed";
    pushTo(0);
    EXPECT_FALSE(presser->state);
    EXPECT_EQ(Played("presser1"), 1);
    EXPECT_EQ(Played("presser2"), 1);
}

TEST_F(SwitchTest, APresserCrushesTheBallThatReportsItsLossAndThenReleases) {
    Ground(0);
    Player* ball = Ball({0, 0.5f});
    // A heavy head on a vertical slide above the ball, held up by its motor.
    engine::SceneObject* o = Make("Presser", {0, 2.5f});
    AddBox(o, {1.5f, 0.6f}, 20);
    auto* presser = o->AddComponent<Presser>();
    auto* joint = Prismatic(o, -3, 0, 1, 400);
    Frames(30);
    EXPECT_FALSE(presser->state);
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    // Slam it down.
    joint->joint->SetMotorSpeed(-12);
    joint->SetMaxMotorForce(3000);
    // Stops at the first frame in which the ball is no longer alive, so the checks below see the
    // moment of the blow.
    for (int i = 0; i < 60 && ball->state == PlayerState::ALIVE; ++i) Frames(1);
    EXPECT_EQ(ball->state, PlayerState::DEAD) << "crushed by the blow";
    EXPECT_TRUE(level->timerLoseRunning) << "the ball asked the level to lose";
    EXPECT_FLOAT_EQ(ball->delayTime(), 3);
    EXPECT_TRUE(presser->state);
    EXPECT_EQ(Played("presser2"), 1);
    EXPECT_EQ(Played("death"), 1);
    // The dead ball no longer collides; the head goes back up and the presser releases.
    joint->joint->SetMotorSpeed(6);
    Frames(60);
    EXPECT_FALSE(presser->state);
    EXPECT_EQ(Played("presser1"), 1);
}

TEST_F(SwitchTest, APresserBrakesTheBallRollingOnIt) {
    Ground(-1);
    engine::SceneObject* o = Make("Presser", {0, 0});
    AddBox(o, {6, 0.4f});
    auto* presser = o->AddComponent<Presser>();
    // A static presser cannot sink under the ball, so only the braking is measured.
    presser->initBodyType = engine::BodyType::Static;
    Prismatic(o, -0.3f, 0, 0, 0);
    Player* ball = Ball({0, 0.68f});
    ball->control = false;
    Frames(10);
    b2Body* b = BodyOf(ball);
    b->SetAngularVelocity(10);
    Frames(1);
    // The ball's own slowing (0.925) and the presser's brake (0.8) both apply in the frame.
    EXPECT_LT(std::fabs(b->GetAngularVelocity()), 10 * 0.925f * 0.8f + 0.5f);
}

TEST_F(SwitchTest, ALeverOrPresserWithoutItsJointIsASceneError) {
    engine::SceneObject* o = Make("Lever", {0, 0});
    auto* lever = o->AddComponent<Lever>();
    EXPECT_NE(lever->Validate(), "");
    auto* presser = Make("Presser", {0, 0})->AddComponent<Presser>();
    EXPECT_NE(presser->Validate(), "");
    // The joint is added to the lever's own object and no frame runs before the next check, so
    // Validate has to look for it when called.
    Revolute(o, -10, 10, 0, 0);
    EXPECT_EQ(lever->Validate(), "");
}
