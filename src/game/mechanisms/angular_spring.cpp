/*
 * Sets the torque limit of a revolute joint's motor each frame from the joint's angle, the body's
 * spin and whether the ball touches it. The motor's speed, and so its direction, is not set here.
 */
#include "game/mechanisms/angular_spring.h"

#include <cmath>

#include "game/mechanisms/mechanism_sounds.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

void AngularSpring::Start() {
    BaseObject::Start();
    if (!revoluteJoint) revoluteJoint = GetComponent<engine::RevoluteJointComponent>();
}

float AngularSpring::MotorTorque(int inv, float angle, float lower, float upper, bool ballOn,
                                 bool turningAgainst) {
    float range = upper - lower;
    // With inv 1, limits -1 to 1 and angle 0.5, d is 0.1 - 0.25 = -0.15, which gives 16.5 without
    // the ball, 20 turning against and 24 otherwise. Equal limits would divide by zero, so the
    // turn then counts as 0.
    float d = inv * 0.1f - (range != 0 ? angle / range : 0);
    if (!ballOn) return std::fabs(d * RECOVER_FORCE);
    if (turningAgainst) return std::fabs((d - 0.1f * inv) * UP_FORCE);
    return std::fabs((d + 0.3f * inv) * 160);
}

void AngularSpring::Update() {
    if (!revoluteJoint || !revoluteJoint->joint) return;
    b2RevoluteJoint* j = revoluteJoint->joint;
    b2Body* body = fsBody ? fsBody->ExistingBody() : nullptr;
    bool ballOn = false;
    ForEachPlayerContact(body, [&](Player*) { ballOn = true; });
    // A body at rest is not "against", so a ball on a still spring gets the throwing torque.
    bool against = body && body->GetAngularVelocity() * invert < 0;
    revoluteJoint->SetMaxMotorTorque(
        MotorTorque(invert, j->GetJointAngle(), j->GetLowerLimit(), j->GetUpperLimit(), ballOn, against));
    if (ballOn && !against)
        PlayMechanismTracked(&Glomper::Game::Manager::SoundPool::angularSpring, soundChannel, this);
}

GLOMPER_REGISTER_COMPONENT(AngularSpring, [](auto& t) {
    t.template Base<BaseObject>().Field("invert", &AngularSpring::invert);
});

}  // namespace Tovelk::Game::Model
