#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/presser.h"
#include "mech_fixture.h"

using namespace Tovelk::Game::Model;
using mechtest::MechTest;

namespace {
class RestartTest : public MechTest {};
}  // namespace

TEST_F(RestartTest, ALevelRestartRebuildsEveryMechanismInItsInitialPose) {
    // A lever, a presser and a state platform the presser drives, all listed for restart.
    engine::SceneObject* lo = Make("Lever", {-6, 2});
    AddBox(lo, {0.2f, 1.2f})->center = {0, 0.6f};
    auto* lever = lo->AddComponent<Lever>();
    auto* leverJoint = Revolute(lo, -40, 40, 60, 1000);

    engine::SceneObject* so = Make("Presser", {6, 0});
    AddBox(so, {1.2f, 0.2f});
    auto* presser = so->AddComponent<Presser>();
    auto* presserJoint = Prismatic(so, -0.4f, 0, -2, 100);

    engine::SceneObject* po = Make("Platform", {0, 0});
    AddBox(po, {2, 0.25f});
    auto* p = po->AddComponent<Platform>();
    p->initBodyType = engine::BodyType::Kinematic;
    p->moveType = MoveType::ENGINE;
    p->InputSpeed = 5;
    p->InputSpeed2 = 5;
    p->way = -1;
    p->objectLimits = {Make("L0", {-3, 0}), Make("L1", {3, 0})};
    p->button = so;
    p->handleState = true;

    level->bodyNeedRestart = {lo, so, po};
    level->jointNeedRestart = {lo, so};
    Frames(90);
    ASSERT_TRUE(lever->state);
    ASSERT_TRUE(presser->state);
    EXPECT_NE(p->transform().position().x, 0);
    EXPECT_NE(lo->transform().eulerZ(), 0);
    int waysSeen = p->way;
    (void)waysSeen;

    level->StartRoutine(level->RestartAll(false));
    Frames(1);
    // Right after the rebuild: poses, states and the travel sign as at the start; fresh bodies and joints.
    EXPECT_FLOAT_EQ(po->transform().position().x, 0);
    EXPECT_EQ(p->way, -1);
    EXPECT_FLOAT_EQ(lo->transform().eulerZ(), 0);
    EXPECT_FLOAT_EQ(so->transform().position().y, 0);
    ASSERT_TRUE(leverJoint->joint);
    ASSERT_TRUE(presserJoint->joint);
    EXPECT_EQ(leverJoint->joint->GetBodyB(), BodyOf(lever));
    EXPECT_EQ(presserJoint->joint->GetBodyB(), BodyOf(presser));
    EXPECT_NEAR(leverJoint->joint->GetJointAngle(), 0, 0.05f);
    EXPECT_NEAR(presserJoint->joint->GetJointTranslation(), 0, 0.05f);
    EXPECT_EQ(engine::UserDataAs<Presser>(BodyOf(presser)), presser);
    EXPECT_FALSE(presser->state || lever->state) << "switches start off";
    // The rebuilt mechanisms work again: the lever turns on, the presser goes down.
    Frames(90);
    EXPECT_TRUE(lever->state);
    EXPECT_TRUE(presser->state);
    EXPECT_FLOAT_EQ(p->Speed(), 5);
}
