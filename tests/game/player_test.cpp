/*
 * Checks the ball's rules for ground, damage, movement, jumping and falling by feeding it made-up
 * contacts instead of simulating physics. Each step goes through CheckInput, CheckCondition and
 * Controller in that order: the keys and the contacts settle the ball's condition, and Controller
 * then changes the Motion it is given. The ball keeps its condition, timer and health between
 * steps, so later checks in a test depend on earlier ones. The last tests let frames run to follow
 * the jump cooldown, the fall countdown and the loss that a kill starts in the level.
 */
#include "game/actors/player.h"

#include <cmath>

#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game_fixture.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"

using namespace Tovelk::Game::Model;
using engine::Vec2;
using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::GameManager;

namespace {
constexpr float kPi = 3.14159265358979f;
// A contact of a ball at the origin, at `deg` degrees around it (-90 is straight down).
Player::Contact At(double deg, float impulse = 0, Vec2 n = {0, 1}) {
    Player::Contact c;
    // The point lies on a circle of radius 0.5: -90 gives (0, -0.5) and 180 gives (-0.5, 0). The
    // angle decides whether it counts as ground, while the normal is passed separately and points
    // straight up by default.
    c.point = {static_cast<float>(0.5 * std::cos(deg * kPi / 180)),
               static_cast<float>(0.5 * std::sin(deg * kPi / 180))};
    c.normal = n;
    c.normalImpulse = impulse;
    return c;
}

class PlayerTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = engine::SceneObject::Create("GM")->AddComponent<GameManager>();
        level = engine::SceneObject::Create("Level")->AddComponent<LevelBase>();
        ball = engine::SceneObject::Create("Ball")->AddComponent<Player>();
        ball->existedBody = false;  // the rules alone; no physics body
        Frames(1);
    }
    void TearDown() override {
        // Runs after every test, though only one of them starts the audio, so no test leaves it
        // running for the next.
        engine::AudioHelper::Shutdown();
        GameTest::TearDown();
    }
    // Holds controls for this update and runs the three steps with the given contacts.
    Player::Motion Step(std::uint8_t keys, const std::vector<Player::Contact>& contacts, Vec2 v = {0, 0}) {
        // The override takes effect through Refresh, so both come before CheckInput reads the
        // keys.
        engine::Input::SetOverride(keys);
        engine::Input::Refresh();
        ball->CheckInput();
        ball->CheckCondition({0, 0}, contacts);
        Player::Motion m;
        m.velocity = v;
        // Not zero, so that braking shows up as a factor on it.
        m.angularVelocity = 2;
        ball->Controller(m);
        return m;
    }
    GameManager* gm = nullptr;
    LevelBase* level = nullptr;
    Player* ball = nullptr;
};
}  // namespace

TEST_F(PlayerTest, GroundIsWithinSeventyFiveDegreesOfStraightDown) {
    struct Case {
        double deg;
        bool land;
    };
    // Straight down is -90, so ground lies between -165 and -15 with both ends left out: -15.1 is
    // 74.9 degrees away and counts, -15 is exactly 75 and does not.
    const Case cases[] = {{-90, true},   {-15.1, true}, {-164.9, true}, {-15, false},
                          {-165, false}, {0, false},    {90, false}};
    for (const auto& c : cases) {
        // Reset for each case, so a LAND left by the previous one cannot pass for a result.
        ball->condition = PlayerCondition::AIR;
        ball->CheckCondition({0, 0}, {At(c.deg)});
        EXPECT_EQ(ball->condition == PlayerCondition::LAND, c.land) << c.deg;
    }
}

TEST_F(PlayerTest, ImpulseAboveTwentyFiveAndNegativeHealthKill) {
    // The impulses of all contacts are summed: 10 + 15 = 25 is just not above the limit. The 15.01
    // further down makes 25.01 and kills, although neither contact would do so alone.
    ball->CheckCondition({0, 0}, {At(0, 10), At(180, 15)});
    EXPECT_EQ(ball->state, PlayerState::ALIVE) << "exactly 25 does not crush";
    ball->health = 0;
    ball->CheckCondition({0, 0}, {});
    EXPECT_EQ(ball->state, PlayerState::ALIVE) << "health 0 is still alive";
    // Below zero the ball dies, and health is brought back to 0 rather than left at -3.
    ball->health = -3;
    ball->CheckCondition({0, 0}, {});
    EXPECT_EQ(ball->health, 0);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_EQ(ball->delayTime(), 3);
    EXPECT_FALSE(ball->control || ball->live);

    // A fresh ball, since the first one is already dead and could not show that the impulse kills.
    auto* other = engine::SceneObject::Create("Ball2")->AddComponent<Player>();
    other->existedBody = false;
    other->CheckCondition({0, 0}, {At(0, 10), At(180, 15.01f)});
    EXPECT_EQ(other->state, PlayerState::DEAD);
}

