// The helicopter under real physics: a small cabin with a door, two landing pads, spikes and the ball.
#include "game/actors/helicopter.h"

#include <string>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level18_new.h"
#include "game/mechanisms/lever.h"
#include "support/engine_fixture.h"

using Tovelk::Game::Model::Helicopter;
using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Level::Level18New;
using Tovelk::Glomper::Game::Type::PlayerCondition;

namespace {

// The values are bits of one input mask, so keys held together are combined, as in kA | kRight.
constexpr std::uint8_t kLeft = engine::kLeft, kRight = engine::kRight, kA = engine::kButtonA;

// Pad 1 under the helicopter (surface y = 0), pad 2 further right, a spike block at x = 20. The cabin is
// open to the left through the door; the skid's bottom is 1.25 below the helicopter's origin.
const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld", "gravity": [0, GRAVITY]}]},
  {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
  {"name": "Ground", "position": [0, -5], "components": [
    {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [80, 1]}]},
  {"name": "Pad1", "position": [0, -0.2], "components": [
    {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [7, 0.4], "friction": 0.9}]},
  {"name": "Pad2", "position": [10, -0.2], "components": [
    {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [7, 0.4], "friction": 0.9}]},
  {"name": "SpikeA", "position": [19.2, -0.2], "components": [
    {"type": "BoxShapeComponent", "size": [1.6, 0.4]}, {"type": "Spike", "initBodyType": "static"}]},
  {"name": "SpikeB", "position": [20.8, -0.2], "components": [
    {"type": "BoxShapeComponent", "size": [1.6, 0.4]}, {"type": "Spike", "initBodyType": "static"}]},
  {"name": "Ball", "tag": "Player", "position": BALL_AT, "components": [
    {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9},
    {"type": "Player", "initBodyType": "dynamic"}]},
  {"name": "Heli", "position": HELI_AT, "children": [
    {"name": "Body", "components": [
      {"type": "PhysicsBodyComponent", "Type": "dynamic"},
      {"type": "Helicopter", "sensor": "./Cabin", "foot": "./Foot", "airStops": ["Pad1", "Pad2"],
       "doorObj": "../Door", "deathAnimator": DEATH}],
     "children": [
      {"name": "Floor", "position": [-0.45, -0.8], "components": [{"type": "BoxShapeComponent", "size": [3.1, 0.2], "density": 3}]},
      {"name": "Roof", "position": [-0.5, 1.0], "components": [{"type": "BoxShapeComponent", "size": [2.9, 0.2], "density": 3}]},
      {"name": "Back", "position": [1.1, 0.1], "components": [{"type": "BoxShapeComponent", "size": [0.2, 1.9], "density": 3}]},
      {"name": "Foot", "position": [-0.24, -1.075], "components": [{"type": "BoxShapeComponent", "size": [2.8, 0.35], "density": 3, "friction": 0.9}]},
      {"name": "Cabin", "position": [-0.55, 0.1], "components": [{"type": "BoxShapeComponent", "size": [2.5, 1.4], "isSensor": true, "density": 0}]}]},
    {"name": "Door", "position": [-2.0, 0.1], "components": [
      {"type": "PhysicsBodyComponent", "Type": "dynamic", "isSensor": true},
      {"type": "BoxShapeComponent", "size": [0.2, 1.6], "density": 0.5},
      {"type": "BaseObject", "isSensor": true},
      {"type": "WeldJointComponent", "ComponentA": "../Body", "ComponentB": "."}]},
    {"name": "Explosion", "active": false, "components": [{"type": "AnimatorObserver"}, {"type": "AnimatedSprite"}]}]},
  {"name": "Lever", "position": [-6, -4.5], "components": [
    {"type": "BoxShapeComponent", "size": [0.3, 1.2], "center": [0, 0.6], "density": 0.5}, {"type": "Lever"},
    {"type": "RevoluteJointComponent", "ComponentB": ".", "EnableLimit": true, "LowerLimit": -40, "UpperLimit": 40}]},
  {"name": "Level", "components": [{"type": "Level18New", "doorHelicopterObj": "Heli/Door", "lever1": "Lever",
    "bodyNeedRestart": ["Ball", "Heli/Body", "Heli/Door", "Lever"], "jointNeedRestart": ["Heli/Door", "Lever"]}]}
]})";

