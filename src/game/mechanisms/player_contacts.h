#pragma once
// The model family's contact test: the touching, enabled contacts of a body whose other body stands for
// the ball. Each such contact counts once (two contacts with the ball count twice).
#include <box2d/box2d.h>

#include <vector>

#include "game/actors/player.h"
#include "platform/physics/body_data.h"

namespace Tovelk::Game::Model {

class Player;

// The first touching, enabled contact from `e` on, or null.
inline b2ContactEdge* NextTouching(b2ContactEdge* e) {
    while (e && !(e->contact->IsTouching() && e->contact->IsEnabled())) e = e->next;
    return e;
}

template <typename Fn>
void ForEachPlayerContact(b2Body* body, Fn&& fn) {
    for (b2ContactEdge* e = NextTouching(body ? body->GetContactList() : nullptr); e;
         e = NextTouching(e->next))
        if (auto* p = engine::UserDataAs<Player>(e->other)) fn(p);
}

}  // namespace Tovelk::Game::Model
