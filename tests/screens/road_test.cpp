// The player's road through the screens, headless: the loading scene opens the menu, play opens the level
// grid, level 1's button opens the level, and the level's menu button comes back to the menu. Every step
// goes through the loading panel and a transition, and the run-wide services exist once.
#include "game/core/game_manager.h"
#include "game/core/sound_pool.h"
#include "game/resources/resource_manager.h"
#include "game/screens/dialog_manager.h"
#include "game/screens/level_panel_buttons.h"
#include "game/screens/main_initialization.h"
#include "game/screens/selection_initialization.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/transitions/transition_kit.h"
#include "platform/toolkit/ui.h"
#include "screens_fixture.h"

using Tovelk::Game::Transition::TransitionKit;
using Tovelk::Glomper::Game::Manager::DialogManager;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Manager::SoundPool;

namespace {
bool Settled(const std::string& scene) {
    return engine::SceneManager::ActiveSceneName() == scene && TransitionKit::Current() == nullptr;
}
template <typename T>
std::size_t Live() {
    return engine::World::Get().FindComponents<T>().size();
}
}  // namespace

TEST_F(ScreensTest, LoadingToMenuToSelectionToLevelOneAndBack) {
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
    ASSERT_TRUE(RunUntil([] { return Settled("Main"); }, 1500)) << engine::SceneManager::ActiveSceneName();
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_TRUE(ResourceManager::Instance()->firebaseInitialized);
    for (const char* c : {"MainCollection", "UICollection", "FontCollection"})
        EXPECT_TRUE(ResourceManager::Instance()->gameCollections.count(c)) << c;
    EXPECT_EQ(host->Count("\"app_open\""), 1);
    EXPECT_TRUE(log.Contains("End InitializeFirebase."));

    MainInitialization* menu = Find<MainInitialization>();
    ASSERT_NE(menu, nullptr);
    menu->btnPlayOnClick(nullptr);
    ASSERT_TRUE(RunUntil([] { return Settled("Select"); })) << engine::SceneManager::ActiveSceneName();
    EXPECT_EQ(host->Count("OnPlayClickID"), 1);

    LevelClick* one = nullptr;
    for (LevelClick* c : engine::World::Get().FindComponents<LevelClick>())
        if (c->gameObject().activeInHierarchy() && c->LabelLevel() == 1) one = c;
    ASSERT_NE(one, nullptr) << "no open button for level 1";
    one->Click();
    one->Click();  // a second click while the panel shows starts nothing
    const bool inLevel = RunUntil([] { return Settled("Level1"); }, 1500);
    if (!inLevel)
        for (auto& l : log.Lines()) std::printf("%s\n", l.c_str());
    ASSERT_TRUE(inLevel) << engine::SceneManager::ActiveSceneName();
    EXPECT_EQ(GameConfig::currentLevel, 1);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(host->Count("Start_Level_1"), 1);
    EXPECT_FALSE(ResourceManager::Instance()->gameCollections.count("MainCollection"));
    EXPECT_TRUE(ResourceManager::Instance()->gameCollections.count("Level01Collection"));

    // The services made by the loading scene are still the only ones.
    EXPECT_EQ(Live<ResourceManager>(), 1u);
    EXPECT_EQ(Live<AdManager>(), 1u);
    EXPECT_EQ(Live<FirebaseManager>(), 1u);
    EXPECT_EQ(Live<SoundPool>(), 1u);
    EXPECT_EQ(Live<DialogManager>(), 1u);

    // The level's panels carry the screens' buttons; the game-over panel's menu button leads home.
    engine::SceneObject* hud = engine::SceneObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->FindChild("CompletePanel/Next"), nullptr);
    engine::SceneObject* menuButton = hud->FindChild("OverPanel/Menu");
    ASSERT_NE(menuButton, nullptr);
    GameManager::Instance()->SetGameState(Tovelk::Glomper::Game::Type::GameState::GAMEOVER);
    Frames(1);
    ASSERT_TRUE(menuButton->activeInHierarchy());
    menuButton->GetComponent<engine::UIItem>()->SimulateClick();
    ASSERT_TRUE(RunUntil([] { return Settled("Main"); }, 1500)) << engine::SceneManager::ActiveSceneName();
    EXPECT_TRUE(log.Contains("FinishJob MenuGameClick"));
    EXPECT_FALSE(ResourceManager::Instance()->gameCollections.count("Level01Collection"));
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(host->Count("\"app_open\""), 1);  // once per run
}
