// The crane of level 12 on real physics: a lever switching the magnet, a presser paying its rope out.
#include "game/levels/level12.h"
#include "game/mechanisms/lever.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/presser.h"
#include "joint_level_fixture.h"
#include "platform/physics/body_component.h"
#include "platform/physics/joint_components.h"

using namespace Tovelk::Glomper::Game::Level;
using Tovelk::Game::Model::Lever;
using Tovelk::Game::Model::Presser;

namespace {
// A beam at y 6 with the magnet 1.121 below it; a box on a floor (top at y 0) right under the magnet; the
// lever and the pressers off to the side. The lever's limits keep it short of its switching angle, so a
// test sets its state by hand; the second presser is pushed down by turning its motor.
std::string Crane(bool withBox, const std::string& restart = "") {
    // The box is 0.6 high with its centre at 0.3, so it starts exactly on the floor's top at y 0.
    // The text ends in a comma because the floor entry follows it.
    std::string box = withBox ? R"(
      {"name": "Box", "position": [0, 0.3], "components": [
        {"type": "BoxShapeComponent", "size": [0.6, 0.6], "density": 1, "friction": 0.9},
        {"type": "BaseObject"}]},)"
                              : "";
    // The magnet starts at 6 - 1.121 = 4.879, so its joint is neither stretched nor slack at
    // first. A presser may travel from -0.3 to 0 along the upward axis, and its motor speed of 1
    // holds it at the top. Text passed as restart follows the last entry directly, so it must
    // bring its own leading comma.
    return box + R"(
      {"name": "Floor", "position": [0, -0.5], "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [12, 1]}]},
      {"name": "Beam", "position": [0, 6], "components": [{"type": "PhysicsBodyComponent", "Type": "static"}]},
      {"name": "Magnet", "position": [0, 4.879], "components": [
        {"type": "BoxShapeComponent", "size": [1, 0.4], "density": 1},
        {"type": "Magnet", "initBodyType": "dynamic"},
        {"type": "DistanceJointComponent", "ComponentA": "Beam", "ComponentB": ".", "length": 1.121}]},
      {"name": "Lever", "position": [30, 0.6], "components": [
        {"type": "BoxShapeComponent", "size": [0.3, 1.2], "center": [0, 0.6], "density": 0.5},
        {"type": "Lever"},
        {"type": "RevoluteJointComponent", "ComponentB": ".", "EnableLimit": true, "LowerLimit": -10, "UpperLimit": 10}]},
      {"name": "Presser1", "position": [40, 0.3], "components": [
        {"type": "BoxShapeComponent", "size": [1.8, 0.3]}, {"type": "Presser"},
        {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1], "EnableLimit": true,
         "LowerLimit": -0.3, "UpperLimit": 0, "EnableMotor": true, "MotorSpeed": 1, "maxMotorForce": 50}]},
      {"name": "Presser2", "position": [50, 0.3], "components": [
        {"type": "BoxShapeComponent", "size": [1.8, 0.3]}, {"type": "Presser"},
        {"type": "PrismaticJointComponent", "ComponentB": ".", "axis": [0, 1], "EnableLimit": true,
         "LowerLimit": -0.3, "UpperLimit": 0, "EnableMotor": true, "MotorSpeed": 1, "maxMotorForce": 50}]})" +
           restart;
}

// Left without its closing brace so that a test can append more fields before closing it.
const char* kLevel = R"({"type": "Level12", "maxDistanceLine": 2, "leverController": "Lever",
   "presser1Controller": "Presser1", "presser2Controller": "Presser2", "magnetBody": "Magnet")";

class CraneTest : public JointLevelTest {
  protected:
    // The assertions leave only this helper when they fail, not the calling test. The last one
    // pins the starting length that the later sums rely on.
    void LoadCrane(bool withBox, const std::string& levelExtra = "") {
        Load(std::string(kLevel) + levelExtra + "}", Crane(withBox));
        level = Get<Level12>("Level");
        lever = Get<Lever>("Lever");
        presser = Get<Presser>("Presser2");
        ASSERT_TRUE(level && lever && presser);
        ASSERT_NE(level->distanceComponent, nullptr);
        ASSERT_NEAR(level->RopeLength(), 1.121f, 1e-4);
    }
    // The motor's axis points up, so -1 drives the presser down to its lower limit and 1 lifts it
    // back.
    void Press(bool down) {
        Get<engine::PrismaticJointComponent>("Presser2")->joint->SetMotorSpeed(down ? -1.0f : 1.0f);
    }
    // Presses until the presser reports it, then `frames` more.
    void HoldPressed(int frames) {
        Press(true);
        // The presser needs some frames to travel, so this waits up to 60 for its state to change.
        // If it is already down the loop is skipped and only the extra frames run.
        for (int i = 0; i < 60 && !presser->state; ++i) Frames(1);
        ASSERT_TRUE(presser->state);
        Frames(frames);
    }
    void Release() {
        Press(false);
        for (int i = 0; i < 60 && presser->state; ++i) Frames(1);
        ASSERT_FALSE(presser->state);
    }
    b2Body* Body(const char* path) {
        return Find(path)->GetComponent<engine::PhysicsBodyComponent>()->ExistingBody();
    }
    // Lowers the switched-on magnet onto the box and lifts it again.
    void PickUpBox() {
        lever->state = true;
        HoldPressed(150);
        ASSERT_TRUE(level->HoldingBox()) << "the magnet reached the box and welded it";
        Release();
        Frames(150);
        ASSERT_NEAR(level->RopeLength(), Level12::ROPE_REST, 1e-4);
        // Hanging from the wound-in magnet, the box centre is near 4.879 - 0.2 - 0.3 = 4.379; left
        // behind on the floor it would be at 0.3. A bound of 3.5 separates the two and allows for
        // swinging.
        ASSERT_GT(Body("Box")->GetPosition().y, 3.5f) << "the box came up with the magnet";
    }
    Level12* level = nullptr;
    Lever* lever = nullptr;
    Presser* presser = nullptr;
};
}  // namespace

TEST_F(CraneTest, PresserPaysTheBareMagnetOutUntilItTouchesAndReleasingWindsItBackIn) {
    LoadCrane(false);
    HoldPressed(20);
    const float paying = level->RopeLength();
    // Twenty frames at 0.05 add 1, giving 2.121. The 0.06 taken off forgives about one late frame.
    EXPECT_GT(paying, 1.121f + 20 * 0.05f - 0.06f) << "0.05 per frame while pressed";
    HoldPressed(150);
    const float rest = level->RopeLength();
    EXPECT_LT(rest, 10);
    // The magnet is 0.4 high, so resting on the floor puts its centre at 0.2.
    EXPECT_NEAR(Body("Magnet")->GetPosition().y, 0.2f, 0.1f) << "the magnet came down onto the floor";
    Frames(30);
    EXPECT_NEAR(level->RopeLength(), rest, 1e-5) << "touching the floor, the rope stops paying out";

    Release();
    Frames(200);
    EXPECT_FLOAT_EQ(level->RopeLength(), Level12::ROPE_REST) << "wound in to its rest length, not below";
    EXPECT_NEAR(Body("Magnet")->GetPosition().y, 6 - 1.121f, 0.05f);
}

TEST_F(CraneTest, RopeNeverPaysOutPastTen) {
    LoadCrane(false);
    // The floor's top drops to -49.5, while a rope of ten from the beam at y 6 reaches only to
    // about -4. That leaves the length limit as the thing that stops the rope.
    Body("Floor")->SetTransform({0, -50}, 0);  // nothing under the magnet
    // From 1.121 to 10 takes about 178 frames at 0.05 each, so 400 leave plenty in which an
    // overrun would show. The length is tested before a step is added, hence the last step may
    // pass ten by less than one step.
    HoldPressed(400);
    EXPECT_GE(level->RopeLength(), 10.0f) << "paid out while shorter than 10";
    EXPECT_LT(level->RopeLength(), 10.0f + Level12::ROPE_STEP) << "and no further";
}