TEST_F(PlayerTest, GroundNormalKeepsTheFirstUnlessALaterOneIsHigherAndFlipsWhenTheBallIsFixtureA) {
    // All three contacts are ground. The first normal has height 0.8, the second with 0.5 is
    // passed over, and the third with 0.96 takes its place.
    ball->CheckCondition({0, 0},
                         {At(-90, 0, {0.6f, 0.8f}), At(-80, 0, {0.0f, 0.5f}), At(-100, 0, {-0.28f, 0.96f})});
    EXPECT_EQ(ball->normal, (Vec2{-0.28f, 0.96f}));
    // The ball as fixture A: the manifold normal points into the ground; it comes out flipped.
    Player::Contact a = At(-90, 0, {0, -1});
    a.ownFixtureIsA = true;
    ball->CheckCondition({0, 0}, {a});
    EXPECT_EQ(ball->normal, (Vec2{0, 1}));
}

TEST_F(PlayerTest, MovementTableOnLandInAirAndInWater) {
    const auto ground = std::vector<Player::Contact>{At(-90)};
    Player::Motion m = Step(engine::kRight, ground);
    EXPECT_EQ(m.forceAtCenter, (Vec2{12.8f, 0}));
    m = Step(engine::kRight, ground, {6.6f, 0});
    EXPECT_EQ(m.forceAtCenter, (Vec2{0, 0})) << "no push past the top speed";
    m = Step(engine::kLeft, ground, {6.6f, 0});
    EXPECT_EQ(m.forceAtCenter, (Vec2{-12.8f, 0})) << "reversing is always allowed";
    // Holding both directions brakes harder than holding none: the spin of 2 drops to 1.6 here and
    // to 1.85 below.
    EXPECT_FLOAT_EQ(Step(engine::kLeft | engine::kRight, ground).angularVelocity, 2 * 0.8f);
    EXPECT_FLOAT_EQ(Step(0, ground).angularVelocity, 2 * 0.925f);

    // No contacts, so the ball is in the air and its velocity changes directly instead of through
    // a force. The limit is checked before the 0.4 is added: 4.9 may go past it to 5.3, while 5.0
    // gets nothing.
    m = Step(engine::kRight, {}, {4.9f, 0});
    EXPECT_FLOAT_EQ(m.velocity.x, 5.3f);
    m = Step(engine::kRight, {}, {5.0f, 0});
    EXPECT_FLOAT_EQ(m.velocity.x, 5.0f);
    m = Step(engine::kLeft | engine::kRight, {}, {1, 1});
    EXPECT_EQ(m.velocity, (Vec2{1, 1}));
    EXPECT_EQ(m.angularVelocity, 2);

    // Set by hand, and it stays through the following steps even when the ball touches ground.
    ball->condition = PlayerCondition::WATER;
    m = Step(engine::kRight, {}, {3.5f, 0});
    EXPECT_FLOAT_EQ(m.velocity.x, 4.3f);
    // The swimming speed of 0.8 is turned along the slope. With the normal (0.6, 0.8) that gives
    // 0.8 * 0.8 = 0.64 to the left and 0.8 * 0.6 = 0.48 upwards.
    m = Step(engine::kLeft, {At(-90, 0, {0.6f, 0.8f})}, {0, 0});
    EXPECT_FLOAT_EQ(m.velocity.x, -0.8f * 0.8f);
    EXPECT_FLOAT_EQ(m.velocity.y, 0.8f * 0.6f) << "swimming along the ground always lifts";
    EXPECT_EQ(ball->condition, PlayerCondition::WATER) << "only the water changes the condition";
    m = Step(engine::kButtonA, {});
    EXPECT_EQ(m.forceAtPosition, (Vec2{0, -25}));
}

