/*
 * Checks how the boss moves, jumps, dies and comes back. The rule tests run without a physics
 * body: a helper sets the input flags, passes made-up contacts to CheckCondition and lets
 * Controller change a BallMotion, whose numbers are then compared. The last test loads a small
 * scene and follows a real Box2D body through death, the end of the death animation and a restart.
 */
#include "game/actors/boss.h"

#include <cmath>

#include "duel_fixture.h"

using namespace Tovelk::Game::Model;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265358979f;
// The contact point lies 0.48 below the centre, the radius that the scene further down gives the
// boss. By default the ground is level and presses with no impulse.
BallContact Below(Vec2 n = {0, 1}, float impulse = 0) {
    BallContact c;
    c.point = {0, -0.48f};
    c.normal = n;
    c.normalImpulse = impulse;
    return c;
}

// The boss's rules alone: no physics body.
class BossRulesTest : public DuelTest {
  protected:
    void SetUp() override {
        DuelTest::SetUp();
        boss = engine::SceneObject::Create("Boss")->AddComponent<Boss>();
        // Set before the first frame, so that the boss is without a body from its first update on.
        boss->existedBody = false;
        Frames(1);
    }
    // One round of the rules, with the contacts judged before the controller acts on them. No
    // frame runs in here, so calls in a row happen at the same game time. The angular velocity
    // starts at 2 each time, so an unchanged 2 means no braking.
    BallMotion Step(bool left, bool right, bool jump, const std::vector<BallContact>& contacts,
                    Vec2 v = {0, 0}) {
        boss->left = left;
        boss->right = right;
        boss->jump = jump;
        boss->CheckCondition({0, 0}, contacts);
        BallMotion m;
        m.velocity = v;
        m.angularVelocity = 2;
        boss->Controller(m);
        return m;
    }
    Boss* boss = nullptr;
};
}  // namespace

