/*
 * Handles the ways out of a finished or lost level. The skip offer and the next-level button both
 * end in LevelExit::LoadNextLevel, while the menu button runs a similar sequence towards the main
 * scene. Each of these two sequences drops the current level's collections, ends the attempt,
 * clears the resource manager's old handlers, sets new ones and starts a loading job whose finish
 * handler changes the scene. GameConfig::currentLevel is shared state here: it stays at the old
 * level while the next one loads and picks the collections, the scene names and the progress to
 * store.
 */
#include "game/screens/level_panel_buttons.h"

#include <memory>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/levels/level_base.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/screen_flow.h"
#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "game/services/android_utils.h"
#include "game/services/firebase_manager.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/toolkit/messages.h"
#include "platform/toolkit/ui.h"

using engine::Log;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Utils::AndroidUtils;

namespace LevelExit {

// The cast gives null both when there is no level manager and when the manager isn't a LevelBase;
// in either case there is no attempt to end.
void EndLevelAttempt() {
    if (auto* level = dynamic_cast<Tovelk::Glomper::Game::Level::LevelBase*>(
            Tovelk::Glomper::Game::Manager::LevelManager::Instance()))
        level->LeaveLevel();
}

bool NextLevelExists() {
    return engine::SceneManager::Exists(GameConfig::LevelSceneName(GameConfig::currentLevel + 1));
}

bool LoadNextLevel(engine::Component& caller) {
    // While another transition is leaving the scene, a second click must not start a second load
    // or raise the level twice.
    if (ScreenFlow::Leaving("Next level")) return false;
    if (!NextLevelExists()) {
        Log::Infof("Level {} has no scene yet; staying here", GameConfig::currentLevel + 1);
        return false;
    }
    // Time scale outlives the click, so it is set back to 1 before leaving; otherwise a scale
    // changed during play or by a panel would carry on into the next scene.
    engine::Time::SetTimeScale(1);
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return false;
    const auto& table = GameConfig::LevelIdWithResource;
    // The table is keyed by level minus one. Leaving level 5 drops the list at key 4 and loads the
    // list at key 5, which belongs to level 6.
    if (auto cur = table.find(GameConfig::currentLevel - 1); cur != table.end())
        rm->RemoveCollection(cur->second);
    auto next = table.find(GameConfig::currentLevel);
    if (next == table.end()) return false;
    EndLevelAttempt();
    // The new handlers are set after the clear, so it can't take them away and no earlier screen's
    // handler answers for this load.
    rm->ClearAllEvent();
    rm->loadedFinish = [] {
        // The level goes up before the scene name is built, because the name is taken from the
        // raised value. Raising it here instead of at the click keeps currentLevel on the level
        // still on screen while the load runs.
        ++GameConfig::currentLevel;
        ScreenFlow::WindTo(GameConfig::LevelSceneName(GameConfig::currentLevel));
    };
    // Both managers are looked up when the handler runs, so it holds no pointer from the time of
    // the click. If either is missing, hasAds keeps its value.
    rm->checkingAds = [] {
        ResourceManager* m = ResourceManager::Instance();
        AdManager* ads = AdManager::Instance();
        if (m && ads) m->hasAds = AdFlows::CheckingAdsJob(ads->GetDefaultAdInterstitial());
    };
    // The job runs on the clicked button, which lives until the transition leaves the level.
    caller.StartRoutine(rm->LoadingJobWithAds(
        next->second, 1.0f, [] { AdFlows::PreloadDefaultUnits(true); }, 0.5f, 5.0f));
    // True tells the caller that the job was started, not that the next level is loaded.
    return true;
}

}  // namespace LevelExit

namespace {
// The skip offer stands while its game-over panel shows; a reward that arrives later skips nothing.
bool OfferOpen(const engine::Ref<GameOverHolder>& holder) {
    // A panel that is destroyed or inactive closes the offer, and so does any game state other
    // than GAMEOVER. With no game manager, the panel alone decides.
    auto* gm = Tovelk::Glomper::Game::Manager::GameManager::Instance();
    if (holder && holder->gameObject().activeInHierarchy() &&
        (!gm || gm->gameState() == Tovelk::Glomper::Game::Type::GameState::GAMEOVER))
        return true;
    Log::Warning("Reward adViewOnReward: the skip offer is closed; the reward is dropped");
    return false;
}
}  // namespace

