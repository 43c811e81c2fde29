/*
 * Plays the check-in dialog of a level with real ad, analytics and game managers and a recording
 * host in place of the native side. Clicks on Yes or No send messages to that host, and the tests
 * feed replies by hand into setTextFromNative, so they decide when a video loads, fails, closes or
 * pays out. The results are read from the host's message list, the dialog's texts and the game
 * state. The scene is built with the dialog inactive; a video that should be ready at its start
 * must be loaded before Open, which also clears the messages sent so far.
 */
#include "game/services/ads_click.h"

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/level_panel_buttons.h"
#include "platform/prefs/prefs.h"
#include "services_fixture.h"

using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

namespace {

// Nothing is escaped, and extra is pasted in after the state, so it must bring its own comma: key
// SHOW_ADS, unit u, state 103 and extra ,"data":1 give
// {"key":"SHOW_ADS","success":true,"value":{"adId":"u","state":103,"data":1}}. The success flag
// stays true even for a failed load, which is told by state 0.
std::string Reply(const std::string& key, const std::string& adId, int state, const std::string& extra = "") {
    return R"({"key":")" + key + R"(","success":true,"value":{"adId":")" + adId + R"(","state":)" +
           std::to_string(state) + extra + "}}";
}
// The parse result is used unchecked, so the text must be valid JSON.
std::string Key(const std::string& message) {
    return (*engine::json::ReadLenient(message).value)["key"];
}

// A level scene in the check-in state with the dialog, and the run's services.
class AdsClickTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The base goes first: it resets the engine and installs the host that the managers made
        // below send to.
        ServicesTest::SetUp();
        // This number comes back in the logged event as CHECKPOINT_4.
        GameConfig::currentLevel = 4;
        ads = MakeAdManager();
        firebase = MakeFirebase();
        auto* res = engine::SceneObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        // Analytics hang on this flag: with it cleared, a click on Yes logs nothing.
        res->firebaseInitialized = true;
        gm = engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
        gm->StoreGameState(GameState::ADS);
        dialogObject = engine::SceneObject::Create("AdsBackground");
        // Inactive until Open, so that a test can prepare the ad unit before the dialog's start
        // looks at it.
        dialogObject->SetActive(false);
        dialog = dialogObject->AddComponent<AdsClick>();
        dialog->txt = engine::SceneObject::Create("Status", dialogObject)->AddComponent<TextMeshObserver>();
        dialog->title = engine::SceneObject::Create("Title", dialogObject)->AddComponent<TextMeshObserver>();
        dialog->videoIcon = engine::SceneObject::Create("VideoIcon", dialogObject);
        // Hidden at first, so an active icon later proves that the dialog switched it on.
        dialog->videoIcon->SetActive(false);
        // The id comes from the manager, so the scripted replies name the same unit that the
        // dialog asks for.
        reward = ads->GetDefaultAdReward();
    }
    // The dialog is shown: its scene start runs.
    void Open() {
        dialogObject->SetActive(true);
        engine::World::Get().StartPending();
        // Drops earlier traffic such as the LOAD_ADS from LoadReward, leaving the tests to compare
        // just what the clicks send.
        host->messages.clear();
    }
    // Requests the unit as a rewarded one and answers with state 1, after which it counts as
    // loaded.
    void LoadReward() {
        auto info = std::make_shared<AdInfo>();
        info->adType = AdManager::RewardAd;
        ads->LoadAdById(reward, info);
        ads->setTextFromNative(Reply("LOAD_ADS", reward, 1));
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> k;
        for (auto& m : host->messages) k.push_back(Key(m));
        return k;
    }
    AdManager* ads = nullptr;
    FirebaseManager* firebase = nullptr;
    GameManager* gm = nullptr;
    engine::SceneObject* dialogObject = nullptr;
    AdsClick* dialog = nullptr;
    std::string reward;
};

}  // namespace

TEST_F(AdsClickTest, SetUpTellsWhetherAVideoIsReady) {
    LoadReward();
    Open();
    EXPECT_EQ(dialog->title->text, AdsClick::TEXT_TITLE);
    EXPECT_EQ(dialog->txt->text, AdsClick::TEXT_AVAILABLE);
    EXPECT_TRUE(dialog->videoIcon->activeSelf());
}

TEST_F(AdsClickTest, YesWithALoadedVideoShowsItAndTheRewardChecksIn) {
    LoadReward();
    Open();
    dialog->btnYesOnClick(nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"SHOW_ADS", "LOG_EVENT"}));
    EXPECT_NE(host->messages[1].find(R"("parameters":{"content_type":"REWARD","item_id":"CHECKPOINT_4"})"),
              std::string::npos);
    // State 100 alone must not end the check-in; the 103 reply with its data sets the reward flag
    // and returns the game to PLAY.
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 100));
    EXPECT_EQ(gm->gameState(), GameState::ADS);
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 103, R"(,"data":1)"));
    EXPECT_TRUE(gm->isRewared);
    EXPECT_EQ(gm->gameState(), GameState::PLAY);
}

