#pragma once
// A small level in a scene text: a game manager, a level object, the ball and whatever a test adds,
// simulated with real physics.
#include <string>

#include "game/actors/player.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "support/engine_fixture.h"

class HazardTest : public support::CountedSoundsTest {
  protected:
    HazardTest() : CountedSoundsTest("hazards") {}

    // `objects`: scene entries after the ball (comma-first is not needed); `restart`: object names the
    // level rebuilds on a restart besides the ball.
    void Load(const std::string& objects, const std::string& ballAt = "[0, 0.5]",
              const std::string& restart = "", const std::string& ballShapes = R"(
        {"type": "CircleShapeComponent", "radius": 0.48, "friction": 0.9})") {
        std::string text = R"({"objects": [
          {"name": "Game", "components": [{"type": "GameManager"}, {"type": "PhysicsWorld"}]},
          {"name": "SoundPool", "components": [{"type": "SoundPool"}]},
          {"name": "Ball", "tag": "Player", "position": )" +
                           ballAt + R"(, "components": [)" + ballShapes + R"(,
            {"type": "Player", "initBodyType": "dynamic"}]},
          {"name": "Level", "components": [{"type": "LevelBase", "bodyNeedRestart": ["Ball")" +
                           (restart.empty() ? "" : ", " + restart) + R"(]}]})" +
                           (objects.empty() ? "" : ",\n" + objects) + "]}";
        ASSERT_NO_FATAL_FAILURE(support::AdoptScene(text, "Hazards.json"));
        Frames(1);
        ball = Find("Ball")->GetComponent<Tovelk::Game::Model::Player>();
        level = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(
            Tovelk::Glomper::Game::Manager::LevelManager::Instance());
        ASSERT_TRUE(ball && level);
    }

  public:
    using CountedSoundsTest::Frames;  // helpers outside the fixture run frames too

  protected:
    // Puts the ball (at rest) at a point.
    void MoveBall(engine::Vec2 p) {
        b2Body* b = ball->fsBody->PhysicsBody();
        b->SetTransform({p.x, p.y}, 0);
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetAwake(true);  // a sleeping body keeps its old contacts
        ball->transform().SetPosition({p.x, p.y, 0});
    }
    engine::Vec2 BallAt() const {
        b2Vec2 p = ball->fsBody->ExistingBody()->GetPosition();
        return {p.x, p.y};
    }
    // What the restart button does: time back to 1, then the level rebuilds in place.
    void Restart() {
        engine::Time::SetTimeScale(1);
        level->RestartLevel(false);
        Frames(5);
    }

    Tovelk::Game::Model::Player* ball = nullptr;
    Tovelk::Glomper::Game::Level::LevelBase* level = nullptr;
};
