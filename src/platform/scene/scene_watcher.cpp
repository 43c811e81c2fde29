/*
 * Notices edits to scene and prefab files by comparing a stamp of them (newest write time, total
 * bytes, file count) with the one taken when the scene was loaded. A frame-start system polls
 * while watching is on; a difference leads to ReloadNow, which checks the file, notes the camera
 * position and asks for the scene again. The loaded listener then takes a fresh stamp and puts the
 * camera back, so g_scene, g_stamp and g_keepCamera carry state across the reload.
 */
#include "platform/scene/scene_watcher.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/app/app.h"
#include "platform/io/paths.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// What the files looked like: the newest write time and the total size of the scene and every prefab,
// so that a save that keeps the time stamp but changes the size still counts.
struct Stamp {
    fs::file_time_type newest{};
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
    bool operator==(const Stamp&) const = default;
};

// A file that can't be read, say one deleted since it was listed, adds nothing; both values are
// fetched before the stamp is touched, so it never counts by half.
void Add(Stamp& s, const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    if (ec) return;
    auto size = fs::file_size(p, ec);
    if (ec) return;
    s.newest = std::max(s.newest, t);
    s.bytes += size;
    ++s.files;
}

Stamp Current(const std::string& scene) {
    Stamp s;
    Add(s, Paths::Data("scenes/" + scene + ".json"));
    std::error_code ec;
    // Opens and increments with an error code, so a missing or unreadable prefab folder ends the
    // loop instead of throwing. Subfolders are not entered.
    for (fs::directory_iterator it(Paths::Data("prefabs"), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") Add(s, it->path());
    return s;
}

// The object of the main camera (by its tag: the scene module knows no cameras).
SceneObject* MainCamera() {
    return SceneObject::FindWithTag("MainCamera");
}

std::string g_scene;
Stamp g_stamp;
std::optional<Vec3> g_keepCamera;

const bool tracked [[maybe_unused]] = [] {
    SceneManager::AddLoadedListener([](const std::string& name) {
        g_scene = name;
        g_stamp = Current(name);
        if (g_keepCamera) {
            if (SceneObject* cam = MainCamera()) cam->transform().SetPosition(*g_keepCamera);
            // Cleared even when the new scene has no main camera, so that a later load doesn't
            // pick up an old position.
            g_keepCamera.reset();
        }
    });
    return true;
}();

class WatchSystem : public EngineSystem {
  public:
    void OnFrameStart() override {
        auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(500)) return;
        last_ = now;
        SceneWatcher::CheckForChanges();
    }
    unsigned Hooks() const override { return kFrameStart; }

  private:
    std::chrono::steady_clock::time_point last_{};
};
WatchSystem g_watch;
}  // namespace

void SceneWatcher::SetWatching(bool on) {
    if (on == watching_) return;
    watching_ = on;
    if (on) {
        Engine::Get().AddSystem(&g_watch, 50);
    } else {
        Engine::Get().RemoveSystem(&g_watch);
    }
}

bool SceneWatcher::ReloadNow() {
    const std::string& name = SceneManager::ActiveSceneName();
    if (name.empty() || !SceneManager::Exists(name)) return false;
    g_stamp = Current(name);  // a broken file is tried again only after its next change
    if (std::string error = SceneManager::Check(name); !error.empty()) {
        lastError_ = error;
        Log::Errorf("scene reload failed, {} keeps running: {}", name, error);
        return false;
    }
    lastError_.clear();
    if (SceneObject* cam = MainCamera()) g_keepCamera = cam->transform().position();
    Log::Infof("scene reload: {}", name);
    return SceneManager::LoadScene(name);
}

bool SceneWatcher::CheckForChanges() {
    const std::string& name = SceneManager::ActiveSceneName();
    // g_stamp belongs to g_scene, so it says nothing about an active scene of another name.
    if (name.empty() || name != g_scene) return false;
    // Any difference counts, not just a newer time: deleting one of five prefabs changes the file
    // count from 6 to 5.
    if (Current(name) == g_stamp) return false;
    return ReloadNow();
}

namespace {
const bool registered [[maybe_unused]] = [] {
    AppHooks::AddFlag("--watch", false,
                      "reload the scene when its file or a prefab changes (F5 reloads at once)");
    AppHooks::AddStartup(41, [](const AppOptions& opt) {
        if (!opt.Value("--watch").empty()) SceneWatcher::SetWatching(true);
        return true;
    });
    AppHooks::AddShutdown([] { SceneWatcher::SetWatching(false); });
    return true;
}();
}  // namespace

}  // namespace engine
