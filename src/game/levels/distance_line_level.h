#pragma once
// A level that draws every distance joint of its world as a rope: a solid line with a dotted line over
// it, one pair per joint slot. Level 5 is just that; the crane level adds its crane on top.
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
              const engine::MaterialPtr& dotedLineMaterial, engine::Color color, engine::Color color2,
              int width);
    int Made() const;
};

class DistanceLineLevel : public LevelBase {
    GLOMPER_COMPONENT(DistanceLineLevel)
  public:
    engine::MaterialPtr lineMaterial;
    engine::MaterialPtr dotedLineMaterial;
    int maxDistanceLine = 0;
    engine::Color color;   // of the solid line
    engine::Color color2;  // of the dotted line
    int lineWidth = 6;

    // Makes the slots, sizes the lines for the screen and fills in missing materials.
    void Start() override;
    void DrawJoint(b2Joint* joint) override;
    void DrawJoints() override;
    // The level's "ropeLines" (slots drawn so far) and "lineWidth".
    void OnDumpState(nlohmann::ordered_json& root) const override;

    const DistanceLineSlots& lines() const { return lines_; }

  protected:
    DistanceLineLevel(engine::Color solid, engine::Color dotted) : color(solid), color2(dotted) {}
    int _countLine = 0;

  private:
    DistanceLineSlots lines_;
};

}  // namespace Tovelk::Glomper::Game::Level
