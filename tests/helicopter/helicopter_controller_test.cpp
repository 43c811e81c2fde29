// The controller-family helicopter and its level: boarding at the physics rate, and the level's spike
// hit tests lowering its health by rangeDecrease per spike and step.
#include "game/actors/helicopter_controller.h"

#include <string>

#include "game/actors/player_controller.h"
#include "game/levels/level18.h"
#include "support/engine_fixture.h"

using Tovelk::Glomper::Game::Controller::HelicopterController;
using Tovelk::Glomper::Game::Controller::PlayerController;
using Tovelk::Glomper::Game::Level::Level18;

namespace {

// The helicopter on pad 1 (surface y = 0); three spike zones at x = 20 under its two skid hit points.
const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
  {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
  {"name": "Pad1", "position": [0, -0.2], "components": [
    {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [7, 0.4], "friction": 0.9}]},
  {"name": "Floor", "position": [20, -0.2], "components": [
    {"type": "PhysicsBodyComponent", "Type": "static"}, {"type": "BoxShapeComponent", "size": [7, 0.4]}]},
  {"name": "Ball", "tag": "Player", "position": [-8, 0.5], "components": [
    {"type": "PhysicsBodyComponent", "Type": "dynamic"},
    {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9},
    {"type": "PlayerController"}]},
  {"name": "Heli", "position": HELI_AT, "children": [
    {"name": "Body", "components": [
      {"type": "PhysicsBodyComponent", "Type": "dynamic"},
      {"type": "HelicopterController", "fsBody": ".", "sensor": "./Cabin", "foot": "./Foot", "airStops": ["Pad1"],
       "hitPoints": ["./HitLeft", "./HitRight"], "fsDoor": "../Door"}],
     "children": [
      {"name": "Floor", "position": [-0.45, -0.8], "components": [{"type": "BoxShapeComponent", "size": [3.1, 0.2], "density": 3}]},
      {"name": "Roof", "position": [-0.5, 1.0], "components": [{"type": "BoxShapeComponent", "size": [2.9, 0.2], "density": 3}]},
      {"name": "Back", "position": [1.1, 0.1], "components": [{"type": "BoxShapeComponent", "size": [0.2, 1.9], "density": 3}]},
      {"name": "Foot", "position": [-0.24, -1.075], "components": [{"type": "BoxShapeComponent", "size": [2.8, 0.35], "density": 3}]},
      {"name": "Cabin", "position": [-0.55, 0.1], "components": [{"type": "BoxShapeComponent", "size": [2.5, 1.4], "isSensor": true, "density": 0}]},
      {"name": "HitLeft", "position": [-1.2, -1.25]},
      {"name": "HitRight", "position": [0.8, -1.25]}]},
    {"name": "Door", "position": [-2.0, 0.1], "components": [
      {"type": "PhysicsBodyComponent", "Type": "dynamic", "isSensor": true},
      {"type": "BoxShapeComponent", "size": [0.2, 1.6], "density": 0.5},
      {"type": "WeldJointComponent", "ComponentA": "../Body", "ComponentB": "."}]}]},
  {"name": "Killer1", "position": [18.8, 0], "components": [{"type": "BoxCollider2D", "size": [0.6, 0.6]}]},
  {"name": "Killer2", "position": [20.8, 0], "components": [{"type": "BoxCollider2D", "size": [0.6, 0.6]}]},
  {"name": "Killer3", "position": [20.8, 0], "components": [{"type": "BoxCollider2D", "size": [0.6, 0.6]}]},
  {"name": "Level", "components": [{"type": "Level18", "playerController": "Ball", "helicopter": "Heli/Body",
    "killer1": "Killer1", "killer2": "Killer2", "killer3": "Killer3"}]}
]})";

// Load puts the helicopter's position into the scene text, adopts the scene and looks up the three
// controllers that the tests read. The pointers hold for that scene only, so tests must call Load
// before touching them.
class HelicopterControllerTest : public support::EngineTest {
  protected:
    HelicopterControllerTest() : EngineTest("heli_ctrl") {}
    void Load(const std::string& heliAt) {
        std::string text = kScene;
        // 7 is the length of HELI_AT. The placeholder occurs once and stands unquoted, so `heliAt`
        // must be a complete JSON array.
        text.replace(text.find("HELI_AT"), 7, heliAt);
        ASSERT_NO_FATAL_FAILURE(support::AdoptScene(text, "HeliCtrl.json"));
        Frames(1);
        heli = Get<HelicopterController>("Heli/Body");
        ball = Get<PlayerController>("Ball");
        level = Get<Level18>("Level");
        // A failure here leaves Load but not the test that called it, because a fatal assertion
        // returns from its own function only.
        ASSERT_TRUE(heli && ball && level);
    }
    b2Body* Body(const char* path) { return Get<engine::PhysicsBodyComponent>(path)->ExistingBody(); }

    HelicopterController* heli = nullptr;
    PlayerController* ball = nullptr;
    Level18* level = nullptr;
};

TEST_F(HelicopterControllerTest, BoardsOnAPadAndTakesTheBallsControls) {
    // The foot's bottom is 1.075 + 0.175 = 1.25 below the origin, so at this height the skid just
    // touches the pad's surface at y = 0.
    Load("[0, 1.25]");
    Frames(20);
    EXPECT_TRUE(heli->hos);
    EXPECT_FALSE(heli->control);
    // A sensor door lets the ball pass, so this is the open state; after boarding the same fixture
    // must be solid.
    EXPECT_TRUE(Body("Heli/Door")->GetFixtureList()->IsSensor());
    b2Body* b = Body("Ball");
    // Relative to the helicopter the ball's centre is at about (-0.5, -0.15), inside the cabin
    // sensor, which spans -1.8 to 0.7 and -0.6 to 0.8. Its lowest point at 0.62 clears the cabin
    // floor's top at 0.55.
    b->SetTransform({-0.5f, 1.1f}, 0);
    // Box2D does not wake a body when its transform is set, and contacts between sleeping bodies
    // are not updated, so the cabin might not notice the ball.
    b->SetAwake(true);
    Frames(2);
    EXPECT_TRUE(heli->pih);
    EXPECT_TRUE(heli->control);
    EXPECT_FALSE(ball->control);
    EXPECT_FALSE(Body("Heli/Door")->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(heli->Health(), 100) << "no spike under pad 1";
}

TEST_F(HelicopterControllerTest, EachSpikeItsHitPointsTouchCostsRangeDecreasePerStepAndItExplodesOnce) {
    // Parked on the floor at x = 20: the left hit point is on Killer1, the right one on Killer2 and Killer3.
    Load("[20, 1.25]");
    // Load has already run one frame and its damage, so the loss is measured from here rather than
    // from 100.
    const float before = heli->Health();
    Frames(4);
    // Each of the four steps costs three spikes times a rangeDecrease of 3, which is 9, so 36 in
    // all. The hit points at x = 18.8 and 20.8, y = 0 lie at the centres of the killers' boxes, so
    // slight settling does not lose a touch.
    EXPECT_FLOAT_EQ(before - heli->Health(), 4 * 3 * 3) << "three spikes, four steps";
    // Twelve further steps would cost 108, more than a full 100, so the helicopter is certain to
    // run out within them.
    Frames(12);
    EXPECT_FALSE(heli->live);
    EXPECT_FALSE(engine::World::Get().FindPath("Heli/Body")->activeSelf());
    EXPECT_FALSE(engine::World::Get().FindPath("Heli/Door")->activeSelf());
    // The scene names no explosion for the helicopter, so the loss must start without waiting for
    // a clip to end.
    EXPECT_TRUE(level->timerLoseRunning) << "no explosion to wait for";
    // Killing it again must not revive it or take the controls from the ball.
    heli->Kill();
    Frames(3);
    EXPECT_FALSE(heli->live);
    EXPECT_FALSE(heli->control);
    EXPECT_TRUE(ball->control) << "the ball has its controls back";
}

}  // namespace
