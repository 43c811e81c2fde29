// The feel of a level's moments: particles that keep the game's random numbers and the draw calls alone,
// a death's pop and shake (only while screen shake is on, never moving where the camera glides), and the
// complete panel stamping its stars one by one.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/actors/player.h"
#include "game/camera/camera_scrolling.h"
#include "game/core/game_manager.h"
#include "game/core/game_random.h"
#include "game/core/level_effects.h"
#include "game/core/player_settings.h"
#include "game/levels/level_bounds.h"
#include "game/screens/hud_buttons.h"
#include "game/screens/star_score_handler.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/toolkit/particles.h"
#include "platform/toolkit/sprite.h"
#include "screens_fixture.h"
#include "support/engine_fixture.h"

using Tovelk::Game::Camera::CameraScrolling;
using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Manager::GameRandom;
using Tovelk::Glomper::Game::Manager::LevelEffects;
using Tovelk::Glomper::Game::Type::GameState;

namespace {
std::vector<int> Draws(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(GameRandom::Range(1, 1000));
    return v;
}
engine::Vec3 CameraAt() {
    return engine::Camera::main()->transform().position();
}
}  // namespace

TEST_F(ScreensTest, ParticlesKeepTheGamesNumbersBatchAsOneAndFadeOut) {
    ASSERT_TRUE(OpenScene("Level1"));
    Frames(2);
    GameRandom::Seed(77);
    const std::vector<int> plain = Draws(8);
    GameRandom::Seed(77);
    LevelEffects* fx = LevelEffects::Get();
    const engine::Vec3 c = CameraAt();
    fx->DeathPop({c.x, c.y});
    fx->WinBurst({c.x, c.y});
    EXPECT_EQ(Draws(8), plain) << "bursts drew from the game's generator";
    ASSERT_GT(fx->emitter()->liveCount(), 40u);

    // Every particle is one quad of one atlas: a single batch however many there are.
    engine::DrawList list;
    list.SetView({c.x - 9, c.y - 5, 18, 10});
    fx->emitter()->Emit(list);
    list.Build();
    EXPECT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.itemCount(), fx->emitter()->liveCount());
    // Off-screen particles cost nothing.
    EXPECT_FALSE(fx->emitter()->MayShow({c.x + 100, c.y, 18, 10}));

    Frames(120);
    EXPECT_EQ(fx->emitter()->liveCount(), 0u) << "a burst fades out within two seconds";
}

TEST_F(ScreensTest, ADeathPopsAndShakesOnlyWithShakeOnAndTheFollowKeepsItsCourse) {
    // The same death twice, with screen shake on and off: the shaken camera stays inside the level and
    // ends exactly where the still one does.
    std::vector<engine::Vec3> path[2];
    for (int shake : {1, 0}) {
        Tovelk::Glomper::Game::Manager::PlayerSettings::SetScreenShake(shake == 1);
        ASSERT_TRUE(OpenScene("Level2"));
        Frames(30);
        auto* ball = Find<Player>();
        auto* follow = Find<CameraScrolling>();
        ASSERT_TRUE(ball && follow);
        ball->Kill();
        ASSERT_TRUE(LevelEffects::Instance());
        EXPECT_GT(LevelEffects::Instance()->emitter()->liveCount(), 20u) << "the ball pops";
        EXPECT_EQ(follow->shaking(), shake == 1);
        ASSERT_NE(ball->face(), nullptr);
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            path[shake].push_back(CameraAt());
        }
        EXPECT_GT(ball->face()->lookScale.x, 1.1f) << "the look lies flattened";
        EXPECT_FALSE(follow->shaking());
    }
    float moved = 0;
    for (std::size_t i = 0; i < path[0].size(); ++i)
        moved =
            std::max(moved, std::abs(path[1][i].x - path[0][i].x) + std::abs(path[1][i].y - path[0][i].y));
    EXPECT_GT(moved, 0.02f) << "the picture jolts";
    EXPECT_EQ(path[1].back(), path[0].back()) << "the shake moved where the camera glides";
}

TEST_F(ScreensTest, TheCompletePanelStampsItsStarsOneByOneEachAStepHigher) {
    std::map<std::string, int> started;
    support::CountingAudio::Rates starts;
    engine::AudioHelper::Start(std::make_unique<support::CountingAudio>(&started, &starts));
    struct AudioOff {
        ~AudioOff() { engine::AudioHelper::Shutdown(); }  // before the records it writes to go
    } audioOff;
    ASSERT_TRUE(OpenScene("Level1"));
    Frames(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->SetNumberStar(3);
    gm->SetGameState(GameState::GAMECOMPLETE);
    auto* panel = Find<CompleteBackgroundHandler>();
    ASSERT_NE(panel, nullptr);
    auto shown = [panel] {
        int n = 0;
        for (auto* s : panel->stars) n += s && s->isVisible;
        return n;
    };
    Frames(1);
    EXPECT_EQ(shown(), 0);
    std::vector<int> counts;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        if (counts.empty() || counts.back() != shown()) counts.push_back(shown());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3})) << "one star at a time";
    std::vector<float> stampRates;
    for (auto& [clip, rate] : starts)
        if (clip == "star") stampRates.push_back(rate);
    ASSERT_EQ(stampRates.size(), 3u);
    EXPECT_FLOAT_EQ(stampRates[0], 1.0f) << "the first stamp is the star's own sound";
    EXPECT_GT(stampRates[1], stampRates[0] * 1.05f);
    EXPECT_GT(stampRates[2], stampRates[1] * 1.05f);
}

// With a real picture: every level with bursts of every kind on screen stays within the draw-call
// budget, and the particles add at most one batch.
TEST_F(ScreensTest, EveryLevelWithParticlesStaysWithinTwelveDrawCalls) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::WindowConfig cfg;
    cfg.resizable = false;
    std::unique_ptr<engine::WindowSystem> window = engine::CreateGlWindow(cfg);
    ASSERT_NE(window, nullptr) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        ASSERT_TRUE(OpenScene("Level" + std::to_string(level)));
        Frames(40);
        window->OnRender();
        const engine::RenderStats before = engine::Renderer::Get()->stats();
        const engine::Vec3 c = CameraAt();
        LevelEffects* fx = LevelEffects::Get();
        fx->DeathPop({c.x, c.y});
        fx->StarBurst({c.x + 1, c.y});
        fx->WinBurst({c.x - 1, c.y});
        fx->Dust({c.x, c.y - 1}, 1);
        Frames(2);
        window->OnRender();
        const engine::RenderStats after = engine::Renderer::Get()->stats();
        EXPECT_GT(after.vertices, before.vertices + 100) << "the particles are drawn";
        EXPECT_LE(after.drawCalls, before.drawCalls + 1);
        EXPECT_LE(after.drawCalls, 12) << "before the bursts: " << before.drawCalls;
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// However low the camera looks, the near hills stand on hill-coloured ground: no sky shows under them.
TEST_F(ScreensTest, TheBackdropCoversTheLowestViewOfEveryLevel) {
    int checked = 0;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        ASSERT_TRUE(OpenScene("Level" + std::to_string(level)));
        Frames(1);
        engine::SceneObject* hills = engine::SceneObject::Find("HillsNear");
        auto* bounds = Find<Tovelk::Glomper::Game::Level::LevelBounds>();
        if (!hills || !bounds) continue;  // a cave or an arena with a backdrop of its own
        ++checked;
        for (engine::SceneObject* copy : hills->children()) {
            auto* art = copy->GetComponent<engine::BaseSprite>();
            engine::SceneObject* fill = copy->FindChild("Fill");
            ASSERT_TRUE(art && fill) << copy->name();
            auto* block = fill->GetComponent<engine::BaseSprite>();
            ASSERT_NE(block, nullptr);
            const engine::Rect a = art->WorldBounds(), b = block->WorldBounds();
            EXPECT_LE(b.y, bounds->boundsYMin - 1) << "the view can look under the hills' ground";
            EXPECT_GE(b.y + b.height, a.y) << "a gap between the hills and their ground";
            EXPECT_LE(b.x, a.x);
            EXPECT_GE(b.x + b.width, a.x + a.width);
        }
    }
    EXPECT_GE(checked, 15);
}
