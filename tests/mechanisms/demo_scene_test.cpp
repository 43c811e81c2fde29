// The mechanisms demo scene, loaded and run headless: everything moves, and a level restart puts every
// listed body back where it started.
#include <cmath>
#include <map>

#include "game/mechanisms/lever.h"
#include "game/mechanisms/platform.h"
#include "game/mechanisms/presser.h"
#include "mech_fixture.h"
#include "platform/scene/scene_manager.h"

using namespace Tovelk::Game::Model;

namespace {
class DemoScene : public GameTest {};

struct Pose {
    float x, y, angle;
};
// Objects with no body component, or whose body does not exist yet, are skipped, and objects
// sharing a name overwrite one another. The size check in the test therefore proves that each
// listed object has both a live body and a unique name.
std::map<std::string, Pose> Poses(const std::vector<engine::SceneObject*>& objs) {
    std::map<std::string, Pose> out;
    for (auto* o : objs)
        if (auto* b = o->GetComponent<engine::PhysicsBodyComponent>())
            if (b2Body* body = b->ExistingBody())
                out[o->name()] = {body->GetPosition().x, body->GetPosition().y, body->GetAngle()};
    return out;
}
}  // namespace

TEST_F(DemoScene, MechanismsWorkAndARestartReturnsThemToTheirInitialPose) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MechanismsDemo"));
    Frames(1);
    auto* level = Tovelk::Glomper::Game::Manager::LevelManager::Instance();
    auto* base = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(level);
    ASSERT_NE(base, nullptr);
    const auto listed = base->bodyNeedRestart;
    auto start = Poses(listed);
    ASSERT_EQ(start.size(), listed.size()) << "every listed object has a body";

    Frames(240);
    auto* lever = engine::SceneObject::Find("Lever")->GetComponent<Lever>();
    auto* presser = engine::SceneObject::Find("Presser")->GetComponent<Presser>();
    EXPECT_TRUE(lever->state) << "the lever tipped over";
    EXPECT_TRUE(presser->state) << "the crate pressed the presser";
    auto moved = Poses(listed);
    // Shift and turn are summed, so a body that only turns also counts: 0.25 rad with no shift
    // passes 0.2. A name missing from both maps reads as two zero poses and fails.
    for (const char* n : {"StatePlatform", "LiftPlatform", "EnginePlatform", "TurnTable", "Swing", "LoadA"}) {
        const Pose &a = start[n], &b = moved[n];
        EXPECT_GT(std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.angle - b.angle), 0.2f)
            << n << " moved";
    }

    // The lever and presser pointers fetched earlier are used again below, so the restart has to
    // keep the components and replace only their state and bodies.
    base->StartRoutine(base->RestartAll(false));
    Frames(1);
    auto again = Poses(listed);
    ASSERT_EQ(again.size(), listed.size());
    for (auto& [n, a] : start) {
        // The tolerances leave room for slight motion, since a frame has run before the poses are
        // read.
        const Pose& b = again[n];
        EXPECT_NEAR(a.x, b.x, 0.05f) << n;
        EXPECT_NEAR(a.y, b.y, 0.05f) << n;
        EXPECT_NEAR(a.angle, b.angle, 0.02f) << n;
    }
    EXPECT_FALSE(lever->state);
    // And it all runs again.
    Frames(240);
    EXPECT_TRUE(lever->state);
    EXPECT_TRUE(presser->state);
}
