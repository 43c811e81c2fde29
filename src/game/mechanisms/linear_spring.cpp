/*
 * Sets the joint motor's maximum force each frame from three things: how far the spring is
 * compressed, whether the ball touches it and whether its body moves down. The same compression
 * value also squashes the coil picture.
 */
#include "game/mechanisms/linear_spring.h"

#include <algorithm>

#include "game/mechanisms/mechanism_sounds.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

void LinearSpring::Start() {
    BaseObject::Start();
    if (!prismaticJoint) prismaticJoint = GetComponent<engine::PrismaticJointComponent>();
}

void LinearSpring::Init() {
    BaseObject::Init();
    if (fsBody)
        if (b2Body* b = fsBody->ExistingBody()) b->SetLinearDamping(2);
}

float LinearSpring::MotorForce(float t, bool ballOn, bool movingDown) {
    // At half compression, t = 0.5, the force is 37.5 without the ball, 19.5 while the ball pushes
    // it down and 96 while it carries the ball up. At t = 0.1 the downward case gives -6.5, which
    // becomes 0.
    float f = !ballOn ? t * 75 : movingDown ? (t - 0.2f) * 65 : (t + 0.1f) * 160;
    // A joint motor's strength has no sign: a negative value would make the motor push with that much
    // force whatever its speed, so weak settings mean no force.
    return std::max(f, 0.0f);
}

void LinearSpring::Update() {
    if (!prismaticJoint || !prismaticJoint->joint) return;
    b2PrismaticJoint* j = prismaticJoint->joint;
    float range = j->GetUpperLimit() - j->GetLowerLimit();
    // Compression grows as the translation goes negative: with limits -2 and 0, a translation of
    // -1 gives 0.5. Equal limits would divide by zero, so they count as uncompressed.
    float t = range != 0 ? -j->GetJointTranslation() / range : 0;
    b2Body* body = fsBody ? fsBody->ExistingBody() : nullptr;
    bool ballOn = false;
    ForEachPlayerContact(body, [&](Player*) { ballOn = true; });
    // A body exactly at rest is not moving down, so at the bottom of the stroke the strong force
    // takes over.
    bool movingDown = body && body->GetLinearVelocity().y < 0;
    prismaticJoint->SetMaxMotorForce(MotorForce(t, ballOn, movingDown));
    if (ballOn && !movingDown)
        PlayMechanismTracked(&Glomper::Game::Manager::SoundPool::linerSpring, soundChannel, this);
    if (spring) spring->transform().SetLocalScale({1, 1 - t, 1});
}

GLOMPER_REGISTER_COMPONENT(LinearSpring, [](auto& t) {
    t.template Base<BaseObject>()
        .Field("prismaticJoint", &LinearSpring::prismaticJoint)
        .Field("spring", &LinearSpring::spring);
});

}  // namespace Tovelk::Game::Model