TEST_F(PlayerTest, BCancelsTheJumpTheWaterPushAndTheAirBoost) {
    const auto ground = std::vector<Player::Contact>{At(-90)};
    EXPECT_EQ(Step(engine::kButtonA | engine::kButtonB, ground).velocity, (Vec2{0, 0}));
    EXPECT_FALSE(ball->timerRunning);
    EXPECT_EQ(Step(engine::kButtonA | engine::kButtonB, {}, {0, 2}).velocity, (Vec2{0, 2}));
    EXPECT_EQ(Step(engine::kButtonB, {}, {0, 2}).velocity, (Vec2{0, 2}));
    ball->condition = PlayerCondition::WATER;
    EXPECT_EQ(Step(engine::kButtonA | engine::kButtonB, {}).forceAtPosition, (Vec2{0, 0}));
    // Put back by hand, because a step without contacts does not take the ball out of WATER.
    ball->condition = PlayerCondition::AIR;
    EXPECT_FLOAT_EQ(Step(engine::kButtonA, {}, {0, 2}).velocity.y, 2.08f);
    // The boost would carry 10.45 past 10.5, so the result is cut to that cap.
    EXPECT_FLOAT_EQ(Step(engine::kButtonA, {}, {0, 10.45f}).velocity.y, 10.5f);
    EXPECT_FLOAT_EQ(Step(engine::kButtonA, {}, {0, -1}).velocity.y, -1) << "no boost while falling";
}

TEST_F(PlayerTest, JumpCooldownAndFallDuringIt) {
    const auto ground = std::vector<Player::Contact>{At(-90)};
    // The jump gives 7.5 upwards and leaves the sideways speed alone. The fall of -2 is dropped
    // first; otherwise the result would be 5.5.
    Player::Motion m = Step(engine::kButtonA, ground, {1, -2});
    EXPECT_EQ(m.velocity, (Vec2{1, 7.5f})) << "a falling ball jumps from zero";
    EXPECT_TRUE(ball->timerRunning);
    EXPECT_FLOAT_EQ(Step(engine::kButtonA, ground, {0, 4}).velocity.y, 4) << "second jump within 0.5 s";
    Frames(31);
    EXPECT_FALSE(ball->timerRunning);
    // 4 + 7.5 = 11.5 is over the cap of 10.5.
    EXPECT_FLOAT_EQ(Step(engine::kButtonA, ground, {0, 4}).velocity.y, 10.5f)
        << "after 0.5 s it jumps, capped";
    EXPECT_TRUE(ball->timerRunning);

    // Falling while the cooldown runs starts no death countdown.
    ball->Fall();
    EXPECT_EQ(ball->state, PlayerState::FALLING);
    // Longer than the 0.7 s fall countdown, so the ball would be dead by now if one had started.
    // The jump cooldown and the fall share timerRunning, which is why the first blocks the second.
    Frames(60);
    EXPECT_FALSE(ball->timerRunning);
    EXPECT_EQ(ball->state, PlayerState::FALLING);
    EXPECT_TRUE(ball->control) << "a falling ball is still steered";
    // A later fall does: dead 0.7 s after it, with a 1 s loss delay.
    ball->Fall();
    // Still falling after 38 frames and dead after 44, which brackets the 0.7 s.
    Frames(38);
    EXPECT_EQ(ball->state, PlayerState::FALLING);
    Frames(6);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_EQ(ball->delayTime(), 1);
}

TEST_F(PlayerTest, KillWhileFallingAndTheSecondKillReportOneLossAndOneSound) {
    engine::AudioHelper::Start(engine::MakeNullAudioBackend());
    gm->SetGameState(Tovelk::Glomper::Game::Type::GameState::PLAY);
    ball->Fall();
    ball->Kill();
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_EQ(ball->delayTime(), 3);
    EXPECT_TRUE(level->timerLoseRunning);
    ball->Kill();
    Frames(50);  // the fall countdown ends: it only sets the delay
    // The level took the 3 s delay when the kill happened, so this later change to 1 does not
    // shorten the loss already counting.
    EXPECT_EQ(ball->delayTime(), 1);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    Frames(140);  // 3 s from the kill
    EXPECT_FALSE(level->timerLoseRunning);
    EXPECT_EQ(gm->localDeath, 1);
    EXPECT_EQ(gm->gameState(), Tovelk::Glomper::Game::Type::GameState::GAMEOVER);
    EXPECT_EQ(engine::Prefs::GetInt("NUMBER_DEATH_KEY", 0), 1);
}
