/*
 * Holds three small controllers: one runs wheel animations from a body's vertical speed each
 * frame, and two only set up their body at start, by damping its rotation or by moving its first
 * fixture.
 */
#include "game/mechanisms/pulley_controller.h"

#include <cmath>

#include "game/mechanisms/base_object.h"
#include "game/mechanisms/platform_motion.h"
#include "game/mechanisms/pulley.h"
#include "game/mechanisms/swing.h"
#include "platform/log/log.h"

namespace Tovelk::Glomper::Game::Controller {

void PulleyController::Update() {
    if (!fsBody) return;
    b2Body* b = fsBody->ExistingBody();
    if (!b) return;
    // Sideways motion does not count: a velocity of (3, 0.05) leaves the wheels stopped, while (0,
    // -0.2) turns them.
    Tovelk::Game::Model::PlatformMotion::RotateWheels(
        wheels, std::fabs(b->GetLinearVelocity().y) > Tovelk::Game::Model::Pulley::MOVING_SPEED);
}

void SwingController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    if (fsBody)
        if (b2Body* b = fsBody->PhysicsBody())
            b->SetAngularDamping(Tovelk::Game::Model::Swing::ANGULAR_DAMPING);
    BaseController::Start();
}

void OffsetFixtureController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    // BaseController::Start is not called here; with no body or no localCenter the fixture stays
    // where it is.
    if (fsBody && localCenter) {
        engine::Log::Info("abc");
        Tovelk::Game::Model::MoveFirstFixtureTo(fsBody->PhysicsBody(),
                                                localCenter->transform().localPosition().xy(), false);
    }
}

GLOMPER_REGISTER_COMPONENT(PulleyController, [](auto& t) {
    t.template Base<BaseController>().Field("wheels", &PulleyController::wheels);
});
GLOMPER_REGISTER_COMPONENT(SwingController, [](auto& t) { t.template Base<BaseController>(); });
GLOMPER_REGISTER_COMPONENT(OffsetFixtureController, [](auto& t) { t.template Base<BaseController>(); });

}  // namespace Tovelk::Glomper::Game::Controller
