// Level 16, the controller-family level, played in-process: its solution keeps the follow camera inside the
// level bounds, and a death on the way ends in the game-over panel whose restart brings the ball back alive.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/actors/player_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game/levels/level_bounds.h"
#include "game/screens/hud_buttons.h"
#include "game/transitions/transition_kit.h"
#include "platform/app/engine.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;
using Controller::PlayerController;

namespace {

class Level16Test : public support::RealLevelTest<> {
  protected:
    Level16Test() : RealLevelTest("level16") {}
    void SetUp() override {
        RealLevelTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level16"));
        ball =
            Manager::LevelManager::Instance() ? Manager::LevelManager::Instance()->playerController : nullptr;
        ASSERT_TRUE(ball) << "the level object names the sprite ball";
    }
    void Frame(std::uint8_t keys) {
        engine::Input::SetOverride(keys);
        engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    Type::GameState State() const { return Manager::GameManager::Instance()->gameState(); }
    PlayerController* ball = nullptr;
};

TEST_F(Level16Test, TheSolutionWinsWithTheBallOnScreenAndTheFollowCameraInsideTheBoundsThroughout) {
    engine::Replay replay;
    std::string error;
    const auto path = std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays" / "Level16.replay";
    ASSERT_TRUE(engine::Replay::Load(path.string(), replay, error)) << error;
    auto* bounds = engine::SceneObject::FindWithTag("LevelBounds")->GetComponent<Level::LevelBounds>();
    engine::SceneObject* cam = engine::SceneObject::Find("Main Camera");
    ASSERT_TRUE(bounds && cam);
    const float halfH = 5,
                halfW = halfH * static_cast<float>(engine::Screen::width()) / engine::Screen::height();
    const float eps = 1e-3f;
    for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
        Frame(replay.frames[frame]);
        const engine::Vec3 c = cam->transform().position();
        ASSERT_GE(c.x - halfW, bounds->boundsXMin - eps) << "frame " << frame;
        ASSERT_LE(c.x + halfW, bounds->boundsXMax + eps) << "frame " << frame;
        ASSERT_GE(c.y - halfH, bounds->boundsYMin - eps) << "frame " << frame;
        ASSERT_LE(c.y + halfH, bounds->boundsYMax + eps) << "frame " << frame;
        // The ball stays on screen while it plays (it may drop out of view only once it is falling).
        if (ball->state == Type::PlayerState::ALIVE) {
            const engine::Vec3 b = ball->transform().position();
            ASSERT_LT(std::abs(b.x - c.x), halfW) << "frame " << frame;
            ASSERT_LT(std::abs(b.y - c.y), halfH) << "frame " << frame;
        }
    }
    EXPECT_EQ(State(), Type::GameState::GAMECOMPLETE);
    EXPECT_EQ(Manager::GameManager::Instance()->NumberStar(), 3);
}

TEST_F(Level16Test, FallingThroughTheVanishingSlabEndsInGameOverAndTheRestartBringsTheBallBack) {
    const engine::Vec3 start = ball->transform().position();
    // Roll right into the first pit, over the spikes with a jump, onto the slab that gives way.
    int frame = 0;
    for (; frame < 400 && ball->state == Type::PlayerState::ALIVE; ++frame)
        Frame(frame >= 60 && frame < 64 ? engine::kRight | engine::kButtonA : engine::kRight);
    ASSERT_NE(ball->state, Type::PlayerState::ALIVE) << "the ball met a hazard";
    for (int i = 0; i < 300 && State() != Type::GameState::GAMEOVER; ++i) Frame(0);
    ASSERT_EQ(State(), Type::GameState::GAMEOVER);
    EXPECT_EQ(Manager::GameManager::Instance()->localDeath, 1);

    // Only the shown panel's button is found by name.
    engine::SceneObject* restart = engine::SceneObject::Find("Restart");
    ASSERT_TRUE(restart);
    restart->GetComponent<RestartGameClick>()->Click();
    for (int i = 0; i < 120 && State() != Type::GameState::PLAY; ++i) Frame(0);
    ASSERT_EQ(State(), Type::GameState::PLAY);
    EXPECT_EQ(ball->state, Type::PlayerState::ALIVE);
    EXPECT_TRUE(ball->control);
    EXPECT_NEAR(ball->transform().position().x, start.x, 0.3f);
    for (int i = 0; i < 60; ++i) Frame(engine::kRight);
    EXPECT_GT(ball->transform().position().x, start.x + 3);  // it plays on
}

TEST_F(Level16Test, TheRestartFromThePausePanelStartsAfreshAndTheOneFromGameOverKeepsTheCheckIn) {
    auto* gm = Manager::GameManager::Instance();
    const engine::Vec3 start = ball->transform().position();
    Frame(0);  // the level starts: PLAY
    auto restartFrom = [&](Type::GameState panel) {
        gm->SetGameState(panel);
        engine::SceneObject* restart = nullptr;
        for (int i = 0; i < 60 && !restart; ++i) {
            Frame(0);
            restart = engine::SceneObject::Find("Restart");  // the shown panel's
        }
        ASSERT_TRUE(restart);
        restart->GetComponent<RestartGameClick>()->Click();
        for (int i = 0; i < 120 && State() != Type::GameState::PLAY; ++i) Frame(0);
        ASSERT_EQ(State(), Type::GameState::PLAY);
        // The fade uncovers the level again before the next panel can be used.
        for (int i = 0; i < 120 && Tovelk::Game::Transition::TransitionKit::Current(); ++i) Frame(0);
    };
    // As if the check-in point had been reached and a star taken.
    ball->SavePosition({23.5f, 1, 0});
    gm->SetNumberStar(1);
    restartFrom(Type::GameState::GAMEOVER);
    EXPECT_NEAR(ball->transform().position().x, 23.5f, 0.05f);
    EXPECT_EQ(gm->NumberStar(), 1);
    restartFrom(Type::GameState::PAUSE);
    EXPECT_NEAR(ball->transform().position().x, start.x, 0.05f);
    EXPECT_EQ(gm->NumberStar(), 0);
}

}  // namespace
