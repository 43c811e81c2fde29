/*
 * Wraps AdManager in steps that screens can call without holding any state. Each step fetches the
 * manager anew and does nothing, or answers false, when there is none. Loads are asynchronous: a
 * step registers an AdInfo record whose callbacks run when the reply arrives, long after the step
 * itself has returned.
 */
#include "game/services/ad_flows.h"

#include <memory>

#include "game/services/ad_manager.h"
#include "game/services/bridge_reply.h"
#include "platform/log/log.h"

using engine::Log;
using services_detail::Flag;

namespace {

// Callbacks that only log: the prefix with the identifier, then the prefix with the second argument.
std::shared_ptr<AdInfo> LoggingRecord(int adType, const std::string& who, bool present, bool reward) {
    // The callbacks capture `who` by value because they outlive this call. With `present` or
    // `reward` false the matching callbacks stay empty, and AdManager tests for that before
    // calling them.
    auto info = std::make_shared<AdInfo>();
    info->adType = adType;
    info->adViewOnLoaded = [who](const std::string& id, bool loaded) {
        Log::Info(who + " adViewOnLoaded:" + id);
        Log::Info(who + " adViewOnLoaded:" + Flag(loaded));
    };
    info->adViewOnFail = [who](const std::string& id, const std::string& message) {
        Log::Info(who + " adViewOnFail:" + id);
        Log::Info(who + " adViewOnFail:" + message);
    };
    if (present) {
        info->adViewOnDidPresent = [who](const std::string& id) {
            Log::Info(who + " adViewOnDidPresent:" + id);
        };
        info->adViewOnDismissPresent = [who](const std::string& id) {
            Log::Info(who + " adViewOnDismissPresent:" + id);
        };
    }
    if (reward) {
        info->adViewOnReward = [who](const std::string& id, int data) {
            Log::Info(who + " adViewOnReward:" + id);
            Log::Info(who + " adViewOnReward:" + std::to_string(data));
        };
    }
    return info;
}

}  // namespace

void AdFlows::PreloadDefaultUnits(bool includeRewarded) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // A loaded unit is skipped because LoadAdById replaces its record, which would lose both the
    // loaded state and the callbacks registered with it.
    if (!ads->isAvailableAd(ads->GetDefaultAdBanner()))
        ads->LoadAdById(ads->GetDefaultAdBanner(),
                        LoggingRecord(AdManager::BannerAd, "Banner", false, false));
    // "Interstital" is how these log lines have always been spelt; log readers match on it.
    if (!ads->isAvailableAd(ads->GetDefaultAdInterstitial()))
        ads->LoadAdById(ads->GetDefaultAdInterstitial(),
                        LoggingRecord(AdManager::InterstitialAd, "Interstital", true, false));
    if (includeRewarded && !ads->isAvailableAd(ads->GetDefaultAdReward()))
        ads->LoadAdById(ads->GetDefaultAdReward(), LoggingRecord(AdManager::RewardAd, "Reward", true, true));
}

void AdFlows::ShowInterstitialNowOrOnLoad() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const std::string id = ads->GetDefaultAdInterstitial();
    if (ads->isAvailableAd(id)) {
        ads->ShowAd(id);
        return;
    }
    // Registering this record replaces one left by a preload still under way, so the reply runs
    // these callbacks instead of the logging ones. No fail callback is set: a failed load shows
    // nothing.
    auto info = std::make_shared<AdInfo>();
    info->adType = AdManager::InterstitialAd;
    info->adViewOnLoaded = [](const std::string& adId, bool loaded) {
        Log::Info("Interstital adViewOnLoaded:" + adId);
        Log::Info(std::string("Interstital adViewOnLoaded:") + Flag(loaded));
        // AdManager sets isLoaded before it calls this, so the availability check in ShowAd
        // passes. The manager is looked up again since it may have been destroyed during the wait.
        if (AdManager* m = AdManager::Instance()) m->ShowAd(m->GetDefaultAdInterstitial());
    };
    ads->LoadAdById(id, info);
}

bool AdFlows::CheckingAdsJob(const std::string& adId, bool log) {
    AdManager* ads = AdManager::Instance();
    // Only reads the state and starts no load, so a job can poll it; without a manager the answer
    // stays false.
    bool ready = ads && ads->isAvailableAd(adId);
    if (log) Log::Info(std::string("CheckingAdsJob: ") + Flag(ready));
    return ready;
}
