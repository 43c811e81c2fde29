// The shipped level scenes, loaded and run headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/actors/player.h"
#include "game/camera/camera_scrolling.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game/levels/level_bounds.h"
#include "game/mechanisms/check_point_ads.h"
#include "game/mechanisms/star.h"
#include "game/transitions/transition_kit.h"
#include "game/transitions/transitions.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/ui.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;

namespace {
// Serves both kinds of test. Those written with TEST_P get a scene name from GetParam; those
// written with TEST_F load their scene by name and must not call GetParam, which has no value
// there.
class LevelScene : public support::RealLevelTest<::testing::TestWithParam<const char*>> {
  protected:
    LevelScene() : RealLevelTest("levels") {}
};
}  // namespace

// Holds right for fifteen seconds and checks the limits after every frame, so a brief slip past an
// edge fails too and the frame number tells when.
TEST_P(LevelScene, RightKeyHeldTheBallMovesRightInsideTheBoundsAndTheCameraShowsNothingOutside) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GetParam()));
    // Set once, the override stays in force for all the frames below.
    engine::Input::SetOverride(engine::kRight);
    // The level gets one frame to start before its state, the level number and the ball's starting
    // x are read.
    engine::Engine::Get().Frame(1.0f / 60.0f);
    auto* ball = engine::SceneObject::FindWithTag("Player")->GetComponent<Tovelk::Game::Model::Player>();
    auto* bounds = engine::SceneObject::FindWithTag("LevelBounds")->GetComponent<Level::LevelBounds>();
    auto* cam =
        engine::SceneObject::Find("Main Camera")->GetComponent<Tovelk::Game::Camera::CameraScrolling>();
    ASSERT_TRUE(ball && bounds && cam);
    EXPECT_EQ(Manager::GameConfig::currentLevel, Manager::GameConfig::LevelFromSceneName(GetParam()));
    EXPECT_EQ(Manager::GameManager::Instance()->gameState(), Type::GameState::PLAY);
    const float startX = ball->transform().position().x;
    // Slack for float rounding where the view lies right on a bound. The ball's own checks do
    // without it.
    const float eps = 1e-3f;
    for (int frame = 0; frame < 900; ++frame) {
        engine::Engine::Get().Frame(1.0f / 60.0f);
        engine::Vec3 b = ball->transform().position();
        ASSERT_GE(b.x, bounds->boundsXMin) << frame;
        ASSERT_LE(b.x, bounds->boundsXMax) << frame;
        ASSERT_LE(b.y, bounds->boundsYMax) << frame;
        engine::Vec3 c = cam->transform().position();
        // The camera's position is the middle of its view, so each edge is half a view away. With
        // bounds of y -3 to 11 and a view 10 high, the middle must stay between 2 and 6.
        ASSERT_GE(c.x - cam->cameraWidth() / 2, bounds->boundsXMin - eps) << frame;
        ASSERT_LE(c.x + cam->cameraWidth() / 2, bounds->boundsXMax + eps) << frame;
        ASSERT_GE(c.y - cam->cameraHeight() / 2, bounds->boundsYMin - eps) << frame;
        ASSERT_LE(c.y + cam->cameraHeight() / 2, bounds->boundsYMax + eps) << frame;
    }
    // Without this a ball stuck at the start would pass all the checks above.
    EXPECT_GT(ball->transform().position().x, startX + 10) << "the ball rolled right";
    // The camera followed: the ball is on screen.
    engine::Vec3 c = cam->transform().position(), b = ball->transform().position();
    EXPECT_LT(std::abs(b.x - c.x), cam->cameraWidth() / 2);
}

// The TEST_P above runs once for each name here; the TEST_F tests below are not repeated.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelScene, ::testing::Values("Level1", "Level2"));

namespace {
// Puts the ball onto a star of the running level and lets the contact register.
void TakeStar(const char* star) {
    // Works for any object path, which is how the check-in test puts the ball on a post.
    auto* ball = engine::SceneObject::FindWithTag("Player")->GetComponent<Tovelk::Game::Model::Player>();
    engine::Vec3 p = engine::World::Get().FindPath(star)->transform().position();
    // The Box2D body holds a pose of its own beside the transform, so both are moved to the same
    // spot. Clearing the velocity keeps the ball from rolling off before the contact counts.
    b2Body* b = ball->fsBody->PhysicsBody();
    ball->transform().SetPosition(p);
    b->SetTransform({p.x, p.y}, 0);
    b->SetLinearVelocity({0, 0});
    // SetTransform alone reports no contact; Box2D finds new ones in a later step, so some frames
    // have to run.
    support::Frames(3);
}
}  // namespace

