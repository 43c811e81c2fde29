// The controller-family duel, run every physics step: hits from above and from below, the trick count on a
// weakened boss, the cooldown, and the cheaper touch during a trick.
#include "game/levels/level20.h"

#include "ctrl_fixture.h"
#include "game/actors/boss_controller.h"
#include "game/mechanisms/killer_controller.h"
#include "platform/toolkit/animated_sprite.h"

using namespace ctrltest;
using Tovelk::Glomper::Game::Controller::BossController;
using Tovelk::Glomper::Game::Controller::KillerController;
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
    for (const Case& c :
         {Case{75, 0.955f, 72, 100, 0}, Case{74, 0.955f, 71, 100, 1}, Case{100, -0.955f, 100, 94, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "boss at " << c.bossHealth << ", ball " << (c.dy > 0 ? "above" : "below"));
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

TEST_F(DuelTest, OnTheBossesDeathTheCageIsLoweredReleasedAndOpenedOnceAndTheFreedCaptiveDecides) {
    // The arena's ground, the anchor above height 7 holding the cage, the captive aside; the ball and
    // the boss out of the cage's way.
    ball->body->SetTransform({-10, 5}, 0);
    boss->body->SetTransform({10, 5}, 0);
    engine::SceneObject* landObj = Ground(0, 0, 30);
    duel->land = landObj->GetComponent<engine::PhysicsBodyComponent>();
    engine::SceneObject* anchorObj = Make("Anchor", {0, 7.3f});
    AddBox(anchorObj, {0.4f, 0.4f});
    duel->anchor = anchorObj->AddComponent<engine::PhysicsBodyComponent>();
    duel->anchor->Type = engine::BodyType::Kinematic;
    engine::SceneObject* cageObj = Make("Cage", {0, 5.8f});
    AddBox(cageObj, {1.6f, 0.2f});
    duel->cage = cageObj->AddComponent<engine::PhysicsBodyComponent>();
    auto* joint = cageObj->AddComponent<engine::RevoluteJointComponent>();
    joint->ComponentA = anchorObj;
    joint->ComponentB = cageObj;
    duel->revoluteJoint = joint;
    engine::SceneObject* opening = Make("CageOpening", {0, 5.8f});
    duel->animator = opening->AddComponent<engine::AnimatedSprite>();
    auto lib = std::make_shared<engine::AnimationLibrary>();
    engine::AnimationClip clip;
    clip.fps = 10;
    clip.frames.resize(5);  // half a second
    lib->clips.push_back(clip);
    duel->animator->SetLibrary(lib);
    duel->pink = SpriteBall({6, 0.49f}, false);
    engine::SceneObject* spikes = Make("Spikes", {-6, 0.2f});
    spikes->AddComponent<engine::BoxCollider2D>()->size = {1, 0.4f};
    duel->killer1 = spikes->AddComponent<KillerController>();
    duel->Start();  // again, now that the cage's animation is set
    Frames(2);

    boss->Kill();
    Frames(1);
    EXPECT_FLOAT_EQ(duel->anchor->ExistingBody()->GetLinearVelocity().y, -0.89f);
    Frames(40);  // down to 7: the joint goes, the anchor rises away, the cage falls and lands
    EXPECT_FALSE(joint->joint);
    EXPECT_FLOAT_EQ(duel->anchor->ExistingBody()->GetLinearVelocity().y, 0.89f);
    for (int i = 0; i < 120 && !duel->isStopAnimationCage; ++i) Frames(1);
    ASSERT_TRUE(duel->isStopAnimationCage);
    Frames(3);
    EXPECT_TRUE(duel->animator->Playing());  // started once, not again on every step on the land
    Frames(40);
    EXPECT_FALSE(duel->cage);  // its body went when the opening ended

    // The captive rolls onto the spikes: killed, and the attempt is lost.
    duel->pink->body->SetTransform({-6, 0.49f}, 0);
    Frames(2);
    EXPECT_EQ(duel->pink->state, PlayerState::DEAD);
    EXPECT_TRUE(duel->timerLoseRunning);
}

}  // namespace
