/*
 * Moves a platform between two marker objects by passing its own fields to the motion templates
 * shared with the model platform. Start turns the markers into coordinates and sets the first
 * speed; FixedUpdate then hands the switch state and the current coordinate to the motion step,
 * which sets the body's velocity. A change of switch state can also swap the speed between two
 * inputs.
 */
#include "game/mechanisms/platform_controller.h"

#include "game/mechanisms/base_object.h"
#include "game/mechanisms/button.h"
#include "game/mechanisms/button_controller.h"
#include "game/mechanisms/platform_motion.h"

namespace Tovelk::Glomper::Game::Controller {

namespace Motion = Tovelk::Game::Model::PlatformMotion;

void PlatformController::SetSpeed(float v) {
    // Sets the ramp along with the speed: a horizontal platform at 5 gets minSpeed 1, dDown 2.5
    // and k 1.6, so its speed rises from 1 at a limit to 5 at 2.5 units away.
    Motion::SpeedSetUp(*this, v);
}
void PlatformController::handleStateChange(bool newState) {
    SetSpeed(newState ? InputSpeed : InputSpeed2);
}
float PlatformController::CalcSpeed(float newValue, float limit0, float limit1) {
    // Not a plain query: unless moveType is STATE, reaching a limit also changes way.
    return Motion::CalcSpeed(*this, newValue, limit0, limit1);
}
void PlatformController::RotateWheels(bool isRotate) {
    Motion::RotateWheels(wheels, isRotate);
}

void PlatformController::Start() {
    limits.assign(objectLimits.size(), 0.0f);
    // A null marker keeps 0, so the indices still match objectLimits.
    for (std::size_t i = 0; i < objectLimits.size(); ++i)
        if (objectLimits[i]) limits[i] = Motion::Coordinate(direction, objectLimits[i]->transform());
    SetSpeed(InputSpeed);
    if (fsBody && localCenter)
        Tovelk::Game::Model::MoveFirstFixtureTo(fsBody->PhysicsBody(),
                                                localCenter->transform().localPosition().xy(), false);
    if (button && handleState) {
        // Holds a Ref, not a bare this, and does nothing once it yields null.
        auto handler = [self = engine::Ref<PlatformController>(this)](bool s) {
            if (PlatformController* p = self.get()) p->handleStateChange(s);
        };
        if (auto* b = button->GetComponent<ButtonController>())
            b->SetHandleState(handler);
        else if (auto* m = button->GetComponent<Tovelk::Game::Model::Button>())
            m->SetHandleState(handler);
    }
}

void PlatformController::FixedUpdate() {
    if (!fsBody) return;
    bool s = state;
    // A button object with neither component reads as off but still counts as a switch, so an
    // ENGINE platform on a straight axis stops.
    if (button) {
        // Either family's switch: a plain model button is a bodiless switch that scene messages press.
        if (auto* b = button->GetComponent<ButtonController>())
            s = b->state;
        else if (auto* m = button->GetComponent<Tovelk::Game::Model::Button>())
            s = m->state;
        else
            s = false;
    }
    Motion::Step(*this, fsBody->PhysicsBody(), Motion::Coordinate(direction, transform()), button != nullptr,
                 s);
}

std::string PlatformController::Validate() const {
    if (objectLimits.size() < 2 || !objectLimits[0] || !objectLimits[1])
        return "objectLimits needs two markers";
    return {};
}

GLOMPER_REGISTER_COMPONENT(PlatformController, [](auto& t) {
    t.template Base<BaseController>()
        .Field("objectLimits", &PlatformController::objectLimits)
        .Field("moveType", &PlatformController::moveType)
        .Field("state", &PlatformController::state)
        .Field("way", &PlatformController::way)
        .Field("button", &PlatformController::button)
        .Field("direction", &PlatformController::direction)
        .Field("wheels", &PlatformController::wheels)
        .Field("InputSpeed", &PlatformController::InputSpeed)
        .Field("InputSpeed2", &PlatformController::InputSpeed2)
        .Field("handleState", &PlatformController::handleState);
});

}  // namespace Tovelk::Glomper::Game::Controller
