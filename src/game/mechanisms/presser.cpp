/*
 * Turns the joint's travel into the pressed state once a frame, then calls the handlers and slows
 * the spin of a ball in contact. Without a joint, the whole update is skipped.
 */
#include "game/mechanisms/presser.h"

#include "game/actors/player.h"
#include "game/mechanisms/mechanism_sounds.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

void Presser::Start() {
    Button::Start();
    if (!prismaticJointComponent) prismaticJointComponent = GetComponent<engine::PrismaticJointComponent>();
}

void Presser::Update() {
    if (!prismaticJointComponent || !prismaticJointComponent->joint) return;
    float translation = prismaticJointComponent->joint->GetJointTranslation();
    // Between the two thresholds state keeps its last value: pressed at -0.12, it stays pressed at
    // -0.05 and releases at -0.005.
    if (translation > RELEASE_TRANSLATION) {
        if (state) PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::presser1);
        state = false;
    }
    if (translation < PRESS_TRANSLATION) {
        if (!state) PlayMechanismOneShot(&Glomper::Game::Manager::SoundPool::presser2);
        state = true;
    }
    CallHandlers();
    if (!fsBody) return;
    // Two contacts with the ball apply LAND_STOP_K twice in one frame.
    ForEachPlayerContact(fsBody->ExistingBody(), [](Player* p) {
        if (!p->fsBody) return;
        if (b2Body* b = p->fsBody->ExistingBody())
            b->SetAngularVelocity(b->GetAngularVelocity() * Player::LAND_STOP_K);
    });
}

std::string Presser::Validate() const {
    if (!GetComponent<engine::PrismaticJointComponent>())
        return "a presser needs a PrismaticJointComponent on its object";
    return {};
}

GLOMPER_REGISTER_COMPONENT(Presser, [](auto& t) { t.template Base<Button>(); });

}  // namespace Tovelk::Game::Model
