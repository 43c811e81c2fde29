/*
 * Resamples interleaved 16-bit sound by stepping a fractional read position through the source
 * frames and blending the two frames around it, after clamping the rate.
 */
#include "platform/audio/resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampPlaybackRate(float rate) {
    // Tested first because NaN would pass through std::clamp unchanged.
    if (!std::isfinite(rate)) return 1;
    return std::clamp(rate, kMinPlaybackRate, kMaxPlaybackRate);
}

std::vector<std::int16_t> ResamplePcm16(std::span<const std::int16_t> samples, int channels, float rate) {
    if (channels < 1) return {};
    const std::size_t ch = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / ch;
    rate = ClampPlaybackRate(rate);
    // Must precede the unsigned frames - 1 below, which would wrap at zero.
    if (frames == 0) return {};
    if (rate == 1) return {samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * ch)};
    // The last output frame reads at or before the last source frame: no reads past the end.
    const double step = rate;
    // Ten frames at rate 1.5 give floor(9 / 1.5) + 1 = 7, the last read at 6 * 1.5 = 9.
    const std::size_t outFrames =
        static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
    std::vector<std::int16_t> out(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const std::size_t a = std::min(static_cast<std::size_t>(pos), frames - 1);
        // On the last source frame b equals a, so the blend stays in bounds.
        const std::size_t b = std::min(a + 1, frames - 1);
        const double t = pos - static_cast<double>(a);
        for (std::size_t c = 0; c < ch; ++c) {
            const double v = samples[a * ch + c] * (1 - t) + samples[b * ch + c] * t;
            out[i * ch + c] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
        }
    }
    return out;
}

}  // namespace engine
