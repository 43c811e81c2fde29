/*
 * Checks the rules of a boss duel by placing ball and boss so that real contacts and shots do the
 * work: damage and its cooldown, the hit count that starts a trick, the projectiles, the captive's
 * rescue after the boss dies, and the restart. LoadDuel joins Arena and Level into one scene and
 * fills level and boss, so it comes first in each test. The tests then step frames until a
 * condition holds and compare the state. Several write vsType or health directly to reach a phase
 * without playing up to it.
 */
#include "duel_fixture.h"
#include "game/actors/boss.h"
#include "game/actors/bullet.h"
#include "game/actors/timer_count_controller.h"
#include "game/levels/level20_new.h"
#include "game/mechanisms/hide_land.h"
#include "game/mechanisms/platform.h"
#include "platform/physics/joint_components.h"

using namespace Tovelk::Game::Model;
using Tovelk::Glomper::Game::Level::Level20New;
using Tovelk::Glomper::Game::Level::VS;
using Tovelk::Glomper::Game::Manager::LevelManager;

namespace {
// The duel's pieces: a floor, the boss (static unless asked, so a ball rests on it), the trick spots, the
// shot and stone templates, and far to the right the captive on its land under the caged anchor, the
// spikes, the platforms and a hiding floor.
std::string Arena(const std::string& bossAt, const std::string& bossType, const std::string& spots) {
    // `spots` is pasted in as whole entries and must hold at least one, because a comma follows
    // it. The floor's top is at y 0, so a ball of radius 0.48 rests with its centre at 0.48. The
    // captive starts just above its land: 3.75 - 0.48 = 3.27 against a top of 3.25. The cage hangs
    // 2 below the anchor, 6.3 + 2 = 8.3, which is the joint's offset.
    return R"({"name": "Floor", "position": [0, -0.25], "components": [
        {"type": "BoxShapeComponent", "size": [24, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "static"}]},
      {"name": "Boss", "position": )" +
           bossAt + R"(, "components": [{"type": "CircleShapeComponent", "radius": 0.48},
        {"type": "Boss", "initBodyType": ")" +
           bossType + R"(", "refFences": "Fences"}]},
      {"name": "Fences", "active": false},
      )" + spots +
           R"(,
      {"name": "Shot", "active": false, "components": [{"type": "CircleShapeComponent", "radius": 0.18},
        {"type": "Bullet", "typeBullet": 0}]},
      {"name": "Stone", "active": false, "children": [{"name": "Bullet", "components": [
        {"type": "CircleShapeComponent", "radius": 0.25}, {"type": "Bullet", "typeBullet": 1}]}]},
      {"name": "Land", "position": [40, 3], "components": [{"type": "BoxShapeComponent", "size": [4, 0.5]},
        {"type": "BaseObject", "initBodyType": "static"}]},
      {"name": "Pink", "position": [38.5, 3.75], "components": [{"type": "CircleShapeComponent", "radius": 0.48},
        {"type": "Boss"}]},
      {"name": "Anchor", "position": [40, 8.3], "components": [{"type": "BoxShapeComponent", "size": [0.4, 0.4]},
        {"type": "BaseObject", "initBodyType": "kinematic"}]},
      {"name": "Cage", "position": [40, 6.3], "components": [{"type": "BoxShapeComponent", "size": [1.2, 1.2]},
        {"type": "BaseObject", "initBodyType": "dynamic"}]},
      {"name": "CageJoint", "components": [{"type": "RevoluteJointComponent", "ComponentA": "Anchor",
        "ComponentB": "Cage", "anchor": [0, 2]}]},
      {"name": "Killer1", "position": [30, 0.2], "components": [{"type": "BoxShapeComponent", "size": [1, 0.3]},
        {"type": "Spike", "initBodyType": "static"}]},
      {"name": "Killer2", "position": [33, 0.2], "components": [{"type": "BoxShapeComponent", "size": [1, 0.3]},
        {"type": "Spike", "initBodyType": "static"}]},
      {"name": "Lo1", "position": [50, 1]}, {"name": "Hi1", "position": [50, 4]},
      {"name": "Platform1", "position": [50, 1], "components": [{"type": "BoxShapeComponent", "size": [2, 0.3]},
        {"type": "Platform", "initBodyType": "kinematic", "moveType": "STATE", "direction": "VERTICAL",
         "state": false, "InputSpeed": 2, "objectLimits": ["Lo1", "Hi1"]}]},
      {"name": "Platform2", "position": [55, 1], "components": [{"type": "BoxShapeComponent", "size": [2, 0.3]},
        {"type": "Platform", "initBodyType": "kinematic", "moveType": "STATE", "direction": "VERTICAL",
         "state": false, "InputSpeed": 2, "objectLimits": ["Lo1", "Hi1"]}]},
      {"name": "Hide1", "position": [60, 2], "components": [{"type": "BoxShapeComponent", "size": [2, 0.3]},
        {"type": "HideLand", "initBodyType": "static"}]})";
}

