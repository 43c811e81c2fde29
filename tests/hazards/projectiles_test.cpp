// Shots, stones and fire balls against a real ball.
#include "game/actors/bullet.h"
#include "game/actors/fire_ball.h"
#include "game/actors/fire_ball_controller.h"
#include "hazard_fixture.h"

using namespace Tovelk::Game::Model;
using Tovelk::Glomper::Game::Type::PlayerState;

namespace {
// The box is 0.5 high and centred at y = -0.25, so its top lies at y = 0 and heights in the scenes
// below read as heights above the ground. The text is a single entry of the object list without a
// trailing comma; the caller adds one before the next object.
const char* kGround = R"({"name": "Ground", "position": [0, -0.25], "components": [
    {"type": "BoxShapeComponent", "size": [30, 0.5]}, {"type": "PhysicsBodyComponent", "Type": "static"}]})";

// A projectile of `type` (0 shot, 1 stone) at `at`; a stone sits in a group with its explosion.
std::string Projectile(int type, const std::string& at) {
    // `at` is pasted in as JSON text, so it must be a complete array such as "[0, 4]". The stone's
    // "../Explosion" path leads from the bullet up to its group and down to the sibling, and would
    // find nothing if the bullet were a root object.
    const std::string bullet = R"({"name": "Bullet", "position": )" + at + R"(, "components": [
        {"type": "CircleShapeComponent", "radius": 0.15},
        {"type": "Bullet", "typeBullet": )" +
                               std::to_string(type) +
                               (type == 1 ? R"(, "explosionAnimator": "../Explosion")" : "") + "}]}";
    // A shot is therefore found at "Bullet" and a stone at "Stone/Bullet". The group has no
    // position of its own, so `at` means the same place in both forms.
    if (type == 0) return bullet;
    return R"({"name": "Stone", "children": [)" + bullet + R"(,
        {"name": "Explosion", "components": [{"type": "AnimatorObserver", "collectionName": "CommonCollection",
          "animationLib": "CommonAnimation", "animationName": "Explosion Animation"}]}]})";
}
}  // namespace

// The crate spans x from -2.3 to -1.7 and y from 0.2 to 0.8, right across the shot's path at y =
// 0.5. The shot has to cross it unharmed and still reach the ball.
TEST_F(HazardTest, ShotPassesThroughOtherBodiesAndTakesNineFromTheBallWithoutPushingIt) {
    Load(std::string(kGround) + R"(,
      {"name": "Crate", "position": [-2, 0.5], "components": [
        {"type": "BoxShapeComponent", "size": [0.6, 0.6]}, {"type": "PhysicsBodyComponent", "Type": "static"}]},
      )" +
         Projectile(0, "[-4, 0.5]"));
    Frames(10);  // the ball settles
    auto* shot = Get<Bullet>("Bullet");
    ASSERT_NE(shot->fsBody, nullptr);
    // The shot hangs where it was placed until this line, so the ball could settle without being
    // hit.
    shot->fsBody->PhysicsBody()->SetLinearVelocity({8, 0});
    Frames(20);
    ASSERT_NE(Find("Bullet"), nullptr) << "went through the crate";
    // At x > -1.5 the shot, 0.15 in radius, has its rear edge beyond -1.65 and is fully clear of
    // the crate's right side at -1.7.
    EXPECT_GT(Find("Bullet")->transform().position().x, -1.5f);
    EXPECT_NEAR(Find("Bullet")->transform().position().y, 0.5f, 1e-3f) << "no gravity on a shot";
    Frames(30);
    // The object is destroyed by the hit, so `shot` must not be used from here on.
    EXPECT_EQ(Find("Bullet"), nullptr) << "used up on the ball";
    EXPECT_FLOAT_EQ(ball->health, 91);
    EXPECT_EQ(sounds["black_win"], 1);
    EXPECT_NEAR(ball->fsBody->ExistingBody()->GetLinearVelocity().x, 0, 0.05f) << "not pushed";
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
}

