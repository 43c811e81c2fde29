/*
 * Turns a recorded run into text and back, and hashes the state text that replays are checked
 * with. Serialize packs equal neighbouring frames into runs; Parse expands them again line by line
 * and stops at the first fault with its line number. Load adds file reading and puts the path in
 * front of the message. A change to the text format or to the hash makes recordings that already
 * exist unreadable or mismatched.
 */
#include "platform/app/replay.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

#include "platform/io/paths.h"

namespace engine {

// Each byte is XORed in before the multiplication, so the order of the bytes counts as well as
// their values. The result is padded to 16 hex digits; recorded hashes depend on both constants
// and on this format.
std::string HashState(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}

std::string Replay::Serialize() const {
    // A recording without a seed keeps the first format, which older programs read too.
    std::string out = fmt::format("GLOMPER-REPLAY {}\nscene {}\n", seed ? kVersion : 1, scene);
    if (seed) out += fmt::format("seed {}\n", *seed);
    out += fmt::format("frames {}\n", frames.size());
    std::size_t i = 0;
    // j runs to the first frame that differs, so the frames 00 00 02 become the lines "2 00" and
    // "1 02". No frames at all gives no run lines.
    while (i < frames.size()) {
        std::size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        out += fmt::format("{} {:02x}\n", j - i, frames[i]);
        i = j;
    }
    out += "hash " + hash + "\n";
    return out;
}

bool Replay::Parse(const std::string& text, Replay& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return false;
    };
    // Clearing the target first keeps frames or a seed from an earlier use out of the result.
    // After a failure it holds whatever was read up to the bad line.
    out = Replay{};
    long declared = -1;
    bool header = false;
    constexpr long kMaxFrames = 60L * 60 * 60;  // an hour of play
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a file with Windows line ends, which would
        // otherwise make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (!header) {
            int version = 0;
            if (word != "GLOMPER-REPLAY" || !(ls >> version)) return fail("not a replay file");
            if (version < 1 || version > kVersion)
                return fail(fmt::format("unsupported replay version {}", version));
            header = true;
        } else if (word == "scene") {
            ls >> out.scene;
        } else if (word == "seed") {
            std::string v;
            ls >> v;
            std::uint32_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // from_chars stops quietly at the first character that is no digit, so the end pointer
            // must be compared too: "12x" yields 12 but is refused. A value beyond 32 bits sets
            // the error code.
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return fail("bad seed");
            out.seed = s;
        } else if (word == "frames") {
            if (!(ls >> declared) || declared < 0 || declared > kMaxFrames) return fail("bad frame count");
        } else if (word == "hash") {
            ls >> out.hash;
        } else {
            long count = 0;
            unsigned bits = 0;
            try {
                count = std::stol(word);
            } catch (...) {
                return fail("expected '<count> <bits>'");
            }
            std::string hex;
            // Two digits at most, because a frame's control bits are stored in one byte.
            if (!(ls >> hex) || hex.size() > 2 || count <= 0) return fail("expected '<count> <bits>'");
            try {
                bits = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
            } catch (...) {
                return fail("bad control bits");
            }
            if (static_cast<long>(out.frames.size()) + count > kMaxFrames) return fail("too many frames");
            out.frames.insert(out.frames.end(), static_cast<std::size_t>(count),
                              static_cast<std::uint8_t>(bits));
        }
    }
    if (!header) return fail("empty replay");
    if (out.scene.empty()) return fail("no scene");
    // The frame count is optional: -1 means no such line was seen. It is compared only here
    // because the runs it counts come after it in the file.
    if (declared >= 0 && declared != static_cast<long>(out.frames.size()))
        return fail(fmt::format("declares {} frames but holds {}", declared, out.frames.size()));
    return true;
}

bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!Parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
