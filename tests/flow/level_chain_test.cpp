// Each level leads to the next as a player meets it: opened from the grid, won, and left through the
// complete panel's next button (or, after the last level, back to the menu by itself); and a lost level
// skipped through the game-over panel's rewarded video.
#include <algorithm>
#include <set>

#include "flow_fixture.h"
#include "game/core/prefs_codec.h"
#include "game/levels/level_base.h"
#include "game/screens/level_panel_buttons.h"
#include "platform/toolkit/sprite.h"
#include "platform/toolkit/text_mesh.h"
#include "platform/toolkit/ui.h"

using Tovelk::Glomper::Game::Level::LevelBase;
using Tovelk::Glomper::Game::Manager::LevelManager;
using Tovelk::Glomper::Game::Utils::PrefsCodec;

namespace flow {
namespace {

LevelBase* Level() {
    return dynamic_cast<LevelBase*>(LevelManager::Instance());
}

// Scenes some levels' scripts might not have yet are skipped, not failed: the grid test insists on all.
bool Built(int n) {
    return engine::SceneManager::Exists(GameConfig::LevelSceneName(n));
}

class LevelChainTest : public FlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelChainTest, WinningLeadsToTheNextLevelThroughTheCompletePanel) {
    const int n = GetParam();
    if (!Built(n)) GTEST_SKIP() << GameConfig::LevelSceneName(n) << " is not built";
    // A best of 1 star stored before: the two won now must replace it.
    std::vector<int> stars(GameConfig::MAX_LEVEL, 3);
    stars[static_cast<std::size_t>(n - 1)] = 1;
    PrefsCodec::SetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY, stars);
    EnterFromGrid(n);
    if (HasFatalFailure()) return;
    ExpectPlaying(n);

    ASSERT_NE(Level(), nullptr);
    GameManager::Instance()->SetNumberStar(2);
    Level()->Win();
    const std::vector<std::string> mine = GameConfig::LevelIdWithResource.at(n - 1);

    if (n == GameConfig::MAX_LEVEL) {
        // No panel after the last level: the game goes home by itself and keeps the progress.
        ASSERT_TRUE(SettleOn("Main")) << engine::SceneManager::ActiveSceneName();
        EXPECT_EQ(GameManager::Instance(), nullptr);
        EXPECT_TRUE(Loaded("MainCollection"));
        for (const auto& c : mine) EXPECT_FALSE(Loaded(c)) << c;
        EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), n - 1);
        EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY)[19], 2);
        EXPECT_FALSE(ResourceManager::isShow());
        return;
    }

    ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMECOMPLETE; }, 300));
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), n);
    EXPECT_EQ(PrefsCodec::GetIntArray(GameConfig::ARRAY_STAR_LEVEL_KEY)[static_cast<std::size_t>(n - 1)], 2);
    // An interstitial may open with the panel; the player reaches the panel once it has closed.
    ASSERT_TRUE(RunUntil([this] { return !host->Covering(); }, 600));

    if (!Built(n + 1)) {
        EXPECT_EQ(FindActive<NextGameClick>(), nullptr) << "a next button into a level that is not there";
        return;
    }
    NextGameClick* next = FindActive<NextGameClick>();
    ASSERT_NE(next, nullptr) << "the complete panel shows no next button";
    auto* item = next->GetComponent<engine::UIItem>();
    ASSERT_NE(item, nullptr);
    item->SimulateClick();
    ASSERT_TRUE(SettleOn(GameConfig::LevelSceneName(n + 1))) << engine::SceneManager::ActiveSceneName();
    ExpectPlaying(n + 1, mine);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), n);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelChainTest, ::testing::Range(1, GameConfig::MAX_LEVEL + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Playing on from level to level keeps memory flat: what one level drops is freed once the next one
// runs, and what both use stays loaded instead of being read again.
TEST_F(FlowTest, TexturesHeldStayFlatAlongAChainOfLevels) {
    EnterFromGrid(3);
    if (HasFatalFailure()) return;
    std::vector<std::size_t> pending;
    std::weak_ptr<engine::Texture> previousPage;
    const auto common = ResourceManager::Instance()->GetCollection("CommonCollection");
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ExpectPlaying(n);
        ResourceManager* rm = ResourceManager::Instance();
        pending.push_back(rm->needRemove.size());
        std::set<std::string> held, wanted{"UICollection", "FontCollection"};
        for (const auto& [key, c] : rm->gameCollections) held.insert(key);
        for (const auto& c : GameConfig::LevelIdWithResource.at(n - 1)) wanted.insert(c);
        EXPECT_EQ(held, wanted);
        EXPECT_TRUE(previousPage.expired()) << "the level before's own atlas is still alive";
        previousPage = rm->GetCollection(GameConfig::LevelIdWithResource.at(n - 1)[2])->textures.front();
        if (n == 6) break;
        GameManager::Instance()->SetNumberStar(3);
        Level()->Win();
        ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMECOMPLETE; }, 300));
        ASSERT_TRUE(RunUntil([this] { return !host->Covering(); }, 600));
        NextGameClick* next = FindActive<NextGameClick>();
        ASSERT_NE(next, nullptr);
        next->GetComponent<engine::UIItem>()->SimulateClick();
        ASSERT_TRUE(SettleOn(GameConfig::LevelSceneName(n + 1))) << engine::SceneManager::ActiveSceneName();
    }
    EXPECT_EQ(pending, std::vector<std::size_t>(4, 0))
        << "dropped textures are freed when the next level runs";
    EXPECT_EQ(ResourceManager::Instance()->GetCollection("CommonCollection"), common)
        << "a collection both levels use is kept, not read again";
}