// Replaces every occurrence. The search resumes behind the inserted text, so a value that contains
// its own key does not loop: replacing "A" by "AA" in "A-A" gives "AA-AA". The key must not be
// empty.
std::string Replace(std::string s, const std::string& key, const std::string& value) {
    for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
        s.replace(at, key.size(), value);
    return s;
}

// Load fills the scene text and sets the three pointers, Frames drives the engine with a given set
// of keys held, and the body helpers look the bodies up at every call, because a kill or a restart
// can remove or rebuild them. Sounds are counted by the base class.
class HelicopterTest : public support::CountedSoundsTest {
  protected:
    HelicopterTest() : CountedSoundsTest("heli") {}

    // The helicopter stands on pad 1 (surface at 0) unless placed elsewhere; the ball starts far left.
    void Load(float gravity = -9.81f, const std::string& heliAt = "[0, 1.25]",
              const std::string& ballAt = "[-8, -4]", bool explosion = false) {
        // The placeholders stand unquoted in the scene, so the values are raw JSON: the explosion
        // path brings its own quotes, and null leaves the helicopter without one.
        std::string text =
            Replace(Replace(Replace(Replace(kScene, "GRAVITY", std::to_string(gravity)), "HELI_AT", heliAt),
                            "BALL_AT", ballAt),
                    "DEATH", explosion ? "\"../Explosion\"" : "null");
        ASSERT_NO_FATAL_FAILURE(support::AdoptScene(text, "Heli.json"));
        Frames(1);
        heli = Find("Heli/Body")->GetComponent<Helicopter>();
        ball = Find("Ball")->GetComponent<Player>();
        // The cast gives null when the current level is of another type, which the assertion below
        // reports.
        level = dynamic_cast<Level18New*>(Tovelk::Glomper::Game::Manager::LevelManager::Instance());
        ASSERT_TRUE(heli && ball && level);
        // The scene's Level entry does not name a player, so the test connects the ball itself.
        level->player = ball;
    }
    // The keys are held for all n frames and then replaced by an empty mask, so no key leaks into
    // the next call.
    static void Frames(int n, std::uint8_t input = 0) {
        engine::Input::SetOverride(input);
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
        engine::Input::SetOverride(std::uint8_t{0});
    }
    // Null while the helicopter has no body, as after its explosion; tests that expect a body must
    // check first.
    b2Body* HeliBody() const { return heli->fsBody ? heli->fsBody->ExistingBody() : nullptr; }
    b2Body* DoorBody() const {
        auto* door = Find("Heli/Door")->GetComponent<Tovelk::Game::Model::BaseObject>();
        return door->fsBody ? door->fsBody->ExistingBody() : nullptr;
    }
    float BallBodyX() const { return ball->fsBody->ExistingBody()->GetPosition().x; }
    // The door has a single shape, so its first fixture speaks for the whole door. A sensor means
    // open, a solid fixture closed; a missing body counts as not a sensor.
    static bool IsSensor(b2Body* b) { return b && b->GetFixtureList() && b->GetFixtureList()->IsSensor(); }
    void PutBall(engine::Vec2 p) {
        b2Body* b = ball->fsBody->PhysicsBody();
        b->SetTransform({p.x, p.y}, 0);
        // Speed from an earlier fall or roll would carry the ball out of its new place.
        b->SetLinearVelocity({0, 0});
        // Setting the transform does not wake a sleeping body in Box2D, and the cabin's contact
        // with it could then go unnoticed.
        b->SetAwake(true);
    }
    // Puts the ball into the cabin, where it boards when the helicopter stands on a pad.
    void Board() {
        b2Vec2 h = HeliBody()->GetPosition();
        // The cabin spans -1.8 to 0.7 and -0.6 to 0.8 around the helicopter's origin, so the
        // ball's centre is inside it. The ball's lowest point at -0.68 stays just above the
        // floor's top at -0.7, so it is not pushed out.
        PutBall({h.x - 0.5f, h.y - 0.2f});
        Frames(2);
    }

    Helicopter* heli = nullptr;
    Player* ball = nullptr;
    Level18New* level = nullptr;
};

