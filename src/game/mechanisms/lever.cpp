/*
 * Switches its state from the joint's angle, with a dead band that stops small swings from
 * toggling it. The sound plays on a change alone.
 */
#include "game/mechanisms/lever.h"

#include "game/mechanisms/mechanism_sounds.h"

namespace Tovelk::Game::Model {

void Lever::Start() {
    Button::Start();
    if (!fsRevoluteJoint) fsRevoluteJoint = GetComponent<engine::RevoluteJointComponent>();
}

void Lever::Update() {
    if (!fsRevoluteJoint || !fsRevoluteJoint->joint) return;
    float angle = fsRevoluteJoint->joint->GetJointAngle();
    // At 30 degrees (0.52 rad) the lever turns on, back at 10 degrees (0.17) it stays on, and at
    // -30 degrees it turns off.
    if (angle < -SWITCH_ANGLE) {
        if (state) PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::lever);
        state = false;
    }
    if (angle > SWITCH_ANGLE) {
        if (!state) PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::lever);
        state = true;
    }
}

std::string Lever::Validate() const {
    // Looks the joint up afresh, so the check does not depend on Start having run.
    if (!GetComponent<engine::RevoluteJointComponent>())
        return "a lever needs a RevoluteJointComponent on its object";
    return {};
}

GLOMPER_REGISTER_COMPONENT(Lever, [](auto& t) { t.template Base<Button>(); });

}  // namespace Tovelk::Game::Model
