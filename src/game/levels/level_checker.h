#pragma once
// The designer's level check (`glomper --check-level NAME`, or "all"): loads a level headless, runs its
// first frames, and reports what would spoil it before anyone plays it: stars, check-in points and the
// goal outside the level bounds, off the camera's path or under the HUD at 16:9; sprite collections and
// sprites that do not exist; pieces the level script names but the scene does not give it. Each finding
// is one line: scene, object path, what is wrong.
#include <string>
#include <vector>

namespace Tovelk::Glomper::Game::Level {

struct LevelFinding {
    std::string scene, path, problem;
    std::string Line() const { return scene + ": " + path + ": " + problem; }
};

class LevelChecker {
  public:
    // Loads the scene and checks it. A scene that does not load is one finding with the loader's error.
    static std::vector<LevelFinding> Check(const std::string& scene);
    // The level scenes in the data folder ("Level1" ... ), in number order.
    static std::vector<std::string> LevelScenes();
};

}  // namespace Tovelk::Glomper::Game::Level
