#pragma once
// A spring on a revolute joint: the joint motor's torque follows the turn, strong while the ball presses
// against it in its throwing direction, so the spring flips the ball away.
#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Game::Model {

class AngularSpring : public BaseObject {
    GLOMPER_COMPONENT(AngularSpring)
  public:
    static constexpr int UP_FORCE = 80;
    static constexpr int RECOVER_FORCE = 110;
    int invert = 1;  // +1 or -1: the direction the spring throws in

    void Start() override;
    void Update() override;

    // The motor torque at joint angle `angle` (radians) between the limits.
    static float MotorTorque(int invert, float angle, float lower, float upper, bool ballOn,
                             bool turningAgainst);
    engine::RevoluteJointComponent* joint() const { return revoluteJoint; }

  private:
    engine::RevoluteJointComponent* revoluteJoint = nullptr;
    engine::SoundHandle soundChannel;
};

}  // namespace Tovelk::Game::Model
