/*
 * Switches the wheels' animation on or off each frame from the load body's vertical speed.
 */
#include "game/mechanisms/pulley.h"

#include <cmath>

#include "game/mechanisms/platform_motion.h"

namespace Tovelk::Game::Model {

void Pulley::Update() {
    BaseObject::Update();
    if (!fsBody) return;
    b2Body* b = fsBody->ExistingBody();
    if (!b) return;
    // fabs lets both directions count; at exactly 0.1 the wheels stop.
    PlatformMotion::RotateWheels(wheels, std::fabs(b->GetLinearVelocity().y) > MOVING_SPEED);
}

GLOMPER_REGISTER_COMPONENT(Pulley,
                           [](auto& t) { t.template Base<BaseObject>().Field("wheels", &Pulley::wheels); });

}  // namespace Tovelk::Game::Model
