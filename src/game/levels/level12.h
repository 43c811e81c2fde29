#pragma once
// Level 12: the crane. Its ropes are drawn like level 5's; a lever switches the magnet, which picks up a
// touching "Box" with a weld, and a presser pays the magnet's rope out until the magnet, or the box it
// holds, comes to rest on something; let go, the rope winds back in.
#include <memory>

#include "game/levels/distance_line_level.h"

namespace engine {
template <typename J>
class TypedJointComponent;
}
namespace Tovelk::Game::Model {
class Lever;
class Presser;
class Magnet;
}  // namespace Tovelk::Game::Model

namespace Tovelk::Glomper::Game::Level {

class Level12 : public DistanceLineLevel {
    GLOMPER_COMPONENT(Level12)
  public:
    static constexpr float ROPE_STEP = 0.05f;   // per frame, paying out or winding in
    static constexpr float ROPE_MAX = 10.0f;    // longest the rope pays out
    static constexpr float ROPE_REST = 1.121f;  // length it winds back to

    Tovelk::Game::Model::Lever* leverController = nullptr;
    Tovelk::Game::Model::Presser* presser1Controller = nullptr;
    Tovelk::Game::Model::Presser* presser2Controller = nullptr;

    Level12() : DistanceLineLevel({0.2549f, 0.2549f, 0.2549f, 1}, {0.29804f, 0, 0.788234f, 1}) {}

    b2WeldJoint* magnetWeldJoint = nullptr;
    engine::TypedJointComponent<b2DistanceJoint>* distanceComponent = nullptr;
    Tovelk::Game::Model::Magnet* magnetBody = nullptr;

    void Start() override;
    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    // A box is held: the weld exists and is still in the world (a restart that rebuilds the box or the
    // magnet takes the weld with the old body).
    bool HoldingBox() const;
    // The magnet rope's working length (a rope's maximum, a rigid joint's length); 0 without a rope.
    float RopeLength() const;

  private:
    void Crane();
    void DampLever();
    std::weak_ptr<int> weldAlive_;  // expires when the physics world frees the weld
    bool leverDamped_ = false;
};

// Sets a distance joint's working length: a rope (minimum below maximum) gets a new maximum, a rigid
// joint new equal limits.
void SetRopeLength(b2DistanceJoint* joint, float length);
float RopeLengthOf(const b2DistanceJoint* joint);

}  // namespace Tovelk::Glomper::Game::Level
