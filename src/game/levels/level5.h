#pragma once
// Level 5: every distance joint of the world is drawn as a rope, a solid line with a dotted line over it.
// The rope lines of the crane level work the same way, so the slot logic lives here too.
#include <memory>
#include <vector>

#include "game/levels/level_base.h"
#include "platform/render/line.h"
#include "platform/render/material.h"

namespace Tovelk::Glomper::Game::Level {

// Rope lines are as wide as the screen is tall allows: 6 px on small screens, then 12, 22 and 32 px from
// 640, 1080 and 1440 px of height.
int JointLineWidth(int screenHeight);

// A material for a rope line when the scene gave none: the built-in solid or dotted line texture.
engine::MaterialPtr DefaultLineMaterial(bool dotted);

// One solid and one dotted line per distance joint. A slot's lines are made the first time a joint
// needs them and re-pointed on every later pass, so drawing allocates nothing frame to frame.
struct DistanceLineSlots {
    std::vector<std::unique_ptr<engine::VectorLine>> solid;
    std::vector<std::unique_ptr<engine::VectorLine>> dotted;
    std::vector<engine::Vec3> points;  // the two end points every line is pointed at

    void Allocate(int count);
    // Draws `joint` into slot `count` and advances it when it is a distance joint. A joint past the last
    // slot is not drawn (the scene has too few slots).
    void Draw(b2Joint* joint, int& count, const engine::MaterialPtr& lineMaterial,
              const engine::MaterialPtr& dotedLineMaterial, engine::Color color, engine::Color color2, int width);
    int Made() const;
};

class Level5 : public LevelBase {
    GLOMPER_COMPONENT(Level5)
public:
    engine::MaterialPtr lineMaterial;
    engine::MaterialPtr dotedLineMaterial;
    int maxDistanceLine = 0;
    engine::Color color{0.8039f, 0.4274509f, 0.0039f, 1};
    engine::Color color2{0.3921f, 0.20392f, 0.0039f, 1};
    int lineWidth = 6;

    void Start() override;
    void DrawJoint(b2Joint* joint) override;
    void DrawJoints() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    const DistanceLineSlots& lines() const { return lines_; }

protected:
    int _countLine = 0;

private:
    DistanceLineSlots lines_;
};

}  // namespace Tovelk::Glomper::Game::Level