// Whatever a level's hidden panels and dialogs show is loaded when the level starts: with the data folder
// gone afterwards, opening every one of them still finds each font and picture.
class PanelPreloadTest : public FlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PanelPreloadTest, OpeningAPanelReadsNothing) {
    EnterFromGrid(GetParam());
    if (HasFatalFailure()) return;
    const auto empty = dir_ / "no-data";
    std::filesystem::create_directories(empty);
    engine::Paths::SetDataDir(empty.string());
    int hidden = 0;
    auto open = [&hidden](engine::Component* c) {
        if (c->gameObject().activeInHierarchy()) return;
        ++hidden;
        for (engine::SceneObject* o = &c->gameObject(); o; o = o->parent()) o->SetActive(true);
    };
    engine::World& world = engine::World::Get();
    for (auto* t : world.FindComponents<engine::TextMesh>()) open(t);
    for (auto* o : world.FindComponents<TextMeshObserver>()) open(o);
    for (auto* s : world.FindComponents<engine::BaseSprite>())
        if (!s->collectionName.empty()) open(s);
    EXPECT_GT(hidden, 0) << "the level hides no panel";
    Frames(2);
    for (auto* t : world.FindComponents<engine::TextMesh>()) {
        if (!t->fontName.empty()) {
            EXPECT_NE(t->font(), nullptr) << t->gameObject().Path() << " " << t->fontName;
        }
    }
    for (auto* s : world.FindComponents<engine::BaseSprite>()) {
        if (!s->collectionName.empty()) {
            EXPECT_NE(s->collection(), nullptr) << s->gameObject().Path() << " " << s->collectionName;
        }
    }
    engine::Paths::SetDataDir(GLOMPER_DATA_DIR);
}

// The levels whose first check-in dialog or panel dimmer once read their font or atlas on opening.
INSTANTIATE_TEST_SUITE_P(HitchLevels, PanelPreloadTest, ::testing::Values(5, 10, 15, 17),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class SkipOfferTest : public FlowTest, public ::testing::WithParamInterface<int> {};

// The game-over panel offers the skip once the host has a video; watching it counts the level as won
// and opens the next one. The last level offers no skip.
TEST_P(SkipOfferTest, RewardedVideoOnTheGameOverPanelSkipsToTheNextLevel) {
    const int n = GetParam();
    if (!Built(n)) GTEST_SKIP() << GameConfig::LevelSceneName(n) << " is not built";
    EnterFromGrid(n);
    if (HasFatalFailure()) return;
    ASSERT_NE(Level(), nullptr);
    Level()->Lose();
    ASSERT_TRUE(RunUntil([] { return State() == GameState::GAMEOVER; }, 300));
    ASSERT_TRUE(RunUntil([this] { return !host->Covering(); }, 600));
    GameOverHolder* over = FindActive<GameOverHolder>();
    ASSERT_NE(over, nullptr) << "no game-over panel shown";
    ASSERT_NE(over->btnSkipLevel, nullptr);
    if (n == GameConfig::MAX_LEVEL || !Built(n + 1)) {
        EXPECT_FALSE(over->btnSkipLevel->gameObject().activeInHierarchy());
        return;
    }
    ASSERT_TRUE(over->btnSkipLevel->gameObject().activeInHierarchy());
    ASSERT_NE(over->txtSkipLevelAds, nullptr);
    ASSERT_TRUE(RunUntil([&] { return over->txtSkipLevelAds->text == "Watch Ads to skip this level"; }, 300))
        << over->txtSkipLevelAds->text;
    EXPECT_TRUE(over->txtSkipLevelAds->isRendered);

    over->btnSkipLevel->SimulateClick();
    ASSERT_TRUE(RunUntil([this] { return host->Covering(); }, 60)) << "no video shown";
    ASSERT_TRUE(SettleOn(GameConfig::LevelSceneName(n + 1))) << engine::SceneManager::ActiveSceneName();
    ExpectPlaying(n + 1, GameConfig::LevelIdWithResource.at(n - 1));
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, -1), n);  // skipped counts as won
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::NUMBER_DEATH_KEY, -1), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, SkipOfferTest, ::testing::Values(1, 19, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace flow
