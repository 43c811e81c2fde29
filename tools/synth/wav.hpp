// 16-bit PCM WAV output.
#pragma once

#include <string>

#include "render.hpp"

namespace synth {

// Writes through a temporary file and a rename, so an interrupted bake never leaves a truncated
// clip that looks up to date. Throws std::runtime_error on I/O failure.
void WriteWav(const std::string& path, const Audio& audio);

}  // namespace synth