TEST_F(AdsClickTest, YesWithoutAVideoLoadsOneAndPlaysItWhenReady) {
    Open();
    EXPECT_EQ(dialog->txt->text, "");
    dialog->btnYesOnClick(nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LOAD_ADS", "LOG_EVENT"}));
    EXPECT_EQ(dialog->txt->text, AdsClick::TEXT_LOADING);
    // The click left a wish to play, so this reply sends SHOW_ADS by itself and clears the loading
    // text.
    ads->setTextFromNative(Reply("LOAD_ADS", reward, 1));
    EXPECT_EQ(Keys().back(), "SHOW_ADS");  // no second click
    EXPECT_EQ(dialog->txt->text, "");
    // Closed before the reward: the game stays in the check-in state, and the spent unit loads anew.
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 100));
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 102));
    EXPECT_EQ(gm->gameState(), GameState::ADS);
    EXPECT_FALSE(gm->isRewared);
    // With the list emptied, LOAD_ADS instead of SHOW_ADS below proves that the closed video no
    // longer counts as loaded.
    host->messages.clear();
    dialog->btnYesOnClick(nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LOAD_ADS", "LOG_EVENT"}));
}

TEST_F(AdsClickTest, AFailedLoadSaysSoAndYesAsksAgain) {
    Open();
    dialog->btnYesOnClick(nullptr);
    ads->setTextFromNative(Reply("LOAD_ADS", reward, 0, R"(,"message":"no fill")"));
    EXPECT_EQ(dialog->txt->text, AdsClick::TEXT_NOT_AVAILABLE);
    EXPECT_EQ(gm->gameState(), GameState::ADS);
    dialog->btnYesOnClick(nullptr);
    // The list runs from Open, two messages per click: the failure does not leave the unit stuck
    // as loading.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LOAD_ADS", "LOG_EVENT", "LOAD_ADS", "LOG_EVENT"}));
}

TEST_F(AdsClickTest, NoReturnsToPlayWithoutReward) {
    Open();
    dialog->btnNoOnClick(nullptr);
    EXPECT_EQ(gm->gameState(), GameState::PLAY);
    EXPECT_FALSE(gm->isRewared);
    // No sends nothing at all, not even an analytics event.
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(AdsClickTest, WithoutAnAdManagerYesOnlyLogsTheEvent) {
    engine::SceneObject::Destroy(&ads->gameObject());
    // Destroy takes effect at the flush; the assertion then makes sure the rest really runs
    // without a manager.
    engine::World::Get().FlushDestroyed();
    ASSERT_EQ(AdManager::Instance(), nullptr);
    Open();
    dialog->btnYesOnClick(nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LOG_EVENT"}));
    EXPECT_EQ(gm->gameState(), GameState::ADS);
    ResourceManager::Instance()->firebaseInitialized = false;  // before the first app start: no analytics
    dialog->btnYesOnClick(nullptr);
    // The one message is from the first click; the second added none.
    EXPECT_EQ(host->messages.size(), 1u);
}

TEST_F(AdsClickTest, AVideoThatLoadsAfterTheLevelIsGoneIsNotShown) {
    Open();
    dialog->btnYesOnClick(nullptr);
    engine::SceneObject::Destroy(dialogObject);
    engine::SceneObject::Destroy(&gm->gameObject());
    engine::World::Get().FlushDestroyed();
    // Removes the click's own LOAD_ADS and LOG_EVENT, so an empty list means the late replies
    // caused no SHOW_ADS.
    host->messages.clear();
    ads->setTextFromNative(Reply("LOAD_ADS", reward, 1));
    // A reward for a video that was never shown must neither send anything nor use up the loaded
    // unit.
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 103, R"(,"data":1)"));
    EXPECT_TRUE(host->messages.empty());
    EXPECT_TRUE(ads->isAvailableAd(reward));  // still loaded for the next level
}

// Yes, then No while the video plays, then a death: the game-over panel registers the unit for its skip
// offer. The reward reply that comes late belongs to the check-in that was answered No: nothing is
// rewarded, nothing is skipped, and the log says why.
TEST_F(AdsClickTest, ALateRewardCountsOnlyForTheOfferThatAskedForIt) {
    // One below the current level 4, so a skip shows as a change from 3 to 4.
    engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, 3);
    ResourceManager::Instance()->Deactive();  // no loading panel up
    Open();
    dialog->btnYesOnClick(nullptr);
    ads->setTextFromNative(Reply("LOAD_ADS", reward, 1));  // loaded: shown at once
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 100));
    dialog->btnNoOnClick(nullptr);
    gm->StoreGameState(GameState::GAMEOVER);
    auto* panel = engine::SceneObject::Create("OverPanel");
    panel->AddComponent<GameOverHolder>();  // its offer registers the unit anew
    // Runs the panel's start, which makes the registration, before the late reward comes in.
    engine::World::Get().StartPending();
    engine::LogCapture log;
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 103, R"(,"data":1)"));
    EXPECT_FALSE(gm->isRewared);
    EXPECT_EQ(gm->gameState(), GameState::GAMEOVER);
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 3) << "the level was skipped";
    EXPECT_FALSE(ResourceManager::isShow());
    EXPECT_TRUE(log.Contains("dropped"));

    // The skip offer's own video, shown while its panel stands, still skips.
    ads->setTextFromNative(Reply("LOAD_ADS", reward, 1));
    panel->GetComponent<GameOverHolder>()->btnClick(nullptr);
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 100));
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 103, R"(,"data":1)"));
    EXPECT_EQ(engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0), 4);

    // One video, one reward: a repeated reply is dropped.
    engine::LogCapture again;
    ads->setTextFromNative(Reply("SHOW_ADS", reward, 103, R"(,"data":1)"));
    EXPECT_TRUE(again.Contains("no offer showed"));
}
