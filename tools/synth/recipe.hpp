// A sound recipe: voices (instruments), the notes they play and the mix around them.
// The text format is documented in assets/sound/README.md.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

// Every problem in a recipe is reported with the file and line it comes from.
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Osc {
    Wave wave = Wave::Sine;
    double level = 1.0;
    double semis = 0.0;    // pitch offset from the note
    double detune = 0.0;   // cents
    double duty = 0.5;     // square only
    double density = 300;  // crackle: clicks per second
    double fmRatio = 0.0;  // phase modulation by a sine at ratio x note frequency
    double fmIndex = 0.0;
    double fmDecay = 0.0;  // seconds for the index to fall to 1/e; 0 keeps it constant
    int unison = 1;        // detuned copies spread over +-spread cents
    double spread = 0.0;
};

struct Envelope {
    double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.05;
    bool linear = false;  // linear decay/release (crossfades in loops); otherwise curved
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000;     // Hz, or a multiple of the note frequency when keyTrack
    double cutoffTo = 0;      // sweep target (same unit); 0 = no sweep
    double sweepTime = 0.1;   // seconds of the exponential sweep
    double q = 0.707;
    bool keyTrack = false;
};

struct Voice {
    std::string name;
    int line = 0;
    std::vector<Osc> oscs;
    Envelope env;
    Filter filter;
    double pitchEnvSemis = 0, pitchEnvTime = 0.03;  // start above the note, fall back with this time constant
    double vibRate = 0, vibCents = 0, vibDelay = 0, vibFade = 0;  // fade: depth falls to 1/e
    double tremRate = 0, tremDepth = 0;
    bool tremChop = false;  // rotor-like pulses instead of a sine wobble
    double drive = 0;       // tanh saturation amount; 0 = clean
    double gainDb = 0;
    double pan = 0;         // -1 left .. +1 right
    double gate = 1.0;      // share of its steps a sequenced note holds
    double pitchHz = 261.6255653;  // what the hits x/X/o of a lane play
    double sendReverb = 0, sendDelay = 0;
};

struct Note {
    double time = 0;   // seconds
    double gate = 0;   // seconds held before the release
    int voice = 0;
    double freq = 0, freqTo = 0;  // freqTo > 0 glides exponentially over glideTime
    double glideTime = 0;
    double velocity = 0.8;
};

// One step of a lane: rest, or one or more notes starting here and holding `steps` steps.
struct Step {
    std::vector<double> freqs;  // empty = rest (or covered by a tie)
    bool hit = false;           // plays the voice's own pitch, never transposed
    double velocity = 0.8;
    int steps = 1;
};

struct Lane {
    int voice = 0;
    int line = 0;
    std::vector<Step> steps;
};

struct Pattern {
    std::string name;
    int line = 0;
    int length = 0;  // steps
    std::vector<Lane> lanes;
};

struct SequenceEntry {
    int pattern = 0;
    int transpose = 0;
    int repeat = 1;
};

// Sequences run side by side from the start; each lists patterns played one after the other.
struct Sequence {
    std::string name;
    int line = 0;
    std::vector<SequenceEntry> entries;
};

struct Reverb {
    double size = 0.5, damp = 0.5, level = 0;  // level 0 = no reverb
};

struct Delay {
    double time = 0.25, feedback = 0.3, level = 0;
    bool pingPong = false;
};

struct Recipe {
    std::string file;
    int channels = 1;
    double length = 0;      // seconds; for music, derived from the sequences
    bool loop = false;
    uint64_t seed = 1;
    double levelDb = -16;   // loudest 0.2 s window is brought to this RMS ...
    double ceilingDb = -1.5;  // ... unless the peak would pass this
    double fade = 0.01;     // fade-out at the end of one-shots
    double tempo = 120;
    int stepsPerBeat = 4;
    double swing = 0;       // delay of every second step, as a share of a step
    Reverb reverb;
    Delay delay;
    std::vector<Voice> voices;
    std::vector<Note> notes;
    std::vector<Pattern> patterns;
    std::vector<Sequence> sequences;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int64_t frames() const;
};

// Parses recipe text; `file` names it in errors. Throws RecipeError.
Recipe ParseRecipe(const std::string& text, const std::string& file);
Recipe LoadRecipe(const std::string& path);

// Notes of the sequences and the free notes, in time order.
std::vector<Note> ExpandNotes(const Recipe& recipe);

}  // namespace synth