// Both directions run the same course in a fresh scene: one step, then forty more with the key
// held, then a long release. The first steps 0.1 and -0.05 are 2 x AA and AA for an AA of 0.05;
// the limits 0.3 and -0.2 are 1.5 times and once a MAX_VA of 0.2.
TEST_F(HelicopterTest, TiltsFasterAndFurtherLeftThanRightAndSteersOnlyUpToMaxSpeed) {
    struct Case {
        const char* name;
        std::uint8_t key;
        float firstStep, limit, vx;
    };
    // Left: 2 x AA per update up to 1.5 x MAX_VA; right: AA per update down to -MAX_VA.
    const Case cases[] = {{"left", kLeft, 0.1f, 0.3f, -4.5f}, {"right", kRight, -0.05f, -0.2f, 4.5f}};
    // Kept outside the loop so that the two directions can be compared at the end.
    std::vector<float> firstSteps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rebuilt fixture keeps the turn and speed of the left run out of the right one.
        TearDown();
        SetUp();
        // Without gravity and high above the pads, the keys and the helicopter's own righting are
        // what move it.
        Load(0, "[0, 20]");
        // Gives control directly, without a ball having to board.
        heli->Turn(true, false);
        Frames(1, c.key);
        // Less the share the welded door takes of the turn.
        firstSteps.push_back(HeliBody()->GetAngularVelocity());
        EXPECT_NEAR(firstSteps.back(), c.firstStep, 0.12f * std::abs(c.firstStep));
        float extreme = 0, vx = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1, c.key);
            float w = HeliBody()->GetAngularVelocity();
            // Compares sizes but keeps the sign, so the same loop finds the furthest turn in
            // either direction.
            if (std::abs(w) > std::abs(extreme)) extreme = w;
            vx = HeliBody()->GetLinearVelocity().x;
        }
        // Reached, never passed by more than the last step (the self-righting only takes some back).
        EXPECT_GT(std::abs(extreme), std::abs(c.limit) - std::abs(c.firstStep) - 1e-3f);
        // For left this allows up to 0.4 and for right up to 0.25: a turn just under its limit may
        // still get one full step.
        EXPECT_LE(std::abs(extreme), std::abs(c.limit) + std::abs(c.firstStep) + 1e-3f);
        EXPECT_GE(std::abs(vx), 4.5f - 0.05f);
        // The 0.45 leaves room for one more push given while the speed was still just below 4.5.
        EXPECT_LE(std::abs(vx), 4.5f + 0.45f + 1e-3f);
        // Only the sign of the row's vx is used: a left tilt has a positive angle but must move
        // the helicopter towards negative x.
        EXPECT_EQ(vx > 0, c.vx > 0);
        // Let go: the tilt dies away and the helicopter rights itself.
        Frames(240);
        EXPECT_NEAR(HeliBody()->GetAngle(), 0, 0.02f);
    }
    // The right step is negative, hence the minus: 0.1 / 0.05 gives 2. A share lost to the door
    // affects both and cancels out.
    EXPECT_NEAR(firstSteps[0] / -firstSteps[1], 2, 0.1f) << "left turns twice as fast";
}

TEST_F(HelicopterTest, ThrustAcceleratesOnlyUpToMaxVy) {
    Load(0, "[0, 20]");
    heli->Turn(true, false);
    Frames(1, kA);
    // One update of thrust adds 0.6; the small tolerance covers the mass of the welded door.
    EXPECT_NEAR(HeliBody()->GetLinearVelocity().y, 0.6f, 0.012f);
    Frames(30, kA);
    const float vy = HeliBody()->GetLinearVelocity().y;
    EXPECT_GE(vy, 5.0f);
    // The limit is tested before a push, so the last one may overshoot. Nine pushes of about 0.6
    // give 5.4, the first value past 5, and a tenth is not given.
    EXPECT_LT(vy, 5.6f);
    Frames(10, kA);
    EXPECT_NEAR(HeliBody()->GetLinearVelocity().y, vy, 0.01f) << "no thrust beyond MAX_VY";
    // Without control the keys do nothing.
    heli->Turn(false, false);
    Frames(5, kA | kRight);
    // With no gravity the speed stays exactly where it was, so a change in it could only come from
    // a key that still worked.
    EXPECT_NEAR(HeliBody()->GetLinearVelocity().y, vy, 0.01f);
    EXPECT_NEAR(HeliBody()->GetLinearVelocity().x, 0, 0.01f);
}