void GameOverHolder::OnEnable() {
    Log::Info("GameOverHolder: game-over panel shown");
    // The button is switched on first and then hidden if there is nowhere to skip to, so a hide
    // from an earlier showing doesn't stick.
    if (btnSkipLevel) {
        btnSkipLevel->gameObject().SetActive(true);
        if (GameConfig::currentLevel == GameConfig::MAX_LEVEL || !LevelExit::NextLevelExists())
            btnSkipLevel->gameObject().SetActive(false);
    }
    SetUpOffer();
}

// OnEnable sets the offer up as well, so SetUpOffer has to bear repeated calls; with a video
// ready, a repeat only rewrites the text.
void GameOverHolder::Start() {
    SetUpOffer();
}

void GameOverHolder::SetOfferText(const char* text) {
    if (txtSkipLevelAds) txtSkipLevelAds->SetText(text);
}

// Leaves the offer in one of three states: not available without an ad manager, ready to watch
// when a video is already loaded, or loading while a new request runs. The callbacks of that
// request change the text later.
void GameOverHolder::SetUpOffer() {
    if (videoIcon) videoIcon->SetActive(true);
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        SetOfferText(kNotAvailableText);  // nothing will ever load
        return;
    }
    SetOfferText(kLoadingText);
    const std::string id = ads->GetDefaultAdReward();
    if (ads->isAvailableAd(id)) {
        SetOfferText(kWatchText);
        return;
    }
    auto info = std::make_shared<AdInfo>();
    info->adType = AdManager::RewardAd;
    // Ad callbacks can arrive after the panel is gone. They hold a Ref and test it before use,
    // where a plain this pointer could dangle.
    engine::Ref<GameOverHolder> self(this);
    info->adViewOnLoaded = [self](const std::string& adId, bool loaded) {
        Log::Info("Reward adViewOnLoaded: " + adId + " " + (loaded ? "true" : "false"));
        if (self) self->SetOfferText(kWatchText);
    };
    // A failed load must not leave "Loading Video..." up for good: say so; the button asks again.
    info->adViewOnFail = [self](const std::string& adId, const std::string& msg) {
        Log::Info("Reward adViewOnFail: " + adId + " " + msg);
        if (self) self->SetOfferText(kNotAvailableText);
    };
    info->adViewOnDidPresent = [](const std::string& adId) {
        Log::Info("Reward adViewOnDidPresent: " + adId);
    };
    info->adViewOnDismissPresent = [](const std::string& adId) {
        Log::Info("Reward adViewOnDismissPresent: " + adId);
    };
    info->adViewOnReward = [self](const std::string& adId, int data) {
        if (OfferOpen(self)) self->SkipReward(adId, data);
    };
    ads->LoadAdById(id, info);
}

void GameOverHolder::btnClick(engine::UIItem*) {
    Log::Info("AdsSkip btnClick");
    if (ScreenFlow::Leaving("AdsSkip btnClick")) return;
    AdManager* ads = AdManager::Instance();
    if (ads && ads->isAvailableAd(ads->GetDefaultAdReward())) {
        const std::string id = ads->GetDefaultAdReward();
        // The reward handler is attached again just before showing, because SetUpOffer returns
        // early for a video that is already loaded and then attaches none.
        auto info = ads->getAdInfoWithDefault(id, std::make_shared<AdInfo>());
        info->adType = AdManager::RewardAd;
        engine::Ref<GameOverHolder> self(this);
        info->adViewOnReward = [self](const std::string& adId, int data) {
            if (OfferOpen(self)) self->SkipReward(adId, data);
        };
        ads->ShowAd(id);
    } else {
        SetUpOffer();
    }
    // The click is logged whether a video was shown or only a new load was requested.
    if (ScreenFlow::AnalyticsOn()) {
        engine::json::Json p = engine::json::Json::object();
        p[FirebaseManager::PARAM_CONTENT_TYPE] = "REWARD";
        p[FirebaseManager::PARAM_ITEM_ID] = "SKIP_" + std::to_string(GameConfig::currentLevel);
        FirebaseManager::Instance()->LogEvent(FirebaseManager::EVENT_SELECT_CONTENT, p);
    }
}