// Dropped from y = 4, the stone takes 12 of 100 health. Its bullet is switched off at the hit, but
// the group stays until the explosion reports its end.
TEST_F(HazardTest, StoneFallsExplodesOnTheBallTakesTwelveAndItsGroupGoesWhenTheExplosionEnds) {
    Load(std::string(kGround) + ",\n" + Projectile(1, "[0, 4]"));
    auto* stone = Get<Bullet>("Stone/Bullet");
    Frames(90);
    EXPECT_FLOAT_EQ(ball->health, 88);
    EXPECT_EQ(sounds["helDeath"], 1);
    EXPECT_EQ(sounds["black_win"], 1);
    ASSERT_NE(Find("Stone"), nullptr) << "waits for its explosion";
    EXPECT_FALSE(Find("Stone/Bullet")->activeSelf());
    // The explosion has no position in the scene and would sit at y = 0 if it were not moved to
    // the stone at the hit. The lower bound of 0.5 tells the two apart.
    const engine::Vec3 boom = Find("Stone/Explosion")->transform().position();
    EXPECT_NEAR(boom.x, 0, 0.05f);
    EXPECT_GT(boom.y, 0.5f);
    EXPECT_LT(boom.y, 1.5f) << "where the stone met the ball";
    // The end of the clip is reported by hand instead of being waited for. The bullet is inactive
    // but still exists, which is why the pointer taken at the start can be used.
    stone->AnimationCompleted(nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(Find("Stone"), nullptr);
}

// Each row builds a fresh scene with one projectile. At x = 5 its front edge is at 5.15, just
// short of the wall starting at 5.25; at x = 0.5 it reaches 0.65 and already overlaps Wall2, which
// starts at 0.6, as well as the ball.
TEST_F(HazardTest, ProjectilesStopAtBulletRemoversAndPlatformsAndHitOnlyOnceEvenWhenTouchingSeveralThings) {
    struct Case {
        int type;
        const char* at;
        // The text is pasted in as the type of the wall's component, so it must be a registered
        // component name.
        const char* wall;  // what stands at x = 5.5
        bool stopped;
        float health;
    };
    // Walls far from the ball; and a projectile born overlapping both the ball and a stopper.
    const Case cases[] = {
        {0, "[5, 0.5]", "BulletRemover", true, 100},  {1, "[5, 0.5]", "BulletRemover", true, 100},
        {0, "[5, 0.5]", "Platform", true, 100},       {0, "[5, 0.5]", "BaseObject", false, 100},
        {0, "[0.5, 0.5]", "BulletRemover", true, 91}, {1, "[0.5, 0.5]", "BulletRemover", true, 88}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + c.at + " against " + c.wall);
        // Running the fixture's own pair by hand gives the row a new ball and new sound counts.
        // Otherwise the 91 health and the sounds of one row would leak into the next.
        TearDown();
        SetUp();
        // A Platform also gets two limits, both at the wall's own position, so it has no distance
        // to travel and stays in the projectile's way.
        const std::string limits =
            std::string(c.wall) == "Platform" ? R"(, "objectLimits": ["LimitLow", "LimitHigh"])" : "";
        Load(std::string(kGround) + R"(,
          {"name": "LimitLow", "position": [5.5, 1]}, {"name": "LimitHigh", "position": [5.5, 1]},
          {"name": "Wall", "position": [5.5, 1], "components": [
            {"type": "BoxShapeComponent", "size": [0.5, 2]}, {"type": ")" +
             c.wall + R"(", "initBodyType": "static")" + limits + R"(}]},
          {"name": "Wall2", "position": [0.7, 0.5], "components": [
            {"type": "BoxShapeComponent", "size": [0.2, 0.2]}, {"type": "BulletRemover", "initBodyType": "static"}]},
          )" +
             Projectile(c.type, c.at));
        const std::string path = c.type == 0 ? "Bullet" : "Stone/Bullet";
        // One born on the ball is used up at the first step already.
        if (auto* b = Get<Bullet>(path); b && b->fsBody) b->fsBody->PhysicsBody()->SetLinearVelocity({4, 0});
        Frames(40);
        // Looked up anew because the projectile may have been destroyed during the frames.
        Bullet* b = Get<Bullet>(path);
        // A missing object and a used-up one both count as stopped: a stone's bullet can remain in
        // its group while the explosion plays.
        EXPECT_EQ(b == nullptr || b->UsedUp(), c.stopped);
        if (!c.stopped) {
            // The wall ends at x = 5.75, so 6.5 is well past it. Covering the 1.5 units from x = 5
            // at speed 4 takes 0.375 s.
            EXPECT_GT(Find(path)->transform().position().x, 6.5f) << "flew on through";
        }
        EXPECT_FLOAT_EQ(ball->health, c.health);
        // This sound belongs to a hit on the ball, so it is expected once when health was lost and
        // not at all when a wall stopped the projectile.
        EXPECT_EQ(sounds["black_win"], c.health < 100 ? 1 : 0);
        // A stone explodes once whatever stopped it; a shot makes no such sound.
        EXPECT_EQ(sounds["helDeath"], c.type == 1 ? 1 : 0);
    }
}

TEST_F(HazardTest, HealthBelowZeroFromProjectilesKillsTheBall) {
    Load(std::string(kGround) + ",\n" + Projectile(0, "[-2, 0.5]"));
    Frames(5);
    // With 5 left, the shot's nine takes health to -4. It is set just before firing, so nothing
    // but this hit can bring it below zero.
    ball->health = 5;
    Get<Bullet>("Bullet")->fsBody->PhysicsBody()->SetLinearVelocity({8, 0});
    Frames(30);
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_TRUE(level->timerLoseRunning);
}

