/*
 * Records the body's pose at scene start so that Reset can stop the body and put it back there. A
 * derived class that replaces Start without calling this one keeps the pose at its zero default.
 */
#include "game/mechanisms/base_controller.h"

#include "game/mechanisms/base_object.h"
#include "platform/audio/audio.h"

namespace Tovelk::Glomper::Game::Controller {

void BaseController::Start() {
    if (fsBody && localCenter)
        Tovelk::Game::Model::MoveFirstFixtureTo(fsBody->PhysicsBody(),
                                                localCenter->transform().localPosition().xy());
    if (fsBody)
        if (b2Body* b = fsBody->PhysicsBody()) {
            initPosition = b->GetPosition();
            initRotate = b->GetAngle();
        }
    audioHelper = engine::AudioHelper::Instance();
}

void BaseController::Reset() {
    // SetTransform leaves the velocity alone, so without this the body would carry its old motion
    // on from the start pose.
    StopImmediately();
    if (fsBody)
        if (b2Body* b = fsBody->PhysicsBody()) b->SetTransform(initPosition, initRotate);
}

void BaseController::StopImmediately() {
    if (!fsBody) return;
    b2Body* b = fsBody->PhysicsBody();
    if (!b) return;
    b->SetLinearVelocity({0, 0});
    // Damping is cleared along with the speed; values set earlier do not survive a stop.
    b->SetLinearDamping(0);
    b->SetAngularVelocity(0);
    b->SetAngularDamping(0);
}

GLOMPER_REGISTER_COMPONENT(BaseController, [](auto& t) {
    t.Field("fsBody", &BaseController::fsBody).Field("localCenter", &BaseController::localCenter);
});

}  // namespace Tovelk::Glomper::Game::Controller
