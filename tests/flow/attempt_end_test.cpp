// Ending an attempt ends all of it: a restart, the next level or the menu leave nothing of the old attempt
// running (no late loss, no late fall), the balls' guards hold for every ball, and every exit runs once
// however often it is tapped.
#include <cmath>

#include "flow_fixture.h"
#include "game/actors/boss.h"
#include "game/actors/player.h"
#include "game/levels/level_base.h"
#include "game/resources/direct_start.h"
#include "game/screens/hud_buttons.h"
#include "game/screens/level_panel_buttons.h"
#include "platform/physics/body_component.h"
#include "platform/toolkit/ui.h"

using Tovelk::Game::Model::Boss;
using Tovelk::Game::Model::Player;
using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Type::PlayerState;

namespace flow {
namespace {

LevelBase* Level() {
    return dynamic_cast<LevelBase*>(LevelManager::Instance());
}
// How far from upright, in degrees either way.
float Tilt(const engine::Transform& t) {
    return std::remainder(t.eulerZ(), 360.0f);
}

class AttemptTest : public FlowTest {
  protected:
    // A level started straight from its scene, as a replay does.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        DirectStart::Prepare(scene);
        Frames(30);
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(State(), GameState::PLAY);
    }
    template <typename T>
    static T* OnPanel(const char* panel) {
        for (T* c : engine::World::Get().FindComponents<T>())
            if (c->gameObject().activeInHierarchy() &&
                c->gameObject().Path().find(panel) != std::string::npos)
                return c;
        return nullptr;
    }
    static void Tap(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        auto* item = button->GetComponent<engine::UIItem>();
        ASSERT_NE(item, nullptr);
        item->SimulateClick();
    }
};

TEST_F(AttemptTest, ARestartFromThePauseCancelsTheDyingAttempt) {
    struct Case {
        const char* why;
        void (*end)(Player*);
        int framesBeforePause;
    };
    const Case cases[] = {
        {"killed: restart during the 3 s death delay", [](Player* p) { p->Kill(); }, 30},
        {"falling: restart 0.2 s into the fall", [](Player* p) { p->Fall(); }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open("Level2");
        if (HasFatalFailure()) return;
        Player* ball = Level()->player;
        ASSERT_NE(ball, nullptr);
        c.end(ball);
        Frames(c.framesBeforePause);
        GameManager::Instance()->RequestPause();
        ASSERT_EQ(State(), GameState::PAUSE);
        Tap(OnPanel<RestartGameClick>("PausePanel"));
        // Long past every delay of the old attempt: the new one plays on, alive, with no death counted.
        Frames(300);
        EXPECT_EQ(State(), GameState::PLAY);
        EXPECT_EQ(ball->state, PlayerState::ALIVE);
        EXPECT_TRUE(ball->live && ball->control);
        EXPECT_FALSE(Level()->timerLoseRunning);
        EXPECT_EQ(GameManager::Instance()->localDeath, 0);
        EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), 0);
        EXPECT_EQ(engine::Engine::Get().DumpState()["level"]["restarts"], 1);
    }
}

// The menu button of the pause panel, pressed while the ball falls: the level is left, and nothing of it
// (the fall's death, the loss after it) happens on the way home.
TEST_F(AttemptTest, LeavingForTheMenuTakesNothingOfTheAttemptAlong) {
    Open("Level2");
    if (HasFatalFailure()) return;
    engine::Ref<Player> ball(Level()->player);
    ball->Fall();
    Frames(30);  // 0.2 s of the fall left
    GameManager::Instance()->SetGameState(GameState::PAUSE);
    Tap(OnPanel<MenuGameClick>("PausePanel"));
    bool died = false, lost = false;
    for (int i = 0; i < 900 && !Settled("Main"); ++i) {
        Frames(1);
        died = died || (ball && ball->state == PlayerState::DEAD);
        lost = lost || (GameManager::Instance() && State() == GameState::GAMEOVER);
    }
    ASSERT_TRUE(Settled("Main")) << engine::SceneManager::ActiveSceneName();
    EXPECT_FALSE(died) << "the ball fell to its death behind the loading panel";
    EXPECT_FALSE(lost) << "the game-over panel came up on the way home";
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, 0), 0);
}