// Follows one whole trip: the ball boards on pad 1, takes off, lands on pad 2 and rolls out. At
// every stage control belongs to either the helicopter or the ball, and the door is a sensor
// exactly while the ball may pass.
TEST_F(HelicopterTest, BoardsOnAPadFliesAndHandsBackWhenItLandsOnAPad) {
    Load();
    Frames(30);
    EXPECT_TRUE(heli->hos) << "resting on pad 1";
    EXPECT_FALSE(heli->control);
    EXPECT_TRUE(IsSensor(DoorBody())) << "the door is open";
    EXPECT_TRUE(ball->control);

    Board();
    EXPECT_TRUE(heli->pih);
    EXPECT_TRUE(heli->control);
    EXPECT_FALSE(ball->control);
    EXPECT_FALSE(IsSensor(DoorBody())) << "closed behind the ball";
    EXPECT_EQ(sounds["helEnter"], 1);

    // On the pad a single direction neither moves nor tilts it; thrust still lifts it.
    const b2Vec2 parked = HeliBody()->GetPosition();
    Frames(20, kRight);
    EXPECT_NEAR(HeliBody()->GetPosition().x, parked.x, 0.01f);
    EXPECT_NEAR(HeliBody()->GetAngle(), 0, 0.01f);
    Frames(20, kLeft);
    EXPECT_NEAR(HeliBody()->GetPosition().x, parked.x, 0.01f);
    Frames(25, kA);
    EXPECT_GT(HeliBody()->GetPosition().y, parked.y + 1);
    EXPECT_FALSE(heli->hos);
    EXPECT_TRUE(heli->control);

    // Over to pad 2 and down: the ball, still inside, gets its controls back and the door opens.
    for (int i = 0; i < 600 && HeliBody()->GetPosition().x < 9.8f; ++i) {
        // Holds right and thrusts below 3.5 to stay airborne until near pad 2's centre at x = 10.
        // The limit of 600 frames keeps a helicopter that does not get there from looping for
        // ever.
        float y = HeliBody()->GetPosition().y;
        Frames(1, static_cast<std::uint8_t>((y < 3.5f ? kA : 0) | kRight));
    }
    for (int i = 0; i < 600 && !heli->hos; ++i) {
        // Comes down gently: thrust only when falling faster than 2, and steering against sideways
        // drift above 0.3. The pad spans 6.5 to 13.5, so a small remaining drift still lands on
        // it.
        b2Vec2 v = HeliBody()->GetLinearVelocity();
        Frames(1, static_cast<std::uint8_t>((v.y < -2 ? kA : 0) | (v.x > 0.3f    ? kLeft
                                                                   : v.x < -0.3f ? kRight
                                                                                 : 0)));
    }
    ASSERT_TRUE(heli->hos);
    EXPECT_TRUE(heli->pih) << "carried all the way";
    EXPECT_FALSE(heli->control);
    EXPECT_TRUE(ball->control);
    EXPECT_TRUE(IsSensor(DoorBody()));
    // One sound for boarding and a second for the hand-over on landing.
    EXPECT_EQ(sounds["helEnter"], 2);
    EXPECT_GT(BallBodyX(), 7.0f);

    // The ball rolls out through the open door.
    Frames(120, kLeft);
    // The left key now drives the ball, since it has its controls back, and leaving the cabin must
    // clear the flag.
    EXPECT_FALSE(heli->pih);
    EXPECT_LT(BallBodyX(), 7.5f);
}

TEST_F(HelicopterTest, ABallThatCameInDuringAFlightOnlyLeavesOnTheNextPad) {
    // In the air, the ball's centre entering the cabin is no boarding.
    Load(-9.81f, "[0, 12]");
    Board();
    // Being inside and being in control are separate: the cabin notices the ball in the air, but
    // control needs a pad under the skid.
    EXPECT_TRUE(heli->pih);
    EXPECT_FALSE(heli->control);
    // Once it is down on pad 1 with the ball inside it hands the ball back at once (it never had it).
    for (int i = 0; i < 300 && !heli->hos; ++i) Frames(1);
    ASSERT_TRUE(heli->hos);
    EXPECT_FALSE(heli->control);
    EXPECT_TRUE(ball->control);
    // The boarding attempt in the air made no sound, so the single one comes from touching down.
    EXPECT_EQ(sounds["helEnter"], 1) << "the landing hand-over";
}

