#pragma once
// The controller family's presser: pressed below -0.1, released above -0.01, checked every physics step;
// it tells its handlers the state every step and brakes the ball that stands on it.
#include "game/mechanisms/button_controller.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Glomper::Game::Level {
class LevelBase;
}

namespace Tovelk::Glomper::Game::Controller {

class PresserController : public ButtonController {
    GLOMPER_COMPONENT(PresserController)
  public:
    engine::PrismaticJointComponent* prismaticJointComponent = nullptr;

    void Start() override;
    void FixedUpdate() override;
    std::string Validate() const override;

  private:
    Level::LevelBase* levelBase = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
