// Scenes started straight from the command line skip the loading screen that creates the collection
// manager; the first scene load gets a stand-in so its observers still find their collections.
#include "game/resources/resource_manager.h"
#include "platform/app/app.h"
#include "platform/scene/scene_manager.h"

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddStartup(50, [](const engine::AppOptions&) {
        engine::SceneManager::AddLoadedListener([](const std::string&) { ResourceManager::PrepareDirectStart(); });
        return true;
    });
    return true;
}();
}  // namespace