TEST_F(AttemptTest, DeadBallsStayDeadAndLieUpright) {
    Open("Level2");
    if (HasFatalFailure()) return;
    Player* ball = Level()->player;
    b2Body* body = ball->fsBody->ExistingBody();
    body->SetTransform(body->GetPosition(), 2.0f);  // rolled
    Frames(1);
    ball->Kill();
    Frames(2);
    EXPECT_FLOAT_EQ(ball->fsBody->ExistingBody()->GetAngle(), 0);
    EXPECT_NEAR(Tilt(ball->transform()), 0, 1e-3);
    // A dead ball lying over a hole does not fall again (nor report a second loss).
    ball->Fall();
    EXPECT_EQ(ball->state, PlayerState::DEAD);
    EXPECT_FALSE(ball->timerRunning);

    // The boss of the duel: its dead picture stands upright, right under its centre.
    Open("Level20");
    if (HasFatalFailure()) return;
    Boss* boss = nullptr;
    for (Boss* b : engine::World::Get().FindComponents<Boss>())
        if (b->deathClip == "Glomper Death Animation") boss = b;  // not the captive
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->refDead, nullptr);
    b2Body* bb = boss->fsBody->ExistingBody();
    bb->SetTransform(bb->GetPosition(), 2.5f);
    Frames(1);
    boss->Kill();
    Frames(2);
    EXPECT_NEAR(Tilt(boss->refDead->transform()), 0, 1e-3);
    EXPECT_NEAR(boss->refDead->transform().position().x, boss->transform().position().x, 1e-4);
    EXPECT_LT(boss->refDead->transform().position().y, boss->transform().position().y);
}

// Two taps of an exit in one frame, and one more while its transition runs, leave one way.
TEST_F(AttemptTest, EveryExitRunsOnceHoweverOftenItIsTapped) {
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 2);
    Open("Level3");
    if (HasFatalFailure()) return;
    GameConfig::currentLevel = 3;
    Level()->Win();
    ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMECOMPLETE; }, 300));
    ASSERT_TRUE(RunUntil([this] { return !host->Covering(); }, 600));
    engine::Ref<NextGameClick> next(OnPanel<NextGameClick>("CompletePanel"));
    {
        engine::LogCapture log;
        Tap(next.get());
        Tap(next.get());
        Tap(OnPanel<MenuGameClick>("CompletePanel"));
        EXPECT_TRUE(log.Contains("ignored, a loading job runs")) << "the second tap says why it did nothing";
    }
    ASSERT_TRUE(RunUntil([] { return Tovelk::Game::Transition::TransitionKit::Current() != nullptr; }, 600));
    if (next) next->Click();  // the old panel, tapped again under the transition
    ASSERT_TRUE(SettleOn("Level4")) << engine::SceneManager::ActiveSceneName();
    EXPECT_EQ(GameConfig::currentLevel, 4);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level4");
    EXPECT_EQ(GameConfig::currentLevel, 4);

    // The restart: two taps are one restart.
    Level()->player->Kill();
    ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMEOVER; }, 400));
    RestartGameClick* restart = OnPanel<RestartGameClick>("OverPanel");
    Tap(restart);
    Tap(restart);
    ASSERT_TRUE(RunUntil([] { return Tovelk::Game::Transition::TransitionKit::Current() == nullptr; }, 600));
    EXPECT_EQ(engine::Engine::Get().DumpState()["level"]["restarts"], 1);
    EXPECT_EQ(State(), GameState::PLAY);
}

TEST_F(AttemptTest, AGridTileTappedTwiceOpensOneLevel) {
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 5);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
    ASSERT_TRUE(SettleOn("Main"));
    FindActive<MainInitialization>()->btnPlayOnClick(nullptr);
    ASSERT_TRUE(SettleOn("Select"));
    LevelClick *three = nullptr, *five = nullptr;
    for (LevelClick* c : engine::World::Get().FindComponents<LevelClick>()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        if (c->LabelLevel() == 3) three = c;
        if (c->LabelLevel() == 5) five = c;
    }
    ASSERT_TRUE(three && five);
    engine::Ref<LevelClick> fiveRef(five);
    three->Click();
    three->Click();
    five->Click();
    ASSERT_TRUE(RunUntil([] { return Tovelk::Game::Transition::TransitionKit::Current() != nullptr; }, 600));
    EXPECT_EQ(GameConfig::currentLevel, 3);
    if (fiveRef) fiveRef->Click();  // under the transition, before the grid is gone
    ASSERT_TRUE(SettleOn("Level3")) << engine::SceneManager::ActiveSceneName();
    EXPECT_EQ(GameConfig::currentLevel, 3);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level3");
}

TEST_F(AttemptTest, ALoadingJobRefusesASecondOne) {
    Open("Level2");
    if (HasFatalFailure()) return;
    ResourceManager* rm = ResourceManager::Instance();
    int finished = 0;
    rm->loadedFinish = [&finished] { ++finished; };
    engine::LogCapture log;
    engine::RoutineHandle first = Level()->StartRoutine(rm->LoadingJob({"Level03Collection"}, 0.1f));
    engine::RoutineHandle second = Level()->StartRoutine(rm->LoadingJob({"Level04Collection"}, 0.1f));
    EXPECT_TRUE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(log.Contains("a loading job is already running; the new one is refused"));
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning(); }, 600));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Loaded("Level03Collection"));
    EXPECT_FALSE(Loaded("Level04Collection"));
    // Once done, the next job runs.
    engine::RoutineHandle third = Level()->StartRoutine(rm->LoadingJob({"Level04Collection"}, 0.1f));
    ASSERT_TRUE(RunUntil([&] { return !third.IsRunning(); }, 600));
    EXPECT_TRUE(Loaded("Level04Collection"));
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace flow
