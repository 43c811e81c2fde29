#pragma once
// Level 10: the bending beard. Once the ball has touched it, it turns clockwise at 30 degrees per second
// down to -20 degrees and its platform moves; until then it is held still every frame.
#include <numbers>

#include "game/levels/level_base.h"

namespace Tovelk::Game::Model {
class BaseObject;
class Platform;
}  // namespace Tovelk::Game::Model

namespace Tovelk::Glomper::Game::Level {

class Level10 : public LevelBase {
    GLOMPER_COMPONENT(Level10)
  public:
    static constexpr float STOP_ANGLE = -20;  // degrees
    // -30 degrees per second (clockwise), in radians.
    static constexpr float BEND_SPEED = -static_cast<float>(std::numbers::pi / 6);

    Tovelk::Game::Model::BaseObject* refBeard = nullptr;
    Tovelk::Game::Model::Platform* refPlatformBeard = nullptr;
    b2Body* beardBody = nullptr;
    bool isTouchBeard = false;
    LevelBase* levelBase = nullptr;

    void Start() override;
    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

}  // namespace Tovelk::Glomper::Game::Level
