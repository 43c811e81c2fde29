#pragma once
// Loading scenes by name: the old scene's objects are destroyed (survivors kept), the new ones created.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
  public:
    // Asks for a scene change; it happens at the end of the current frame. Unknown names log an error.
    static bool LoadScene(const std::string& name);
    // Changes scene at once (engine start-up, tests).
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool Exists(const std::string& name);
    // Scenes built in code rather than read from scenes/<name>.json (tests, tools).
    static void RegisterBuilder(const std::string& name, std::function<void()> build);
    static void UnregisterBuilder(const std::string& name);
    // Every scene file in the data folder, by name.
    static std::vector<std::string> SceneFileNames();
    // Loads a scene file without adding it to the world; returns the error or an empty string.
    static std::string Check(const std::string& name);
    // Called after each scene change with the new scene's name.
    static void AddLoadedListener(std::function<void(const std::string&)> fn);
    // How many listeners there are, and dropping those added after such a count: what a run's start-up
    // added ends with the run, so a second run in the same process (tests, benchmarks) does not hear twice.
    static std::size_t LoadedListenerCount();
    static void DropLoadedListenersAfter(std::size_t count);

    // Engine use: performs a requested change; true when one happened.
    static bool ProcessPending();
    static void Reset();
};

}  // namespace engine
