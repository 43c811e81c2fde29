#pragma once
// The game's random draws (music choice, idle eye animations, camera shake). One seeded generator, so a
// headless run with the same input draws the same numbers.
#include <cstdint>
#include <random>

namespace Tovelk::Glomper::Game::Manager {

class GameRandom {
public:
    // An integer from lo to hi, both included: the number, and the generator's state after it, that
    // std::uniform_int_distribution<int>(lo, hi) gives with this generator. The ball asks for one every
    // frame it stands, so its usual case is written out here, inline (the 64-bit multiply-and-reject of
    // the standard library for 32-bit generators); a span of all 2^32 values takes the library's own way.
    static int Range(int lo, int hi) {
        const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
        if (hi < lo || span == 0) return std::uniform_int_distribution<int>(lo, hi)(Engine());
        std::mt19937& e = Engine();
        std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e())) * span;
        std::uint32_t low = static_cast<std::uint32_t>(product);
        if (low < span) {
            const std::uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e())) * span;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(product >> 32));
    }
    // A float in [0, 1).
    static float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
    static void Seed(std::uint32_t s) { Engine().seed(s); }
    static std::mt19937& Engine() {
        static std::mt19937 e(20261222u);
        return e;
    }
};

}  // namespace Tovelk::Glomper::Game::Manager
