// Every recorded level solution, played in-process frame by frame: the camera never shows anything outside
// the level bounds and the ball never leaves them sideways, whatever the level does on the way (restarts,
// scripts, flights). New levels are covered as soon as their solution is in assets/replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/camera/camera_scrolling.h"
#include "game/core/game_config.h"
#include "game/levels/level_bounds.h"
#include "levels/recorded_replays.h"
#include "platform/app/engine.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;

namespace {
class Solution : public support::RealLevelTest<::testing::TestWithParam<std::string>> {
  protected:
    Solution() : RealLevelTest("solutions") {}
};
}  // namespace

TEST_P(Solution, TheCameraStaysInsideTheLevelBoundsThroughout) {
    engine::Replay replay;
    std::string error;
    const auto path =
        std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays" / (GetParam() + ".replay");
    ASSERT_TRUE(engine::Replay::Load(path.string(), replay, error)) << error;
    if (Manager::GameConfig::LevelFromSceneName(replay.scene) < 1)
        GTEST_SKIP() << replay.scene << " is no level";
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(replay.scene));

    // A level whose camera stands still (the duel arena) or follows by the controller family's rules has
    // nothing to check here; those are covered by their own tests.
    auto* boundsObj = engine::SceneObject::FindWithTag("LevelBounds");
    auto* camObj = engine::SceneObject::Find("Main Camera");
    auto* bounds = boundsObj ? boundsObj->GetComponent<Level::LevelBounds>() : nullptr;
    auto* cam = camObj ? camObj->GetComponent<Tovelk::Game::Camera::CameraScrolling>() : nullptr;
    if (!bounds || !cam) GTEST_SKIP() << replay.scene << " has no scrolling camera";

    const float eps = 1e-3f;
    float travelled = 0;  // the recorded controls reach the ball: it gets somewhere
    const auto* ballAtStart = engine::SceneObject::FindWithTag("Player");
    const float startX = ballAtStart ? ballAtStart->transform().position().x : 0;
    for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
        engine::Input::SetOverride(replay.frames[frame]);
        engine::Engine::Get().Frame(1.0f / 60.0f);
        if (engine::SceneManager::ActiveSceneName() != replay.scene)
            break;  // left the level (won the last one)
        const engine::Vec3 c = cam->transform().position();
        ASSERT_GE(c.x - cam->cameraWidth() / 2, bounds->boundsXMin - eps) << "frame " << frame;
        ASSERT_LE(c.x + cam->cameraWidth() / 2, bounds->boundsXMax + eps) << "frame " << frame;
        ASSERT_GE(c.y - cam->cameraHeight() / 2, bounds->boundsYMin - eps) << "frame " << frame;
        ASSERT_LE(c.y + cam->cameraHeight() / 2, bounds->boundsYMax + eps) << "frame " << frame;
        if (auto* ball = engine::SceneObject::FindWithTag("Player")) {
            const engine::Vec3 b = ball->transform().position();
            ASSERT_GE(b.x, bounds->boundsXMin) << "frame " << frame;
            ASSERT_LE(b.x, bounds->boundsXMax) << "frame " << frame;
            travelled = std::max(travelled, std::abs(b.x - startX));
        }
    }
    EXPECT_GT(travelled, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Recorded, Solution, ::testing::ValuesIn(RecordedReplays()),
                         [](const auto& info) { return info.param; });
