#include "platform/audio/wav.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace engine {
namespace {

// Little-endian read. The casts through unsigned char stop bytes above 127 from sign-extending
// into the higher bits. The caller must make sure that at + 4 does not pass the end.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool ParseWavHeader(std::string_view b, WavInfo& out, std::string* error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return Fail(error, "not a RIFF/WAVE file");
    bool haveFormat = false;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return Fail(error, "short format chunk");
            std::uint16_t format = U16(b, body);
            out.channels = U16(b, body + 2);
            out.sampleRate = static_cast<int>(U32(b, body + 4));
            byteRate = U32(b, body + 8);
            out.bitsPerSample = U16(b, body + 14);
            // 1 = integer PCM, 3 = float PCM, 0xFFFE = extensible (PCM inside).
            if (format != 1 && format != 3 && format != 0xFFFE) return Fail(error, "not PCM");
            if (out.channels < 1 || out.sampleRate < 1 || byteRate == 0)
                return Fail(error, "bad format values");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data before format");
            out.dataBytes = size;
            out.dataOffset = body;
            out.seconds = static_cast<double>(size) / byteRate;
            return true;
        }
        // Chunks are padded to an even length. Guard against sizes that run past the end or wrap.
        std::uint64_t next = static_cast<std::uint64_t>(body) + size + (size & 1u);
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

bool ReadWavInfo(const std::string& path, WavInfo& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open");
    in.seekg(0, std::ios::end);
    std::streamoff total = in.tellg();
    if (total < 0) return Fail(error, "cannot read");
    in.seekg(0);
    // Headers sit at the front; read a bounded prefix, not whole music tracks.
    // Uninitialised: the read fills what the parse looks at (a clip's first play need not clear 64 KiB).
    std::size_t want = static_cast<std::size_t>(std::min<std::streamoff>(total, 1 << 16));
    // (new char[], not make_unique_for_overwrite: the browser build's C++ library lacks it)
    const std::unique_ptr<char[]> buffer(new char[want]);
    in.read(buffer.get(), static_cast<std::streamsize>(want));
    const std::string_view head(buffer.get(), static_cast<std::size_t>(in.gcount()));
    if (!ParseWavHeader(head, out, error)) return false;
    // A data chunk that claims more than the file holds plays for as long as the file lasts.
    std::size_t dataAt = 0;
    for (std::size_t i = 12; i + 8 <= head.size();) {
        std::uint32_t size = U32(head, i + 4);
        if (head.substr(i, 4) == "data") {
            dataAt = i + 8;
            break;
        }
        i += 8 + size + (size & 1u);
    }
    if (dataAt > 0 &&
        static_cast<std::uint64_t>(dataAt) + out.dataBytes > static_cast<std::uint64_t>(total)) {
        double ratio = out.seconds / out.dataBytes;
        out.dataBytes = static_cast<std::uint32_t>(total - static_cast<std::streamoff>(dataAt));
        out.seconds = out.dataBytes * ratio;
    }
    return true;
}

}  // namespace engine