// Takes one star, then restarts twice: RestartLevel(false) must keep both the count and the star's
// isTaken, and RestartLevel(true) must clear both.
TEST_F(LevelScene, RestartKeepsTakenStarsUnlessAskedToResetThem) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level1"));
    support::Frames(2);
    auto* gm = Manager::GameManager::Instance();
    // The cast gives null when the running manager is no LevelBase, which the ASSERT below catches
    // before level is used.
    auto* level = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
    ASSERT_TRUE(gm && level);
    TakeStar("Star1");
    ASSERT_EQ(gm->NumberStar(), 1);
    auto* ball = engine::SceneObject::FindWithTag("Player");
    // Copied before the restart, so the ball is compared with the point that held when the level
    // began.
    const engine::Vec3 start = level->firstPosPlayer;

    gm->SetGameState(Type::GameState::GAMEOVER);
    engine::Time::SetTimeScale(1);  // what the restart button does first
    level->RestartLevel(false);
    support::Frames(5);
    EXPECT_EQ(gm->gameState(), Type::GameState::PLAY);
    EXPECT_EQ(gm->NumberStar(), 1);
    EXPECT_TRUE(engine::World::Get().FindPath("Star1")->GetComponent<Tovelk::Game::Model::Star>()->isTaken);
    // The ball has had five frames of play since the restart, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(ball->transform().position().x, start.x, 0.05f) << "back at the restart point";

    level->RestartLevel(true);
    support::Frames(5);
    EXPECT_EQ(gm->NumberStar(), 0);
    EXPECT_FALSE(engine::World::Get().FindPath("Star1")->GetComponent<Tovelk::Game::Model::Star>()->isTaken);
    // The star's picture has to return along with its flag, or a reset star could be taken but not
    // seen.
    EXPECT_TRUE(engine::World::Get().FindPath("Star1/Stand")->activeSelf());
    EXPECT_EQ(level->levelStatus, Type::LevelStatus::PLAY);
    // Taking it a second time shows that the star reacts to contact again, which the cleared flag
    // alone does not prove.
    TakeStar("Star1");
    EXPECT_EQ(gm->NumberStar(), 1) << "a reset star counts again";
}

// Works the HUD through pointer events at screen points, as a finger would. No input override is
// set here, so the kRight bit seen below comes from the pad.
TEST_F(LevelScene, HoldingTheOnScreenPadRollsTheBallAndThePauseButtonPauses) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level1"));
    support::Frames(2);
    auto* hud = engine::World::Get().FindPath("HUD/HudCamera")->GetComponent<engine::Camera>();
    // HUD pieces are converted with the HUD's own camera; the main camera follows the level and
    // would give other points. The path is looked up at each call, so a piece is found where it is
    // at that moment.
    auto screenOf = [hud](const char* path) {
        return hud->WorldToScreenPoint(engine::World::Get().FindPath(path)->transform().position().xy());
    };
    auto* ball = engine::SceneObject::FindWithTag("Player");
    const float x0 = ball->transform().position().x;
    engine::UIInput::PointerDown(screenOf("HUD/Dpad/Right"));
    // One second of holding, in which the ball has to cover more than 2 units.
    support::Frames(60);
    EXPECT_TRUE(engine::Input::State() & engine::kRight);
    EXPECT_GT(ball->transform().position().x, x0 + 2);
    // The picture's name is checked beside the input bit, since the pad must also look pressed and
    // then released.
    auto* pad = engine::World::Get().FindPath("HUD/Dpad/Right")->GetComponent<engine::BaseSprite>();
    EXPECT_EQ(pad->spriteName, "dpad_right_pressed");
    engine::UIInput::PointerUp(screenOf("HUD/Dpad/Right"));
    support::Frames(2);  // the pad's bits reach the controls at the next frame's refresh
    EXPECT_FALSE(engine::Input::State() & engine::kRight);
    EXPECT_EQ(pad->spriteName, "dpad_right");

    // Down and up at the same point make a click, with no frame needed between them. The frame
    // after it lets the state and the panels change.
    engine::UIInput::PointerDown(screenOf("HUD/PauseButton"));
    engine::UIInput::PointerUp(screenOf("HUD/PauseButton"));
    support::Frames(1);
    EXPECT_EQ(Manager::GameManager::Instance()->gameState(), Type::GameState::PAUSE);
    EXPECT_TRUE(engine::World::Get().FindPath("HUD/PausePanel")->activeSelf());
    EXPECT_FALSE(engine::World::Get().FindPath("HUD/Dpad")->activeSelf());
    // The Resume button's point is taken only now, with the pause panel open.
    engine::UIInput::PointerDown(screenOf("HUD/PausePanel/Resume"));
    engine::UIInput::PointerUp(screenOf("HUD/PausePanel/Resume"));
    support::Frames(1);
    EXPECT_EQ(Manager::GameManager::Instance()->gameState(), Type::GameState::PLAY);
    // Leaving the pause must also bring time back to full speed; a PLAY state alone would not show
    // that the game moves.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Follows one check-in point through its whole course: asking, being declined, being rewarded,
