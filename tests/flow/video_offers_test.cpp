// The two rewarded-video offers of a level as a player reads them: the check-in dialog's question and
// status line, and the game-over panel's skip offer when no video can be had.
#include "flow_fixture.h"
#include "game/levels/level_base.h"
#include "game/screens/level_panel_buttons.h"
#include "game/services/ad_manager.h"
#include "game/services/ads_click.h"
#include "platform/scene/scene_file.h"
#include "platform/toolkit/text_mesh.h"

using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::LevelManager;

namespace flow {
namespace {

// What the label shows on screen: the text mesh the observer bound, not only the text it was given.
std::string Shown(const TextMeshObserver* o) {
    if (!o) return "<no label>";
    auto* mesh = o->gameObject().GetComponent<engine::TextMesh>();
    return mesh ? mesh->text : "<unbound>";
}

// A desktop side whose every video request fails, installed once the level is up.
engine::DesktopHost* InstallFailingHost(const std::filesystem::path& dir) {
    engine::DesktopHostSettings s;
    s.failureRate = 1, s.latencyMin = s.latencyMax = 0.2;
    auto h = std::make_unique<engine::DesktopHost>(engine::DesktopHostOptions{dir.string(), "", true}, s);
    auto* raw = h.get();
    engine::HostHub::Get().Install(std::move(h));
    return raw;
}

TEST(VideoOfferScenes, EveryLevelWiresTheCheckInDialogsTexts) {
    engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
    for (int n = 1; n <= GameConfig::MAX_LEVEL; ++n) {
        const std::string name = GameConfig::LevelSceneName(n);
        SCOPED_TRACE(name);
        auto file = engine::SceneFile::Load(engine::Paths::Data("scenes/" + name + ".json"));
        ASSERT_TRUE(file.ok()) << file.error;
        int dialogs = 0;
        std::vector<engine::SceneObject*> todo;
        for (auto& r : file.roots) todo.push_back(r.get());
        while (!todo.empty()) {
            engine::SceneObject* o = todo.back();
            todo.pop_back();
            for (auto* c : o->children()) todo.push_back(c);
            if (auto* d = o->GetComponent<AdsClick>()) {
                ++dialogs;
                EXPECT_NE(d->txt, nullptr);
                EXPECT_NE(d->title, nullptr);
                EXPECT_NE(d->videoIcon, nullptr);
            }
        }
        EXPECT_EQ(dialogs, 1);
    }
}

class VideoOfferTest : public FlowTest {};

TEST_F(VideoOfferTest, CheckInDialogAsksAndTellsTheVideosState) {
    EnterFromGrid(3);
    if (HasFatalFailure()) return;
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    // The grid's click preloaded the rewarded video: the first opening says it is there.
    ASSERT_TRUE(RunUntil([&] { return ads->isAvailableAd(ads->GetDefaultAdReward()); }, 120));
    GameManager::Instance()->SetGameState(GameState::ADS);
    Frames(2);
    AdsClick* dialog = FindActive<AdsClick>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog->title), "Watch video ad to check in?");
    EXPECT_EQ(Shown(dialog->txt), "Video's available.");
    ASSERT_NE(dialog->videoIcon, nullptr);
    EXPECT_TRUE(dialog->videoIcon->activeInHierarchy());
    dialog->btnNoOnClick(nullptr);
    Frames(1);

    // The video is gone and every request fails: Yes says it is loading, then that it is not there, and
    // the next opening still says so instead of a stale "available".
    ads->adHashMap.erase(ads->GetDefaultAdReward());
    InstallFailingHost(dir_);
    GameManager::Instance()->SetGameState(GameState::ADS);
    Frames(1);
    dialog->btnYesOnClick(nullptr);
    Frames(1);
    EXPECT_EQ(Shown(dialog->txt), "Loading Video...");
    ASSERT_TRUE(RunUntil([&] { return Shown(dialog->txt) == "Video's not available. Try again"; }, 120))
        << Shown(dialog->txt);
    dialog->btnNoOnClick(nullptr);
    Frames(1);
    GameManager::Instance()->SetGameState(GameState::ADS);
    Frames(1);
    EXPECT_EQ(Shown(dialog->txt), "Video's not available. Try again");
}

TEST_F(VideoOfferTest, SkipOfferThatCannotLoadSaysSoInsteadOfLoadingForGood) {
    EnterFromGrid(3);
    if (HasFatalFailure()) return;
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    Frames(30);
    ads->adHashMap.erase(ads->GetDefaultAdReward());
    InstallFailingHost(dir_);
    auto* level = dynamic_cast<LevelBase*>(LevelManager::Instance());
    ASSERT_NE(level, nullptr);
    level->Lose();
    ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMEOVER; }, 300));
    GameOverHolder* over = FindActive<GameOverHolder>();
    ASSERT_NE(over, nullptr);
    ASSERT_NE(over->txtSkipLevelAds, nullptr);
    EXPECT_EQ(over->txtSkipLevelAds->text, "Loading Video...");
    ASSERT_TRUE(
        RunUntil([&] { return Shown(over->txtSkipLevelAds) == "Video's not available. Try again"; }, 300))
        << Shown(over->txtSkipLevelAds);
}

}  // namespace
}  // namespace flow
