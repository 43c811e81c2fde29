// The swinging axe on a real revolute joint, and the magnet's pictures.
#include "game/mechanisms/axe.h"
#include "game/mechanisms/magnet.h"
#include "game/mechanisms/magnet_anim_handler.h"
#include "game/resources/observers.h"
#include "hazard_fixture.h"
#include "platform/physics/joint_components.h"
#include "platform/toolkit/animated_sprite.h"

using namespace Tovelk::Game::Model;

// The blade's box is centred one unit below the pivot, so it hangs from the joint. The joint's
// 114.59156 degrees per second equal 2 radians per second, the same as speedMotor, so the motor
// starts at +2 and the test can watch for the change of sign.
TEST_F(HazardTest, AxeSwingsBetweenItsLimitsReversingJustBeforeEach) {
    Load(
        R"({"name": "Pivot", "position": [0, 5], "components": [{"type": "PhysicsBodyComponent", "Type": "static"}]},
      {"name": "Axe", "position": [0, 5], "components": [
        {"type": "BoxShapeComponent", "size": [0.3, 2], "center": [0, -1]},
        {"type": "Axe", "speedMotor": 2},
        {"type": "RevoluteJointComponent", "ComponentA": "Pivot", "ComponentB": ".", "EnableLimit": true,
         "LowerLimit": -45, "UpperLimit": 45, "EnableMotor": true, "MotorSpeed": 114.59156, "MaxMotorTorque": 1000}]})",
        "[10, 0.5]");
    auto* joint = Get<engine::RevoluteJointComponent>("Axe");
    ASSERT_NE(joint->joint, nullptr);
    b2RevoluteJoint* j = joint->joint;
    // The scene gives limits in degrees while Box2D reports angles in radians: 45 degrees is about
    // 0.785.
    const float limit = 45 * 3.14159265f / 180;
    // The motor already runs at +2 in the first frame, so a return to +2 counts as a reversal only
    // once -2 has been seen.
    bool sawDown = false, sawUpAgain = false;
    float minAngle = 0, maxAngle = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const float a = j->GetJointAngle();
        minAngle = std::min(minAngle, a);
        maxAngle = std::max(maxAngle, a);
        if (j->GetMotorSpeed() == -2) sawDown = true;
        if (sawDown && j->GetMotorSpeed() == 2) sawUpAgain = true;
    }
    EXPECT_TRUE(sawDown) << "reversed near the upper limit";
    EXPECT_TRUE(sawUpAgain) << "and again near the lower one";
    // The swing must come within 0.3 of the limit, past about 0.485 radians, so an axe that turned
    // back halfway would fail.
    EXPECT_GT(maxAngle, limit - 0.3f);
    EXPECT_LT(minAngle, -limit + 0.3f);
}

// The end of a clip is reported by hand, and IsOn decides what follows it: the working picture
// while on, nothing while off.
TEST_F(HazardTest, MagnetShowsOnThenWorkingAndOffThenNothing) {
    Load(R"({"name": "Magnet", "position": [0, 5], "components": [
        {"type": "BoxShapeComponent", "size": [1, 0.5]},
        {"type": "Magnet", "initBodyType": "static", "on": "./On", "work": "./Work", "off": "./Off"}],
      "children": [
        {"name": "On", "components": [{"type": "AnimatorObserver", "animationName": "Magnet On Animation"}]},
        {"name": "Work", "active": false, "components": [{"type": "AnimatorObserver", "animationName": "Magnet Work Animation"}]},
        {"name": "Off", "active": false, "components": [{"type": "AnimatorObserver", "animationName": "Magnet Off Animation"}]}]})",
         "[10, 0.5]");
    auto* m = Get<Magnet>("Magnet");
    auto shown = [&](const char* child) { return Find(std::string("Magnet/") + child)->activeSelf(); };
    EXPECT_FALSE(m->IsOn);
    m->OnAnimation();
    EXPECT_TRUE(m->IsOn);
    EXPECT_TRUE(shown("On"));
    EXPECT_FALSE(shown("Off"));
    m->AnimationComplete();
    EXPECT_FALSE(shown("On"));
    EXPECT_TRUE(shown("Work"));
    // A repeated switch-on must not go back to the switching-on picture while the magnet is
    // working.
    m->OnAnimation();  // already on
    EXPECT_TRUE(shown("Work"));
    EXPECT_FALSE(shown("On"));

    // Switching off from the working state has to hide Work at once, not when the Off clip ends.
    m->OffAnimation();
    EXPECT_FALSE(m->IsOn);
    EXPECT_TRUE(shown("Off"));
    EXPECT_FALSE(shown("On"));
    EXPECT_FALSE(shown("Work"));
    m->AnimationComplete();
    EXPECT_FALSE(shown("Off"));
    EXPECT_FALSE(shown("Work")) << "nothing shown once off";

    // On while the working picture is still shown (switched back before it was hidden): only the flag.
    Find("Magnet/Work")->SetActive(true);
    m->OnAnimation();
    EXPECT_TRUE(m->IsOn);
    EXPECT_FALSE(shown("On"));
}

// Here the pictures are plain sprites, so the handler has to hook itself to the sprite's
// completion callback.
TEST_F(HazardTest, MagnetAnimHandlerTakesTheEndOfItsSwitchingClips) {
    Load(R"({"name": "Magnet", "components": [
        {"type": "MagnetAnimHandler", "on": "./On", "work": "./Work", "off": "./Off"}],
      "children": [
        {"name": "On", "components": [{"type": "AnimatedSprite"}]},
        {"name": "Work", "active": false, "components": [{"type": "AnimatedSprite"}]},
        {"name": "Off", "active": false, "components": [{"type": "AnimatedSprite"}]}]})",
         "[10, 0.5]");
    auto* m = Get<MagnetAnimHandler>("Magnet");
    m->OnAnimation();
    auto* on = Get<engine::AnimatedSprite>("Magnet/On");
    // The callback is empty until OnAnimation sets it, and calling an empty one would end the test
    // with an error instead of a readable failure.
    ASSERT_TRUE(on->AnimationCompleted);
    // Called with the sprite itself, as at the end of its clip; the handler must then swap On for
    // Work.
    on->AnimationCompleted(on, nullptr);
    EXPECT_TRUE(Find("Magnet/Work")->activeSelf());
    EXPECT_FALSE(Find("Magnet/On")->activeSelf());
}
