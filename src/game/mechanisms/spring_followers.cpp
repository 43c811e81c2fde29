/*
 * Copies transforms one way each frame, from a body object to the pictures that follow it, so
 * nothing here moves the body.
 */
#include "game/mechanisms/spring_followers.h"

#include "platform/scene/scene_object.h"

namespace Tovelk::Glomper::Game::Controller {

// The two followers are independent: one gets only the position, the other only the z angle, and
// either may be unset.
void SpringTruckController::Update() {
    if (!baseObject) return;
    if (linearSpring) linearSpring->transform().SetPosition(baseObject->transform().position());
    if (spring) spring->transform().SetRotation(baseObject->transform().eulerZ());
}

// The rotation of springObject is left alone.
void AirMoveSpring::Update() {
    if (baseObject && springObject) springObject->transform().SetPosition(baseObject->transform().position());
}

GLOMPER_REGISTER_COMPONENT(SpringTruckController, [](auto& t) {
    t.Field("baseObject", &SpringTruckController::baseObject)
        .Field("linearSpring", &SpringTruckController::linearSpring)
        .Field("spring", &SpringTruckController::spring);
});
GLOMPER_REGISTER_COMPONENT(AirMoveSpring, [](auto& t) {
    t.Field("baseObject", &AirMoveSpring::baseObject).Field("springObject", &AirMoveSpring::springObject);
});

}  // namespace Tovelk::Glomper::Game::Controller
