// The controller-family duel, run every physics step: hits from above and from below, the trick count on a
// weakened boss, the cooldown, and the cheaper touch during a trick.
#include "ctrl_fixture.h"
#include "game/actors/boss_controller.h"
#include "game/levels/level20.h"

using namespace ctrltest;
using Tovelk::Glomper::Game::Controller::BossController;
using Tovelk::Glomper::Game::Level::Level20;
using Tovelk::Glomper::Game::Level::VS;

namespace {

class DuelTest : public CtrlTest {
protected:
    void SetUp() override {
        CtrlTest::SetUp();
        duel = engine::SceneObject::Create("Duel")->AddComponent<Level20>();
        boss = SpriteBall<BossController>({0, 0});
        boss->refFences = Make("Fences", {0, 0});
        ball = SpriteBall({0, 5}, false);
        duel->playerController = ball;
        duel->bossBall = boss;
        // Trick spots far away: the boss walks towards them instead of shooting where it stands.
        duel->trickPosition1 = Make("Spot1", {20, 0});
        duel->trickPosition2 = Make("Spot2", {-20, 0});
        Frames(1);
        for (auto* b : {ball->body, boss->body}) {
            b->SetGravityScale(0);
            b->SetLinearVelocity({0, 0});
        }
    }
    // Puts the ball just touching the boss, above it (dy > 0) or below it.
    void Meet(float dy) {
        ball->body->SetTransform(boss->body->GetPosition() + b2Vec2(0, dy), 0);
        ball->body->SetLinearVelocity({0, 0});
        ball->body->SetAwake(true);
    }
    Level20* duel = nullptr;
    BossController* boss = nullptr;
    PlayerController* ball = nullptr;
};

TEST_F(DuelTest, AHitFromAboveCountsTowardsATrickOnlyOnABossBelow75AndFromBelowItHurtsTheBallTwice) {
    struct Case {
        float bossHealth;
        float dy;
        float bossAfter, ballAfter;
        int trickCounter;
    };
    for (const Case& c : {Case{75, 0.955f, 72, 100, 0}, Case{74, 0.955f, 71, 100, 1}, Case{100, -0.955f, 100, 94, 0}}) {
        SCOPED_TRACE(testing::Message() << "boss at " << c.bossHealth << ", ball " << (c.dy > 0 ? "above" : "below"));
        TearDown();
        SetUp();
        boss->health = c.bossHealth;
        Meet(c.dy);
        Frames(3);
        EXPECT_FLOAT_EQ(boss->health, c.bossAfter);
        EXPECT_FLOAT_EQ(ball->health, c.ballAfter);
        EXPECT_EQ(duel->trickCounter, c.trickCounter);
        EXPECT_TRUE(duel->timerRunning);
        // The cooldown: no contact changes either health for half a second.
        for (int i = 0; i < 25; ++i) {
            Meet(c.dy);
            Frames(1);
        }
        EXPECT_FLOAT_EQ(boss->health, c.bossAfter);
        EXPECT_FLOAT_EQ(ball->health, c.ballAfter);
    }
}

TEST_F(DuelTest, TheThirdCountedHitStartsATrickAndATouchDuringItCostsTheBallThree) {
    boss->health = 70;
    duel->trickCounter = 2;
    Meet(0.955f);
    Frames(3);
    EXPECT_NE(duel->vsType, VS::Fight);
    EXPECT_TRUE(duel->weightedList.size() == 10);
    Frames(40);  // cooldown over
    ASSERT_FALSE(duel->timerRunning);
    const float before = ball->health;
    Meet(-0.955f);
    Frames(3);
    EXPECT_FLOAT_EQ(ball->health, before - 3);
    EXPECT_TRUE(boss->refFences->activeSelf());  // fences stand during a trick
}

}  // namespace