std::string Level(const std::string& extra = "") {
    // The names here must match the objects in Arena. `extra` goes in after the last field, so it
    // has to bring its own leading comma.
    return R"({"type": "Level20New", "bossBall": "Boss", "pink": "Pink", "trickPosition1": "Spot1",
      "trickPosition2": "Spot2", "bulletTemplate": "Shot", "stoneTemplate": "Stone", "killer1": "Killer1",
      "killer2": "Killer2", "hideLand1": "Hide1", "platform1": "Platform1", "platform2": "Platform2",
      "anchor": "Anchor", "cage": "Cage", "land": "Land", "revoluteJoint": "CageJoint",
      "bodyNeedRestart": ["Ball", "Boss", "Pink", "Anchor", "Cage"], "jointNeedRestart": ["CageJoint"])" +
           extra + "}";
}

class Level20Test : public DuelTest {
  protected:
    // `extraObjects` and `levelExtra` both start with a comma when given, since they are appended
    // to finished lists. The default spots lie 9 to either side, away from the boss positions used
    // with them.
    void LoadDuel(const std::string& ballAt, const std::string& bossAt,
                  const std::string& bossType = "static",
                  const std::string& spots =
                      R"({"name": "Spot1", "position": [-9, 0]}, {"name": "Spot2", "position": [9, 0]})",
                  const std::string& extraObjects = "", const std::string& levelExtra = "") {
        Load(Level(levelExtra), Arena(bossAt, bossType, spots) + extraObjects, ballAt);
        level = dynamic_cast<Level20New*>(LevelManager::Instance());
        boss = Get<Boss>("Boss");
        ASSERT_TRUE(level && boss);
    }
    // Frames until `done` holds (at most `limit`); the number run, or -1.
    template <typename F>
    static int FramesUntil(F done, int limit) {
        // The condition is tested after each frame and not before the first, so one that already
        // holds gives 1. A result above 0 therefore means success.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
    // Counts bullets in the scene itself, independently of the level's LiveProjectiles, so a copy
    // the level lost track of would still show. The templates are inactive and drop out.
    std::size_t Projectiles() const {
        std::size_t n = 0;
        for (auto* b : engine::World::Get().FindComponents<Bullet>())
            if (b->gameObject().activeInHierarchy()) ++n;
        return n;
    }
    Level20New* level = nullptr;
    Boss* boss = nullptr;
};
}  // namespace

TEST_F(Level20Test, AHitFromAboveCountsTowardsATrickOnlyBelowSeventyFive) {
    struct Case {
        float health;
        int counted;
    };
    for (const Case c : {Case{75, 0}, Case{74, 1}}) {
        // The centres start 0.72 apart, less than the two radii together (0.96), so the ball is in
        // contact from the start and no fall has to be timed.
        LoadDuel("[0, 1.2]", "[0, 0.48]");
        ball->control = false;  // the boss stays put
        boss->health = c.health;
        ASSERT_GT(FramesUntil([&] { return boss->health != c.health; }, 60), 0) << c.health;
        // The health before the hit decides: from 75 the hit leaves 72, below the limit, yet it is
        // not counted, while 74 to 71 is.
        EXPECT_FLOAT_EQ(boss->health, c.health - 3);
        EXPECT_EQ(level->trickCounter, c.counted) << c.health;
        EXPECT_EQ(ball->health, 100);
        engine::Engine::Get().Reset();
    }
}

