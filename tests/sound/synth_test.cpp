// The sound synthesizer and the clips it bakes: the game loads data/Audio/<clip>.wav by name, plays
// the music as endless loops, and trusts the files to be clean 16-bit PCM.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(GLOMPER_SOURCE_DIR) / "assets" / "sound";
const fs::path kAudio = fs::path(GLOMPER_DATA_DIR) / "Audio";

// A file that can't be opened reads as an empty string, so callers that compare contents must
// first know the file exists. Opening in binary keeps WAV bytes unaltered.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// For the shell behind std::system: the quotes keep a path with spaces as one argument, provided
// it has no single quote itself.
std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

struct RunResult {
    int status = 0;
    std::string errors;
};

RunResult Synthesize(const fs::path& recipe, const fs::path& out) {
    // += appends to the file name, giving "loop.wav.stderr" next to the clip, where the slash
    // operator would start a subfolder. The redirect lets tests examine the tool's messages.
    fs::path err = out;
    err += ".stderr";
    std::string cmd = Quote(GLOMPER_SYNTH_TOOL) + " " + Quote(recipe.string()) + " " + Quote(out.string()) +
                      " 2>" + Quote(err.string());
    RunResult r;
    r.status = std::system(cmd.c_str());
    r.errors = ReadFile(err);
    return r;
}

class Scratch : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The pid keeps checkouts that run their suites at the same time out of each other's folders.
        dir_ = fs::path(::testing::TempDir()) / ("glomper_synth_" + name + "_" + std::to_string(::getpid()));
        // Process ids get reused, so an earlier run that broke off may have left this folder
        // behind. The test that expects no output file needs it gone.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the tool is started on it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path dir_;
};

// ok turns true once a data chunk has been read; otherwise problem names the first rule that
// failed. A frame is one sample per channel, and samples interleaves the channels.
struct Wav {
    bool ok = false;
    std::string problem;
    int channels = 0;
    int64_t frames = 0;
    std::vector<int16_t> samples;
};

// Little-endian read of up to 4 bytes, built from the highest byte down: 44 AC 00 00 gives 0, 0,
// AC and then AC44, which is 44100. The cast stops bytes from 80 hex up being sign-extended. The
// range must lie inside b.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Strict reading of what the tool promises: RIFF sizes that add up, PCM 16-bit at 44.1 kHz.
Wav ReadWav(const fs::path& path) {
    Wav w;
    std::string b = ReadFile(path);
    // 44 bytes are the 12-byte RIFF header, a fmt chunk of 8 + 16 and the 8-byte data header.
    if (b.size() < 44) return w.problem = "shorter than a header", w;
    if (b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w.problem = "not RIFF/WAVE", w;
    if (Le(b, 4, 4) != b.size() - 8) return w.problem = "RIFF size does not match the file", w;
    bool fmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = Le(b, at + 4, 4);
        size_t body = at + 8;
        if (body + size > b.size()) return w.problem = "chunk " + id + " runs past the end", w;
        if (id == "fmt ") {
            if (size < 16) return w.problem = "short fmt chunk", w;
            w.channels = static_cast<int>(Le(b, body + 2, 2));
            uint32_t rate = Le(b, body + 4, 4), byteRate = Le(b, body + 8, 4);
            uint32_t align = Le(b, body + 12, 2), bits = Le(b, body + 14, 2);
            if (Le(b, body, 2) != 1) return w.problem = "not PCM", w;
            if (w.channels < 1 || w.channels > 2) return w.problem = "bad channel count", w;
            if (rate != 44100 || bits != 16) return w.problem = "not 44.1 kHz 16-bit", w;
            // Stereo needs 4 bytes a frame and 176400 a second; mono needs 2 and 88200.
            if (align != 2u * w.channels || byteRate != rate * align)
                return w.problem = "inconsistent rates", w;
            fmt = true;
        } else if (id == "data") {
            // The checks below divide by the channel count, which is 0 until a fmt chunk has set
            // it to 1 or 2.
            if (!fmt) return w.problem = "data before fmt", w;
            if (size % (2u * w.channels)) return w.problem = "data is not whole frames", w;
            w.frames = size / (2 * w.channels);
            w.samples.resize(size / 2);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(w.samples.data(), b.data() + body, size);
            } else {
                for (size_t i = 0; i < w.samples.size(); ++i)
                    w.samples[i] = static_cast<int16_t>(Le(b, body + 2 * i, 2));
            }
            w.ok = true;
            return w;
        }
        // Chunks start at even offsets, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    w.problem = "no data chunk";
    return w;
}

double PeakDb(const Wav& w) {
    // Starting from 1 keeps the logarithm finite: silence comes out near -90 dB. Widening to int
    // lets -32768 have a positive counterpart.
    int peak = 1;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(peak / 32768.0);
}

