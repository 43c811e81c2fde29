/*
 * Keeps the ad units' records and exchanges JSON messages with the native host. LoadAdById stores
 * a record and sends a request; the host's reply comes in through ReceiveNativeMessage to
 * setTextFromNative, which updates the record and runs its callbacks. Showing and hiding work only
 * on a unit whose load reply has arrived. One instance survives scene changes, and the others
 * reach it through the static pointer.
 */
#include "game/services/ad_manager.h"

#include "game/services/bridge_reply.h"
#include "game/services/constants.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/registry.h"

using engine::Log;
using namespace services_detail;

void AdManager::Awake() {
    // A second manager, such as one in a scene entered again, removes itself, so the first one
    // keeps its records and pending replies.
    if (_instance && _instance != this) {
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void AdManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager still in use.
    if (_instance == this) _instance = nullptr;
}

bool AdManager::ReceiveNativeMessage(std::string_view method, const std::string& argument) {
    // False tells the caller that the message was not handled here.
    if (method != Constants::setTextFromNative) return false;
    setTextFromNative(argument);
    return true;
}

void AdManager::SendJsonString(const std::string& jsonString) {
    engine::HostHub::Get().SendDataFromVelmo(jsonString);
}

void AdManager::SendAdMessage(const char* action, const std::string& adId, int adType) {
    // The outer object carries the return address, this object's name and the method to call, so
    // renaming the object changes where replies are sent. The inner object under the value key
    // holds the unit and its type.
    engine::json::StreamWriter w;
    w.StartObject()
        .Key(Constants::receivedObject)
        .String(gameObject().name())
        .Key(Constants::receivedFunc)
        .String(Constants::setTextFromNative)
        .Key(Constants::key)
        .String(action)
        .Key(Constants::value)
        .StartObject()
        .Key("adId")
        .String(adId)
        .Key("adType")
        .Int(adType)
        .EndObject()
        .EndObject();
    Log::Info("AdManager SendJsonString:" + w.str());
    SendJsonString(w.str());
}

void AdManager::LoadAdById(const std::string& adId, std::shared_ptr<AdInfo> adInfo) {
    // The old record goes first, so a null adInfo simply unregisters the unit and sends nothing.
    adHashMap.erase(adId);
    if (!adInfo) return;
    adHashMap[adId] = adInfo;
    SendAdMessage(Constants::ACTION_LOAD_ADS, adId, adInfo->adType);
}

bool AdManager::isAvailableAd(const std::string& adId) const {
    auto it = adHashMap.find(adId);
    // The code that stores records here refuses null ones, which this dereference relies on.
    return it != adHashMap.end() && it->second->isLoaded;
}

void AdManager::ShowAd(const std::string& adId) {
    if (!isAvailableAd(adId)) return;
    // Noted before the message goes out, so that a reward can be traced to the record that was
    // current at the show even if the unit is registered again meanwhile.
    shownFor_[adId] = adHashMap[adId];
    SendAdMessage(Constants::ACTION_SHOW_ADS, adId, adHashMap[adId]->adType);
}

void AdManager::HideAd(const std::string& adId) {
    if (!isAvailableAd(adId)) return;
    SendAdMessage(Constants::ACTION_HIDE_ADS, adId, adHashMap[adId]->adType);
}

std::shared_ptr<AdInfo> AdManager::getAdInfoWithDefault(const std::string& adId,
                                                        std::shared_ptr<AdInfo> defAdInfo) {
    auto it = adHashMap.find(adId);
    // An existing record wins; the default is stored only for an unknown unit, and no load is
    // requested for it.
    if (it != adHashMap.end()) return it->second;
    // A null default would be stored as a record that cannot exist; keep the map free of them.
    if (!defAdInfo) return nullptr;
    adHashMap[adId] = defAdInfo;
    return defAdInfo;
}

void AdManager::configAd() {
    // Built afresh from the current default ids. If two of them were equal, the later assignment
    // would decide the type.
    confAdHashMap.clear();
    confAdHashMap[GetDefaultAdBanner()] = BannerAd;
    confAdHashMap[GetDefaultAdInterstitial()] = InterstitialAd;
    confAdHashMap[GetDefaultAdReward()] = RewardAd;
}

int AdManager::GetAdTypeById(const std::string& adId) const {
    auto it = confAdHashMap.find(adId);
    return it == confAdHashMap.end() ? 0 : it->second;
}

void AdManager::setTextFromNative(const std::string& newValue) {
    Log::Info("AdManager setTextFromNative:" + ForLog(newValue));
    std::string error;
    auto drop = [&] { Log::Warning("AdManager setTextFromNative: reply dropped: " + error); };
    // Checks run from the outside in, and each failed one leaves its reason in `error` for drop to
    // log. A reply that parses but reports no success, or has another key, is ignored without a
    // warning.
    auto reply = ParseReply(newValue, error);
    if (!reply) return drop();
    if (!reply->success) return;
    const bool load = reply->key == Constants::ACTION_LOAD_ADS;
    const bool show = reply->key == Constants::ACTION_SHOW_ADS;
    if (!load && !show) return;

    const Json* value = ObjectMember(reply->doc, Constants::value, error);
    if (!value) return drop();
    auto adId = StringMember(*value, "adId", error);
    if (!adId) return drop();
    auto state = IntMember(*value, "state", error);
    if (!state) return drop();

    if (load) {
        auto it = adHashMap.find(*adId);
        if (it == adHashMap.end()) return;
        // Held here: a callback may replace the record while it runs.
        std::shared_ptr<AdInfo> info = it->second;
        // For a load, 1 means loaded and any other state counts as a failure. The message is
        // required only when a fail callback will receive it.
        if (*state == 1) {
            info->isLoaded = true;
            // Callbacks are copied to a local before the call, so one that clears or replaces its
            // own field does not destroy the function while it runs.
            if (auto cb = info->adViewOnLoaded) cb(*adId, true);
        } else if (info->adViewOnFail) {
            auto message = StringMember(*value, Constants::message, error);
            if (!message) return drop();
            auto cb = info->adViewOnFail;
            cb(*adId, *message);
        }
        return;
    }

    Log::Info("AdManager adId:" + *adId);
    Log::Info("AdManager state:" + std::to_string(*state));
    auto it = adHashMap.find(*adId);
    if (it == adHashMap.end()) return;
    std::shared_ptr<AdInfo> info = it->second;
    Log::Info("AdManager adInfo.adType:" + std::to_string(info->adType));
    switch (*state) {
        case 100:
            // A full-screen ad is used up by being presented and needs a new load before the next
            // show. A banner stays loaded, which HideAd requires.
            if (info->adType == RewardAd || info->adType == InterstitialAd) info->isLoaded = false;
            if (auto cb = info->adViewOnDidPresent) cb(*adId);
            break;
        case 102:
            if (auto cb = info->adViewOnDismissPresent) cb(*adId);
            break;
        case 103: {
            auto data = IntMember(*value, Constants::data, error);
            if (!data) return drop();
            // The reward is for the offer that showed the video, not whichever registered the unit later.
            // One show earns one reward.
            auto shown = shownFor_.find(*adId);
            // shownFor_ holds weak references. If another screen registers the unit during the
            // video, the first offer still gets the reward, provided something else keeps its
            // record alive; otherwise the lock yields null and the reward is dropped.
            std::shared_ptr<AdInfo> offer = shown != shownFor_.end() ? shown->second.lock() : nullptr;
            // Erased before the callback runs, so a callback that shows the unit again keeps its
            // new entry, and a repeated reward message finds none.
            if (shown != shownFor_.end()) shownFor_.erase(shown);
            if (!offer) {
                Log::Warning("AdManager: reward for " + *adId + " that no offer showed; dropped");
                break;
            }
            if (auto cb = offer->adViewOnReward) cb(*adId, *data);
            break;
        }
        default:
            break;
    }
}

void AdManager::OnDumpState(nlohmann::ordered_json& root) const {
    auto& ads = root["ads"];
    // Set to an empty object first, so the dump has "ads" even with no units registered.
    ads = nlohmann::ordered_json::object();
    for (auto& [id, info] : adHashMap) ads[id] = {{"adType", info->adType}, {"isLoaded", info->isLoaded}};
}

GLOMPER_REGISTER_COMPONENT(AdManager, [](auto& t) {
    t.Field("bannerAdId", &AdManager::bannerAdId)
        .Field("interstitialAdId", &AdManager::interstitialAdId)
        .Field("rewardAdId", &AdManager::rewardAdId);
});