TEST_F(Level20Test, TheThirdCountedHitStartsATrick) {
    LoadDuel("[0, 1.2]", "[0, 0.48]");
    ball->control = false;
    boss->health = 74;
    // Three hits of 3 take 74 to 65. They are half a second apart, so 200 frames leave ample room.
    // The counter keeps its 3 while the trick runs.
    ASSERT_GT(FramesUntil([&] { return level->vsType != VS::Fight; }, 200), 0);
    EXPECT_EQ(level->trickCounter, 3);
    EXPECT_FLOAT_EQ(boss->health, 65);
}

TEST_F(Level20Test, DuringACooldownNoContactChangesEitherHealth) {
    LoadDuel("[0, 1.2]", "[0, 0.48]");
    ball->control = false;
    ASSERT_GT(FramesUntil([&] { return boss->health < 100; }, 60), 0);
    int touching = 0, frames = 0;
    b2Body* ballBody = ball->fsBody->ExistingBody();
    while (level->timerRunning && frames < 60) {
        Frames(1);
        ++frames;
        // Contact is counted so that unchanged health cannot come from the ball having bounced
        // away. The timer is tested again after the frame because that frame may have ended the
        // cooldown.
        if (level->timerRunning && LevelManager::Touch(ballBody, boss->fsBody->ExistingBody())) ++touching;
        if (level->timerRunning) {
            EXPECT_FLOAT_EQ(boss->health, 97) << frames;
            EXPECT_FLOAT_EQ(ball->health, 100) << frames;
        }
    }
    EXPECT_GT(touching, 20) << "the ball rests on the boss all along";
    EXPECT_NEAR(frames, 30, 1) << "half a second";
    Frames(1);
    EXPECT_FLOAT_EQ(boss->health, 94) << "the next hit once the cooldown is over";
}

TEST_F(Level20Test, TouchingTheBossCostsTwiceInAFightAndOnceInATrick) {
    struct Case {
        const char* name;
        VS vs;
        bool ballAbove;
        float ball, boss;
    };
    // One touch costs 3. In a fight the lower one pays: the boss once, the ball twice (100 - 6 =
    // 94). During a trick the ball pays 3 in either position and the boss nothing.
    const Case cases[] = {{"fight, from above", VS::Fight, true, 100, 97},
                          {"fight, boss on the ball", VS::Fight, false, 94, 100},
                          {"shooting, from above", VS::Shoot, true, 97, 100},
                          {"throwing, boss on the ball", VS::ThrowStone, false, 97, 100}};
    for (const auto& c : cases) {
        if (c.ballAbove)
            LoadDuel("[0, 1.2]", "[0, 0.48]");
        else
            LoadDuel("[0, 0.48]", "[0, 1.42]");
        ball->control = false;
        level->vsType = c.vs;
        ASSERT_GT(FramesUntil([&] { return ball->health < 100 || boss->health < 100; }, 60), 0) << c.name;
        EXPECT_FLOAT_EQ(ball->health, c.ball) << c.name;
        EXPECT_FLOAT_EQ(boss->health, c.boss) << c.name;
        engine::Engine::Get().Reset();
    }
}

TEST_F(Level20Test, AStoneIsFollowedByOneSecondAShotByHalfASecond) {
    struct Case {
        VS vs;
        int gap;
    };
    // The next one comes at the first update after the cooldown's last pass.
    for (const Case c : {Case{VS::Shoot, 31}, Case{VS::ThrowStone, 61}}) {
        // The boss rests on both spots; the ball is far enough for the shots to take a while.
        LoadDuel("[-8, 0.5]", "[4, 0.48]", "static",
                 R"({"name": "Spot1", "position": [4.3, 0]}, {"name": "Spot2", "position": [3.7, 0]})");
        level->vsType = c.vs;
        // The boss already stands at a spot, so the first projectile leaves in the very first
        // frame, with no walk to add to the gap measured next.
        ASSERT_EQ(FramesUntil([&] { return level->skinCounter == 1; }, 3), 1);
        EXPECT_EQ(level->LiveProjectiles(), 1u);
        const int gap = FramesUntil([&] { return level->skinCounter == 2; }, 100);
        EXPECT_NEAR(gap, c.gap, 1.5) << static_cast<int>(c.vs);
        engine::Engine::Get().Reset();
    }
}