// serving as the restart point, and being cleared by a full restart.
TEST_F(LevelScene, CheckInAsksOnceTakesTheRewardAndMovesTheRestartPointUntilAFullRestart) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level1"));
    support::Frames(2);
    auto* gm = Manager::GameManager::Instance();
    auto* level = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
    auto* point =
        engine::World::Get().FindPath("CheckPoint1")->GetComponent<Tovelk::Game::Model::CheckPointAds>();
    ASSERT_TRUE(gm && level && point);
    // Touching the post switches the game to ADS and opens the check-in panel.
    TakeStar("CheckPoint1");  // the ball onto the post
    EXPECT_EQ(gm->gameState(), Type::GameState::ADS);
    EXPECT_TRUE(engine::World::Get().FindPath("HUD/CheckInPanel")->activeSelf());
    // Declined: play goes on, and the still-touched post does not ask again.
    gm->SetGameState(Type::GameState::PLAY);
    // The ball still rests on the post during these frames, so a point that asked at every contact
    // would switch back to ADS.
    support::Frames(3);
    EXPECT_EQ(gm->gameState(), Type::GameState::PLAY);
    EXPECT_FALSE(point->isChecked);
    // The reward arrives while the ball is on it.
    gm->isRewared = true;
    // One frame is enough for the point to use up the reward: it becomes checked and clears
    // isRewared, so the same reward cannot serve another point.
    support::Frames(1);
    EXPECT_TRUE(point->isChecked);
    EXPECT_FALSE(gm->isRewared);
    EXPECT_TRUE(engine::World::Get().FindPath("CheckPoint1/Checked")->activeSelf());
    const engine::Vec3 post = point->transform().position();

    auto* ball = engine::SceneObject::FindWithTag("Player");
    // A plain restart keeps the check-in and puts the ball at the post, not at the level's start.
    level->RestartLevel(false);
    support::Frames(5);
    EXPECT_NEAR(ball->transform().position().x, post.x, 0.05f) << "back at the check-in point";
    EXPECT_TRUE(point->isChecked);
    // A full restart drops the check-in, and the ball returns to firstPosPlayer.
    level->RestartLevel(true);
    support::Frames(5);
    EXPECT_FALSE(point->isChecked);
    EXPECT_NEAR(ball->transform().position().x, level->firstPosPlayer.x, 0.05f);
}

TEST_F(LevelScene, ATransitionIntoALevelUncoversOnceTheLevelIsUp) {
    // A scene with a single object and no level in it, so the PLAY state at the end has to come
    // from Level2 starting.
    engine::SceneManager::RegisterBuilder("Before", [] { engine::SceneObject::Create("Nothing"); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Before"));
    auto wind = std::make_shared<Tovelk::Game::Transition::WindTransition>();
    wind->nextScene = "Level2";
    wind->duration = 0.3f;
    Tovelk::Game::Transition::TransitionKit::instance().transitionWithDelegate(wind);
    int frames = 0;
    // The kit holds a current transition until it has uncovered. The cap of 600 frames, ten
    // seconds at sixty a second, turns a transition that never ends into a failure instead of a
    // hang.
    while (Tovelk::Game::Transition::TransitionKit::Current() && frames < 600) {
        support::Frames(1);
        ++frames;
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level2");
    // The loop also ends at its cap, so this tells a finished transition from one that ran out of
    // frames.
    EXPECT_EQ(Tovelk::Game::Transition::TransitionKit::Current(), nullptr)
        << "still covered after " << frames;
    EXPECT_EQ(Manager::GameManager::Instance()->gameState(), Type::GameState::PLAY);
}
