// Turns a recipe into 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

#include "recipe.hpp"

namespace synth {

struct Audio {
    int channels = 1;
    int64_t frames = 0;
    std::vector<int16_t> samples;  // interleaved
    // For balancing a mix by numbers: each voice's share of the dry signal's energy (dB), and
    // the gain the loudness step applied (dB).
    std::vector<double> voiceShareDb;
    double gainDb = 0;
};

// Deterministic: the same recipe always gives the same samples. Throws RecipeError when the
// recipe makes no sound at all.
Audio Render(const Recipe& recipe);

}  // namespace synth
