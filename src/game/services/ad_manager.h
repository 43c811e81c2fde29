#pragma once
// The game's single point of contact for advertisements: one record per ad unit, the bridge messages that
// load, show and hide units, and the native side's replies turned into a loaded mark and callbacks.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/scene/registry.h"

// One registered ad unit. Callers keep the shared pointer and may change the type and callbacks later;
// the manager always uses the record currently stored under the unit's identifier.
class AdInfo {
  public:
    int adType = 0;
    bool isLoaded = false;
    std::function<void(const std::string& adId, bool isLoaded)> adViewOnLoaded;
    std::function<void(const std::string& adId, const std::string& message)> adViewOnFail;
    std::function<void(const std::string& adId)> adViewOnDidPresent;
    std::function<void(const std::string& adId)> adViewOnDismissPresent;
    std::function<void(const std::string& adId, int data)> adViewOnReward;
};

class AdManager : public engine::Component, public engine::NativeMessageTarget {
    GLOMPER_COMPONENT(AdManager)
  public:
    static constexpr int BannerAd = 0;
    static constexpr int RewardAd = 1;
    static constexpr int InterstitialAd = 2;

    // The single instance, or null: every caller tests for it and skips its ad work without one.
    static AdManager* Instance() { return _instance; }

    // The ad network account's unit identifiers (set in the scene).
    std::string bannerAdId = "glomper_banner";
    std::string interstitialAdId = "glomper_interstitial";
    std::string rewardAdId = "glomper_rewarded";

    std::map<std::string, std::shared_ptr<AdInfo>> adHashMap;
    std::map<std::string, int> confAdHashMap;

    const std::string& GetDefaultAdBanner() const { return bannerAdId; }
    const std::string& GetDefaultAdInterstitial() const { return interstitialAdId; }
    const std::string& GetDefaultAdReward() const { return rewardAdId; }

    // (Re)registers a unit and asks the native side to load it; a null record only unregisters.
    void LoadAdById(const std::string& adId, std::shared_ptr<AdInfo> adInfo);
    void ShowAd(const std::string& adId);
    void HideAd(const std::string& adId);
    bool isAvailableAd(const std::string& adId) const;
    // The registered record, or `defAdInfo` after registering it (nothing is sent).
    std::shared_ptr<AdInfo> getAdInfoWithDefault(const std::string& adId, std::shared_ptr<AdInfo> defAdInfo);

    void setTextFromNative(const std::string& newValue);
    void SendJsonString(const std::string& jsonString);

    void configAd();
    int GetAdTypeById(const std::string& adId) const;

    void Awake() override;
    void OnDestroy() override;
    bool ReceiveNativeMessage(std::string_view method, const std::string& argument) override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

  private:
    void SendAdMessage(const char* action, const std::string& adId, int adType);
    // The record each unit was last shown for: its reward reply belongs to that offer, even when another
    // record has registered the unit since.
    std::map<std::string, std::weak_ptr<AdInfo>> shownFor_;
    static inline AdManager* _instance = nullptr;
};