TEST_F(Level20Test, AShotFliesAtTheBallAndATrickEndsAfterItsCount) {
    LoadDuel("[-6, 0.5]", "[4, 0.48]", "static",
             R"({"name": "Spot1", "position": [4, 0]}, {"name": "Spot2", "position": [-4, 0]})");
    level->vsType = VS::Shoot;
    Frames(1);
    // The templates carry Bullet components too, so the last one found is taken as the fresh copy.
    auto* shot = engine::World::Get().FindComponents<Bullet>().back();
    ASSERT_TRUE(shot->fsBody);
    const b2Vec2 v = shot->fsBody->ExistingBody()->GetLinearVelocity();
    EXPECT_LT(v.x, 0);
    // Comparing the slope leaves the shot's speed out of it: 0.02 / -10 = -0.002, an almost level
    // flight to the left.
    EXPECT_NEAR(v.y / v.x, (0.5f - 0.48f) / (-6.0f - 4.0f), 0.01f) << "aimed at the ball";
    ASSERT_GT(FramesUntil([&] { return ball->health < 100; }, 120), 0);
    // FramesUntil stops at the first loss, so the 9 points are the price of a single hit.
    EXPECT_FLOAT_EQ(ball->health, 91);
    // Shots come about 31 frames apart, so this limit covers some twelve of them. Both counters
    // must then be back at 0, or the next trick would start too early.
    ASSERT_GT(FramesUntil([&] { return level->vsType == VS::Fight; }, 12 * 32), 0);
    EXPECT_EQ(level->skinCounter, 0);
    EXPECT_EQ(level->trickCounter, 0);
}

TEST_F(Level20Test, TheAnchorGoesDownWhileAboveSevenThenUpWithoutTheCage) {
    LoadDuel("[-6, 0.5]", "[4, 0.48]");
    auto* joint = Get<engine::RevoluteJointComponent>("CageJoint");
    ASSERT_TRUE(joint->joint);
    // The kill alone sets the rescue going: one frame later the anchor sinks, the platform is
    // switched on and the hiding floor is forced invisible, while the cage still hangs on its
    // joint.
    boss->Kill();
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf("Anchor")->GetLinearVelocity().y, -0.89f);
    EXPECT_TRUE(joint->joint);
    EXPECT_TRUE(Get<Platform>("Platform1")->state);
    EXPECT_TRUE(Get<HideLand>("Hide1")->forceInvisible);
    const int down = FramesUntil([&] { return BodyOf("Anchor")->GetLinearVelocity().y > 0; }, 200);
    ASSERT_GT(down, 0);
    // 1.3 / 0.89 * 60 is about 88 frames. Each frame moves the anchor by roughly 0.015, so the
    // height check below allows two steps.
    EXPECT_NEAR(down, (8.3f - 7) / 0.89f * 60, 3) << "down to 7 at 0.89 per second";
    EXPECT_NEAR(PosOf("Anchor").y, 7.0f, 0.03f) << "turned at 7 (and rose one step since)";
    EXPECT_EQ(joint->joint, nullptr) << "the cage is let go";
    const float low = PosOf("Anchor").y;
    // Half a second at 0.89 is a rise of about 0.445, just over the 0.4 asked for.
    Frames(30);
    EXPECT_GT(PosOf("Anchor").y, low + 0.4f);
    EXPECT_FLOAT_EQ(BodyOf("Anchor")->GetLinearVelocity().y, 0.89f) << "and it keeps rising";
}

