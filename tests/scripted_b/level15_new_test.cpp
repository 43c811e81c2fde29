// The truck level: the platform rides the truck sideways, the spring stretches between them, and the
// lever lets the truck go until a restart.
#include "game/levels/level15_new.h"

#include <cmath>

#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "platform/physics/joint_components.h"
#include "scripted_fixture.h"

using Tovelk::Glomper::Game::Level::Level15New;

namespace {
// A kinematic truck at (0, 1), a lift moving between y 2 and 4 above it, and the spring picture.
const char* kTruckAndLift = R"(
  {"name": "Truck", "position": [0, 1], "components": [
    {"type": "BoxShapeComponent", "size": [2, 0.5]}, {"type": "BaseObject", "initBodyType": "kinematic"}]},
  {"name": "Low", "position": [0, 2]}, {"name": "High", "position": [0, 4]},
  {"name": "Lift", "position": [0, 3], "components": [
    {"type": "BoxShapeComponent", "size": [3, 0.4]},
    {"type": "Platform", "initBodyType": "kinematic", "moveType": "ENGINE", "direction": "VERTICAL",
     "objectLimits": ["Low", "High"], "InputSpeed": 1, "way": 1}]},
  {"name": "Spring", "position": [0, 1, 2]})";
// No lever or joint is named here, so the truck is left to the test: its body is kinematic,
// gravity does not pull it, and it keeps the velocity it is given.
const char* kLevel = R"({"type": "Level15New", "truck": "Truck", "platform": "Lift", "spring": "Spring"})";
}  // namespace

class Level15NewTest : public scriptb::ScriptedTest {
  protected:
    Level15New* Level() { return Get<Level15New>("Level"); }
    // Puts the truck at (x, 1) moving at vx, and the lift at (liftX, liftY), as a physics step leaves them.
    void Place(float x, float vx, float liftX, float liftY) {
        // Body and scene transform are both written because the tests call Update directly
        // afterwards, with no frame in between to bring the two together.
        b2Body* truck = BodyAt("Truck");
        truck->SetTransform({x, 1}, 0);
        truck->SetLinearVelocity({vx, 0});
        Find("Truck")->transform().SetPosition(engine::Vec3{x, 1, 0});
        BodyAt("Lift")->SetTransform({liftX, liftY}, 0);
        Find("Lift")->transform().SetPosition(engine::Vec3{liftX, liftY, 0});
    }
};

