/*
 * Runs the check-in dialog around one rewarded video, with the status line, the request state and
 * the game state kept in step. Start and OnEnable both lead to ShowVideoState, which asks
 * AdManager whether the video is ready. Yes either shows a loaded unit at once or registers a new
 * record whose callbacks show it later. Both paths end in CheckInReward, which sets the reward
 * flag and resumes play only while the game is still in the ADS state. The callbacks may run long
 * after the click, so they hold a Ref to the dialog and test it before touching a member.
 */
#include "game/services/ads_click.h"

#include <memory>

#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/resources/resource_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/bridge_reply.h"
#include "game/services/firebase_manager.h"
#include "platform/log/log.h"
#include "platform/toolkit/messages.h"

using engine::Log;
using Tovelk::Glomper::Game::Manager::GameConfig;
using Tovelk::Glomper::Game::Manager::GameManager;
using Tovelk::Glomper::Game::Type::GameState;

namespace {

// A text left unassigned is skipped, so callers can pass the dialog's pointers without testing
// them.
void SetText(TextMeshObserver* o, const std::string& text) {
    if (o) o->SetText(text);
}

// The reward both Yes paths install. The record outlives the dialog (the ad manager keeps it across
// scenes), so it acts only while the dialog that asked for it still exists.
std::function<void(const std::string&, int)> CheckInReward(engine::Ref<AdsClick> dialog) {
    return [dialog](const std::string& adId, int data) {
        Log::Info("Reward adViewOnReward:" + adId);
        Log::Info("Reward adViewOnReward:" + std::to_string(data));
        if (!dialog) {
            Log::Warning("Reward adViewOnReward: the check-in dialog is gone; no reward to hand over");
            return;
        }
        GameManager* gm = GameManager::Instance();
        if (!gm) return;
        // Only while the dialog still waits: a reward for a dialog answered No belongs to no check-in.
        if (gm->gameState() != GameState::ADS) {
            Log::Warning("Reward adViewOnReward: the check-in offer is closed; the reward is dropped");
            return;
        }
        // The flag goes first, so code that runs inside SetGameState already finds the reward in
        // place.
        gm->isRewared = true;
        gm->SetGameState(GameState::PLAY);
    };
}

}  // namespace

// setUp_ is set last: until then OnEnable does nothing, so the first opening fills the status line
// once, from here.
void AdsClick::Start() {
    SetText(title, TEXT_TITLE);
    if (videoIcon) videoIcon->SetActive(true);
    ShowVideoState();
    setUp_ = true;
}

void AdsClick::OnEnable() {
    // The first opening is the set-up's; later ones refresh what the player waits for.
    if (setUp_) ShowVideoState();
}

// Without an ad manager or a status text nothing changes, not even request_.
void AdsClick::ShowVideoState() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !txt) return;
    if (ads->isAvailableAd(ads->GetDefaultAdReward())) {
        // A loaded video settles the earlier request. Otherwise an old Failed would return to the
        // status line once this video has been used.
        request_ = Request::None;
        SetText(txt, TEXT_AVAILABLE);
    } else {
        SetText(txt, request_ == Request::Loading  ? TEXT_LOADING
                     : request_ == Request::Failed ? TEXT_NOT_AVAILABLE
                                                   : "");
    }
}

void AdsClick::btnYesOnClick(engine::UIItem*) {
    Log::Info("Ads btnYesOnClick");
    engine::Ref<AdsClick> self(this);
    if (AdManager* ads = AdManager::Instance()) {
        const std::string id = ads->GetDefaultAdReward();
        if (ads->isAvailableAd(id)) {
            // This yields the record already registered, or registers the empty one. Changing it
            // in place leaves its other callbacks as they were.
            auto info = ads->getAdInfoWithDefault(id, std::make_shared<AdInfo>());
            info->adType = AdManager::RewardAd;
            // The record may come from a dialog of an earlier scene, so the reward callback is
            // replaced with one bound to this dialog; the old one would find its dialog gone and
            // drop the reward.
            info->adViewOnReward = CheckInReward(self);
            ads->ShowAd(id);
        } else {
            auto info = std::make_shared<AdInfo>();
            info->adType = AdManager::RewardAd;
            info->adViewOnLoaded = [self](const std::string& adId, bool loaded) {
                Log::Info("Reward adViewOnLoaded:" + adId);
                Log::Info(std::string("Reward adViewOnLoaded:") + services_detail::Flag(loaded));
                if (!self) return;  // the player left the level meanwhile: no video to nobody
                self->request_ = Request::None;
                if (AdManager* m = AdManager::Instance()) m->ShowAd(m->GetDefaultAdReward());
                SetText(self->txt, "");
            };
            info->adViewOnFail = [self](const std::string& adId, const std::string& message) {
                Log::Info("Reward adViewOnFail:" + adId);
                Log::Info("Reward adViewOnFail:" + message);
                if (!self) return;
                self->request_ = Request::Failed;
                SetText(self->txt, TEXT_NOT_AVAILABLE);
            };
            info->adViewOnDidPresent = [](const std::string& adId) {
                Log::Info("Reward adViewOnDidPresent:" + adId);
            };
            info->adViewOnDismissPresent = [](const std::string& adId) {
                Log::Info("Reward adViewOnDismissPresent:" + adId);
            };
            info->adViewOnReward = CheckInReward(self);
            // Set before the load is sent, so that a reply, however early, overwrites Loading with
            // None or Failed and not the other way round.
            request_ = Request::Loading;
            ads->LoadAdById(id, info);
            SetText(txt, TEXT_LOADING);
        }
    }
    // The choice is logged for each Yes, whether or not a video was ready, but only once Firebase
    // is initialised. On level 7 the item is "CHECKPOINT_7".
    ResourceManager* resources = ResourceManager::Instance();
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (resources && resources->firebaseInitialized && firebase) {
        engine::json::Json params = engine::json::Json::object();
        params[FirebaseManager::PARAM_CONTENT_TYPE] = "REWARD";
        params[FirebaseManager::PARAM_ITEM_ID] = "CHECKPOINT_" + std::to_string(GameConfig::currentLevel);
        firebase->LogEvent(FirebaseManager::EVENT_SELECT_CONTENT, params);
    }
}

// Leaving the ADS state is what closes the offer: a reward that arrives afterwards fails the state
// test in CheckInReward.
void AdsClick::btnNoOnClick(engine::UIItem*) {
    Log::Info("Ads btnNoOnClick");
    if (GameManager* gm = GameManager::Instance()) gm->SetGameState(GameState::PLAY);
}

GLOMPER_REGISTER_COMPONENT(AdsClick, [](auto& t) {
    t.Field("txt", &AdsClick::txt).Field("title", &AdsClick::title).Field("videoIcon", &AdsClick::videoIcon);
});
GLOMPER_REGISTER_MESSAGES(AdsClick, [](auto& m) {
    m.Method("btnYesOnClick", &AdsClick::btnYesOnClick).Method("btnNoOnClick", &AdsClick::btnNoOnClick);
});
