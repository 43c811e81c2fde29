// FirebaseManager's reply handler on arbitrary replies, with the remote configuration's fetch callback
// registered so that an activation re-reads the level texts.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "game/services/firebase_manager.h"
#include "game/services/remote_config_manager.h"
#include "platform/scene/scene_object.h"

using Tovelk::Game::Manager::RemoteConfigManager;

namespace {
FirebaseManager* Setup() {
    QuietServices();
    auto* fb = engine::SceneObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    auto* rc = engine::SceneObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    rc->FetchData();
    return fb;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FirebaseManager* fb = Setup();
    fb->setTextFromNative(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
