#pragma once
// A spring on a prismatic joint: the joint motor's strength follows the compression, strong while the
// ball rides it up, weak while it is pushed down, so the spring throws the ball.
#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Game::Model {

class LinearSpring : public BaseObject {
    GLOMPER_COMPONENT(LinearSpring)
  public:
    engine::PrismaticJointComponent* prismaticJoint = nullptr;
    engine::SceneObject* spring = nullptr;  // the coil picture, scaled with the compression

    void Start() override;
    void Init() override;
    void Update() override;

    // The motor force for compression t, with or without the ball riding it and the body moving down.
    static float MotorForce(float t, bool ballOn, bool movingDown);

  private:
    engine::SoundHandle soundChannel;
};

}  // namespace Tovelk::Game::Model
