#pragma once
// Level 6: the pulley joints are drawn as three strands each, from the two ground anchors down to the
// loads and across the top between the ground anchors. One set of strands serves the level: with several
// pulleys, the last one in the world's list is the one that shows.
#include <array>
#include <memory>
#include <vector>

#include "game/levels/level_base.h"
#include "platform/render/line.h"
#include "platform/render/material.h"

namespace Tovelk::Glomper::Game::Level {

class Level6 : public LevelBase {
    GLOMPER_COMPONENT(Level6)
  public:
    engine::MaterialPtr lineMaterial;
    engine::MaterialPtr dotedLineMaterial;
    engine::Color color{0.8039f, 0.4274509f, 0.0039f, 1};
    engine::Color color2{0.3921f, 0.20392f, 0.0039f, 1};
    int lineWidth = 6;

    void Start() override;
    void DrawJoint(b2Joint* joint) override;
    void DrawJoints() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    // Strand i (0..2): its solid and dotted lines, null until a pulley was drawn.
    engine::VectorLine* strand(int i) const { return pulleyLine[static_cast<std::size_t>(i)].get(); }
    engine::VectorLine* dottedStrand(int i) const { return pulleyDotLine[static_cast<std::size_t>(i)].get(); }

  private:
    std::array<std::unique_ptr<engine::VectorLine>, 3> pulleyLine;     // pulleyLine1..3
    std::array<std::unique_ptr<engine::VectorLine>, 3> pulleyDotLine;  // pulleyDotLine1..3
    std::array<std::vector<engine::Vec3>, 3> listPoint;                // listPoint1..3
};

}  // namespace Tovelk::Glomper::Game::Level
