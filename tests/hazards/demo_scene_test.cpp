// The hazards demo scene as shipped: the ball breaks the cracking floor, lands on the fading floor,
// is hit by the stone, and a restart puts the floors back.
#include "game/mechanisms/crack.h"
#include "game/mechanisms/hide_land.h"
#include "hazard_fixture.h"
#include "platform/scene/scene_manager.h"

using namespace Tovelk::Game::Model;

TEST_F(HazardTest, DemoSceneBreaksFadesHitsAndComesBackOnRestart) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("HazardsDemo"));
    Frames(150);
    ball = engine::SceneObject::FindWithTag("Player")->GetComponent<Player>();
    level = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(
        Tovelk::Glomper::Game::Manager::LevelManager::Instance());
    ASSERT_TRUE(ball && level);
    auto* crack = Get<Crack>("Crack");
    auto* land = Get<HideLand>("HideLand");
    EXPECT_TRUE(crack->isCrack);
    EXPECT_FALSE(land->isVisible);
    EXPECT_NEAR(BallAt().y, 0.98f, 0.05f) << "standing on the faded floor";
    EXPECT_FLOAT_EQ(ball->health, 88) << "one stone";
    EXPECT_EQ(ball->state, Tovelk::Glomper::Game::Type::PlayerState::ALIVE);

    Restart();
    EXPECT_FALSE(crack->isCrack);
    ASSERT_NE(crack->fsBody, nullptr);
    EXPECT_FLOAT_EQ(ball->health, 100);
    Frames(30);
    EXPECT_NEAR(BallAt().y, 3.23f, 0.05f) << "on the cracking floor again";
    EXPECT_TRUE(land->isVisible);
}
