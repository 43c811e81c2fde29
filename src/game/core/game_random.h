#pragma once
// The game's random draws (music choice, idle eye animations, camera shake). One seeded generator, so a
// headless run with the same input draws the same numbers.
#include <cstdint>
#include <random>

namespace Tovelk::Glomper::Game::Manager {

class GameRandom {
public:
    // An integer from lo to hi, both included.
    static int Range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Engine()); }
    // A float in [0, 1).
    static float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
    static void Seed(std::uint32_t s) { Engine().seed(s); }
    static std::mt19937& Engine() {
        static std::mt19937 e(20261222u);
        return e;
    }
};

}  // namespace Tovelk::Glomper::Game::Manager