TEST_F(Level20Test, TouchingTheFreedCaptiveWinsOnceAndTheSpikesLose) {
    // The ledge's top is at 3.25, level with the captive's land, so the ball can roll straight at
    // it. They touch when the centres are 0.96 apart, at about x 37.54, after a roll of about one
    // unit.
    LoadDuel("[36.5, 3.7]", "[4, 0.48]", "static", R"({"name": "Spot1", "position": [-9, 0]},
      {"name": "Spot2", "position": [9, 0]}, {"name": "Ledge", "position": [36.5, 3], "components": [
      {"type": "BoxShapeComponent", "size": [2, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "static"}]})");
    Frames(20);
    EXPECT_FALSE(level->timerWinRunning) << "no win while the boss lives";
    boss->Kill();
    Hold(engine::kRight);
    ASSERT_GT(FramesUntil([&] { return level->timerWinRunning; }, 120), 0);
    Hold(0);
    // Contact continues after the countdown ends, so a level that reported the win again would
    // have its timer running here.
    Frames(40);  // past the win countdown, still touching the captive
    EXPECT_FALSE(level->timerWinRunning) << "reported once: no second trip";

    // The captive on a spike loses the level.
    engine::Engine::Get().Reset();
    LoadDuel("[-6, 0.5]", "[4, 0.48]");
    b2Body* pink = Get<Boss>("Pink")->fsBody->ExistingBody();
    // Puts the captive just over the first spike, whose top is at 0.2 + 0.15 = 0.35, while the
    // captive's lowest point is at 0.42. SetTransform does not wake a sleeping body, and one left
    // asleep would hang there instead of falling, hence the call after it.
    pink->SetTransform({30, 0.9f}, 0);
    pink->SetAwake(true);
    boss->Kill();
    ASSERT_GT(FramesUntil([&] { return level->timerLoseRunning; }, 60), 0);
    EXPECT_FALSE(Get<Boss>("Pink")->live);
}

TEST_F(Level20Test, RestartDuringATrickReturnsToFightWithoutShotsOrStones) {
    LoadDuel("[-8, 0.5]", "[4, 0.48]", "static",
             R"({"name": "Spot1", "position": [4, 0]}, {"name": "Spot2", "position": [4, 0]})",
             R"(, {"name": "Count", "components": [{"type": "Animator", "parameters": [{"name": "stop"}],
                   "states": [{"name": "Count", "length": 0.5, "endEvent": "AnimationFinished"}, {"name": "Stopped"}],
                   "transitions": [{"from": "Count", "to": "Stopped", "conditions": [{"parameter": "stop", "value": true}]},
                                   {"from": "Stopped", "to": "Count", "conditions": [{"parameter": "stop", "value": false}]}]},
                   {"type": "TimerCountController"}]})",
             R"(, "timerCountController": "Count")");
    Frames(40);  // past the count-in
    ASSERT_FALSE(WorldStopped());
    level->vsType = VS::ThrowStone;
    // The first stone comes at once and the others 61 frames apart, so the third is due after
    // about 123 frames.
    ASSERT_GT(FramesUntil([&] { return level->skinCounter == 3; }, 200), 0);
    EXPECT_EQ(level->LiveProjectiles(), 3u);
    // Set by hand because no hits were scored here; otherwise the check for 0 after the restart
    // would prove nothing.
    level->trickCounter = 3;

    engine::Time::SetTimeScale(1);
    level->RestartLevel(false);
    // Far fewer than the 30 frames of the half-second count-in, so the world must still be
    // stopped; the 40 frames further down take it past the end.
    Frames(5);
    EXPECT_EQ(level->vsType, VS::Fight);
    EXPECT_EQ(level->trickCounter, 0);
    EXPECT_EQ(level->skinCounter, 0);
    EXPECT_EQ(level->LiveProjectiles(), 0u);
    EXPECT_EQ(Projectiles(), 0u) << "every copy is gone";
    EXPECT_TRUE(WorldStopped()) << "the count-in runs again";
    EXPECT_FALSE(ball->control);
    EXPECT_EQ(boss->health, 100);
    Frames(40);
    EXPECT_FALSE(WorldStopped());
    EXPECT_TRUE(ball->control);
}
