#pragma once
// A countdown in scaled game time that holds its owner's flag up while it runs: the ball's and the boss's
// jump cooldowns and fall delays, the duel's shot cooldown, the level's lose and win delays. The flag goes
// up on the frame the countdown starts, down on the frame the time is used up, and `then` runs right
// after; with no time at all the flag is put down and `then` runs at once. Run it with StartRoutine on
// the flag's owner, so it ends with the owner.
#include <functional>

#include "platform/routine/routine.h"

namespace Tovelk::Glomper::Game::Utils {

engine::Routine CountDown(float seconds, bool& running, std::function<void()> then = {});

}  // namespace Tovelk::Glomper::Game::Utils
