#pragma once
// Scene files: JSON descriptions of object trees with their components (see docs/scenes.md).
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"

namespace engine {

struct SceneFileResult {
    std::vector<std::unique_ptr<SceneObject>> roots;  // detached trees, ready for World::Adopt
    std::string error;                               // empty on success
    bool ok() const { return error.empty(); }
};

class SceneFile {
public:
    // Reads a scene file. `label` names it in error messages.
    static SceneFileResult Load(const std::string& path);
    static SceneFileResult Parse(const nlohmann::json& doc, const std::string& label);
};

}  // namespace engine