TEST_F(Level15NewTest, PlatformWithinTheToleranceIsOnlyDraggedBeyondItIsPutBackOnTheTruck) {
    struct Case {
        float offset;
        bool snapped;
    };
    const Case cases[] = {{0.05f, false}, {-0.07f, false}, {0.09f, true}, {-0.3f, true}, {2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The test framework runs SetUp once per test, so each case tears the scene down and
        // builds it again; otherwise a lift moved by one case would carry over into the next.
        TearDown();
        SetUp();
        Load(kLevel, kTruckAndLift);
        // The truck is at x 1, so offset 0.09 starts the lift at 1.09 and expects it back at 1,
        // while offset 0.05 starts it at 1.05 and expects it to stay there.
        Place(1, 1.5f, 1 + c.offset, 3);
        b2Body* lift = BodyAt("Lift");
        // The lift gets a climb of its own so that the checks can tell a change of x alone from a
        // copy of the truck's whole velocity, which would leave y at 0.
        lift->SetLinearVelocity({0, 0.7f});
        Level()->Update();
        EXPECT_FLOAT_EQ(lift->GetLinearVelocity().x, 1.5f) << "goes with the truck";
        EXPECT_FLOAT_EQ(lift->GetLinearVelocity().y, 0.7f) << "keeps its own climb";
        EXPECT_NEAR(lift->GetPosition().x, c.snapped ? 1.0f : 1.0f + c.offset, 1e-5f);
        EXPECT_FLOAT_EQ(lift->GetPosition().y, 3);
        // No frame runs between Update and this check, so in the snapped cases the level itself
        // must have moved the transform. In the others Place had already made the two agree.
        EXPECT_NEAR(Find("Lift")->transform().position().x, lift->GetPosition().x, 1e-5f)
            << "picture follows at once";
    }
}

TEST_F(Level15NewTest, SpringFollowsTheTruckAndIsFullHeightWithThePlatformAtItsUpperLimit) {
    Load(kLevel, kTruckAndLift);
    struct Case {
        float liftY;
        // The lift's height above the truck divided by that full span of 3: at y 2.5 it is 1.5 / 3
        // = 0.5, at y 2 it is 1 / 3.
        float scale;
    };
    // Truck at y 1, upper limit 4: the spring spans 3 at scale 1.
    for (const Case& c : {Case{4, 1}, Case{2.5f, 0.5f}, Case{2, 1.0f / 3}}) {
        SCOPED_TRACE(c.liftY);
        // The cases share one scene, so the scale must come from the current heights alone.
        // Multiplied onto the previous scale, the third case would end at 1/6 instead of 1/3.
        Place(3, 0, 3, c.liftY);
        Level()->Update();
        const engine::Transform& s = Find("Spring")->transform();
        EXPECT_NEAR(s.localScale().y, c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(s.localScale().x, 1);
        EXPECT_FLOAT_EQ(s.position().x, 3);
        EXPECT_FLOAT_EQ(s.position().y, 1) << "keeps its height";
        EXPECT_FLOAT_EQ(s.position().z, 2);
    }
    // Riding along over real frames keeps the lift on the truck and the spring under it.
    Place(0, 2, 0, 3);
    // At 2 units a second, sixty frames make one second, which takes the truck from x 0 to about x
    // 2.
    Frames(60);
    EXPECT_NEAR(BodyAt("Truck")->GetPosition().x, 2, 0.05f);
    // The bound is the level's own tolerance, because a lift that has drifted by less than that is
    // not put back.
    EXPECT_NEAR(BodyAt("Lift")->GetPosition().x, BodyAt("Truck")->GetPosition().x, Level15New::MAX_OFFSET);
    EXPECT_NEAR(Find("Spring")->transform().position().x, BodyAt("Truck")->GetPosition().x, 0.05f);
}

TEST_F(Level15NewTest, LeverOnReleasesTheTruckForGoodAndARestartHoldsItAgainWithTheLeverOff) {
    // Unlike in the shared scene, the truck is not declared kinematic, so it hangs from the Hold
    // joint and falls without it. Truck and joint are both listed for the restart, which has to
    // bring back the one and rebuild the other.
    Load(R"({"type": "Level15New", "lever": "Lever", "revoluteJoint": "Hold", "truck": "Truck",
             "platform": "Lift", "spring": "Spring", "bodyNeedRestart": ["Truck"], "jointNeedRestart": ["Hold"]})",
         R"({"name": "Truck", "position": [0, 1], "components": [
              {"type": "BoxShapeComponent", "size": [2, 0.5]}, {"type": "BaseObject"}]},
            {"name": "Hold", "components": [{"type": "RevoluteJointComponent", "ComponentB": "Truck"}]},
            {"name": "Lever", "position": [5, 0], "components": [
              {"type": "BoxShapeComponent", "size": [0.3, 1.2], "center": [0, 0.6]}, {"type": "Lever"},
              {"type": "RevoluteJointComponent", "ComponentB": ".", "EnableLimit": true, "LowerLimit": -40,
               "UpperLimit": 40, "EnableMotor": true, "MaxMotorTorque": 100}]},
            {"name": "Low", "position": [0, 2]}, {"name": "High", "position": [0, 4]},
            {"name": "Lift", "position": [0, 3], "components": [
              {"type": "BoxShapeComponent", "size": [3, 0.4]},
              {"type": "Platform", "initBodyType": "kinematic", "moveType": "ENGINE", "direction": "VERTICAL",
               "objectLimits": ["Low", "High"], "InputSpeed": 1, "way": 1}]},
            {"name": "Spring", "position": [0, 1]})");
    // Both pointers are used again after the restart, so the test relies on the components staying
    // the same objects while the joint inside is rebuilt.
    auto* hold = Get<engine::RevoluteJointComponent>("Hold");
    auto* lever = Get<Tovelk::Game::Model::Lever>("Lever");
    Frames(30);
    ASSERT_NE(hold->joint, nullptr);
    EXPECT_NEAR(BodyAt("Truck")->GetPosition().y, 1, 0.05f) << "held while the lever is off";

    lever->state = true;
    // Half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2 units, enough to take the truck
    // from y 1 to below 0.
    Frames(30);
    EXPECT_EQ(hold->joint, nullptr);
    EXPECT_LT(BodyAt("Truck")->GetPosition().y, 0) << "let go";

    Restart(Level());
    // The lever has to be off once the level runs again: left on, it would release the rebuilt
    // joint just as it did the first one.
    EXPECT_FALSE(lever->state) << "the restart turns the lever off";
    ASSERT_NE(hold->joint, nullptr) << "and the rebuilt hold is not removed again";
    // More frames give the level's updates time to remove the joint, which a check straight after
    // the restart could miss.
    Frames(30);
    EXPECT_NE(hold->joint, nullptr);
    EXPECT_NEAR(BodyAt("Truck")->GetPosition().y, 1, 0.05f);
}