double RmsDb(const Wav& w) {
    double sum = 0;
    for (int16_t s : w.samples) sum += static_cast<double>(s) * s;
    // Ten times the log of the mean square equals twenty times that of its root, so no square root
    // is taken. The floor of 1 does for silence what it does in PeakDb.
    return 10.0 * std::log10(std::max(sum / w.samples.size(), 1.0) / (32768.0 * 32768.0));
}

// The step from the last frame back to the first, against the steps inside the clip: a seamless
// loop's wrap is just another step, a cut one stands out.
void ExpectSeamless(const Wav& w, const std::string& what) {
    for (int c = 0; c < w.channels; ++c) {
        std::vector<int> steps;
        for (int64_t i = 1; i < w.frames; ++i)
            steps.push_back(std::abs(w.samples[i * w.channels + c] - w.samples[(i - 1) * w.channels + c]));
        // The limit is the 99.5th percentile, not the maximum. In a one-second clip 220 of the
        // 44099 steps may be larger, so a few sharp note onsets don't excuse a jump at the wrap.
        // The clip needs at least two frames for there to be a step.
        auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 995 / 1000);
        std::nth_element(steps.begin(), at, steps.end());
        int typical = *at;
        int wrap = std::abs(w.samples[c] - w.samples[(w.frames - 1) * w.channels + c]);
        EXPECT_LE(wrap, typical) << what << " channel " << c << " jumps at the wrap";
    }
}

const std::vector<std::string> kMusic = {"background_game", "background_game2", "background_menu",
                                         "background_menu2"};
const std::vector<std::string> kEffects = {
    "jump",   "falling",  "linerSpring", "angularSpring", "splash",  "death",    "win",       "hideLand",
    "star",   "presser1", "presser2",    "lever",         "flow",    "crack",    "disappear", "helDeath",
    "helFly", "helEnter", "flagBurn",    "fire",          "red_win", "black_win"};

}  // namespace

TEST(SoundClips, EveryClipHasARecipeAndNothingElseDoes) {
    std::set<std::string> expected(kMusic.begin(), kMusic.end());
    expected.insert(kEffects.begin(), kEffects.end());
    // The sets must match both ways, so a new recipe has to be added to one of the lists above,
    // and a listed clip without a recipe fails too. Other file types are ignored.
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(kRecipes))
        if (e.path().extension() == ".txt") found.insert(e.path().stem().string());
    EXPECT_EQ(found, expected);
}

TEST(SoundClips, BakedClipsAreCleanPcmThatIsHeardAndNeverClips) {
    for (const auto& names : {kMusic, kEffects}) {
        for (const std::string& clip : names) {
            SCOPED_TRACE(clip);
            Wav w = ReadWav(kAudio / (clip + ".wav"));
            ASSERT_TRUE(w.ok) << w.problem;
            // -1 dB is a peak of about 29204 out of 32768; the -40 dB below is an RMS of about
            // 328.
            EXPECT_LT(PeakDb(w), -1.0);
            EXPECT_GT(RmsDb(w), -40.0);
            if (names == kMusic) {
                EXPECT_EQ(w.channels, 2);
                EXPECT_GE(w.frames, 30 * 44100);
            } else {
                EXPECT_LE(w.frames, 5 * 44100) << "an effect should be short";
            }
        }
    }
}

TEST(SoundClips, LoopingClipsWrapWithoutAClick) {
    std::vector<std::string> loops = kMusic;
    loops.push_back("helFly");
    for (const std::string& clip : loops) {
        Wav w = ReadWav(kAudio / (clip + ".wav"));
        ASSERT_TRUE(w.ok) << clip << ": " << w.problem;
        ExpectSeamless(w, clip);
    }
}

using Synth = Scratch;

TEST_F(Synth, SameRecipeGivesTheSameBytes) {
    // Noise, unison phases, reverb and a sequenced loop: everything that could drift.
    for (const std::string clip : {"splash", "background_menu"}) {
        fs::path a = dir_ / (clip + "_a.wav"), b = dir_ / (clip + "_b.wav");
        // Both runs must succeed before the comparison: two unreadable files would both read as
        // empty and pass as equal.
        ASSERT_EQ(Synthesize(kRecipes / (clip + ".txt"), a).status, 0);
        ASSERT_EQ(Synthesize(kRecipes / (clip + ".txt"), b).status, 0);
        std::string bytes = ReadFile(a);
        EXPECT_EQ(bytes, ReadFile(b)) << clip;
        // Ties the tool and the recipes to the stored clips: a change to either that alters these
        // sounds needs the clips baked again.
        EXPECT_EQ(bytes, ReadFile(kAudio / (clip + ".wav"))) << clip << " differs from the baked clip";
    }
}

