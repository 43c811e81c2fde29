#pragma once
// Scene files: JSON descriptions of object trees with their components (see docs/scenes.md).
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace engine {

struct SceneFileResult {
    std::vector<std::unique_ptr<SceneObject>> roots;  // detached trees, ready for World::Adopt
    std::string error;                                // empty on success
    bool ok() const { return error.empty(); }
};

class SceneFile {
  public:
    // Limits for scene and prefab files: scenes are tens of kilobytes and a dozen levels deep.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 128;

    // Reads a scene file; its path names it in error messages.
    static SceneFileResult Load(const std::string& path);
    // A scene from the text of a file, with the data folder's prefabs. `label` names it in messages.
    static SceneFileResult FromText(std::string_view text, const std::string& label);
    static SceneFileResult Parse(const nlohmann::json& doc, const std::string& label);
};

}  // namespace engine
