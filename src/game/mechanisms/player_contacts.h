#pragma once
// The model family's contact test: the touching, enabled contacts of a body whose other body stands for
// the ball. Each such contact counts once (two contacts with the ball count twice).
#include <box2d/box2d.h>

#include <vector>

#include "game/actors/player.h"
#include "platform/physics/body_data.h"

namespace Tovelk::Game::Model {

class Player;

template <typename Fn>
void ForEachPlayerContact(b2Body* body, Fn&& fn) {
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (auto* p = engine::UserDataAs<Player>(e->other)) fn(p);
    }
}

}  // namespace Tovelk::Game::Model
