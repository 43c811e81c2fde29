#include "game/resources/direct_start.h"

#include <algorithm>
#include <vector>

#include "game/core/game_config.h"
#include "game/core/sound_pool.h"
#include "game/resources/observers.h"
#include "game/resources/resource_manager.h"
#include "game/screens/dialog_manager.h"
#include "game/screens/loading_initialization.h"
#include "game/services/ad_flows.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/remote_config_manager.h"
#include "platform/app/app.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

using engine::Log;
using Tovelk::Glomper::Game::Manager::GameConfig;

namespace {

constexpr const char* kLoadingScene = "Loading";

// The loading scene's objects that outlive it: those carrying one of the run's services.
bool Survives(const engine::SceneObject& o) {
    return o.GetComponent<ResourceManager>() || o.GetComponent<AdManager>() ||
           o.GetComponent<FirebaseManager>() ||
           o.GetComponent<Tovelk::Game::Manager::RemoteConfigManager>() ||
           o.GetComponent<Tovelk::Glomper::Game::Manager::SoundPool>() ||
           o.GetComponent<Tovelk::Glomper::Game::Manager::DialogManager>();
}

// The collections the road would have loaded for `scene`, the shared ones first, then every collection
// its observers name (demo scenes have no list of their own).
std::vector<std::string> CollectionsFor(const std::string& scene) {
    std::vector<std::string> keys = {"UICollection", "FontCollection"};
    auto add = [&keys](const std::string& k) {
        if (!k.empty() && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    };
    const int level = GameConfig::LevelFromSceneName(scene);
    if (auto it = GameConfig::LevelIdWithResource.find(level - 1);
        level > 0 && it != GameConfig::LevelIdWithResource.end())
        for (const auto& k : it->second) add(k);
    else if (scene == "Main" || scene == "Select")
        add("MainCollection");
    for (BaseObserver* o : engine::World::Get().FindComponents<BaseObserver>()) add(o->collectionName);
    return keys;
}

}  // namespace

namespace DirectStart {

bool Prepare(const std::string& scene) {
    if (scene == kLoadingScene || ResourceManager::Instance()) return false;
    auto file =
        engine::SceneFile::Load(engine::Paths::Data(std::string("scenes/") + kLoadingScene + ".json"));
    if (file.ok()) {
        for (auto& root : file.roots)
            if (Survives(*root)) engine::World::Get().Adopt(std::move(root));
    } else {
        Log::Errorf("direct start: the loading scene cannot be read ({}); starting with bare collections",
                    file.error);
    }
    // Without the loading scene's manager (an unreadable file), a bare one keeps the pictures coming.
    ResourceManager* rm = ResourceManager::Instance();
    if (!rm) rm = ResourceManager::PrepareDirectStart();
    if (!rm) return false;
    const auto keys = CollectionsFor(scene);
    Log::Infof("direct start of {}: the loading scene's services, {} collections loaded at once", scene,
               keys.size());
    rm->LoadNow(keys);
    rm->Deactive();
    if (!rm->firebaseInitialized) {
        LoadingInitialization::InitializeFirebase();
        LoadingInitialization::InitializeOneSignal();
    }
    // The ads the road asks for: the menu's units from the loading scene, all three from the grid.
    AdFlows::PreloadDefaultUnits(GameConfig::LevelFromSceneName(scene) > 0);
    return true;
}

}  // namespace DirectStart

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddStartup(50, [](const engine::AppOptions&) {
        engine::SceneManager::AddLoadedListener(
            [](const std::string& scene) { DirectStart::Prepare(scene); });
        return true;
    });
    return true;
}();
}  // namespace
