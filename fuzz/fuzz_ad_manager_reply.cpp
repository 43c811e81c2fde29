// AdManager's reply handler on arbitrary replies, with records whose callbacks call back into the manager
// (show, reload, unregister) the way the screens do.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "game/services/ad_manager.h"
#include "platform/scene/scene_object.h"

namespace {

AdManager* Setup() {
    QuietServices();
    return engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
}

void Register(AdManager* ads) {
    ads->adHashMap.clear();
    for (int type = 0; type < 3; ++type) {
        auto info = std::make_shared<AdInfo>();
        info->adType = type;
        std::string id = std::string(1, static_cast<char>('a' + type));
        info->adViewOnLoaded = [ads](const std::string& adId, bool) { ads->ShowAd(adId); };
        info->adViewOnFail = [ads](const std::string& adId, const std::string&) {
            ads->LoadAdById(adId, nullptr);
        };
        info->adViewOnDidPresent = [ads](const std::string& adId) { ads->HideAd(adId); };
        info->adViewOnDismissPresent = [ads](const std::string& adId) {
            ads->LoadAdById(adId, std::make_shared<AdInfo>());
        };
        info->adViewOnReward = [](const std::string&, int) {};
        ads->LoadAdById(id, info);
    }
    // One unit without callbacks, already loaded.
    auto bare = std::make_shared<AdInfo>();
    bare->adType = AdManager::InterstitialAd;
    bare->isLoaded = true;
    ads->adHashMap["d"] = bare;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AdManager* ads = Setup();
    Register(ads);
    std::string reply(reinterpret_cast<const char*>(data), size);
    ads->setTextFromNative(reply);
    ads->setTextFromNative(reply);  // the same reply twice: the first may have changed the records
    return 0;
}
