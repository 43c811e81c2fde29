#pragma once
// A lever lets a truck go; the truck carries a platform (which still moves up and down on its own) and a
// spring picture stretched between the two.
#include "game/levels/level_base.h"

namespace engine {
class RevoluteJointComponent;
}
namespace Tovelk::Game::Model {
class BaseObject;
class Lever;
class Platform;
}  // namespace Tovelk::Game::Model

namespace Tovelk::Glomper::Game::Level {

class Level15New : public LevelBase {
    GLOMPER_COMPONENT(Level15New)
  public:
    // How far (in x) the platform may lag behind the truck before it is put back on it.
    static constexpr float MAX_OFFSET = 0.08f;

    Tovelk::Game::Model::Lever* lever = nullptr;
    engine::RevoluteJointComponent* revoluteJoint = nullptr;
    Tovelk::Game::Model::BaseObject* truck = nullptr;
    engine::SceneObject* spring = nullptr;
    Tovelk::Game::Model::Platform* platform = nullptr;

    void Update() override;
    engine::Routine MoreRestart() override;
    void OnDumpState(nlohmann::ordered_json& root) const override;
};

}  // namespace Tovelk::Glomper::Game::Level