void GameOverHolder::SkipReward(const std::string& adId, int data) {
    Log::Infof("Reward adViewOnReward: {} {}", adId, data);
    Log::Infof("HandleRewardedAdRewarded event received for {}", data);
    Log::Info("SkipLevelVideo_OnUserEarnedReward");
    // Stored progress only ever rises here: skipping level 5 turns a stored 4 into 5 but leaves a
    // stored 7 alone. It is written before the load starts, while currentLevel still names the
    // skipped level, and it stays even if the load is refused.
    if (engine::Prefs::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0) < GameConfig::currentLevel)
        engine::Prefs::SetInt(GameConfig::BREAKED_LEVEL_KEY, GameConfig::currentLevel);
    SkipLevel();
}

void GameOverHolder::SkipLevel() {
    LevelExit::LoadNextLevel(*this);
    // The property is logged without looking at LoadNextLevel's result, so it counts earned skips,
    // not finished loads.
    if (ScreenFlow::AnalyticsOn()) FirebaseManager::Instance()->LogUserProperty("user_feature_1", "skip");
}

void NextGameClick::OnEnable() {
    if (!LevelExit::NextLevelExists()) gameObject().SetActive(false);
}

void NextGameClick::Click() {
    LevelExit::LoadNextLevel(*this);
}

// Follows the order of LoadNextLevel, but loads the menu's collection, leaves currentLevel alone
// and checks no ads.
void MenuGameClick::Click() {
    if (ScreenFlow::Leaving("MenuGameClick")) return;
    engine::Time::SetTimeScale(1);
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) return;
    LevelExit::EndLevelAttempt();
    const auto& table = GameConfig::LevelIdWithResource;
    if (auto cur = table.find(GameConfig::currentLevel - 1); cur != table.end())
        rm->RemoveCollection(cur->second);
    rm->ClearAllEvent();
    // The handler captures this and the job runs on this same component, so the button has to live
    // until loading ends.
    rm->loadedFinish = [this] { FinishJob(); };
    StartRoutine(rm->LoadingJob({"MainCollection"}, 0.5f));
}

void MenuGameClick::FinishJob() {
    Log::Info("FinishJob MenuGameClick");
    ScreenFlow::CircleOpeningTo("Main");
}

// Neither checks for a running transition nor ends the attempt, since the level's scene isn't
// changed here.
void WalkthroughGameClick::Click() {
    if (ScreenFlow::AnalyticsOn())
        FirebaseManager::Instance()->LogUserProperty("user_feature_1", "walkthrough");
    AndroidUtils::Walkthrough();
}

GLOMPER_REGISTER_COMPONENT(GameOverHolder, [](auto& t) {
    t.Field("btnSkipLevel", &GameOverHolder::btnSkipLevel)
        .Field("txtSkipLevelAds", &GameOverHolder::txtSkipLevelAds)
        .Field("videoIcon", &GameOverHolder::videoIcon);
});
GLOMPER_REGISTER_MESSAGES(GameOverHolder, [](auto& m) { m.Method("btnClick", &GameOverHolder::btnClick); });
GLOMPER_REGISTER_COMPONENT(NextGameClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(NextGameClick, [](auto& m) { m.Method("Click", &NextGameClick::Click); });
GLOMPER_REGISTER_COMPONENT(MenuGameClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(MenuGameClick, [](auto& m) { m.Method("Click", &MenuGameClick::Click); });
GLOMPER_REGISTER_COMPONENT(WalkthroughGameClick, [](auto&) {});
GLOMPER_REGISTER_MESSAGES(WalkthroughGameClick,
                          [](auto& m) { m.Method("Click", &WalkthroughGameClick::Click); });