TEST_F(HelicopterTest, EachTouchingSpikeCostsOneHealthPerUpdateAndBelowZeroItExplodesOnce) {
    // Standing across two spike blocks.
    Load(-9.81f, "[20, 1.3]");
    Frames(20);
    // Damage has already begun during settling, so the loss is taken from here and not from 100.
    const float before = heli->Health();
    Frames(10);
    EXPECT_FLOAT_EQ(before - heli->Health(), 20) << "two spikes, ten updates";

    // At 2 per update a full 100 lasts 50 updates, so these frames are enough to take health below
    // zero.
    Frames(60);
    EXPECT_FALSE(heli->live);
    // The body must be gone along with the picture, or an invisible helicopter would still
    // collide.
    EXPECT_EQ(heli->fsBody, nullptr);
    EXPECT_FALSE(Find("Heli/Body")->activeSelf());
    EXPECT_FALSE(Find("Heli/Door")->activeSelf());
    EXPECT_EQ(sounds["helDeath"], 1);
    heli->Kill();
    EXPECT_EQ(sounds["helDeath"], 1) << "explodes once";
    EXPECT_EQ(Tovelk::Glomper::Game::Manager::GameManager::Instance()->gameState(),
              Tovelk::Glomper::Game::Type::GameState::GAMEOVER)
        << "with no explosion picture the loss comes at once";
}

// The loss is held back until the explosion reports its end, and the restart then has to bring
// back bodies, joints, health and the open door.
TEST_F(HelicopterTest, TheExplosionsEndLosesTheLevelAndARestartRebuildsAParkedHelicopter) {
    Load(-9.81f, "[0, 1.25]", "[-8, -4]", true);
    Frames(10);
    heli->Kill();
    Frames(3);
    EXPECT_FALSE(level->timerLoseRunning) << "waits for the explosion";
    EXPECT_TRUE(Find("Heli/Explosion")->activeSelf());
    // The end of the clip is reported by hand, so the test does not depend on its length.
    heli->AnimationCompleted(nullptr, nullptr);
    EXPECT_TRUE(level->timerLoseRunning);
    EXPECT_FALSE(Find("Heli/Explosion")->activeSelf());

    Frames(60);
    // The rebuild below needs time running at normal speed, whatever the loss did to the scale.
    engine::Time::SetTimeScale(1);
    level->RestartLevel(true);
    Frames(8);
    EXPECT_TRUE(heli->live);
    EXPECT_FLOAT_EQ(heli->Health(), 100);
    ASSERT_NE(HeliBody(), nullptr);
    EXPECT_TRUE(Find("Heli/Door")->activeSelf());
    EXPECT_TRUE(IsSensor(DoorBody())) << "the door is open again";
    auto* lever = Find("Lever")->GetComponent<Tovelk::Game::Model::Lever>();
    // The lever is in the level's restart lists too, and its body must come back with a damping of
    // 2.
    EXPECT_FLOAT_EQ(lever->fsBody->ExistingBody()->GetAngularDamping(), 2);
    EXPECT_NEAR(HeliBody()->GetPosition().x, 0, 0.05f);
    // And it still boards.
    Board();
    EXPECT_TRUE(heli->control);
}

TEST_F(HelicopterTest, WaterDuringAFlightLosesTheLevel) {
    Load(0, "[0, 20]");
    heli->Turn(true, false);
    Frames(2, kA);
    EXPECT_FALSE(level->timerLoseRunning);
    // The condition is set directly, so no water is needed in the scene. The check before it shows
    // that flying alone did not start the loss.
    ball->condition = PlayerCondition::WATER;
    Frames(1, kA);
    EXPECT_FALSE(heli->control);
    EXPECT_TRUE(ball->control);
    EXPECT_TRUE(level->timerLoseRunning);
}

}  // namespace
