#pragma once
// Reads the header of a PCM WAV file: enough to know how long the clip plays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::size_t dataOffset = 0;  // where the samples start in the file
    double seconds = 0;
};

// Parses RIFF/WAVE bytes (the whole file or at least everything up to the data chunk's header).
// False with a reason in `error` for anything that is not a sound PCM WAV.
bool ParseWavHeader(std::string_view bytes, WavInfo& out, std::string* error = nullptr);
bool ReadWavInfo(const std::string& path, WavInfo& out, std::string* error = nullptr);

}  // namespace engine
