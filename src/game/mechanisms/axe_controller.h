#pragma once
// The controller family's swinging axe: the same swing, checked every physics step.
#include "platform/scene/registry.h"

namespace engine {
class RevoluteJointComponent;
}

namespace Tovelk::Glomper::Game::Controller {

class AxeController : public engine::Component {
    GLOMPER_COMPONENT(AxeController)
  public:
    float speedMotor = 1;
    engine::RevoluteJointComponent* fsRevoluteJoint = nullptr;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tovelk::Glomper::Game::Controller
