// A real level: the ball floating inside a star high above everything. A sensor's contact has no manifold
// points, so it gives the ball nothing to stand on; reading it anyway took Box2D's unset world manifold
// (garbage on the stack), and the ball sometimes "landed" in mid-air, so level solutions replayed
// differently from run to run.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/actors/player.h"
#include "game/core/game_config.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/star.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using Tovelk::Game::Model::Player;
using Tovelk::Game::Model::Star;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Type::PlayerCondition;

namespace {
class PlainLevel : public support::RealLevelTest<::testing::Test> {
  protected:
    PlainLevel() : RealLevelTest("plain") {}
};
}  // namespace

TEST_F(PlainLevel, ABallInsideAStarInMidAirStaysInTheAirAndCannotJump) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level3"));
    engine::Engine::Get().Frame(1.0f / 60.0f);
    auto* ball = engine::SceneObject::FindWithTag("Player")->GetComponent<Player>();
    // The level's own second star (the HUD has star slots of the same name), high above the lift.
    auto* level = engine::SceneObject::Find("Level")->GetComponent<Tovelk::Glomper::Game::Level::LevelBase>();
    ASSERT_TRUE(ball && ball->fsBody && level && level->stars.size() == 3);
    engine::SceneObject* starObj = level->stars[1];
    auto* star = starObj->GetComponent<Star>();
    ASSERT_TRUE(star);
    b2Body* body = ball->fsBody->PhysicsBody();
    const b2Vec2 at{starObj->transform().position().x, starObj->transform().position().y};

    // Held inside the star, A pressed every frame: a ball in the air has no ground to jump from.
    engine::Input::SetOverride(engine::kButtonA);
    for (int frame = 0; frame < 30; ++frame) {
        body->SetTransform(at, 0);
        body->SetLinearVelocity({0, 0});
        body->SetAwake(true);
        engine::Engine::Get().Frame(1.0f / 60.0f);
        ASSERT_TRUE(Player::ReadContacts(body).empty()) << "frame " << frame << ": the sensor is no ground";
        EXPECT_EQ(ball->condition, PlayerCondition::AIR) << "frame " << frame;
        EXPECT_LE(body->GetLinearVelocity().y, 0.0f) << "frame " << frame << ": no jump in mid-air";
    }
    EXPECT_TRUE(star->isTaken) << "the ball did touch the star";
}
