// A launch of the program seeds the game's draws with the run's seed, so the menu music, the ball's idle
// looks and the boss's tricks vary from run to run while a replay repeats its own recorded ones.
#include "game/core/game_random.h"

#include "platform/app/app.h"
#include "platform/log/log.h"

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::AppHooks::AddStartup(5, [](const engine::AppOptions& opt) {
        using Tovelk::Glomper::Game::Manager::GameRandom;
        GameRandom::Seed(opt.seed.value_or(GameRandom::kFixedSeed));
        engine::Log::Infof("GameRandom: seed {}", opt.seed.value_or(GameRandom::kFixedSeed));
        return true;
    });
    return true;
}();
}  // namespace
