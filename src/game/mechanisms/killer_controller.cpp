/*
 * Polls the level's ball from three kinds of hazard and passes a hit on to it. The two without a
 * Start test against their own object in Update, while the body-shaped killer first turns its body
 * into a sensor and then tests in FixedUpdate. With no ball in the level, all three do nothing.
 */
#include "game/mechanisms/killer_controller.h"

#include "game/actors/player_controller.h"

namespace Tovelk::Glomper::Game::Controller {

void KillerController::Update() {
    if (PlayerController* ball = PlayerController::OfLevel(); ball && ball->HitTest2(&gameObject()))
        ball->Kill();
}

void KillerBodyController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    if (fsBody) engine::SetBodySensor(fsBody->PhysicsBody(), true);
}

void KillerBodyController::FixedUpdate() {
    if (!fsBody) return;
    b2Body* b = fsBody->ExistingBody();
    PlayerController* ball = PlayerController::OfLevel();
    // GetFixtureList gives the head of the body's list, so further fixtures on the same body do
    // not kill.
    if (b && ball && ball->HitTest2(b->GetFixtureList())) ball->Kill();
}

void FallController::Update() {
    if (PlayerController* ball = PlayerController::OfLevel(); ball && ball->HitTest(&gameObject()))
        ball->Fall();
}

GLOMPER_REGISTER_COMPONENT(KillerController, [](auto& t) { t.template Base<BaseController>(); });
GLOMPER_REGISTER_COMPONENT(KillerBodyController, [](auto& t) { t.template Base<BaseController>(); });
GLOMPER_REGISTER_COMPONENT(FallController, [](auto& t) { t.template Base<BaseController>(); });

}  // namespace Tovelk::Glomper::Game::Controller
