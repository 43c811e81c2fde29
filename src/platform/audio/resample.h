#pragma once
// Playback rate for effects: a clip played faster is higher and shorter, slower is lower and longer
// (a tape sped up, not a pitch shifter).
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Rates outside this range sound broken rather than higher or lower; non-finite rates play at 1.
constexpr float kMinPlaybackRate = 0.25f;
constexpr float kMaxPlaybackRate = 4.0f;
float ClampPlaybackRate(float rate);

// Interleaved 16-bit samples of `channels` channels, played `rate` times as fast: frame i of the result
// is the source read at frame i * rate, linearly interpolated. A rate of 1 copies the samples.
std::vector<std::int16_t> ResamplePcm16(std::span<const std::int16_t> samples, int channels, float rate);

}  // namespace engine
