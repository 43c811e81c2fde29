// Every swinging hazard in the shipped scenes shows what it does: a steel axe kills (a killer rides its
// blade), a wooden mallet only knocks the ball away and carries the Hammer marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/sprite_ball_controller.h"
#include "game/mechanisms/axe.h"
#include "game/mechanisms/axe_controller.h"
#include "game/mechanisms/hammer.h"
#include "game/mechanisms/killer_controller.h"
#include "game/mechanisms/spike.h"
#include "platform/physics/joint_components.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"
#include "support/engine_fixture.h"

namespace {

using Tovelk::Game::Model::Axe;
using Tovelk::Game::Model::Spike;
using Tovelk::Glomper::Game::Controller::AxeController;
using Tovelk::Glomper::Game::Controller::KillerBodyController;
using Tovelk::Glomper::Game::Controller::KillerController;

// One of the three components is enough. Only the object itself is looked at, not its children or
// bodies joined to it; SwingKills covers the welded ones.
bool Kills(const engine::SceneObject& o) {
    return o.GetComponent<Spike>() || o.GetComponent<KillerController>() ||
           o.GetComponent<KillerBodyController>();
}

// The hazard itself or a body welded to it carries a killer.
bool SwingKills(engine::SceneObject& swing) {
    if (Kills(swing)) return true;
    // A weld may name the swing as either end, so the whole world's welds are searched and both
    // directions are compared. The search goes one weld deep: a killer fixed to a second body
    // further along is not found.
    for (auto* weld : engine::World::Get().FindComponents<engine::WeldJointComponent>()) {
        engine::SceneObject* a = weld->ComponentA.get();
        engine::SceneObject* b = weld->ComponentB.get();
        // An end of a weld can be null, so it is checked before it is handed to Kills.
        if ((a == &swing && b && Kills(*b)) || (b == &swing && a && Kills(*a))) return true;
    }
    return false;
}

class SwingingHazards : public support::RealLevelTest<::testing::Test> {
  protected:
    SwingingHazards() : RealLevelTest("swinging_hazards") {}
};

// What a swing does decides its kind first; its picture and Hammer marker are then held against
// that. A new swinging hazard therefore needs a matching sprite name as well as the right
// components.
TEST_F(SwingingHazards, AnAxeKillsAndAMalletKnocksInEveryScene) {
    int axes = 0, mallets = 0;
    for (const std::string& scene : engine::SceneManager::SceneFileNames()) {
        // A failed load ends the test, since the searches below would otherwise look at the wrong
        // world.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene)) << scene;
        // The pointers belong to the scene just loaded and are stale after the next load, so the
        // list is rebuilt for every scene.
        std::vector<engine::SceneObject*> swings;
        for (auto* a : engine::World::Get().FindComponents<Axe>()) swings.push_back(&a->gameObject());
        for (auto* a : engine::World::Get().FindComponents<AxeController>())
            swings.push_back(&a->gameObject());
        for (engine::SceneObject* swing : swings) {
            const auto* picture = swing->GetComponent<engine::Sprite>();
            // A swing without a sprite gets an empty name, which matches neither picture and fails
            // in both branches.
            const std::string look = picture ? picture->spriteName : "";
            const std::string where = scene + "/" + swing->name();
            if (SwingKills(*swing)) {
                ++axes;
                EXPECT_EQ(look, "axe") << where << " kills: it must look like an axe";
                EXPECT_EQ(swing->GetComponent<Tovelk::Game::Model::Hammer>(), nullptr) << where;
            } else {
                ++mallets;
                EXPECT_EQ(look, "hammer") << where << " only knocks: it must look like a mallet";
                EXPECT_NE(swing->GetComponent<Tovelk::Game::Model::Hammer>(), nullptr) << where;
            }
        }
    }
    // Without these two counts the test would pass with nothing checked if the searches found no
    // swings.
    EXPECT_GT(axes, 0);
    EXPECT_GT(mallets, 0);
}

}  // namespace
