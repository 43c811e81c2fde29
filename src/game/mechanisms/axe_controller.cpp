/*
 * Looks up the joint once at start and hands it to the shared swing function on each physics step,
 * which does nothing while the joint is missing.
 */
#include "game/mechanisms/axe_controller.h"

#include "game/mechanisms/axe.h"
#include "platform/physics/joint_components.h"

namespace Tovelk::Glomper::Game::Controller {

void AxeController::Start() {
    fsRevoluteJoint = GetComponent<engine::RevoluteJointComponent>();
}

void AxeController::FixedUpdate() {
    Tovelk::Game::Model::SwingBetweenLimits(fsRevoluteJoint, speedMotor);
}

GLOMPER_REGISTER_COMPONENT(AxeController, [](auto& t) { t.Field("speedMotor", &AxeController::speedMotor); });

}  // namespace Tovelk::Glomper::Game::Controller
