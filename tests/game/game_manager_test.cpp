/*
 * Drives the game manager through its states and checks what each one does to the time scale, the
 * HUD objects, the star slots and the log. Each test builds a Hud, which creates a manager and
 * links every object it switches, then calls the manager and reads the objects back. Most effects
 * are checked straight after the call, without a frame in between. Only the back key needs frames,
 * as it is read while the engine runs.
 */
#include "game/core/game_manager.h"

#include "game/screens/star_score_handler.h"
#include "game_fixture.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

using namespace Tovelk::Glomper::Game::Manager;
using engine::SceneObject;
using Tovelk::Glomper::Game::Type::GameState;

namespace {
// A level HUD: every reference of the manager, three star slots.
struct Hud {
    GameManager* gm = nullptr;
    SceneObject *ads, *pause, *complete, *over, *score, *pauseButton, *dpad, *buttons, *walk;
    std::vector<StarScoreHandler*> slots;
    // All links are set before a test makes its first state change, since that is when the manager
    // switches these objects on and off. The slots go into both lists in the same order, so
    // slots[i] is the manager's star i.
    Hud() {
        auto mk = [](const char* n) { return SceneObject::Create(n); };
        ads = mk("Ads"), pause = mk("Pause"), complete = mk("Complete"), over = mk("Over"),
        score = mk("Score");
        pauseButton = mk("PauseButton"), dpad = mk("Dpad"), buttons = mk("Buttons"), walk = mk("Walk");
        gm = mk("GM")->AddComponent<GameManager>();
        gm->refAdsBackground = ads, gm->refPauseBackground = pause, gm->refCompleteBackground = complete;
        gm->refOverBackground = over, gm->refScoreText = score, gm->refPauseButton = pauseButton;
        gm->refDpad = dpad, gm->refControlButton = buttons, gm->refWalkthrough = walk;
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = mk("Slot");
            auto* h = s->AddComponent<StarScoreHandler>();
            h->star = SceneObject::Create("On", s);
            h->noStar = SceneObject::Create("Off", s);
            slots.push_back(h);
            gm->stars.push_back(h);
        }
    }
    // Which of: score, pauseButton, walk, dpad, buttons, pause, complete, over, ads are active.
    std::string Active() const {
        std::string s;
        // The order of this list fixes the meaning of each digit in the expected strings. For
        // example, 110110000 means score, pause button, d-pad and control buttons on, with the
        // walkthrough and all four backgrounds off. Reordering it means rewriting the strings of
        // every row.
        for (SceneObject* o : {score, pauseButton, walk, dpad, buttons, pause, complete, over, ads})
            s += o->activeSelf() ? '1' : '0';
        return s;
    }
};
}  // namespace

TEST_F(GameTest, StateTableSwitchesTimeAndHudAndRepeatsOnTheSameState) {
    Hud h;
    // A new manager reports PAUSE before any state has been set.
    EXPECT_EQ(h.gm->gameState(), GameState::PAUSE);
    struct Row {
        GameState state;
        float timeScale;
        const char* active;
    };
    const Row rows[] = {
        {GameState::PLAY, 1, "110110000"},     {GameState::PAUSE, 0, "000001000"},
        {GameState::GAMEOVER, 0, "000000010"}, {GameState::GAMECOMPLETE, 0, "000000100"},
        {GameState::ADS, 0, "000000001"},
    };
    for (const auto& r : rows) {
        h.gm->SetGameState(r.state);
        EXPECT_EQ(h.gm->gameState(), r.state);
        EXPECT_EQ(engine::Time::timeScale(), r.timeScale) << static_cast<int>(r.state);
        EXPECT_EQ(h.Active(), r.active) << static_cast<int>(r.state);
    }
    // Setting the same state again repeats every effect, the log lines included.
    h.gm->SetGameState(GameState::PLAY);
    // The HUD and the time scale are changed behind the manager's back. Setting PLAY again must
    // restore both, which would fail if an unchanged state were skipped.
    h.pause->SetActive(true);
    engine::Time::SetTimeScale(0);
    // The capture starts after the first switch to PLAY, so it holds the lines of the repeated
    // call alone.
    engine::LogCapture log;
    h.gm->SetGameState(GameState::PLAY);
    EXPECT_EQ(h.Active(), "110110000");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"HandleNewState", "configShowBanner: False",
                                        "configShowPopupFinish: False", "configShowPopupOver: False"}));
}

TEST_F(GameTest, WalkthroughShowsFromTheThirdLossOnOutsidePlayAndAds) {
    Hud h;
    h.gm->localDeath = 2;
    h.gm->SetGameState(GameState::GAMEOVER);
    EXPECT_FALSE(h.walk->activeSelf());
    // The new count shows only at the next state change. The loop starts with GAMEOVER, which is
    // already the current state, so this also relies on a repeated state being applied in full.
    h.gm->localDeath = 3;
    for (GameState s : {GameState::GAMEOVER, GameState::PAUSE, GameState::GAMECOMPLETE}) {
        h.gm->SetGameState(s);
        EXPECT_TRUE(h.walk->activeSelf()) << static_cast<int>(s);
    }
    for (GameState s : {GameState::PLAY, GameState::ADS}) {
        h.gm->SetGameState(s);
        EXPECT_FALSE(h.walk->activeSelf()) << static_cast<int>(s);
    }
}

TEST_F(GameTest, StarCountFillsTheFirstSlots) {
    Hud h;
    // A slot is filled when its index is below the count: 0 and 1 for a count of 2. The star and
    // noStar objects switch at once, without a frame.
    h.gm->SetNumberStar(2);
    EXPECT_EQ(h.gm->NumberStar(), 2);
    EXPECT_TRUE(h.slots[0]->isVisible && h.slots[1]->isVisible);
    EXPECT_FALSE(h.slots[2]->isVisible);
    EXPECT_TRUE(h.slots[1]->star->activeSelf());
    EXPECT_FALSE(h.slots[2]->star->activeSelf());
    EXPECT_TRUE(h.slots[2]->noStar->activeSelf());
    // Going down to 0 must also empty the two slots filled before.
    h.gm->SetNumberStar(0);
    for (auto* s : h.slots) EXPECT_TRUE(s->noStar->activeSelf());
}

TEST_F(GameTest, BackKeyAndSuspensionPauseOnlyFromPlay) {
    Hud h;
    Frames(1);
    // Neither the back key nor a suspension may change these states. PAUSE is among them, so the
    // back key does not resume a paused game.
    for (GameState s : {GameState::GAMEOVER, GameState::GAMECOMPLETE, GameState::ADS, GameState::PAUSE}) {
        h.gm->SetGameState(s);
        engine::Input::SetOverride(engine::kBack);
        Frames(1);
        engine::Engine::Get().NotifyApplicationPause(true);
        EXPECT_EQ(h.gm->gameState(), s);
    }
    // The back key override is still set from the loop, so the next frame sees the key during PLAY
    // and pauses.
    h.gm->SetGameState(GameState::PLAY);
    Frames(1);
    EXPECT_EQ(h.gm->gameState(), GameState::PAUSE);
    EXPECT_TRUE(h.pause->activeSelf());
    // The key is released and a frame passes before PLAY is set again, so that the pause below can
    // only come from the suspension.
    engine::Input::SetOverride(std::nullopt);
    Frames(1);
    h.gm->SetGameState(GameState::PLAY);
    engine::Engine::Get().NotifyApplicationPause(true);
    // Coming back from the suspension does not resume play; the game stays paused.
    engine::Engine::Get().NotifyApplicationPause(false);
    EXPECT_EQ(h.gm->gameState(), GameState::PAUSE);
}
