// Keys on the panels: a key that presses a panel button is the button's alone, the ball takes no control
// while a panel or a loading job is up, and a won level stays won whatever is pressed afterwards. And a
// pause asked for while a transition covers the screen never freezes the game.
#include <box2d/box2d.h>

#include "flow_fixture.h"
#include "game/actors/player.h"
#include "game/levels/level_base.h"
#include "game/screens/hud_buttons.h"
#include "game/screens/screen_flow.h"
#include "platform/app/replay.h"
#include "platform/input/input.h"
#include "platform/physics/body_component.h"
#include "platform/toolkit/ui.h"

using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::LevelManager;

namespace flow {
namespace {

LevelBase* Level() {
    return dynamic_cast<LevelBase*>(LevelManager::Instance());
}

class PanelKeysTest : public FlowTest {
  protected:
    // Plays a level's recorded solution, as a replay run does, up to the complete panel.
    void PlayToTheWin(int n) {
        engine::Replay replay;
        std::string error;
        ASSERT_TRUE(engine::Replay::Load(
            std::string(GLOMPER_SOURCE_DIR) + "/assets/replays/Level" + std::to_string(n) + ".replay", replay,
            error))
            << error;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(replay.scene));
        ResourceManager::PrepareDirectStart();
        for (std::size_t f = 0; f < replay.frames.size() && State() != GameState::GAMECOMPLETE; ++f) {
            engine::Input::SetOverride(replay.frames[f]);
            Frames(1);
        }
        ASSERT_EQ(State(), GameState::GAMECOMPLETE) << replay.scene;
        // The player lets go and waits for the interstitial, if one opens, to close.
        engine::Input::SetOverride(0);
        Frames(2);
        ASSERT_TRUE(RunUntil([this] { return !host->Covering(); }, 600));
    }
    // Holds `bits` for `frames` frames; false as soon as the level stops being won (a loss, a death).
    bool HoldWhileWon(std::uint8_t bits, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::SetOverride(bits);
            Frames(1);
            if (GameManager::Instance() && State() == GameState::GAMEOVER) return false;
            if (engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0) != 0) return false;
        }
        return true;
    }
};

// Every level with a complete panel, played to the win by its solution. Some solutions end with the ball
// on something that moves, or falling off it after the flag (level 13): behind the loading panel of the
// next level that attempt must not turn into a loss.
class WonLevelKeysTest : public PanelKeysTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        PanelKeysTest::SetUp();
        // The native side a replay run meets (its ad timings decide the check-in points on the way).
        auto h = std::make_unique<engine::DesktopHost>(engine::DesktopHostOptions{dir_.string(), "", true});
        host = h.get();
        engine::HostHub::Get().Install(std::move(h));
    }
};

TEST_P(WonLevelKeysTest, EveryControlOnTheCompletePanelKeepsTheLevelWon) {
    const int n = GetParam();
    PlayToTheWin(n);
    if (HasFatalFailure()) return;
    // The controls that press nothing here, one by one and all at once.
    const std::uint8_t quiet[] = {
        engine::kLeft, engine::kRight, engine::kUp,
        engine::kDown, engine::kBack,  engine::kLeft | engine::kRight | engine::kUp | engine::kDown};
    for (std::uint8_t bits : quiet) {
        ASSERT_TRUE(HoldWhileWon(bits, 20)) << "control " << int(bits);
        ASSERT_TRUE(HoldWhileWon(0, 2));
        EXPECT_EQ(State(), GameState::GAMECOMPLETE) << "control " << int(bits);
    }
    // "A" presses Next and is held, with everything else, until the next level plays.
    const std::uint8_t press = engine::kButtonA;
    const std::uint8_t all = engine::kLeft | engine::kRight | engine::kButtonA | engine::kButtonB;
    const std::string next = GameConfig::LevelSceneName(n + 1);
    for (int i = 0; i < 900 && !Settled(next); ++i)
        ASSERT_TRUE(HoldWhileWon(i == 0 ? press : all, 1)) << "the won level turned into a loss";
    ASSERT_TRUE(Settled(next)) << engine::SceneManager::ActiveSceneName();
    EXPECT_EQ(GameConfig::currentLevel, n + 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), n);
    // Still held on arrival: the press went to the button, not to the new level's ball.
    const auto* a = engine::Input::GetButton("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->pressed);
    engine::Input::SetOverride(0);
    Frames(1);
    engine::Input::SetOverride(engine::kButtonA);
    Frames(1);
    EXPECT_TRUE(engine::Input::GetButton("A")->pressed) << "a fresh press counts again";
}

