#pragma once
// A small level in a scene text with one of the rope-drawing level objects, simulated with real physics.
#include <string>

#include "game/levels/level_base.h"
#include "platform/render/screen.h"
#include "support/engine_fixture.h"

class JointLevelTest : public support::EngineTest {
  protected:
    JointLevelTest() : EngineTest("joint_levels") {}
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::SetSize(1136, 640);
    }
    // `level`: the level object's component (type and fields); `objects`: the other scene entries.
    void Load(const std::string& level, const std::string& objects) {
        std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},)" +
                           objects + R"(,
          {"name": "Level", "components": [)" +
                           level + "]}]}";
        ASSERT_NO_FATAL_FAILURE(support::AdoptScene(text, "JointLevel.json"));
        Frames(1);
    }
};
