/*
 * Turns a revolute joint's angle into the on/off state inherited from the button. The joint is
 * found in Start, and each physics step then compares its angle with the model lever's switch
 * angle, so both lever families switch at the same tilt.
 */
#include "game/mechanisms/lever_controller.h"

#include "game/mechanisms/lever.h"
#include "game/mechanisms/mechanism_sounds.h"

namespace Tovelk::Glomper::Game::Controller {

void LeverController::Start() {
    // Taken at scene start rather than creation, so objects built in code can add their parts first.
    if (!fsBody) fsBody = GetComponent<engine::PhysicsBodyComponent>();
    if (!fsRevoluteJoint) fsRevoluteJoint = GetComponent<engine::RevoluteJointComponent>();
    ButtonController::Start();
}

void LeverController::FixedUpdate() {
    if (!fsRevoluteJoint || !fsRevoluteJoint->joint) return;
    const float angle = fsRevoluteJoint->joint->GetJointAngle();
    const float limit = Tovelk::Game::Model::Lever::SWITCH_ANGLE;
    // Between the limits neither branch runs. From off, 20 degrees stays off, 26 turns it on,
    // going back to 10 keeps it on, and -26 turns it off.
    if (angle < -limit) {
        // The old state is tested before it is overwritten, so the sound plays on a change and not
        // on every step past the limit.
        if (state) Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::lever);
        state = false;
    }
    if (angle > limit) {
        if (!state) Tovelk::Game::Model::PlayMechanismOneShot(&Manager::SoundPool::lever);
        state = true;
    }
}

std::string LeverController::Validate() const {
    if (!GetComponent<engine::RevoluteJointComponent>())
        return "a lever needs a RevoluteJointComponent on its object";
    return {};
}

GLOMPER_REGISTER_COMPONENT(LeverController, [](auto& t) { t.template Base<ButtonController>(); });

}  // namespace Tovelk::Glomper::Game::Controller
