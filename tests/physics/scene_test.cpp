// Level geometry and joints described in a scene file: loaded, adopted and run.
#include "game/mechanisms/rope_component.h"
#include "physics_fixture.h"
#include "platform/physics/joint_components.h"
#include "platform/scene/scene_file.h"

using namespace engine;
using physicstest::PhysicsTest;

// The whole path from text to simulation: parse, hand the objects to the world, run three seconds.
// The chain's points go from right to left, which leaves open air on the right-hand side of each
// segment, the side on which a one-sided Box2D chain collides.
TEST_F(PhysicsTest, SceneFileBuildsGroundBodiesAndJointsThatSimulate) {
    const char* text = R"({"objects": [
      {"name": "World", "components": [{"type": "PhysicsWorld", "gravity": [0, -10]}]},
      {"name": "Ground", "components": [
        {"type": "PhysicsBodyComponent", "Type": "static"},
        {"type": "ChainShapeComponent", "points": [[10, 0], [0, 0], [-10, 4]], "friction": 0.8}]},
      {"name": "Ball", "tag": "Player", "position": [-8, 6], "components": [
        {"type": "PhysicsBodyComponent"},
        {"type": "CircleShapeComponent", "radius": 0.5}]},
      {"name": "Hook", "position": [6, 6], "components": [{"type": "PhysicsBodyComponent", "Type": "static"}]},
      {"name": "Lamp", "position": [6, 4], "components": [
        {"type": "PhysicsBodyComponent"},
        {"type": "PolygonShapeComponent", "points": [[-0.3, -0.3], [0.3, -0.3], [0, 0.3]]},
        {"type": "RopeComponent", "ComponentA": "Hook", "ComponentB": "."}]}
    ]})";
    SceneFileResult r = SceneFile::Parse(nlohmann::json::parse(text), "Physics.json");
    ASSERT_TRUE(r.ok()) << r.error;
    // Ownership of each root moves into the world, so r.roots holds nothing usable afterwards.
    for (auto& root : r.roots) World::Get().Adopt(std::move(root));
    Frames(180);
    PhysicsWorld* w = PhysicsWorld::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->gravity.y, -10);
    SceneObject* ball = World::Get().FindPath("Ball");
    // Rolled down the slope onto the flat: standing on the chain, right of where it started.
    EXPECT_GT(ball->transform().position().x, 0);
    // The flat part lies at y 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // The tag from the file must reach the Box2D body as its user tag.
    EXPECT_EQ(UserTag(ball->GetComponent<PhysicsBodyComponent>()->ExistingBody()), "Player");
    SceneObject* lamp = World::Get().FindPath("Lamp");
    // The file gives no maxLength, so the rope takes the distance at creation, 6 - 4 = 2, and the
    // lamp has no slack to fall through.
    EXPECT_NEAR(lamp->transform().position().y, 4, 0.05f) << "held by the rope at its length";
    ASSERT_NE(lamp->GetComponent<RopeComponent>()->joint, nullptr);
}