TEST_F(CraneTest, LeverOnWeldsTheTouchingBoxAndLeverOffDropsItAtOnce) {
    LoadCrane(true);
    lever->state = false;
    // The magnet comes down on the box while switched off, which proves that touching alone does
    // not weld.
    HoldPressed(150);
    EXPECT_FALSE(level->HoldingBox()) << "a switched-off magnet picks nothing up";
    Release();
    Frames(150);

    PickUpBox();
    EXPECT_TRUE(Get<Tovelk::Game::Model::Magnet>("Magnet")->IsOn);
    lever->state = false;
    Frames(1);
    EXPECT_FALSE(level->HoldingBox()) << "dropped in the frame the lever went off";
    EXPECT_EQ(level->magnetWeldJoint, nullptr);
    // The scene gives the box no joint of its own, so anything found in this list is left over
    // from the weld.
    for (b2JointEdge* e = Body("Box")->GetJointList(); e; e = e->next)
        ADD_FAILURE() << "the box keeps a joint";
    Frames(10);
    EXPECT_LT(Body("Box")->GetLinearVelocity().y, -1) << "and it falls";
    EXPECT_FALSE(Get<Tovelk::Game::Model::Magnet>("Magnet")->IsOn);
}

TEST_F(CraneTest, AHeldBoxRestingOnAPlatformStopsTheRopePayingOut) {
    LoadCrane(true);
    PickUpBox();
    HoldPressed(150);  // the box goes back down onto the floor and stays held
    ASSERT_TRUE(level->HoldingBox());
    EXPECT_NEAR(Body("Box")->GetPosition().y, 0.3f, 0.08f) << "the box rests on the floor";
    const float rest = level->RopeLength();
    Frames(60);
    EXPECT_NEAR(level->RopeLength(), rest, 1e-5) << "presser still held, the rope does not pay out";
    // With the box top at 0.6 and half the magnet's height of 0.2, the rope needs 6 - 0.6 - 0.2 =
    // 5.2, and 0.3 is slack. A bare magnet on the floor would need 5.8, so the bound also proves
    // the box is in between.
    EXPECT_LT(rest, 6 - 0.6f - 0.2f + 0.3f);
}

TEST_F(CraneTest, PausedGameTimeFreezesTheRope) {
    LoadCrane(false);
    // Few enough frames that the rope is still paying out. The presser stays down through the
    // pause, so only the stopped game time can hold the length still.
    HoldPressed(5);
    const float before = level->RopeLength();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(level->RopeLength(), before);
}

TEST_F(CraneTest, ARestartThatRebuildsTheBoxLetsGoOfTheWeldSafely) {
    // Both welded bodies are rebuilt by the restart. Box2D destroys a body's joints along with the
    // body, so a weld pointer kept past that moment would dangle.
    Load(std::string(kLevel) + R"(, "bodyNeedRestart": ["Box", "Magnet"], "jointNeedRestart": ["Magnet"]})",
         Crane(true));
    level = Get<Level12>("Level");
    lever = Get<Lever>("Lever");
    presser = Get<Presser>("Presser2");
    PickUpBox();
    engine::Time::SetTimeScale(1);
    level->RestartLevel(false);
    Frames(5);
    EXPECT_FALSE(level->HoldingBox()) << "the weld went with the old bodies";
    lever->state = false;  // would remove the weld if a stale one were kept
    Frames(3);
    EXPECT_NEAR(level->RopeLength(), Level12::ROPE_REST, 1e-4) << "the rope is rebuilt at its rest length";
    EXPECT_NEAR(Body("Box")->GetPosition().y, 0.3f, 0.05f) << "the box is back on the floor";
}
