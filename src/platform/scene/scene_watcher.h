#pragma once
// Reloading the running scene from its file, for level designers: F5 reloads at once, `--watch` reloads
// whenever the scene file or a prefab file changes on disk. The file is checked before anything is torn
// down, so a file with an error keeps the old scene running; the error goes to the log and stays on
// screen (lastError) until a reload succeeds. The main camera keeps its place across a reload.
#include <string>

namespace engine {

class SceneWatcher {
  public:
    // Polls the files about twice a second while on (the window's frame loop).
    static void SetWatching(bool on);
    static bool watching() { return watching_; }

    // Checks the active scene's file and, when it loads, asks for the scene again (at the end of this
    // frame). False when there is no scene file or it has an error.
    static bool ReloadNow();
    // Reloads when the scene or prefab files changed since the scene was loaded (or since the last
    // failed try); true when a reload was asked for. The watch loop calls it; tests may call it.
    static bool CheckForChanges();
    // The error of the last failed reload; empty after a good one.
    static const std::string& lastError() { return lastError_; }

  private:
    static inline bool watching_ = false;
    static inline std::string lastError_;
};

}  // namespace engine
