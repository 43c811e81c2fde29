#pragma once
// The controller family's springs, run every physics step with the model springs' motor rules; the ball is
// on a spring when its body touches the spring's body (and, for the linear spring, stands above it).
#include "game/mechanisms/base_controller.h"
#include "platform/audio/audio.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Glomper::Game::Controller {

class LinearSpringController : public BaseController {
    GLOMPER_COMPONENT(LinearSpringController)
  public:
    engine::SceneObject* spring = nullptr;  // the coil picture, scaled with the compression

    void Start() override;
    void FixedUpdate() override;
    engine::PrismaticJointComponent* joint() const { return prismaticJoint; }

  private:
    engine::PrismaticJointComponent* prismaticJoint = nullptr;
    engine::SoundHandle soundChannel;
};

class AngularSpringController : public BaseController {
    GLOMPER_COMPONENT(AngularSpringController)
  public:
    int invert = 1;  // +1 or -1: the direction the spring throws in
    float AngularVelocity = 0;
    float JointAngle = 0;  // degrees

    void Start() override;
    void FixedUpdate() override;
    engine::RevoluteJointComponent* joint() const { return revoluteJoint; }

  private:
    engine::RevoluteJointComponent* revoluteJoint = nullptr;
    engine::SoundHandle soundChannel;
};

}  // namespace Tovelk::Glomper::Game::Controller
