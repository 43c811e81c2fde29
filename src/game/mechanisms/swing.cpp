/*
 * Sets the body's angular damping after the base Init, provided the body already exists by then.
 */
#include "game/mechanisms/swing.h"

namespace Tovelk::Game::Model {

void Swing::Init() {
    BaseObject::Init();
    if (fsBody)
        if (b2Body* b = fsBody->ExistingBody()) b->SetAngularDamping(ANGULAR_DAMPING);
}

GLOMPER_REGISTER_COMPONENT(Swing, [](auto& t) { t.template Base<BaseObject>(); });

}  // namespace Tovelk::Game::Model
