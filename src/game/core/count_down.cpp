/*
 * Subtracts each frame's delta before waiting, so the starting frame already counts.
 */
#include "game/core/count_down.h"

#include "platform/time/time.h"

namespace Tovelk::Glomper::Game::Utils {

engine::Routine CountDown(float seconds, bool& running, std::function<void()> then) {
    float count = seconds;
    while (count > 0) {
        running = true;
        count -= engine::Time::deltaTime();
        co_await engine::WaitFrame{};
    }
    // Cleared first, so `then` sees the flag down and may raise it again.
    running = false;
    if (then) then();
}

}  // namespace Tovelk::Glomper::Game::Utils
