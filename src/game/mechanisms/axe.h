#pragma once
// Swinging axe: drives its revolute joint's motor back and forth, turning just before each limit.
// What the blade does to the ball is up to the killer on it.
#include "game/mechanisms/base_object.h"

namespace engine {
class RevoluteJointComponent;
}

namespace Tovelk::Game::Model {

// Reverses the motor 0.2 rad before either limit; nothing while the joint does not exist.
void SwingBetweenLimits(engine::RevoluteJointComponent* joint, float speedMotor);

class Axe : public BaseObject {
    GLOMPER_COMPONENT(Axe)
  public:
    float speedMotor = 1;
    engine::RevoluteJointComponent* fsRevoluteJoint = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace Tovelk::Game::Model
