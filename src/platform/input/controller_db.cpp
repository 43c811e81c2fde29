/*
 * Feeds extra game controller mappings to SDL from up to two files, one beside the baked data and
 * one named by an environment variable. The start-up hook at the bottom runs both reads, and a
 * file that cannot be read adds nothing without stopping start-up.
 */
#include "platform/input/controller_db.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/app.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"

namespace engine {

int LoadControllerMappings(const std::string& path) {
    int n = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (n < 0) {
        Log::Warnf("controller mappings {} not read: {}", path, SDL_GetError());
        return -1;
    }
    Log::Infof("controller mappings: {} from {}", n, path);
    return n;
}

int LoadControllerDatabases() {
    int total = 0;
    std::error_code ec;
    const std::string beside = Paths::Data("gamecontrollerdb.txt");
    // The -1 of a failed read is clamped to 0, so it cannot lower the total.
    if (std::filesystem::exists(beside, ec)) total += std::max(0, LoadControllerMappings(beside));
    if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); env && *env)
        total += std::max(0, LoadControllerMappings(env));
    return total;
}

namespace {
const bool registered [[maybe_unused]] = [] {
    AppHooks::AddStartup(5, [](const AppOptions&) {
        LoadControllerDatabases();
        return true;
    });
    return true;
}();
}  // namespace

}  // namespace engine
