// A scene started straight from the command line (and every replay) meets the game the loading scene
// would have left: the run's services, the shared collections and the remote answers; and it can leave
// for the menu like any level reached from the grid.
#include "game/resources/direct_start.h"

#include "flow_fixture.h"
#include "game/actors/player.h"
#include "game/core/sound_pool.h"
#include "game/levels/level_base.h"
#include "game/screens/dialog_manager.h"
#include "game/screens/level_panel_buttons.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/remote_config_manager.h"
#include "platform/scene/scene_file.h"
#include "platform/toolkit/ui.h"

using Tovelk::Game::Manager::RemoteConfigManager;
using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::DialogManager;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Manager::SoundPool;

namespace flow {
namespace {

class DirectStartTest : public FlowTest {
  protected:
    // What the program does for --scene NAME: load it, then the direct start's set-up.
    void StartDirectly(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        DirectStart::Prepare(scene);
        Frames(2);
    }
    static LevelBase* Level() { return dynamic_cast<LevelBase*>(LevelManager::Instance()); }
};

TEST_F(DirectStartTest, ALevelStartedDirectlyHasTheRunsServicesCollectionsAndAds) {
    engine::LogCapture log;
    StartDirectly("Level3");
    if (HasFatalFailure()) return;
    EXPECT_NE(AdManager::Instance(), nullptr);
    EXPECT_NE(FirebaseManager::Instance(), nullptr);
    EXPECT_NE(RemoteConfigManager::Instance(), nullptr);
    EXPECT_NE(SoundPool::Instance(), nullptr);
    EXPECT_NE(DialogManager::Instance(), nullptr);
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_TRUE(ResourceManager::Instance()->firebaseInitialized);
    EXPECT_TRUE(Loaded("UICollection"));
    EXPECT_TRUE(Loaded("FontCollection"));
    ExpectPlaying(3);
    // The remote answers are the game's own: level 3 may show its banner and interstitials.
    EXPECT_TRUE(log.Contains("configShowBanner: True"));
    EXPECT_TRUE(log.Contains("configShowPopupOver: True"));
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(RunUntil([&] { return ads->isAvailableAd(ads->GetDefaultAdReward()); }, 120))
        << "the rewarded video the grid asks for is not there";
}

TEST_F(DirectStartTest, MenuFromADirectlyStartedLevelReachesTheMainMenu) {
    StartDirectly("Level3");
    if (HasFatalFailure()) return;
    GameManager::Instance()->SetGameState(GameState::PAUSE);
    Frames(1);
    MenuGameClick* menu = FindActive<MenuGameClick>();
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<engine::UIItem>()->SimulateClick();
    ASSERT_TRUE(SettleOn("Main")) << "stuck in " << engine::SceneManager::ActiveSceneName();
    EXPECT_FALSE(ResourceManager::isShow());
    const auto dump = engine::Engine::Get().DumpState();
    ASSERT_TRUE(dump.contains("renderingChecker"));
    EXPECT_EQ(dump["renderingChecker"]["handedOver"], true);
}

TEST_F(DirectStartTest, WinningLevel20StartedDirectlyGoesHome) {
    StartDirectly("Level20");
    if (HasFatalFailure()) return;
    ASSERT_NE(Level(), nullptr);
    Level()->Win();
    ASSERT_TRUE(SettleOn("Main")) << "stuck in " << engine::SceneManager::ActiveSceneName();
}

TEST_F(DirectStartTest, TheLoadingSceneAndTheRoadAreLeftAlone) {
    EXPECT_FALSE(DirectStart::Prepare("Loading"));
    EnterFromGrid(2);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(DirectStart::Prepare("Level2")) << "a second set of services on the game's own road";
    EXPECT_EQ(engine::World::Get().FindComponents<AdManager>().size(), 1u);
}

// Every model-family level names its ball in the scene, so nothing has to search for it.
TEST(LevelScenes, TheLevelObjectNamesItsBall) {
    engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
    for (int n = 1; n <= GameConfig::MAX_LEVEL; ++n) {
        const std::string name = GameConfig::LevelSceneName(n);
        SCOPED_TRACE(name);
        auto file = engine::SceneFile::Load(engine::Paths::Data("scenes/" + name + ".json"));
        ASSERT_TRUE(file.ok()) << file.error;
        LevelManager* level = nullptr;
        for (auto& r : file.roots)
            if (auto* l = r->GetComponent<LevelManager>()) level = l;
        ASSERT_NE(level, nullptr);
        if (level->playerController) continue;  // the sprite-ball family
        ASSERT_NE(level->player, nullptr);
        EXPECT_EQ(level->player->gameObject().name(), "Ball");
    }
}

}  // namespace
}  // namespace flow
