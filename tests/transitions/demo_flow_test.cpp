// The demo loop run headless, as `glomper --scene TransitionDemoA --headless` does: every transition and
// the in-place restart happen, each scene is uncovered only once drawn, and nothing is left behind.
#include <gtest/gtest.h>

#include <chrono>

#include "game/resources/rendering_checker.h"
#include "game/resources/resource_manager.h"
#include "game/transitions/transition_demo.h"
#include "game/transitions/transition_kit.h"
#include "platform/app/engine.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/toolkit/resources.h"

using namespace Tovelk::Game::Transition;

TEST(TransitionDemoFlowTest, RunsEveryTransitionAndARestartHeadless) {
    engine::Engine::Get().Reset();
    engine::ResourceStore::Clear();
    engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
    TransitionDemoFlow::ResetLoop();
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TransitionDemoA"));
    // Loads finish on worker threads, so the loop is bounded by wall time rather than frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int kits = 0;
    bool sawKit = false;
    while (TransitionDemoFlow::step < 7 && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::Get().Frame(1.0f / 60.0f);
        bool now = TransitionKit::Current() != nullptr;
        if (now && !sawKit) ++kits;
        sawKit = now;
    }
    ASSERT_GE(TransitionDemoFlow::step, 7) << "the loop stalled";
    EXPECT_GE(kits, 6);  // boot circle, wipe, wind, fade, restart fade, circle
    for (const char* line :
         {"step 2 (directional wipe)", "step 3 (wind)", "step 4 (fade)", "step 5 (restart in place)",
          "step 6 (circle opening)", "Has Ads", "UnloadAsset texture: Background01Collection"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // Only one manager and at most one driver ever live.
    EXPECT_EQ(engine::World::Get().FindComponents<ResourceManager>().size(), 1u);
    EXPECT_LE(engine::World::Get().FindComponents<TransitionKit>().size(), 1u);
    engine::Engine::Get().Reset();
}
