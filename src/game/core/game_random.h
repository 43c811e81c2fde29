#pragma once
// The game's random draws (music choice, idle eye animations, camera shake, the boss's tricks). One
// seeded generator: the program seeds it with the run's seed, so a replay draws the numbers its recording
// drew.
#include <cstdint>
#include <random>

namespace Tovelk::Glomper::Game::Manager {

// The 32-bit Mersenne Twister: std::mt19937's seeding and numbers, value for value. Its state is kept in
// 32-bit words and refilled without branches, so the compiler refills it several words at a time; the
// library keeps 64-bit words and refills them one by one, which made every 624th idle draw of the ball
// cost as much as a frame's worth of draws.
class Twister {
  public:
    using result_type = std::uint_fast32_t;  // as std::mt19937, so the distributions compute alike
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    explicit Twister(std::uint32_t s) { seed(s); }
    void seed(std::uint32_t s) {
        x_[0] = s;
        for (std::uint32_t i = 1; i < N; ++i) x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + i;
        p_ = N;
    }
    result_type operator()() {
        if (p_ >= N) Refill();
        std::uint32_t z = x_[p_++];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

  private:
    static constexpr std::uint32_t N = 624, M = 397;
    static std::uint32_t Mix(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
        const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
    }
    void Refill() {
        std::uint32_t k = 0;
        for (; k < N - M; ++k) x_[k] = Mix(x_[k], x_[k + 1], x_[k + M]);
        for (; k < N - 1; ++k) x_[k] = Mix(x_[k], x_[k + 1], x_[k + M - N]);
        x_[N - 1] = Mix(x_[N - 1], x_[0], x_[M - 1]);
        p_ = 0;
    }
    std::uint32_t x_[N];
    std::uint32_t p_ = N;
};

class GameRandom {
  public:
    // An integer from lo to hi, both included: the number, and the generator's state after it, that
    // std::uniform_int_distribution<int>(lo, hi) gives with this generator. The ball asks for one every
    // frame it stands, so its usual case is written out here, inline (the 64-bit multiply-and-reject of
    // the standard library for 32-bit generators); a span of all 2^32 values takes the library's own way.
    static int Range(int lo, int hi) {
        const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
        if (hi < lo || span == 0) return std::uniform_int_distribution<int>(lo, hi)(Engine());
        Twister& e = Engine();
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
    // The seed of every run before runs had their own; recordings without a seed replay with it.
    static constexpr std::uint32_t kFixedSeed = 20261222u;
    static void Seed(std::uint32_t s) { Engine().seed(s); }
    static Twister& Engine() {
        static Twister e(kFixedSeed);
        return e;
    }
};

}  // namespace Tovelk::Glomper::Game::Manager