TEST_F(HazardTest, FireBallKillsOnContactIsPutOutOnceAndIsLitAgainByARestart) {
    Load(std::string(kGround) + R"(,
      {"name": "Fire", "children": [
        {"name": "FireBall", "position": [3, 0.5], "components": [
          {"type": "CircleShapeComponent", "radius": 0.35},
          {"type": "FireBall", "initBodyType": "kinematic", "isSensor": true, "deathAnimator": "../FireOut"}]},
        {"name": "FireOut", "components": [{"type": "AnimatorObserver", "collectionName": "CommonCollection",
          "animationLib": "CommonAnimation", "animationName": "Fire Out Animation"}]}]})",
         "[0, 0.48]", "\"Fire/FireBall\"");
    auto* fire = Get<FireBall>("Fire/FireBall");
    Frames(10);
    EXPECT_TRUE(fire->isLive);
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    // This puts the ball's centre 0.1 from the fire's, well inside the 0.35 radius, so contact
    // does not depend on how the ball moves afterwards.
    MoveBall({2.9f, 0.48f});
    Frames(10);
    EXPECT_EQ(ball->state, PlayerState::DEAD) << "killed on contact";
    EXPECT_EQ(sounds["death"], 1) << "one death for many frames of contact";

    // The frames below need time running at normal speed, so the scale is set before the restart
    // rather than relying on what the death left behind.
    engine::Time::SetTimeScale(1);
    level->RestartLevel(false);
    Frames(5);
    EXPECT_EQ(ball->state, PlayerState::ALIVE);
    fire->Kill();
    fire->Kill();
    EXPECT_EQ(sounds["helDeath"], 1) << "put out once";
    EXPECT_FALSE(fire->isLive);
    EXPECT_FALSE(Find("Fire/FireBall")->activeSelf());
    // FireOut has no position in the scene; x = 3 shows that it was moved to where the fire
    // burned.
    EXPECT_NEAR(Find("Fire/FireOut")->transform().position().x, 3, 1e-3f);
    MoveBall({2.9f, 0.48f});
    Frames(10);
    EXPECT_EQ(ball->state, PlayerState::ALIVE) << "a fire that is out does not kill";

    Restart();
    EXPECT_TRUE(fire->isLive);
    EXPECT_TRUE(Find("Fire/FireBall")->activeSelf());
    // Contact needs a body, so being live and active is not enough after the restart: the body
    // must exist again too.
    ASSERT_NE(fire->fsBody, nullptr);
    MoveBall({2.9f, 0.48f});
    Frames(10);
    EXPECT_EQ(ball->state, PlayerState::DEAD) << "burning again after the restart";
}

TEST_F(HazardTest, FireBallControllerHitTestsItsColliderAndIsPutOutOnce) {
    Load(R"({"name": "Fire", "children": [
        {"name": "Ball", "position": [3, 1], "components": [
          {"type": "CircleShapeComponent", "radius": 0.35},
          {"type": "PhysicsBodyComponent", "Type": "kinematic", "isSensor": true},
          {"type": "CircleCollider2D", "radius": 0.35},
          {"type": "FireBallController", "fsBody": ".", "collider": ".", "fireOutAnimator": "../Out"}]},
        {"name": "Out", "components": [{"type": "AnimatedSprite"}]}]})",
         "[10, 0.5]");
    using Tovelk::Glomper::Game::Controller::FireBallController;
    auto* fire = Get<FireBallController>("Fire/Ball");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->live);
    // The point is sqrt(0.2² + 0.1²), about 0.22, from the centre and inside the 0.35 radius. Its
    // z of 5 shows that depth plays no part. The next point is 0.5 away and misses.
    EXPECT_TRUE(fire->HitTest2({3.2f, 1.1f, 5}));
    EXPECT_FALSE(fire->HitTest2({3.5f, 1, 0}));
    fire->Kill();
    fire->Kill();
    // The frame lets the removal of the body take effect before it is checked.
    Frames(1);
    EXPECT_FALSE(fire->live);
    EXPECT_EQ(sounds["helDeath"], 1);
    EXPECT_FALSE(Find("Fire/Ball")->activeSelf());
    EXPECT_EQ(Find("Fire/Ball")->GetComponent<engine::PhysicsBodyComponent>(), nullptr);
    EXPECT_NEAR(Find("Fire/Out")->transform().position().x, 3, 1e-4f);
    fire->collider = nullptr;
    EXPECT_FALSE(fire->HitTest2({3, 1, 0})) << "no collider, no hit";
}
