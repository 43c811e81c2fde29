// The sprite ball of the controller family: its gathered contacts and ground test, its moves at the physics
// rate, death, fall and reset, its rim-point hit tests, and the boss built on it.
#include <vector>

#include "ctrl_fixture.h"
#include "game/actors/boss_controller.h"
#include "game/core/hit_test_utility.h"
#include "platform/physics/body_data.h"
#include "platform/physics/physics_world.h"
#include "platform/toolkit/animated_sprite.h"

using namespace ctrltest;
using Tovelk::Glomper::Game::Controller::BossController;

namespace {

class SpriteBallTest : public CtrlTest {
  protected:
    // A dead picture with a one-second "once" clip, so a death animation can run and end.
    engine::AnimatedSprite* DeadPicture(engine::Component* ball) {
        engine::SceneObject* o = Make("Dead", {0, 0});
        o->SetParent(&ball->gameObject(), false);
        o->SetActive(false);
        auto* a = o->AddComponent<engine::AnimatedSprite>();
        auto lib = std::make_shared<engine::AnimationLibrary>();
        engine::AnimationClip clip;
        clip.name = "Death";
        clip.fps = 6;
        clip.frames.resize(6);
        lib->clips.push_back(clip);
        a->SetLibrary(lib);
        return a;
    }
    static b2Vec2 V(PlayerController* b) { return b->body->GetLinearVelocity(); }
};

TEST_F(SpriteBallTest, ContactsAreGatheredFromTheCollisionEventAndLeaveOnceNoLongerTouching) {
    Ground(0);
    PlayerController* ball = SpriteBall({0, 3});
    ball->condition = PlayerCondition::LAND;  // what a scene may set: kept while nothing is touched
    Frames(10);
    EXPECT_TRUE(ball->LastContacts().empty());
    EXPECT_EQ(ball->condition, PlayerCondition::LAND);
    Frames(60);
    ASSERT_EQ(ball->LastContacts().size(), 1u);
    EXPECT_EQ(ball->condition, PlayerCondition::LAND);
    EXPECT_NEAR(ball->normal.y, 1, 1e-4f);

    // Jump: the step after the ball leaves the ground still holds the old contact, finds it off and says AIR;
    // from then on the empty list keeps AIR.
    Hold(engine::kButtonA);
    Frames(1);
    Hold(0);
    Frames(3);
    EXPECT_EQ(ball->condition, PlayerCondition::AIR);
    EXPECT_TRUE(ball->LastContacts().empty());
}

TEST_F(SpriteBallTest, ATouchingButRefusedContactStaysGatheredAndIsSkipped) {
    Ground(0);
    PlayerController* ball = SpriteBall({0, 0.5f});
    // A sensor over the ball whose own handler refuses every contact: touching, disabled.
    engine::SceneObject* zone = Make("Zone", {0, 0.5f});
    AddBox(zone, {2, 2})->isSensor = true;
    auto* zb = zone->AddComponent<engine::PhysicsBodyComponent>();
    zb->Type = engine::BodyType::Static;
    engine::AddCollisionHandler(zb->PhysicsBody(), [](b2Fixture*, b2Fixture*, b2Contact*) { return false; });
    Frames(20);
    ASSERT_EQ(ball->LastContacts().size(), 2u);
    int disabled = 0;
    for (const auto& g : ball->LastContacts()) disabled += g.contact->IsEnabled() ? 0 : 1;
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(ball->condition, PlayerCondition::LAND);
    EXPECT_NEAR(ball->normal.y, 1, 1e-4f);

    zb->ExistingBody()->SetTransform({20, 20}, 0);
    Frames(3);
    EXPECT_EQ(ball->LastContacts().size(), 1u);
}

TEST_F(SpriteBallTest, WaterSetOnTheBallStaysWaterWhateverItTouches) {
    Ground(0);
    PlayerController* ball = SpriteBall({0, 1});
    ball->condition = PlayerCondition::WATER;
    Frames(60);
    EXPECT_FALSE(ball->LastContacts().empty());
    EXPECT_EQ(ball->condition, PlayerCondition::WATER);
}

TEST_F(SpriteBallTest, JumpSetsTheVelocityOnceAndTheCooldownBlocksASecondJumpForHalfASecond) {
    Ground(0);
    PlayerController* ball = SpriteBall({0, 0.49f});
    Frames(30);
    ASSERT_EQ(ball->condition, PlayerCondition::LAND);
    // "B" held with "A" cancels the jump.
    Hold(engine::kButtonA | engine::kButtonB);
    Frames(1);
    EXPECT_NEAR(V(ball).y, 0, 0.05f);
    Hold(engine::kButtonA);
    Frames(1);
    const float g = engine::PhysicsWorld::Current()->gravity.y / 60;
    EXPECT_NEAR(V(ball).y, 7.5f + g, 0.02f);
    EXPECT_TRUE(ball->timerRunning());
    // Holding A while rising adds 0.15 every step on top of gravity, once the ground contact has gone
    // (the step after the jump still finds it touching).
    Frames(1);
    float before = V(ball).y;
    Frames(1);
    EXPECT_NEAR(V(ball).y, before + 0.15f + g, 0.02f);
    Hold(0);
    Frames(26);
    EXPECT_TRUE(ball->timerRunning());  // half a second of frames from the jump
    Frames(5);
    EXPECT_FALSE(ball->timerRunning());
}

TEST_F(SpriteBallTest, RollingStepsTheVelocityOnLandUpToTheSpeedLimitAndBothSidesBrake) {
    Ground(0, 0, 200);
    PlayerController* ball = SpriteBall({0, 0.49f});
    Frames(20);
    Hold(engine::kRight);
    Frames(1);
    EXPECT_NEAR(V(ball).x, ball->LAND_AX,
                0.1f);  // a step of the velocity (less what friction turns into spin)
    Frames(120);
    EXPECT_LT(b2Vec2(V(ball)).Length(), ball->LAND_MAX_VX + ball->LAND_AX + 0.01f);
    EXPECT_GT(V(ball).x, ball->LAND_MAX_VX - 0.5f);
    Hold(engine::kRight | engine::kLeft);
    const float w = ball->body->GetAngularVelocity();
    Frames(1);
    EXPECT_LT(std::abs(ball->body->GetAngularVelocity()), std::abs(w));
}

// The pad is read once a frame and the ball moves every physics step: a frame's reading steers all the
// steps that follow it, so a slow or a fast screen rolls the ball as far as a 60 fps one.
TEST_F(SpriteBallTest, HoldingRightGivesTheSameSpeedAtThirtySixtyAndOneHundredTwentyFramesASecond) {
    Ground(0, 0, 200);
    PlayerController* ball = SpriteBall({0, 0.49f});
    Frames(30);
    std::vector<float> speeds;
    for (int fps : {60, 30, 120}) {
        ball->Reset();
        Hold(0);
        Frames(30);
        ASSERT_EQ(ball->condition, PlayerCondition::LAND);
        Hold(engine::kRight);
        for (int i = 0; i < fps / 10; ++i) engine::Engine::Get().Frame(1.0f / static_cast<float>(fps));
        speeds.push_back(V(ball).x);
    }
    EXPECT_GT(speeds[0], 4);  // six steps of LAND_AX, less what friction turns into spin
    EXPECT_NEAR(speeds[1], speeds[0], 0.03f * speeds[0]) << "30 fps";
    EXPECT_NEAR(speeds[2], speeds[0], 0.03f * speeds[0]) << "120 fps";
}

TEST_F(SpriteBallTest, DeathPlaysItsSoundOnceInTheBallsLifetimeAndTheDeadBallStaysPut) {
    Ground(0);
    PlayerController* ball = SpriteBall({0, 0.49f});
    engine::AnimatedSprite* dead = DeadPicture(ball);
    ball->refDead = dead;
    Frames(20);
    ball->body->SetLinearVelocity({3, 0});
    ball->Kill();
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_FALSE(ball->live);
    EXPECT_FALSE(ball->control);
    EXPECT_FALSE(ball->refBody->gameObject().activeSelf());
    EXPECT_TRUE(dead->gameObject().activeSelf());
    EXPECT_TRUE(dead->Playing());
    const engine::Vec3 at = ball->transform().position();
    ball->Kill();  // changes nothing, plays nothing
    Frames(30);
    EXPECT_EQ(Played("death"), 1);
    EXPECT_NEAR(ball->transform().position().y, at.y, 1e-4f);  // held: velocities zeroed every step

    ball->Reset();
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    EXPECT_TRUE(ball->live && ball->control);
    EXPECT_TRUE(ball->refBody->gameObject().activeSelf());
    EXPECT_FALSE(dead->gameObject().activeSelf());
    EXPECT_EQ(ball->body->GetPosition(), b2Vec2(0, 0.49f));
    Frames(1);
    ball->Kill();
    EXPECT_EQ(Played("death"), 1);  // a reset ball dies silently
}

TEST_F(SpriteBallTest, AFallKillsAfterSevenTenthsOfASecondUnlessTheBallIsResetFirst) {
    PlayerController* ball = SpriteBall({0, 3});
    Frames(1);
    ball->Fall();
    EXPECT_EQ(ball->state, PlayerState::FALLING);
    EXPECT_TRUE(ball->control);
    Frames(40);
    ball->Fall();  // repeated calls while in the zone start nothing new
    EXPECT_EQ(ball->state, PlayerState::FALLING);
    Frames(4);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_EQ(Played("falling"), 1);
    ball->Fall();  // a dead ball lying in a fall zone stays dead
    EXPECT_EQ(ball->state, PlayerState::DEAD);

    // A restart during the countdown: the ball that comes back is not killed by the old countdown.
    ball->Reset();
    Frames(1);
    ball->Fall();
    Frames(20);
    ball->Reset();
    Frames(60);
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
}

TEST_F(SpriteBallTest, HealthBelowZeroKillsEvenInTheAirAndExactlyZeroLives) {
    PlayerController* ball = SpriteBall({0, 30});
    Frames(1);
    ball->health = 0;
    Frames(2);
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    ball->health = -0.5f;
    Frames(1);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_EQ(ball->health, 0);
}

TEST_F(SpriteBallTest, RimPointHitTestsNeedTheirColliderAndFollowTheBallsTransform) {
    PlayerController* ball = SpriteBall({0, 0});
    Frames(1);
    ball->body->SetGravityScale(0);
    ASSERT_EQ(ball->hitPoints.size(), 16u);
    EXPECT_NEAR(ball->hitPoints[4].y, 0.48f,
                1e-5f);  // 16 points, 22.5 degrees apart, on the collider's radius

    engine::SceneObject* bare = Make("Bare", {0.3f, 0});
    EXPECT_FALSE(ball->HitTest(bare));
    EXPECT_FALSE(ball->HitTest2(bare));

    engine::SceneObject* box = Box3("Box", {0.7f, 0}, {0.5f, 0.5f});
    EXPECT_TRUE(ball->HitTest(box));  // the point at 0 degrees, (0.48, 0), is inside
    box->transform().SetLocalPosition({0.9f, 0, 0});
    EXPECT_FALSE(ball->HitTest(box));
    ball->transform().SetLocalScale({2, 2, 1});  // scale counts: the rim now reaches 0.96
    EXPECT_TRUE(ball->HitTest(box));
    ball->transform().SetLocalScale({1, 1, 1});

    // A thin 2D box across the disc but between the points at 67.5 and 90 degrees is missed.
    engine::SceneObject* thin = Make("Thin", {0.09f, 0.45f});
    thin->AddComponent<engine::BoxCollider2D>()->size = {0.02f, 0.3f};
    EXPECT_FALSE(ball->HitTest2(thin));
    thin->transform().SetLocalPosition({0, 0.45f, 0});
    EXPECT_TRUE(ball->HitTest2(thin));
}

// The hit tests reject a shape by bounds before testing points: swept over positions all around a turned,
// scaled ball, each must give exactly what testing every rim point against the shape gives.
TEST_F(SpriteBallTest, RimHitTestsGiveThePerPointAnswerEverywhere) {
    PlayerController* ball = SpriteBall({0, 0});
    Frames(1);
    ball->body->SetGravityScale(0);
    ball->transform().SetLocalScale({1.5f, 1.5f, 1});
    ball->transform().SetLocalRotation(17);
    engine::SceneObject* box = Box3("Box", {0, 0}, {0.6f, 0.2f});
    box->transform().SetLocalRotation(30);
    b2BodyDef def;
    b2Body* body = engine::PhysicsWorld::Ensure().world()->CreateBody(&def);
    b2PolygonShape plank;
    plank.SetAsBox(0.4f, 0.1f, {0.8f, 0}, 0.5f);  // off the body's origin, so segments can miss it
    b2Fixture* fixture = body->CreateFixture(&plank, 1);
    using Utils = Tovelk::Glomper::Game::Utils::HitTestUtility;
    auto every = [ball](auto&& test) {
        bool any = false;
        for (const engine::Vec3& p : ball->hitPoints) any = any || test(ball->ToWorld(p));
        return any;
    };
    int hits[3] = {0, 0, 0};
    for (float x = -2.5f; x <= 2.5f; x += 0.125f) {
        for (float y = -2.5f; y <= 2.5f; y += 0.125f) {
            box->transform().SetLocalPosition({x, y, 0});
            body->SetTransform({x, y}, 0.3f);
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool inBox = every([box](engine::Vec3 p) {
                return Utils::IsInside(box->GetComponent<engine::BoxCollider>(), p);
            });
            const bool crosses = every([fixture](engine::Vec3 p) { return Utils::IsInside(fixture, p); });
            const bool onPlank = every([fixture](engine::Vec3 p) { return Utils::IsInside2(fixture, p); });
            ASSERT_EQ(ball->HitTest(box), inBox);
            ASSERT_EQ(ball->HitTest(fixture), crosses);
            ASSERT_EQ(ball->HitTest2(fixture), onPlank);
            hits[0] += inBox, hits[1] += !crosses, hits[2] += onPlank;
        }
    }
    // The sweep reaches both answers of every test.
    for (int h : hits) EXPECT_GT(h, 10);
}

TEST_F(SpriteBallTest, TheBossBrakesWithBothFlagsDiesBelowZeroAndLosesItsBodyOnlyWhenItsDeathAnimationEnds) {
    Ground(0, 0, 100);
    auto* boss = SpriteBall<BossController>({0, 0.49f});
    engine::SceneObject* fences = Make("Fences", {0, 0});
    boss->refFences = fences;
    boss->refDead = DeadPicture(boss);
    Frames(20);
    boss->right = true;
    Frames(1);
    EXPECT_GT(boss->body->GetLinearVelocity().x, 0.5f);  // steered by its flags, which the step clears
    Frames(10);
    ASSERT_EQ(boss->condition, PlayerCondition::LAND);
    boss->body->SetAngularVelocity(-2);
    boss->left = boss->right = true;
    boss->Controller();
    EXPECT_FLOAT_EQ(boss->body->GetAngularVelocity(), -2 * BossController::LAND_STOP_K);
    EXPECT_FALSE(boss->left || boss->right);  // the step clears the flags

    boss->health = 0;
    Frames(1);
    EXPECT_TRUE(boss->live);
    boss->health = -1;
    Frames(1);
    EXPECT_FALSE(boss->live);
    EXPECT_FALSE(fences->activeSelf());
    ASSERT_TRUE(boss->fsBody);  // frozen until the animation ends (one second)
    Frames(50);
    EXPECT_TRUE(boss->fsBody);
    Frames(20);
    EXPECT_FALSE(boss->fsBody);
    EXPECT_FALSE(boss->body);
    boss->Kill();  // changes nothing on a dead boss
    EXPECT_EQ(boss->state, PlayerState::DEAD);
}

}  // namespace
