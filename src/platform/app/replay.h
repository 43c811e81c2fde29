#pragma once
// Replays: the virtual-control state of every frame, with the scene and a hash of the final state.
//
//   GLOMPER-REPLAY 2
//   scene Level1
//   seed 3735928559 <- the run's random seed (version 2; a version 1 file has none)
//   frames 600
//   120 00          <- run length, control bits in hex (see ControlBit)
//   480 02
//   hash 9f3a...    <- of the final state dump, without the stored preferences
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Replay {
    static constexpr int kVersion = 2;
    std::string scene;
    // Absent in files recorded before runs had their own seed: those replay with the fixed seeds of then.
    std::optional<std::uint32_t> seed;
    std::vector<std::uint8_t> frames;
    std::string hash;

    std::string Serialize() const;
    // Parses a replay; on failure returns false and sets error.
    static bool Parse(const std::string& text, Replay& out, std::string& error);
    static bool Load(const std::string& path, Replay& out, std::string& error);
};

std::string HashState(const std::string& text);

}  // namespace engine
