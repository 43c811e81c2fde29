#pragma once
// A lever on a revolute joint: turned past +25 degrees it is on, past -25 degrees off; in between it keeps
// its state. It tells no handlers: the platforms read its state.
#include "game/mechanisms/button.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Game::Model {

class Lever : public Button {
    GLOMPER_COMPONENT(Lever)
  public:
    static constexpr float SWITCH_ANGLE = 0.43633232f;  // 25 degrees, in radians

    void Start() override;
    void Update() override;
    std::string Validate() const override;

    engine::RevoluteJointComponent* joint() const { return fsRevoluteJoint; }

  protected:
    engine::RevoluteJointComponent* fsRevoluteJoint = nullptr;
};

}  // namespace Tovelk::Game::Model
