#pragma once
// The ad steps that several screens share: the preload of the default units before a scene is entered or
// a level restarts, the interstitial that shows now or as soon as it has loaded, and the readiness check
// that a loading job polls.
#include <string>

class AdFlows {
  public:
    // Registers and loads every default unit that is not loaded yet: banner, interstitial and, when
    // asked, the rewarded unit. Their callbacks only log. Nothing without an AdManager.
    static void PreloadDefaultUnits(bool includeRewarded);
    // Shows the default interstitial if it is loaded; otherwise requests it and shows it once loaded.
    static void ShowInterstitialNowOrOnLoad();
    // Whether `adId` is loaded; logs "CheckingAdsJob: " with the answer when `log` is set.
    static bool CheckingAdsJob(const std::string& adId, bool log = true);
};