TEST_F(BossRulesTest, RollsBySteppingItsVelocityAndBrakesOnlyOnLand) {
    // The fields v and w are the expected results. Each case starts with velocity (1, 0) and
    // angular velocity 2, so braking gives 2 * 0.8 = 1.6 and slowing down 2 * 0.925 = 1.85.
    struct Case {
        const char* name;
        bool left, right, ground;
        Vec2 v;
        float w;
    };
    // About (0.5, 0.866). A step of 0.8 to the right then gives (1 + 0.693, 0.4) and one to the
    // left (1 - 0.693, 0.4).
    const Vec2 slope{std::sin(kPi / 6), std::cos(kPi / 6)};  // ground normal of a 30 degree slope
    const Case cases[] = {
        {"both on land brake", true, true, true, {1, 0}, 2 * 0.8f},
        {"none on land slows", false, false, true, {1, 0}, 2 * 0.925f},
        {"right on land steps", false, true, true, {1 + 0.8f * slope.y, 0.8f * slope.x}, 2},
        {"left on land steps", true, false, true, {1 - 0.8f * slope.y, 0.8f * slope.x}, 2},
        {"both in the air", true, true, false, {1, 0}, 2},
        {"none in the air", false, false, false, {1, 0}, 2},
        {"right in the air", false, true, false, {1.4f, 0}, 2},
    };
    for (const auto& c : cases) {
        // The condition stays in the boss between rounds, so each case is put back in the air
        // instead of starting from what the last one left.
        boss->condition = PlayerCondition::AIR;
        const BallMotion m = Step(c.left, c.right, false,
                                  c.ground ? std::vector{Below(slope)} : std::vector<BallContact>{}, {1, 0});
        EXPECT_NEAR(m.velocity.x, c.v.x, 1e-5f) << c.name;
        EXPECT_NEAR(m.velocity.y, c.v.y, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(m.angularVelocity, c.w) << c.name;
        EXPECT_EQ(m.forceAtCenter, (Vec2{0, 0})) << c.name << ": no push force, unlike the player's ball";
    }
    // Full speed in the direction of motion: no more steps; reversing always steps.
    EXPECT_FLOAT_EQ(Step(false, true, false, {Below()}, {6.6f, 0}).velocity.x, 6.6f);
    // Level ground makes the whole step horizontal: 6.6 - 0.8 = 5.8.
    EXPECT_FLOAT_EQ(Step(true, false, false, {Below()}, {6.6f, 0}).velocity.x, 5.8f);
}

TEST_F(BossRulesTest, JumpsLiftInWaterAndBoostLessInTheAir) {
    // A round without contacts leaves this condition standing, so the controller applies its water
    // rule.
    boss->condition = PlayerCondition::WATER;
    const BallMotion water = Step(false, false, true, {});
    EXPECT_NEAR(water.forceAtPosition.y, 3.45f, 1e-5f)
        << "a slight lift where the player's ball is pushed down";
    boss->condition = PlayerCondition::AIR;
    EXPECT_FLOAT_EQ(Step(false, false, true, {}, {0, 2}).velocity.y, 2.06f);
    EXPECT_FLOAT_EQ(Step(false, false, true, {}, {0, -2}).velocity.y, -2) << "falling: no boost";

    // The jump sets the upward speed instead of adding to it: with the fall of -1 added in, the
    // result would be 6.5.
    const BallMotion jumped = Step(false, false, true, {Below()}, {0, -1});
    EXPECT_FLOAT_EQ(jumped.velocity.y, 7.5f);
    EXPECT_TRUE(boss->JumpCooling());
    EXPECT_FLOAT_EQ(Step(false, false, true, {Below()}, {0, 0}).velocity.y, 0) << "within the cooldown";
    // Enough frames for the cooldown to run out. They also run the boss's update, which has to
    // clear the jump flag that the last round left set.
    Frames(31);
    EXPECT_FALSE(boss->JumpCooling());
    EXPECT_FALSE(boss->jump || boss->left || boss->right) << "flags are cleared by every update";
}

TEST_F(BossRulesTest, ZeroHealthLivesNegativeKillsAndADeadBossStaysDead) {
    boss->health = 0;
    Step(false, false, false, {});
    EXPECT_TRUE(boss->live);
    // Death needs health below zero, and the value is then brought back to 0.
    boss->health = -0.5f;
    Step(false, false, false, {});
    EXPECT_FALSE(boss->live);
    EXPECT_EQ(boss->state, PlayerState::DEAD);
    EXPECT_EQ(boss->health, 0);
    boss->Kill();  // no fences, no pictures: nothing to fail on
    EXPECT_EQ(boss->state, PlayerState::DEAD);
    // Brings the dead boss back with full health, so that what follows tests the impulse and not
    // lost health.
    boss->Init();
    EXPECT_TRUE(boss->live);
    EXPECT_EQ(boss->health, 100);
    Step(false, false, false, {Below({0, 1}, 25)});
    EXPECT_TRUE(boss->live) << "an impulse of exactly 25 does not crush";
    Step(false, false, false, {Below({0, 1}, 25.5f)});
    EXPECT_FALSE(boss->live);
}

namespace {
// The floor's top is at -0.25 + 0.5 / 2 = 0, so the boss, with radius 0.48 and its centre at 0.5,
// starts 0.02 above it. The Dead picture starts inactive, and Kill swaps it with Body.
constexpr const char* kBossScene = R"({"name": "Floor", "position": [0, -0.25], "components": [
    {"type": "BoxShapeComponent", "size": [20, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "static"}]},
  {"name": "Fences", "components": [{"type": "BoxShapeComponent", "size": [0.3, 3]},
    {"type": "PhysicsBodyComponent", "Type": "static"}]},
  {"name": "Boss", "position": [3, 0.5], "components": [{"type": "CircleShapeComponent", "radius": 0.48},
    {"type": "Boss", "refBody": "Boss/Body", "refDead": "Boss/Dead", "refFences": "Fences"}],
   "children": [{"name": "Body"}, {"name": "Dead", "active": false}]})";
}  // namespace

TEST_F(DuelTest, ADeadBossIsAFrozenSensorUntilItsDeathAnimationEnds) {
    Load(R"({"type": "LevelBase"})", kBossScene);
    auto* boss = Get<Boss>("Boss");
    Frames(20);
    ASSERT_TRUE(boss->fsBody);
    // Owned by the physics world. It is used while fsBody is set and must not be touched after the
    // animation has ended.
    b2Body* body = boss->fsBody->ExistingBody();
    // Gives the boss speed, since one at rest would pass the position check below without being
    // frozen.
    body->SetLinearVelocity({2, 3});
    boss->Kill();
    EXPECT_FALSE(Find("Fences")->activeSelf()) << "the fences fall with the boss";
    EXPECT_FALSE(Find("Boss/Body")->activeSelf());
    EXPECT_TRUE(Find("Boss/Dead")->activeSelf());
    const Vec2 at = PosOf("Boss");
    Frames(30);
    ASSERT_TRUE(boss->fsBody) << "the body waits for the animation";
    // A static body does not move, and a sensor fixture reports contacts without pushing anything
    // back.
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
    EXPECT_EQ(PosOf("Boss"), at);
    // Called by hand in place of the animation's end; the body is gone after the next frame.
    boss->DeathAnimationCompleted();
    Frames(1);
    EXPECT_EQ(boss->fsBody, nullptr);

    boss->Restart();
    Frames(2);
    EXPECT_TRUE(boss->live);
    EXPECT_EQ(boss->health, 100);
    EXPECT_TRUE(Find("Boss/Body")->activeSelf());
    EXPECT_FALSE(Find("Boss/Dead")->activeSelf());
    // The fences are raised by their own call here, so the check says nothing about whether
    // Restart does it.
    boss->TurnFences(true);
    EXPECT_TRUE(Find("Fences")->activeSelf());
}
