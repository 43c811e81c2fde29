/*
 * Sets the motor strength of two kinds of spring each physics step, from the joint's position,
 * whether the level ball is on the spring and which way the spring's body moves. The force and
 * torque rules come from the model springs; the code here gathers their inputs, asks for the sound
 * and updates the coil picture or the readout fields.
 */
#include "game/mechanisms/spring_controller.h"

#include "game/actors/player_controller.h"
#include "game/core/level_manager.h"
#include "game/mechanisms/angular_spring.h"
#include "game/mechanisms/linear_spring.h"
#include "game/mechanisms/mechanism_sounds.h"

namespace Tovelk::Glomper::Game::Controller {

using Tovelk::Game::Model::PlayMechanismTracked;

void LinearSpringController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    BaseController::Start();
    prismaticJoint = GetComponent<engine::PrismaticJointComponent>();
    if (fsBody)
        if (b2Body* b = fsBody->PhysicsBody()) b->SetLinearDamping(2);
}

void LinearSpringController::FixedUpdate() {
    if (!prismaticJoint || !prismaticJoint->joint) return;
    b2PrismaticJoint* j = prismaticJoint->joint;
    const float range = j->GetUpperLimit() - j->GetLowerLimit();
    // t is the compression as a share of the joint's range: limits -0.5 and 0 with translation
    // -0.25 give 0.5. A zero range gives 0 instead of a division by zero.
    const float t = range != 0 ? -j->GetJointTranslation() / range : 0;
    b2Body* own = fsBody ? fsBody->ExistingBody() : nullptr;
    b2Body* ball = PlayerController::LevelBallBody();
    if (own && ball) {
        const bool ballOn =
            Manager::LevelManager::Touch(ball, own) && ball->GetPosition().y > own->GetPosition().y;
        const bool movingDown = own->GetLinearVelocity().y < 0;
        prismaticJoint->SetMaxMotorForce(
            Tovelk::Game::Model::LinearSpring::MotorForce(t, ballOn, movingDown));
        if (ballOn && !movingDown) PlayMechanismTracked(&Manager::SoundPool::linerSpring, soundChannel, this);
    }
    // Runs even without a ball, so the picture keeps following the joint; t of 0.25 gives a height
    // of 0.75.
    if (spring) spring->transform().SetLocalScale({1, 1 - t, 1});
}

void AngularSpringController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    BaseController::Start();
    revoluteJoint = GetComponent<engine::RevoluteJointComponent>();
}

void AngularSpringController::FixedUpdate() {
    if (!revoluteJoint || !revoluteJoint->joint) return;
    b2RevoluteJoint* j = revoluteJoint->joint;
    b2Body* own = fsBody ? fsBody->ExistingBody() : nullptr;
    b2Body* ball = PlayerController::LevelBallBody();
    // Without a ball, the motor torque and both readout fields keep their last values.
    if (!own || !ball) return;
    const bool ballOn = Manager::LevelManager::Touch(ball, own);
    // True when the body turns against the throw: invert -1 with velocity 2 gives -2. A body at
    // rest is not against, so a ball touching it also asks for the sound.
    const bool against = own->GetAngularVelocity() * static_cast<float>(invert) < 0;
    revoluteJoint->SetMaxMotorTorque(Tovelk::Game::Model::AngularSpring::MotorTorque(
        invert, j->GetJointAngle(), j->GetLowerLimit(), j->GetUpperLimit(), ballOn, against));
    if (ballOn && !against) PlayMechanismTracked(&Manager::SoundPool::angularSpring, soundChannel, this);
    AngularVelocity = own->GetAngularVelocity();
    JointAngle = j->GetJointAngle() * 57.29578f;
}

GLOMPER_REGISTER_COMPONENT(LinearSpringController, [](auto& t) {
    t.template Base<BaseController>().Field("spring", &LinearSpringController::spring);
});
GLOMPER_REGISTER_COMPONENT(AngularSpringController, [](auto& t) {
    t.template Base<BaseController>().Field("invert", &AngularSpringController::invert);
});

}  // namespace Tovelk::Glomper::Game::Controller
