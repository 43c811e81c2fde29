#pragma once
// Level 7: a door held by a weld that breaks when it is rammed hard enough, and a pool whose water a lever
// raises and lowers at one unit per second, with a pouring display while it rises and a draining one while
// it falls.
#include "game/levels/level_base.h"

class WaterComponent;
namespace engine {
class WeldJointComponent;
}
namespace Tovelk::Game::Model {
class Lever;
}

namespace Tovelk::Glomper::Game::Level {

class Level7 : public LevelBase {
    GLOMPER_COMPONENT(Level7)
  public:
    static constexpr float BREAK_FORCE = 12;

    engine::SceneObject* doorJoint = nullptr;  // its children hold the door's weld
    WaterComponent* water = nullptr;
    Tovelk::Game::Model::Lever* lever = nullptr;
    engine::SceneObject* topPositionWater = nullptr;
    engine::SceneObject* bottomPositionWater = nullptr;
    engine::SceneObject* flowIn = nullptr;
    engine::SceneObject* flowOut = nullptr;
    engine::WeldJointComponent* weldComponent = nullptr;
    bool isRemovedWeldJoint = false;

    void Start() override;
    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;

    // The weld's reaction force over a frame of `frameTime` seconds; 0 when no time passed (a paused
    // frame has no step whose impulse could be turned into a force).
    static float ReactionForce(b2Joint* joint, float frameTime);

  private:
    void UpdateDoor();
    void UpdateWater();
    static void Show(engine::SceneObject* o);
};

}  // namespace Tovelk::Glomper::Game::Level
