// Two runs of the program in one process (tests, benchmarks): what a run's start-up hooked into scene
// loading ends with that run, so the next run hears each scene change once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/scene/scene_manager.h"

namespace {
int heard = 0;
const bool hooked [[maybe_unused]] = [] {
    engine::AppHooks::AddStartup(99, [](const engine::AppOptions& opt) {
        if (opt.scene == "ListenerProbe")
            engine::SceneManager::AddLoadedListener([](const std::string&) { ++heard; });
        return true;
    });
    return true;
}();
}  // namespace

TEST(AppRuns, EachRunHearsItsSceneLoadOnce) {
    auto dir = std::filesystem::temp_directory_path() / ("glomper-app-runs-" + std::to_string(::getpid()));
    engine::SceneManager::RegisterBuilder("ListenerProbe", [] {});
    for (int run = 0; run < 3; ++run) {
        heard = 0;
        std::vector<std::string> args = {"glomper",  "--headless", "--scene",    "ListenerProbe",
                                         "--frames", "2",          "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ASSERT_EQ(engine::RunApp(static_cast<int>(argv.size()), argv.data(), "ListenerProbe"), 0);
        EXPECT_EQ(heard, 1) << "run " << run + 1;
    }
    engine::SceneManager::UnregisterBuilder("ListenerProbe");
    std::filesystem::remove_all(dir);
}
