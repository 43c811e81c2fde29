/*
 * Builds the whole clip in memory, a 44-byte header followed by the samples, before touching the
 * disk. The helpers emit the low byte first, so the output is little-endian on any host.
 */
#include "wav.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

// Bits above the low 16 are dropped: 0x12345 emits 45 23.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

void WriteWav(const std::string& path, const Audio& audio) {
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(audio.channels);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Excludes the 8 bytes of the tag and this field: two mono samples give 36 + 4 = 40.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, channels);
    Put32(bytes, kSampleRate);
    Put32(bytes, kSampleRate * channels * 2);
    Put16(bytes, channels * 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    for (int16_t s : audio.samples) Put16(bytes, static_cast<uint16_t>(s));

    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::filesystem::path temp = target;
    // Appending keeps the temporary file beside the target, so the rename stays within one
    // directory.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so the check below also catches a write that fails only
        // then.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp);
        throw std::runtime_error("cannot move " + temp.string() + " to " + target.string() + ": " +
                                 ec.message());
    }
}

}  // namespace synth
