// The four answers of the remote configuration on an arbitrary level text.
#include <climits>
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "game/services/remote_config_manager.h"
#include "platform/scene/scene_object.h"

using Tovelk::Game::Manager::RemoteConfigManager;

namespace {
RemoteConfigManager* Setup() {
    QuietServices();
    return engine::SceneObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept, so all inputs go through the same component.
    static RemoteConfigManager* rc = Setup();
    // The key's number must match the 5 passed to the queries below.
    rc->AddConfigLevel("level_5", std::string(reinterpret_cast<const char*>(data), size));
    rc->isShowBanner(5);
    rc->isShowPopupFinish(5);
    for (int death : {0, 1, 2, 3, 4, 6, 7, -1, INT_MAX, INT_MIN}) rc->isShowPopupOver(5, death);
    // Only numbers are converted, because get<double> throws on strings and objects and would end
    // the run.
    if (auto tuned = rc->inLevel(5))
        for (auto& [name, value] : tuned->items())
            if (value.is_number()) (void)value.get<double>();
    return 0;
}
