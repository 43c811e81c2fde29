/*
 * Calls Kill on the player for each player contact reported on the spike's body, and does nothing
 * without a body.
 */
#include "game/mechanisms/spike.h"

#include "game/actors/player.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

void Spike::Update() {
    if (!fsBody) return;
    ForEachPlayerContact(fsBody->ExistingBody(), [](Player* p) { p->Kill(); });
}

GLOMPER_REGISTER_COMPONENT(Spike, [](auto& t) { t.template Base<BaseObject>(); });

}  // namespace Tovelk::Game::Model
