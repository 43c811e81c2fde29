#pragma once
// A small scripted level in a scene text: a game manager, a physics world, the sound registry, the ball and
// the level object of the class under test, simulated with real physics. Clips are counted by name.
#include <string>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "support/engine_fixture.h"

namespace scriptb {

class ScriptedTest : public support::CountedSoundsTest {
  protected:
    ScriptedTest() : CountedSoundsTest("scriptb") {}

    // `level`: the level object's component entry (type and fields); `objects`: the rest of the scene.
    void Load(const std::string& level, const std::string& objects, const std::string& ballAt = "[-20, 0.5]",
              const std::string& gravity = "[0, -9.81]") {
        const std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld", "gravity": )" +
                                 gravity + R"(}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
          {"name": "Ball", "tag": "Player", "position": )" +
                                 ballAt + R"(, "components": [
            {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9},
            {"type": "Player", "initBodyType": "dynamic"}]},
          )" + objects + R"(,
          {"name": "Level", "components": [)" +
                                 level + "]}]}";
        ASSERT_NO_FATAL_FAILURE(support::AdoptScene(text, "ScriptB.json"));
        Frames(1);
        ball = Get<Tovelk::Game::Model::Player>("Ball");
        ASSERT_NE(ball, nullptr);
    }
    // What the restart buttons do: time back to 1, then the level rebuilds in place.
    static void Restart(Tovelk::Glomper::Game::Level::LevelBase* level, bool resetStar = false) {
        engine::Time::SetTimeScale(1);
        level->RestartLevel(resetStar);
        Frames(6);
    }

    Tovelk::Game::Model::Player* ball = nullptr;
};

}  // namespace scriptb
