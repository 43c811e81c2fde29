/*
 * Swings a revolute joint to and fro by changing the sign of its motor speed near each limit.
 * Between the two zones nothing is set, so the joint keeps its last direction.
 */
#include "game/mechanisms/axe.h"

#include "platform/physics/joint_components.h"

namespace Tovelk::Game::Model {

void SwingBetweenLimits(engine::RevoluteJointComponent* joint, float speedMotor) {
    if (!joint || !joint->joint) return;
    b2RevoluteJoint* j = joint->joint;
    constexpr float kTurnBefore = 0.2f;
    // With limits -1 and 1 and speed 2, angle 0.85 sets -2 and angle -0.85 sets 2.
    if (j->GetUpperLimit() - j->GetJointAngle() < kTurnBefore) j->SetMotorSpeed(-speedMotor);
    if (j->GetJointAngle() - j->GetLowerLimit() < kTurnBefore) j->SetMotorSpeed(speedMotor);
}

void Axe::Start() {
    if (existedBody) Init();
    fsRevoluteJoint = GetComponent<engine::RevoluteJointComponent>();
}

void Axe::Update() {
    SwingBetweenLimits(fsRevoluteJoint, speedMotor);
}

GLOMPER_REGISTER_COMPONENT(Axe, [](auto& t) {
    t.template Base<BaseObject>().Field("speedMotor", &Axe::speedMotor);
});

}  // namespace Tovelk::Game::Model