TEST_P(WonLevelKeysTest, RestartFromTheCompletePanelCountsNoDeath) {
    const int n = GetParam();
    PlayToTheWin(n);
    if (HasFatalFailure()) return;
    // "B" presses Restart; the new attempt plays and nothing of the won one is lost or counted.
    ASSERT_TRUE(HoldWhileWon(engine::kButtonB, 1));

    ASSERT_TRUE(RunUntil([] { return Tovelk::Game::Transition::TransitionKit::Current() == nullptr; }, 600));
    Frames(30);
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), 0);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), n);
    EXPECT_EQ(GameManager::Instance()->localDeath, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWin, WonLevelKeysTest, ::testing::Range(1, GameConfig::MAX_LEVEL),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Back pressed on one frame of a transition into a level (every frame in turn), or held all through it:
// the transition ends, the new scene shows, and the game plays or shows its pause panel.
struct IntoALevel {
    const char* name;
    void (*start)();    // from Level2 in play
    const char* scene;  // the scene the transition brings in
};
void PrintTo(const IntoALevel& c, std::ostream* os) {
    *os << c.name;
}
class BackDuringTransitionTest : public PanelKeysTest, public ::testing::WithParamInterface<IntoALevel> {
  protected:
    // One run: Level2, the transition, back on frame `pressAt` (or on all of them); its length in frames.
    int Run(int pressAt, bool hold) {
        engine::Input::SetOverride(0);
        if (!engine::SceneManager::LoadSceneNow("Level2")) return -1;
        ResourceManager::PrepareDirectStart();
        Frames(5);
        GetParam().start();
        int frames = 0;
        for (; frames < 900 && Tovelk::Game::Transition::TransitionKit::Current(); ++frames) {
            engine::Input::SetOverride((hold || frames == pressAt) ? engine::kBack : 0);
            Frames(1);
        }
        engine::Input::SetOverride(0);
        Frames(3);
        return frames;
    }
    void ExpectShown(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Tovelk::Game::Transition::TransitionKit::Current(), nullptr) << "the transition froze";
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), GetParam().scene);
        ASSERT_NE(GameManager::Instance(), nullptr);
        const GameState s = State();
        EXPECT_TRUE(s == GameState::PLAY || s == GameState::PAUSE)
            << Tovelk::Glomper::Game::Type::ToString(s);
        EXPECT_EQ(engine::Time::timeScale(), s == GameState::PLAY ? 1.0f : 0.0f);
        if (s == GameState::PAUSE) {
            auto* pause = GameManager::Instance()->refPauseBackground;
            ASSERT_NE(pause, nullptr);
            EXPECT_TRUE(pause->activeInHierarchy()) << "paused without the pause panel";
        }
    }
};

TEST_P(BackDuringTransitionTest, TheGameEndsInPlayOrPauseWithTheNewSceneShown) {
    const int length = Run(-1, false);
    ASSERT_GT(length, 0);
    ASSERT_LT(length, 900);
    ExpectShown("no press");
    for (int k = 0; k < length && !HasFailure(); ++k) {
        Run(k, false);
        ExpectShown("back on frame " + std::to_string(k));
    }
    Run(0, true);
    ExpectShown("back held throughout");
    EXPECT_EQ(State(), GameState::PAUSE);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, BackDuringTransitionTest,
    ::testing::Values(IntoALevel{"WindIntoTheNextLevel", [] { ScreenFlow::WindTo("Level3"); }, "Level3"},
                      IntoALevel{"FadeOfARestartInPlace",
                                 [] {
                                     GameManager::Instance()->SetGameState(GameState::GAMEOVER);
                                     Level()->RestartLevel(true);
                                 },
                                 "Level2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow
