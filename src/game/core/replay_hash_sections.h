// What a replay's final-state hash covers: the play itself (the game's state, the level, the ball and
// every body). The game and the solution finders register the same list, so their recordings check alike.
#pragma once

#include "platform/app/app.h"

namespace Tovelk::Glomper::Game {

inline void AddReplayHashSections() {
    for (const char* section : {"game", "level", "ball", "bodies", "stars", "checkpoints", "goal"})
        engine::AppHooks::AddReplayHashSection(section);
}

}  // namespace Tovelk::Glomper::Game
