// Every recorded solution, played at the phones' 16:9 and at 4:3: no star waits under a HUD piece (the
// pause button, the star pill, the pad, the A/B buttons) or on the sun for more than half a second before
// it is taken.
// The HUD's rectangles are read from the laid-out HUD of each run, the stars' from their drawn pictures
// through the main camera of that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "game/core/game_config.h"
#include "game/mechanisms/star.h"
#include "game/mechanisms/star_controller.h"
#include "game/screens/hud_layout.h"
#include "platform/app/engine.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;

namespace {
std::vector<std::string> Replays() {
    std::vector<std::string> out;
    const std::filesystem::path dir = std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".replay") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

constexpr int kLimitFrames = 30;  // half a second at the replays' 60 frames a second

struct StarWatch {
    int covered = 0;  // frames spent under the HUD while not taken
    std::string under;
};

bool Taken(engine::SceneObject& o) {
    if (auto* s = o.GetComponent<Tovelk::Game::Model::Star>()) return s->isTaken;
    if (auto* s = o.GetComponent<Tovelk::Glomper::Game::Controller::StarController>()) return s->isTaken;
    return true;
}

class HudClear : public support::RealLevelTest<::testing::TestWithParam<std::string>> {
  protected:
    HudClear() : RealLevelTest("hud_clear") {}
    void TearDown() override {
        engine::Screen::SetSize(1136, 640);
        RealLevelTest::TearDown();
    }

    // Plays the replay at one window size; returns, per star, the frames it spent covered.
    std::map<std::string, StarWatch> Play(const engine::Replay& replay, int w, int h) {
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(w, h);
        Manager::GameConfig::currentLevel = 0;
        std::map<std::string, StarWatch> out;
        if (!engine::SceneManager::LoadSceneNow(replay.scene)) {
            ADD_FAILURE() << replay.scene << " does not load";
            return out;
        }
        std::vector<HudPiece> hud;
        for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
            engine::Input::SetOverride(replay.frames[frame]);
            engine::Engine::Get().Frame(1.0f / 60.0f);
            if (engine::SceneManager::ActiveSceneName() != replay.scene) break;
            // The HUD lays itself out and binds its pictures in its first frames; it stays put after that
            // (the panels that come later cover the play, which then stands still).
            engine::Camera* cam = engine::Camera::main();
            if (frame < 10 && cam)
                if (auto now = HudLayout::Pieces(); now.size() >= hud.size()) {
                    hud = std::move(now);
                    // The sun rides with the camera: a star over it is lost in its glow.
                    if (auto* sun = engine::World::Get().FindPath("Main Camera/Sun"))
                        hud.push_back(
                            {"sun", HudLayout::OnScreen(HudLayout::DrawnBounds(*sun), cam->WorldRect())});
                }
            if (!cam || hud.empty()) continue;
            const engine::Rect view = cam->WorldRect();
            for (engine::SceneObject* o : HudLayout::StarObjects()) {
                if (!o->activeInHierarchy() || Taken(*o)) continue;
                const engine::Rect r = HudLayout::OnScreen(HudLayout::DrawnBounds(*o), view);
                if (const HudPiece* p = HudLayout::Covering(r, hud)) {
                    StarWatch& watch = out[o->Path()];
                    ++watch.covered;
                    watch.under = p->name;
                }
            }
        }
        EXPECT_FALSE(hud.empty()) << replay.scene << " shows no HUD at " << w << "x" << h;
        return out;
    }
};
}  // namespace

TEST_P(HudClear, NoStarWaitsUnderTheHud) {
    engine::Replay replay;
    std::string error;
    const auto path =
        std::filesystem::path(GLOMPER_SOURCE_DIR) / "assets" / "replays" / (GetParam() + ".replay");
    ASSERT_TRUE(engine::Replay::Load(path.string(), replay, error)) << error;
    for (auto [w, h] : {std::pair{1136, 640}, std::pair{1024, 768}})
        for (auto& [star, watch] : Play(replay, w, h))
            EXPECT_LE(watch.covered, kLimitFrames) << star << " spends " << watch.covered << " frames under "
                                                   << watch.under << " at " << w << "x" << h;
}

INSTANTIATE_TEST_SUITE_P(Recorded, HudClear, ::testing::ValuesIn(Replays()),
                         [](const auto& info) { return info.param; });
