#pragma once
// The controller family's lever: on past +25 degrees, off past -25, checked every physics step.
#include "game/mechanisms/button_controller.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Glomper::Game::Controller {

class LeverController : public ButtonController {
    GLOMPER_COMPONENT(LeverController)
  public:
    void Start() override;
    void FixedUpdate() override;
    std::string Validate() const override;

  protected:
    engine::RevoluteJointComponent* fsRevoluteJoint = nullptr;
};

}  // namespace Tovelk::Glomper::Game::Controller
