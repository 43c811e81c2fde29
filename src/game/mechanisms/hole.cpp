#include "game/mechanisms/hole.h"

#include "game/actors/player.h"
#include "game/mechanisms/player_contacts.h"

namespace Tovelk::Game::Model {

void Hole::Update() {
    // The hole needs its body; without one there is nothing to fall into.
    if (!fsBody) return;
    ForEachPlayerContact(fsBody->ExistingBody(), [](Player* p) { p->Fall(); });
}

GLOMPER_REGISTER_COMPONENT(Hole, [](auto& t) { t.template Base<BaseObject>(); });

}  // namespace Tovelk::Game::Model