TEST_F(Synth, LengthAndChannelsFollowTheRecipe) {
    struct Case {
        const char* name;
        const char* text;
        int channels;
        int64_t frames;
    };
    // The first recipe sets no channels and comes out mono: 0.25 * 44100 = 11025 frames. The
    // second gives no length, so it follows from the sequence.
    const Case cases[] = {
        {"effect", "length 0.25\nvoice v\n osc sine\nend\nnote 0 v A4 0.1\n", 1, 11025},
        // 120 bpm, four steps a beat: 2 x 16 + 8 steps of 0.125 s = 5 s.
        {"music",
         "channels 2\ntempo 120\nsteps 4\nloop yes\nvoice v\n osc saw\nend\n"
         "pattern bar\n v C4 . . . E4 . . . G4 . . . C5 - - -\nend\n"
         "pattern half\n v C4 . . . G4 . . .\nend\n"
         "sequence lead\n bar*2 half\nend\n",
         2, 5 * 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path out = dir_ / (std::string(c.name) + ".wav");
        RunResult r = Synthesize(Write(std::string(c.name) + ".txt", c.text), out);
        ASSERT_EQ(r.status, 0) << r.errors;
        Wav w = ReadWav(out);
        ASSERT_TRUE(w.ok) << w.problem;
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.frames, c.frames);
    }
}

TEST_F(Synth, TailsPastTheEndOfALoopSoundAtItsStart) {
    // A long note and an echo that both outlast the clip: a loop carries them over its wrap,
    // a one-shot fades them out and starts on silence.
    const std::string body =
        "length 1\nchannels 2\ndelay 0.3 0.5 0.8\nvoice pad\n osc saw unison 3 spread 12\n"
        " adsr 0.01 0.1 0.8 0.5\n filter lp 1200\n delay 1\nend\nnote 0.7 pad A3 0.25\n";
    fs::path loop = dir_ / "loop.wav", once = dir_ / "once.wav";
    ASSERT_EQ(Synthesize(Write("loop.txt", "loop yes\n" + body), loop).status, 0);
    ASSERT_EQ(Synthesize(Write("once.txt", "loop no\n" + body), once).status, 0);
    Wav l = ReadWav(loop), o = ReadWav(once);
    ASSERT_TRUE(l.ok && o.ok);
    // Sums magnitudes over the first 4410 frames, a tenth of a second, on both channels. The limit
    // below thus asks for a mean above 500 per sample. The note starts at 0.7, so what the loop
    // has here comes from its tail.
    auto startEnergy = [](const Wav& w) {
        double e = 0;
        for (int64_t i = 0; i < 4410 * w.channels; ++i) e += std::abs(w.samples[i]);
        return e;
    };
    EXPECT_GT(startEnergy(l), 4410.0 * 2 * 500) << "the loop's start lacks the wrapped tail";
    EXPECT_EQ(startEnergy(o), 0.0);
    ExpectSeamless(l, "fixture loop");
}

TEST_F(Synth, MalformedRecipesNameTheFileAndLineAndFail) {
    const std::string voice = "voice v\n osc sine\nend\n";
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"length 1\n" + voice + "wobble 3\n", 5, "unknown keyword 'wobble'"},
        {"length soon\n", 1, "bad length 'soon'"},
        {"length 1\nnote 0 ghost C4 0.1\n", 2, "unknown voice 'ghost'"},
        {"length 1\n" + voice + "note 0 v H4 0.1\n", 5, "bad pitch 'H4'"},
        {"length 1\n" + voice + "note 1.5 v C4 0.1\n", 5, "after the end"},
        {"length 1\nvoice v\n osc sine\n filter lp 900 slope 3\nend\n", 4, "unknown option 'slope'"},
        {"length 1\n\n# a comment\nvoice v\n osc sine\n", 4, "missing its 'end'"},
        {voice + "pattern p\n v C4 . E4 .\n v C3 .\nend\nsequence s\n p\nend\n", 6, "pattern 'p' has 4"},
        {voice + "pattern p\n v C4 . E4 .\nend\nsequence s\n p q\nend\n", 8, "unknown pattern 'q'"},
        {voice + "pattern p\n v C4 . E4 .\nend\nsequence a\n p\nend\nsequence b\n p*2\nend\n", 10,
         "sequence 'b' lasts 8 steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::path recipe = Write("broken.txt", c.text), out = dir_ / "broken.wav";
        RunResult r = Synthesize(recipe, out);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.errors.find(recipe.string() + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_FALSE(fs::exists(out)) << "a failed bake must not leave a clip behind";
    }
}
