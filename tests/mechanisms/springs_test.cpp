/*
 * Checks the linear and angular springs at two levels. Tables first pin the pure force and torque
 * functions, with no scene needed. The scene tests then drop or rest a ball on a spring whose
 * joint motor starts with zero strength, so a throw can only come from the spring feeding that
 * motor. They track extremes over many frames, because the exact frame of the throw is not fixed,
 * and count the recorded sounds.
 */
#include <cmath>

#include "game/mechanisms/angular_spring.h"
#include "game/mechanisms/linear_spring.h"
#include "mech_fixture.h"

using namespace Tovelk::Game::Model;
using mechtest::MechTest;

namespace {
class SpringTest : public MechTest {};
}  // namespace

TEST_F(SpringTest, LinearSpringForceFollowsCompressionAndTheBall) {
    struct Case {
        float t;
        bool ball, down;
        float force;
    } cases[] = {
        {0.5f, true, false, 96},
        {0.5f, true, true, 19.5f},
        {0.5f, false, false, 37.5f},
        {0.5f, false, true, 37.5f},
        {0, true, false, 16},
        {1, true, false, 176},
        // Too weak to mean anything: no force rather than a signless one.
        {0.1f, true, true, 0},
        {-0.1f, false, false, 0},
    };
    for (auto c : cases)
        EXPECT_NEAR(LinearSpring::MotorForce(c.t, c.ball, c.down), c.force, 1e-4f) << c.t << c.ball << c.down;
}

TEST_F(SpringTest, AngularSpringTorqueFollowsTheTurnAndTheBall) {
    const float lo = -0.5f, hi = 0.5f;
    struct Case {
        int invert;
        float angle;
        bool ball, against;
        float torque;
    } cases[] = {
        {1, 0, false, false, 11},
        {-1, 0, false, false, 11},
        {1, 0.5f, false, false, std::fabs((0.1f - 0.5f) * 110)},
        {1, 0, true, false, std::fabs((0.1f + 0.3f) * 160)},
        {1, 0, true, true, 0},
        {-1, -0.25f, true, false, std::fabs((-0.1f + 0.25f - 0.3f) * 160)},
        {1, -0.25f, true, true, std::fabs((0.1f + 0.25f - 0.1f) * 80)},
    };
    for (auto c : cases)
        EXPECT_NEAR(AngularSpring::MotorTorque(c.invert, c.angle, lo, hi, c.ball, c.against), c.torque, 1e-4f)
            << c.invert << " " << c.angle << c.ball << c.against;
}

TEST_F(SpringTest, ALinearSpringCatchesAFallingBallAndThrowsItBackUpWithOneSound) {
    Ground(-2);
    engine::SceneObject* o = Make("Spring", {0, 0});
    AddBox(o, {1.2f, 0.2f});
    engine::SceneObject* coil = Make("Coil", {0, -0.5f});
    auto* spring = o->AddComponent<LinearSpring>();
    spring->spring = coil;
    auto* joint = Prismatic(o, -0.8f, 0, 12, 0);
    Player* ball = Ball({0, 3});
    ball->control = false;
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(spring)->GetLinearDamping(), 2);
    // The upward speed starts far below any expected value so that the first accepted sample
    // replaces it.
    float minTranslation = 0, minScale = 1, maxVy = -100;
    bool rose = false;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        minTranslation = std::min(minTranslation, joint->joint->GetJointTranslation());
        minScale = std::min(minScale, coil->transform().localScale().y);
        float vy = BodyOf(ball)->GetLinearVelocity().y;
        // Samples count only once the spring has been pushed down more than 0.2, so motion before
        // the impact cannot pass as a throw.
        if (minTranslation < -0.2f) maxVy = std::max(maxVy, vy);
        rose = rose || (minTranslation < -0.2f && vy > 0);
    }
    EXPECT_LT(minTranslation, -0.2f) << "the falling ball pushed the spring down";
    EXPECT_LT(minScale, 0.8f) << "the coil shrank with it";
    EXPECT_TRUE(rose);
    EXPECT_GT(maxVy, 4) << "and the spring threw it back up";
    EXPECT_EQ(Played("linerSpring"), 1) << "one throw, one sound";
}

TEST_F(SpringTest, TheSpringSoundDoesNotOverlapItself) {
    engine::SceneObject* o = Make("Spring", {0, 0});
    AddBox(o, {1.2f, 0.2f});
    auto* spring = o->AddComponent<LinearSpring>();
    spring->initBodyType = engine::BodyType::Static;
    Prismatic(o, -0.8f, 0, 0, 0);
    // Half the spring's height, 0.1, plus the ball's radius, 0.48, puts the ball exactly on the
    // surface.
    Player* ball = Ball({0, 0.58f});
    ball->control = false;
    BodyOf(ball);
    Frames(10);  // the ball rests on the (static) spring: riding it, not moving down
    EXPECT_EQ(Played("linerSpring"), 1);
    // At 1/60 s a frame, 10 frames are 0.17 s, inside the first play. After 30 frames, 0.5 s have
    // passed: one play has ended and the second has not.
    Frames(20);  // the 0.3 s play ends and the next one starts
    EXPECT_EQ(Played("linerSpring"), 2);
}

TEST_F(SpringTest, AnAngularSpringFlipsTheBallAway) {
    Ground(-3);
    // A paddle pivoting at its left end, its motor turning it up (positive) with the ball lying on it.
    engine::SceneObject* o = Make("Paddle", {0, 0});
    // Moving the box by half its length puts its left end on the pivot. The ball at 1.8 lies three
    // quarters of the way out.
    AddBox(o, {2.4f, 0.2f})->center = {1.2f, 0};
    auto* spring = o->AddComponent<AngularSpring>();
    spring->invert = 1;
    Revolute(o, -20, 40, 400, 0);
    Player* ball = Ball({1.8f, 0.58f});
    ball->control = false;
    Frames(1);
    float maxVy = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        maxVy = std::max(maxVy, BodyOf(ball)->GetLinearVelocity().y);
    }
    EXPECT_GT(maxVy, 3);
    // Only a minimum is checked, as the ball may touch the paddle again.
    EXPECT_GE(Played("angularSpring"), 1);
}
