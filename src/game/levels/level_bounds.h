#pragma once
// The playable rectangle of a level and the camera's way points (every descendant transform).
#include <vector>

#include "platform/scene/registry.h"

namespace Tovelk::Glomper::Game::Level {

class LevelBounds : public engine::Component {
    GLOMPER_COMPONENT(LevelBounds)
  public:
    float boundsXMin = 0, boundsXMax = 0, boundsYMin = 0, boundsYMax = 0;
    // Edges of the box in the object's local space; the world edges follow the transform at Awake.
    engine::Vec2 boxCenter{0, 0};
    engine::Vec2 boxSize{0, 0};
    std::vector<engine::Transform*> viewPoints;

    void Awake() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

}  // namespace Tovelk::Glomper::Game::Level
