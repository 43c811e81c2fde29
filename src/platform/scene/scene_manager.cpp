/*
 * Switches between scenes by name, where a scene is either a JSON file or a registered builder
 * function; the builder wins if both exist. LoadScene only records a request, and ProcessPending
 * later carries it out through LoadSceneNow, which replaces the world's contents and then tells
 * the listeners. All state is global to the process and has no locking.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"

namespace engine {
namespace {
std::string g_active;
std::string g_pending;
// Tells whether a request is waiting; g_pending keeps its old name after being processed. A second
// request before then replaces the first.
bool g_hasPending = false;
// Made on first use, so a builder can be registered during static initialisation in another source
// file.
std::map<std::string, std::function<void()>>& Builders() {
    static std::map<std::string, std::function<void()>> b;
    return b;
}
std::vector<std::function<void(const std::string&)>>& Listeners() {
    static std::vector<std::function<void(const std::string&)>> l;
    return l;
}
bool SafeName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find("..") == std::string::npos;
}
std::string FileFor(const std::string& name) {
    return Paths::Data("scenes/" + name + ".json");
}
}  // namespace

bool SceneManager::Exists(const std::string& name) {
    // Builder names never become paths, so they skip the file name check.
    if (Builders().count(name)) return true;
    std::error_code ec;
    // With an error code passed in, a failed lookup counts as "does not exist" and does not throw.
    return SafeName(name) && std::filesystem::exists(FileFor(name), ec);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Log::Errorf("Scene '{}' does not exist", name);
        return false;
    }
    g_pending = name;
    g_hasPending = true;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Exists(name)) {
        Log::Errorf("Scene '{}' does not exist", name);
        return false;
    }
    SceneFileResult file;
    auto b = Builders().find(name);
    if (b == Builders().end()) {
        // Read completely before the old scene is destroyed, so a broken file leaves the current
        // scene running.
        file = SceneFile::Load(FileFor(name));
        if (!file.ok()) {
            Log::Error(file.error);
            return false;
        }
    }
    World::Get().DestroyAll(true);
    // Set before any new object enters the world, so code run by the builder or by Adopt already
    // sees the new name.
    g_active = name;
    if (b != Builders().end()) {
        b->second();
    } else {
        for (auto& r : file.roots) World::Get().Adopt(std::move(r));
    }
    // Loops over a copy, so a listener may add or drop listeners during the call.
    for (auto& l : std::vector(Listeners())) l(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return g_active;
}

void SceneManager::RegisterBuilder(const std::string& name, std::function<void()> build) {
    Builders()[name] = std::move(build);
}

void SceneManager::UnregisterBuilder(const std::string& name) {
    Builders().erase(name);
}

std::vector<std::string> SceneManager::SceneFileNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(Paths::Data("scenes"), ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Looks at files only: a scene known just as a builder gives a read error here.
std::string SceneManager::Check(const std::string& name) {
    if (!SafeName(name)) return "bad scene name '" + name + "'";
    return SceneFile::Load(FileFor(name)).error;
}

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    Listeners().push_back(std::move(fn));
}

std::size_t SceneManager::LoadedListenerCount() {
    return Listeners().size();
}

void SceneManager::DropLoadedListenersAfter(std::size_t count) {
    // The guard matters because resize would otherwise grow the list with empty functions, which
    // throw when called.
    if (count < Listeners().size()) Listeners().resize(count);
}

bool SceneManager::ProcessPending() {
    if (!g_hasPending) return false;
    // Cleared before loading, so a failed load is not tried again on the next call.
    g_hasPending = false;
    return LoadSceneNow(g_pending);
}

// Registered builders and listeners are kept.
void SceneManager::Reset() {
    g_active.clear();
    g_pending.clear();
    g_hasPending = false;
}

}  // namespace engine
