// The plain levels' solutions, played frame by frame: the scrolling camera follows the view path laid out
// in each level, not the ball's height, so a badly placed view point loses the ball off the top or bottom
// of the screen (riding a lift, thrown by a spring, diving in the lake). The ball stays on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/camera/camera_scrolling.h"
#include "game/core/game_config.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;

namespace {
class PlainSolution : public support::RealLevelTest<::testing::TestWithParam<const char*>> {
  protected:
    PlainSolution() : RealLevelTest("plain_view") {}
};
}  // namespace

TEST_P(PlainSolution, TheBallStaysOnScreen) {
    engine::Replay replay;
    std::string error;
    const auto path = std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays" /
                      (std::string(GetParam()) + ".replay");
    ASSERT_TRUE(engine::Replay::Load(path.string(), replay, error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(replay.scene));
    auto* cam =
        engine::SceneObject::Find("Main Camera")->GetComponent<Tovelk::Game::Camera::CameraScrolling>();
    ASSERT_TRUE(cam);
    // The camera glides (0.1 s smoothing): give it a moment at the start and after the ball is put back at
    // its restart point, and let half the ball leave the edge.
    const float slack = 0.5f;
    int settle = 30;
    engine::Vec3 last{};
    for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
        engine::Input::SetOverride(replay.frames[frame]);
        engine::Engine::Get().Frame(1.0f / 60.0f);
        auto* ball = engine::SceneObject::FindWithTag("Player");
        if (!ball) continue;
        const engine::Vec3 b = ball->transform().position(), c = cam->transform().position();
        if (std::abs(b.x - last.x) > 2 || std::abs(b.y - last.y) > 2) settle = 60;
        last = b;
        if (settle > 0) {
            --settle;
            continue;
        }
        ASSERT_LE(std::abs(b.x - c.x), cam->cameraWidth() / 2 + slack)
            << "frame " << frame << ", ball at " << b.x << ", " << b.y;
        ASSERT_LE(std::abs(b.y - c.y), cam->cameraHeight() / 2 + slack)
            << "frame " << frame << ", ball at " << b.x << ", " << b.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlainSolution,
                         ::testing::Values("Level3", "Level4", "Level9", "Level11", "Level9Death"));
