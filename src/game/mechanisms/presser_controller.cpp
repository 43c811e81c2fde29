/*
 * Reads the joint's travel each physics step, updates the pressed state inherited from
 * ButtonController, and calls the handlers before it slows the level ball's spin. It takes its two
 * thresholds from the model presser, so both switch at the same travel.
 */
#include "game/mechanisms/presser_controller.h"

#include "game/actors/player_controller.h"
#include "game/levels/level_base.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "game/mechanisms/presser.h"

namespace Tovelk::Glomper::Game::Controller {

using Tovelk::Game::Model::Presser;

void PresserController::Start() {
    fsBody = GetComponent<engine::PhysicsBodyComponent>();
    prismaticJointComponent = GetComponent<engine::PrismaticJointComponent>();
    ButtonController::Start();
    levelBase = dynamic_cast<Level::LevelBase*>(Manager::LevelManager::Instance());
}

void PresserController::FixedUpdate() {
    if (!prismaticJointComponent || !prismaticJointComponent->joint) return;
    const float translation = prismaticJointComponent->joint->GetJointTranslation();
    // The old state is kept so that a sound plays only on a change: from released, -0.12 plays
    // presser2 once, and a later -0.05 changes nothing.
    const bool was = state;
    if (translation > Presser::RELEASE_TRANSLATION) state = false;
    if (translation < Presser::PRESS_TRANSLATION) state = true;
    if (was != state)
        Tovelk::Game::Model::PlayMechanismOneShot(state ? &Manager::SoundPool::presser2
                                                        : &Manager::SoundPool::presser1);
    CallHandlers();
    b2Body* ball = PlayerController::LevelBallBody();
    b2Body* own = fsBody ? fsBody->ExistingBody() : nullptr;
    // One yes-or-no test, so LAND_STOP_K applies at most once a step, however many contacts there
    // are.
    if (ball && own && Manager::LevelManager::Touch(ball, own))
        ball->SetAngularVelocity(ball->GetAngularVelocity() * PlayerController::LAND_STOP_K);
}

std::string PresserController::Validate() const {
    if (!GetComponent<engine::PrismaticJointComponent>())
        return "a presser needs a PrismaticJointComponent on its object";
    return {};
}

GLOMPER_REGISTER_COMPONENT(PresserController, [](auto& t) { t.template Base<ButtonController>(); });

}  // namespace Tovelk::Glomper::Game::Controller
