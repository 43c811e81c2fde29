// Every recorded solution, played at the phones' 16:9 and at 4:3: no star waits under a HUD piece (the
// pause button, the star pill, the pad, the A/B buttons) or on the sun for more than half a second before
// it is taken, and the hint tip hides no hazard, lever, lift or wheel that long.
// The HUD's rectangles are read from the laid-out HUD of each run, the stars' from their drawn pictures
// through the main camera of that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/mechanisms/star.h"
#include "game/mechanisms/star_controller.h"
#include "game/screens/hint_tip.h"
#include "game/screens/hud_layout.h"
#include "levels/recorded_replays.h"
#include "platform/app/engine.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/toolkit/sprite.h"
#include "support/engine_fixture.h"

using namespace Tovelk::Glomper::Game;

namespace {
constexpr int kLimitFrames = 30;  // half a second at the replays' 60 frames a second

struct StarWatch {
    int covered = 0;  // frames spent under the HUD while not taken
    std::string under;
};
struct PlayRun {
    std::map<std::string, StarWatch> stars;
    std::map<std::string, int> tipOverHazard;  // per hint text: frames its tip hid a hazard
    std::map<std::string, int> tipOverBall;    // per hint text: frames its tip hid the ball
    std::map<std::string, int> tipOverTool;    // per hint text: frames its tip hid a lever, lift or wheel
    std::set<std::string> hintsShown, hints;
    bool won = false;
};

// What kills the ball, by component type.
const std::set<std::string> kHazards = {"Spike",
                                        "KillerController",
                                        "KillerBodyController",
                                        "Axe",
                                        "AxeController",
                                        "Hammer",
                                        "FireBall",
                                        "FireBallController",
                                        "Bullet",
                                        "BulletController",
                                        "Bullet2Controller"};
std::vector<engine::Ref<engine::SceneObject>> Hazards() {
    std::vector<engine::Ref<engine::SceneObject>> out;
    std::set<engine::SceneObject*> seen;
    for (engine::Component* c : engine::World::Get().FindComponents<engine::Component>())
        if (kHazards.count(c->TypeName()) && seen.insert(&c->gameObject()).second)
            out.push_back(&c->gameObject());
    return out;
}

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

    // Plays the replay at one window size: per star the frames it spent covered, and what the hint tip did.
    PlayRun Play(const engine::Replay& replay, int w, int h) {
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(w, h);
        Manager::GameConfig::currentLevel = 0;
        PlayRun out;
        if (!engine::SceneManager::LoadSceneNow(replay.scene)) {
            ADD_FAILURE() << replay.scene << " does not load";
            return out;
        }
        std::vector<HudPiece> hud;
        auto tips = engine::World::Get().FindComponents<HintTip>();
        // A scene that reloads itself (the duel's restart) takes its tip and hazards with it.
        engine::Ref<HintTip> tip = tips.empty() ? nullptr : tips.front();
        for (const LevelHint* hint : engine::World::Get().FindComponents<LevelHint>())
            out.hints.insert(hint->text);
        const std::vector<engine::Ref<engine::SceneObject>> hazards = Hazards();
        std::vector<engine::Ref<engine::SceneObject>> tools;
        for (const WatchedPiece& w : HudLayout::Watched(HudLayout::kTools | HudLayout::kWheels))
            tools.push_back(w.object);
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
            // A tip on show hides what is under it as a HUD piece does.
            std::vector<HudPiece> now = hud;
            if (tip && tip->alpha() > 0 && tip->showing() && tip->plate && tip->hudCamera) {
                const engine::Rect plate =
                    HudLayout::OnScreen(tip->plate->WorldBounds(), tip->hudCamera->WorldRect());
                now.push_back({"the tip", plate});
                if (tip->alpha() >= 1) out.hintsShown.insert(tip->showing()->text);
                if (auto* ball = engine::SceneObject::FindWithTag("Player")) {
                    const engine::Vec3 b = ball->transform().position();
                    if (HudLayout::Covering(HudLayout::OnScreen({b.x - 0.5f, b.y - 0.5f, 1, 1}, view),
                                            {{"tip", plate}}))
                        ++out.tipOverBall[tip->showing()->text];
                }
                // Hidden when the plate covers a fair share of it, as a HUD piece hides a star.
                for (engine::SceneObject* z : hazards)
                    if (z && z->activeInHierarchy() &&
                        HudLayout::Covering(HudLayout::OnScreen(HudLayout::DrawnBounds(*z), view),
                                            {{"tip", plate}})) {
                        ++out.tipOverHazard[tip->showing()->text];
                        break;
                    }
                // A long deck is the level's ground more than a tool: only pieces up to a few units count.
                for (engine::SceneObject* z : tools) {
                    if (!z || !z->activeInHierarchy()) continue;
                    const engine::Rect r = HudLayout::DrawnBounds(*z);
                    if (r.width > HudLayout::kLargest || r.height > HudLayout::kLargest) continue;
                    if (HudLayout::Covering(HudLayout::OnScreen(r, view), {{"tip", plate}})) {
                        ++out.tipOverTool[tip->showing()->text];
                        break;
                    }
                }
            }
            for (engine::SceneObject* o : HudLayout::StarObjects()) {
                if (!o->activeInHierarchy() || Taken(*o)) continue;
                const engine::Rect r = HudLayout::OnScreen(HudLayout::DrawnBounds(*o), view);
                if (const HudPiece* p = HudLayout::Covering(r, now)) {
                    StarWatch& watch = out.stars[o->Path()];
                    ++watch.covered;
                    watch.under = p->name;
                }
            }
        }
        EXPECT_FALSE(hud.empty()) << replay.scene << " shows no HUD at " << w << "x" << h;
        auto* gm = Manager::GameManager::Instance();
        out.won = engine::SceneManager::ActiveSceneName() != replay.scene ||
                  (gm && gm->gameState() == Type::GameState::GAMECOMPLETE);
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
    for (auto [w, h] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        const PlayRun run = Play(replay, w, h);
        for (auto& [star, watch] : run.stars)
            EXPECT_LE(watch.covered, kLimitFrames) << star << " spends " << watch.covered << " frames under "
                                                   << watch.under << " at " << w << "x" << h;
        for (auto& [text, frames] : run.tipOverHazard)
            EXPECT_LE(frames, kLimitFrames) << "the tip \"" << text << "\" hides a hazard for " << frames
                                            << " frames at " << w << "x" << h;
        for (auto& [text, frames] : run.tipOverTool)
            EXPECT_LE(frames, kLimitFrames) << "the tip \"" << text << "\" hides a lever, lift or wheel for "
                                            << frames << " frames at " << w << "x" << h;
        for (auto& [text, frames] : run.tipOverBall)
            EXPECT_LE(frames, kLimitFrames) << "the tip \"" << text << "\" hides the ball for " << frames
                                            << " frames at " << w << "x" << h;
        // A solution passes every hint on its way.
        for (const std::string& text : run.won ? run.hints : std::set<std::string>{})
            EXPECT_TRUE(run.hintsShown.count(text))
                << "the hint \"" << text << "\" never shows at " << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, HudClear, ::testing::ValuesIn(RecordedReplays()),
                         [](const auto& info) { return info.param; });
