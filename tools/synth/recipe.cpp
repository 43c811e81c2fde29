/*
 * Turns the text of a sound recipe into a Recipe and, as a separate step, flattens its sequences
 * into a list of timed notes. The text is split into numbered lines of words, and each line goes
 * to the handler of the block that is open, or to the top-level handler when none is. Voices and
 * patterns are referred to by index, so each must be defined above the line that uses it. Checks
 * that need the whole recipe, such as its length, wait until the last line has been read. Bad
 * input ends in a RecipeError that carries the file name and a line number.
 */
#include "recipe.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace synth {

namespace {

// Limits the clip length as well as note times, gates and glides. The message in Finish spells out
// 180 in words, so change both together.
constexpr double kMaxSeconds = 180;

// One line that has something on it, with its 1-based number in the file. The token list is never
// empty, which is what lets Key() read tokens[0] unchecked.
struct Line {
    int number = 0;
    std::vector<std::string> tokens;
};

// A '#' starts a comment at the start of a line or after a space, so "F#4" stays a note.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // The file is read in binary mode, so lines with Windows endings still carry their '\r'
        // here; left in, it would stick to the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line{number, {}};
        std::string token;
        bool comment = false;
        // The loop runs one position past the end and sees a space there, so the last word is
        // stored by the same branch as the others.
        for (size_t i = 0; i <= raw.size() && !comment; ++i) {
            char c = i < raw.size() ? raw[i] : ' ';
            if (c == '#' && token.empty()) {
                comment = true;
            } else if (c == ' ' || c == '\t') {
                if (!token.empty()) line.tokens.push_back(token);
                token.clear();
            } else {
                token += c;
            }
        }
        if (!token.empty() && !comment) line.tokens.push_back(token);
        // Blank and comment-only lines are dropped, but they have been counted, so error messages
        // still give the line number an editor shows.
        if (!line.tokens.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

// Accepts the text only if all of it is one finite number: "12" passes, while "12x", "inf" and an
// empty string fail. On failure, out may already have been overwritten ("12x" leaves 12 in it), so
// use it only after a true result.
bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    // std::from_chars does not accept a leading plus, but sequence transpositions such as "+3"
    // arrive with one.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Note names: C4 is middle C, A4 is 440 Hz; '#' sharpens, 'b' flattens. Plain numbers are Hz.
bool ToPitch(const std::string& s, double& hz) {
    if (s.empty()) return false;
    static const int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = s[0];
    if (letter >= 'A' && letter <= 'G') {
        int semitone = kOffsets[letter - 'A'];
        size_t i = 1;
        if (i < s.size() && s[i] == '#') {
            ++semitone;
            ++i;
        } else if (i < s.size() && s[i] == 'b') {
            --semitone;
            ++i;
        }
        // Exactly one digit must be left for the octave, so "C", "C10" and "C4x" all fail.
        if (i >= s.size() || i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
        int octave = s[i] - '0';
        // MIDI numbering puts C4 at (4 + 1) * 12 + 0 = 60 and A4 at 69, the 440 Hz reference
        // below. An accidental may cross the octave: B#4 gives 72, the same as C5, and Cb4 gives
        // 59, the same as B3.
        int midi = (octave + 1) * 12 + semitone;
        hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        return true;
    }
    // Anything that doesn't start with a capital A to G must be a frequency above zero, so "c4" is
    // rejected as a bad number.
    return ToNumber(s, hz) && hz > 0;
}

// Reads one recipe, line by line. At most one of voice_, pattern_ and sequence_ is set at a time,
// and it names the open block; all three null means top level. Use a parser once only, as Run
// moves the finished recipe out of it.
class Parser {
  public:
    Parser(const std::string& file) { recipe_.file = file; }

    Recipe Run(const std::string& text) {
        // The loop keeps the split lines alive, and line_ points into them. Once it ends, line_ no
        // longer points at anything, so the code after it, Finish included, must call the Fail
        // that takes an explicit line number.
        for (const Line& line : SplitLines(text)) {
            line_ = &line;
            if (voice_) {
                VoiceLine(line);
            } else if (pattern_) {
                PatternLine(line);
            } else if (sequence_) {
                SequenceLine(line);
            } else {
                TopLine(line);
            }
        }
        // An unclosed block swallows the rest of the file, so the error points at the line that
        // opened it rather than at the last one.
        if (voice_ || pattern_ || sequence_) {
            Fail(blockLine_, "block '" + blockName_ + "' is missing its 'end'");
        }
        Finish();
        return std::move(recipe_);
    }

  private:
    // Being marked noreturn lets callers such as VoiceIndex end in a Fail without a return value.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw RecipeError(recipe_.file, line, message);
    }
    // Reports the line being handled, so it may be called only while Run is looping over the
    // lines.
    [[noreturn]] void Fail(const std::string& message) const { Fail(line_->number, message); }

    const std::string& Key() const { return line_->tokens[0]; }

    // Checks the number of arguments, not counting the keyword: Count(1, 1, ...) means exactly two
    // tokens. The handlers index tokens directly after this call and rely on it.
    void Count(size_t min, size_t max, const char* usage) const {
        size_t n = line_->tokens.size() - 1;
        if (n < min || n > max) Fail(std::string("expected: ") + usage);
    }

    // Checks the index itself, so it also works on lines whose length was not pinned down by
    // Count. The text in what only serves the error message.
    double Num(size_t i, const char* what) const {
        if (i >= line_->tokens.size()) Fail(std::string("missing ") + what);
        double v;
        if (!ToNumber(line_->tokens[i], v)) Fail(std::string("bad ") + what + " '" + line_->tokens[i] + "'");
        return v;
    }

    // Both limits are allowed values. The message quotes the number as the recipe spells it.
    double Num(size_t i, const char* what, double lo, double hi) const {
        double v = Num(i, what);
        if (v < lo || v > hi) {
            std::ostringstream msg;
            msg << what << " " << line_->tokens[i] << " is outside " << lo << " .. " << hi;
            Fail(msg.str());
        }
        return v;
    }

    // The range check comes first, so the cast always fits an int. "2.0" counts as whole and "2.5"
    // does not.
    int Int(size_t i, const char* what, double lo, double hi) const {
        double v = Num(i, what, lo, hi);
        if (v != std::floor(v)) Fail(std::string(what) + " must be a whole number");
        return static_cast<int>(v);
    }

    // Returns an index and not a pointer, because voices may still be added later, and the vector
    // moves its elements when it grows.
    int VoiceIndex(const std::string& name) const {
        for (size_t i = 0; i < recipe_.voices.size(); ++i)
            if (recipe_.voices[i].name == name) return static_cast<int>(i);
        Fail("unknown voice '" + name + "'");
    }

    // Trailing "key value" pairs and bare flags after the positional arguments.
    template <typename Handler>
    void Options(size_t from, const std::set<std::string>& flags, Handler handle) const {
        // The handler gets the key and the index of its value, and returns false for a key it
        // doesn't know. With "vel 0.8" starting at token 5 it is called with "vel" and 6, and the
        // extra ++i then steps over the value. Options may come in any order; if one is repeated,
        // the last value stays.
        for (size_t i = from; i < line_->tokens.size(); ++i) {
            const std::string& key = line_->tokens[i];
            if (flags.count(key)) {
                handle(key, 0);
                continue;
            }
            if (i + 1 >= line_->tokens.size()) Fail("option '" + key + "' needs a value");
            if (!handle(key, i + 1)) Fail("unknown option '" + key + "'");
            ++i;
        }
    }

    // Keeps the block's name and line for the error about a missing 'end'. The extra count allows
    // optional arguments after the name, such as a pattern's length.
    void StartBlock(const std::string& usage, size_t extra = 0) {
        Count(1, 1 + extra, usage.c_str());
        blockName_ = line_->tokens[1];
        blockLine_ = line_->number;
    }

    void TopLine(const Line& line) {
        const std::string& key = Key();
        Recipe& r = recipe_;
        if (key == "channels") {
            Count(1, 1, "channels 1|2");
            r.channels = Int(1, "channel count", 1, 2);
        } else if (key == "length") {
            Count(1, 1, "length SECONDS");
            r.length = Num(1, "length", 0.01, kMaxSeconds);
            // Remembered so that Finish can tell whether a length was given, and point at this
            // line if sequences also set it.
            lengthLine_ = line.number;
        } else if (key == "loop") {
            Count(1, 1, "loop yes|no");
            if (line.tokens[1] != "yes" && line.tokens[1] != "no") Fail("loop must be yes or no");
            r.loop = line.tokens[1] == "yes";
        } else if (key == "seed") {
            Count(1, 1, "seed NUMBER");
            // The range check makes the cast valid. The cast drops any fraction, so comparing with
            // the number read again catches it: 1.5 becomes 1, which differs from 1.5.
            r.seed = static_cast<uint64_t>(Num(1, "seed", 0, 4294967295.0));
            if (static_cast<double>(r.seed) != Num(1, "seed")) Fail("seed must be a whole number");
        } else if (key == "level") {
            Count(1, 1, "level DB");
            r.levelDb = Num(1, "level", -60, -1);
        } else if (key == "ceiling") {
            Count(1, 1, "ceiling DB");
            r.ceilingDb = Num(1, "ceiling", -60, -1);
        } else if (key == "fade") {
            Count(1, 1, "fade SECONDS");
            r.fade = Num(1, "fade", 0, 10);
        } else if (key == "tempo") {
            Count(1, 1, "tempo BPM");
            r.tempo = Num(1, "tempo", 20, 400);
        } else if (key == "steps") {
            Count(1, 1, "steps PER_BEAT");
            r.stepsPerBeat = Int(1, "steps per beat", 1, 16);
        } else if (key == "swing") {
            Count(1, 1, "swing SHARE");
            r.swing = Num(1, "swing", 0, 0.75);
        } else if (key == "reverb") {
            Count(3, 3, "reverb SIZE DAMP LEVEL");
            r.reverb = {Num(1, "reverb size", 0, 1), Num(2, "reverb damping", 0, 1),
                        Num(3, "reverb level", 0, 2)};
        } else if (key == "delay") {
            Count(3, 4, "delay TIME FEEDBACK LEVEL [pingpong]");
            // A trailing 'b' gives the time in beats. The tempo line may come later, so the number
            // is kept as it is and Finish converts it: "0.5b" at tempo 120 becomes 0.25 s. The
            // limit of 4 applies to the number as written, in beats or in seconds.
            std::string t = line.tokens[1];
            delayBeats_ = !t.empty() && t.back() == 'b';
            if (delayBeats_) t.pop_back();
            double time;
            if (!ToNumber(t, time) || time <= 0 || time > 4) Fail("bad delay time '" + line.tokens[1] + "'");
            r.delay.time = time;
            r.delay.feedback = Num(2, "delay feedback", 0, 0.95);
            r.delay.level = Num(3, "delay level", 0, 2);
            if (line.tokens.size() == 5) {
                if (line.tokens[4] != "pingpong") Fail("unknown option '" + line.tokens[4] + "'");
                r.delay.pingPong = true;
            }
        } else if (key == "note") {
            NoteLine();
        } else if (key == "voice") {
            StartBlock("voice NAME");
            for (const Voice& v : r.voices)
                if (v.name == blockName_) Fail("voice '" + blockName_ + "' is defined twice");
            r.voices.push_back(Voice{});
            // This pointer into the vector stays valid because voices are added only at top level,
            // never while a block is open. The same holds for pattern_ and sequence_ below.
            voice_ = &r.voices.back();
            voice_->name = blockName_;
            voice_->line = line.number;
        } else if (key == "pattern") {
            StartBlock("pattern NAME [STEPS]", 1);
            if (blockName_.find_first_of("+-*") != std::string::npos)
                Fail("pattern names cannot contain + - or * (they transpose and repeat in sequences)");
            for (const Pattern& p : r.patterns)
                if (p.name == blockName_) Fail("pattern '" + blockName_ + "' is defined twice");
            r.patterns.push_back(Pattern{});
            pattern_ = &r.patterns.back();
            pattern_->name = blockName_;
            pattern_->line = line.number;
            // A length given here binds every lane; without one, the first lane sets it.
            if (line.tokens.size() == 3) pattern_->length = Int(2, "pattern length", 1, 4096);
        } else if (key == "sequence") {
            StartBlock("sequence NAME");
            r.sequences.push_back(Sequence{});
            sequence_ = &r.sequences.back();
            sequence_->name = blockName_;
            sequence_->line = line.number;
        } else if (key == "end") {
            Fail("'end' without a block");
        } else {
            Fail("unknown keyword '" + key + "'");
        }
    }

    // note TIME VOICE PITCH[>PITCH] GATE [vel V] [glide T]
    void NoteLine() {
        // The keyword and four arguments are required; options start at token 5.
        if (line_->tokens.size() < 5) Fail("expected: note TIME VOICE PITCH[>PITCH] GATE [vel V] [glide T]");
        Note n;
        n.time = Num(1, "note time", 0, kMaxSeconds);
        n.voice = VoiceIndex(line_->tokens[2]);
        const std::string& pitch = line_->tokens[3];
        // Without a '>' the position is npos and substr takes the whole text, so freqTo keeps its
        // default. "C4>G4" splits into C4 and G4.
        size_t arrow = pitch.find('>');
        if (!ToPitch(pitch.substr(0, arrow), n.freq)) Fail("bad pitch '" + pitch + "'");
        if (arrow != std::string::npos && !ToPitch(pitch.substr(arrow + 1), n.freqTo))
            Fail("bad pitch '" + pitch + "'");
        n.gate = Num(4, "note gate", 0, kMaxSeconds);
        // The glide lasts as long as the note unless 'glide' says otherwise. The floor matches the
        // smallest value that option accepts, so a gate of 0 still gives a glide time above zero.
        n.glideTime = std::max(n.gate, 0.001);
        n.velocity = 1.0;
        Options(5, {}, [&](const std::string& k, size_t i) {
            if (k == "vel")
                n.velocity = Num(i, "velocity", 0, 2);
            else if (k == "glide")
                n.glideTime = Num(i, "glide time", 0.001, kMaxSeconds);
            else
                return false;
            return true;
        });
        // Goes in step with recipe_.notes, one entry per note, so that Finish can name the line of
        // a note that starts too late.
        noteLines_.push_back(line_->number);
        recipe_.notes.push_back(n);
    }

    void VoiceLine(const Line& line) {
        const std::string& key = Key();
        Voice& v = *voice_;
        if (key == "end") {
            Count(0, 0, "end");
            // Checked at 'end' because the settings of a voice may come in any order.
            if (v.oscs.empty()) Fail("voice '" + v.name + "' has no osc");
            voice_ = nullptr;
        } else if (key == "osc") {
            if (line.tokens.size() < 2) Fail("expected: osc WAVE [options]");
            static const std::map<std::string, Wave> kWaves = {
                {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
                {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"crackle", Wave::Crackle}};
            auto it = kWaves.find(line.tokens[1]);
            if (it == kWaves.end()) Fail("unknown wave '" + line.tokens[1] + "'");
            Osc o;
            o.wave = it->second;
            Options(2, {}, [&](const std::string& k, size_t i) {
                if (k == "level")
                    o.level = Num(i, "level", 0, 4);
                else if (k == "semis")
                    o.semis = Num(i, "semitones", -48, 48);
                else if (k == "detune")
                    o.detune = Num(i, "detune", -1200, 1200);
                else if (k == "duty")
                    o.duty = Num(i, "duty", 0.01, 0.99);
                else if (k == "density")
                    o.density = Num(i, "density", 1, 20000);
                else if (k == "fm")
                    o.fmRatio = Num(i, "fm ratio", 0, 32);
                else if (k == "index")
                    o.fmIndex = Num(i, "fm index", 0, 50);
                else if (k == "fmdecay")
                    o.fmDecay = Num(i, "fm decay", 0, 60);
                else if (k == "unison")
                    o.unison = Int(i, "unison", 1, 8);
                else if (k == "spread")
                    o.spread = Num(i, "spread", 0, 100);
                else
                    return false;
                return true;
            });
            // Each osc line adds another oscillator to the voice, whereas a repeated filter, adsr
            // or other setting overwrites the earlier one.
            v.oscs.push_back(o);
        } else if (key == "adsr") {
            Count(4, 5, "adsr ATTACK DECAY SUSTAIN RELEASE [linear]");
            v.env.attack = Num(1, "attack", 0, 60);
            v.env.decay = Num(2, "decay", 0, 60);
            v.env.sustain = Num(3, "sustain", 0, 1);
            v.env.release = Num(4, "release", 0, 60);
            // Six tokens means the optional fifth argument is there, and 'linear' is the only word
            // it may be.
            if (line.tokens.size() == 6) {
                if (line.tokens[5] != "linear") Fail("unknown option '" + line.tokens[5] + "'");
                v.env.linear = true;
            }
        } else if (key == "filter") {
            if (line.tokens.size() < 3) Fail("expected: filter lp|hp|bp CUTOFF [q Q] [to CUTOFF] [time T]");
            static const std::map<std::string, FilterType> kTypes = {
                {"lp", FilterType::LowPass}, {"hp", FilterType::HighPass}, {"bp", FilterType::BandPass}};
            auto it = kTypes.find(line.tokens[1]);
            if (it == kTypes.end()) Fail("unknown filter '" + line.tokens[1] + "' (lp, hp or bp)");
            Filter f;
            f.type = it->second;
            // A trailing 'x' marks a cutoff that follows the note instead of being in Hz: "4x" is
            // stored as 4 with keyTrack set. The limits below apply to the bare number in both
            // forms.
            std::string cut = line.tokens[2];
            f.keyTrack = !cut.empty() && cut.back() == 'x';
            if (f.keyTrack) cut.pop_back();
            if (!ToNumber(cut, f.cutoff) || f.cutoff <= 0 || f.cutoff > 20000)
                Fail("bad cutoff '" + line.tokens[2] + "'");
            Options(3, {}, [&](const std::string& k, size_t i) {
                if (k == "q")
                    f.q = Num(i, "q", 0.1, 30);
                else if (k == "to") {
                    std::string to = line_->tokens[i];
                    bool tracked = !to.empty() && to.back() == 'x';
                    if (tracked) to.pop_back();
                    // There is one keyTrack flag for both ends of the sweep, so a start of "4x"
                    // with a target of "2000" could not be represented and is refused.
                    if (tracked != f.keyTrack)
                        Fail("sweep target and cutoff must both be in Hz or both in x");
                    if (!ToNumber(to, f.cutoffTo) || f.cutoffTo <= 0 || f.cutoffTo > 20000)
                        Fail("bad cutoff '" + line_->tokens[i] + "'");
                } else if (k == "time")
                    f.sweepTime = Num(i, "sweep time", 0.001, 60);
                else
                    return false;
                return true;
            });
            v.filter = f;
        } else if (key == "pitchenv") {
            Count(2, 2, "pitchenv SEMITONES TIME");
            v.pitchEnvSemis = Num(1, "semitones", -96, 96);
            v.pitchEnvTime = Num(2, "time", 0.0001, 60);
        } else if (key == "vibrato") {
            Count(2, 6, "vibrato RATE CENTS [delay T] [fade T]");
            v.vibRate = Num(1, "vibrato rate", 0, 200);
            v.vibCents = Num(2, "vibrato depth", 0, 2400);
            Options(3, {}, [&](const std::string& k, size_t i) {
                if (k == "delay")
                    v.vibDelay = Num(i, "vibrato delay", 0, 60);
                else if (k == "fade")
                    v.vibFade = Num(i, "vibrato fade", 0.001, 60);
                else
                    return false;
                return true;
            });
        } else if (key == "tremolo") {
            Count(2, 3, "tremolo RATE DEPTH [chop]");
            v.tremRate = Num(1, "tremolo rate", 0, 200);
            v.tremDepth = Num(2, "tremolo depth", 0, 1);
            if (line.tokens.size() == 4) {
                if (line.tokens[3] != "chop") Fail("unknown option '" + line.tokens[3] + "'");
                v.tremChop = true;
            }
        } else if (key == "drive") {
            Count(1, 1, "drive AMOUNT");
            v.drive = Num(1, "drive", 0, 50);
        } else if (key == "volume") {
            Count(1, 1, "volume DB");
            v.gainDb = Num(1, "volume", -60, 24);
        } else if (key == "pan") {
            Count(1, 1, "pan -1..1");
            v.pan = Num(1, "pan", -1, 1);
        } else if (key == "gate") {
            Count(1, 1, "gate SHARE");
            // A share of one step, applied by ExpandNotes to the last step of a note. At 0.5, a
            // note held for three steps sounds for 2.5 of them.
            v.gate = Num(1, "gate", 0.01, 1);
        } else if (key == "pitch") {
            Count(1, 1, "pitch NOTE|HZ");
            // Played by the hit steps x, X and o, which carry no pitch of their own; steps written
            // as notes ignore it.
            if (!ToPitch(line.tokens[1], v.pitchHz)) Fail("bad pitch '" + line.tokens[1] + "'");
        } else if (key == "reverb") {
            Count(1, 1, "reverb SEND");
            v.sendReverb = Num(1, "reverb send", 0, 2);
        } else if (key == "delay") {
            Count(1, 1, "delay SEND");
            v.sendDelay = Num(1, "delay send", 0, 2);
        } else {
            Fail("unknown voice setting '" + key + "'");
        }
    }

    // Turns one word of a lane into a rest, a hit, or a note or chord. Ties and bar marks are
    // dealt with in PatternLine and must not reach this method. The token is never empty, so
    // back() is valid.
    Step ParseStep(const std::string& token) const {
        Step s;
        if (token == ".") return s;
        if (token == "x" || token == "X" || token == "o") {
            s.hit = true;
            s.velocity = token == "X" ? 1.0 : token == "x" ? 0.75 : 0.45;
            return s;
        }
        std::string body = token;
        // The accent is one mark at the very end and applies to the whole chord: "C4+E4?" plays
        // both notes at 0.5.
        if (body.back() == '!') {
            s.velocity = 1.0;
            body.pop_back();
        } else if (body.back() == '?') {
            s.velocity = 0.5;
            body.pop_back();
        }
        size_t start = 0;
        // The <= lets an empty last part through to the check below, so "C4+" and a lone "!" are
        // reported as bad steps instead of being quietly accepted.
        while (start <= body.size()) {
            size_t plus = body.find('+', start);
            std::string part =
                body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            double hz;
            // ToPitch would also take plain Hz, but steps must be note names, hence the test of
            // the first letter. An empty part already fails in ToPitch, before part[0] is read.
            if (!ToPitch(part, hz) || part.empty() || part[0] < 'A' || part[0] > 'G')
                Fail("bad step '" + token + "' (a note like C#4, a chord like C4+E4, x X o, '.' or '-')");
            s.freqs.push_back(hz);
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return s;
    }

    // Reads one lane: a voice name, then its steps. Bar marks '|' are for the reader and take no
    // time.
    void PatternLine(const Line& line) {
        const std::string& key = Key();
        Pattern& p = *pattern_;
        if (key == "end") {
            Count(0, 0, "end");
            if (p.lanes.empty()) Fail("pattern '" + p.name + "' has no lanes");
            pattern_ = nullptr;
            return;
        }
        Lane lane;
        lane.voice = VoiceIndex(key);
        lane.line = line.number;
        // Index of the step that a tie would lengthen, or -1 when there is nothing to hold.
        int lastNote = -1;
        for (size_t i = 1; i < line.tokens.size(); ++i) {
            const std::string& t = line.tokens[i];
            if (t == "|") continue;
            if (t == "-") {
                if (lastNote < 0) Fail("tie '-' with no note before it");
                // The tie lengthens the note it belongs to and also adds an empty step, so that
                // the lane keeps one entry per grid position. "C4 - - ." makes four steps, with
                // the first one's count raised by two; the empty ones produce no notes.
                lane.steps[lastNote].steps++;
                lane.steps.push_back(Step{});
                continue;
            }
            Step s = ParseStep(t);
            // A rest resets the index, so a tie straight after it is an error. The size is taken
            // before the push, which makes it the new step's own index.
            lastNote = s.freqs.empty() && !s.hit ? -1 : static_cast<int>(lane.steps.size());
            lane.steps.push_back(s);
        }
        if (lane.steps.empty()) Fail("lane '" + key + "' has no steps");
        int length = static_cast<int>(lane.steps.size());
        // The first lane sets the length only if the pattern line gave none. All later lanes must
        // match it, since ExpandNotes moves on by p.length for the whole pattern.
        if (p.lanes.empty() && p.length == 0) {
            p.length = length;
        } else if (length != p.length) {
            Fail("lane has " + std::to_string(length) + " steps but pattern '" + p.name + "' has " +
                 std::to_string(p.length));
        }
        p.lanes.push_back(std::move(lane));
    }

    // Entries: NAME, NAME+3 / NAME-2 (transposed), NAME*4 (repeated), or both: NAME-5*2.
    void SequenceLine(const Line& line) {
        if (Key() == "end") {
            Count(0, 0, "end");
            if (sequence_->entries.empty()) Fail("sequence '" + sequence_->name + "' is empty");
            sequence_ = nullptr;
            return;
        }
        for (const std::string& t : line.tokens) {
            if (t == "|") continue;
            SequenceEntry e;
            // Pattern names cannot contain these three characters, so the first one found ends the
            // name. "NAME-5*2" gives the rest "-5*2", which is read below as transpose -5 and
            // repeat 2.
            size_t cut = t.find_first_of("+-*");
            std::string name = t.substr(0, cut);
            std::string rest = cut == std::string::npos ? "" : t.substr(cut);
            double num;
            if (!rest.empty() && rest[0] != '*') {
                // The transposition must come before the repeat: "NAME*2+3" skips this branch and
                // then fails because "2+3" is not a number.
                size_t star = rest.find('*');
                if (!ToNumber(rest.substr(0, star), num) || num != std::floor(num) || std::abs(num) > 48)
                    Fail("bad transposition in '" + t + "'");
                e.transpose = static_cast<int>(num);
                rest = star == std::string::npos ? "" : rest.substr(star);
            }
            if (!rest.empty()) {
                if (!ToNumber(rest.substr(1), num) || num != std::floor(num) || num < 1 || num > 1000)
                    Fail("bad repeat count in '" + t + "'");
                e.repeat = static_cast<int>(num);
            }
            // Pattern names are unique, so at most one matches; -1 remains if the pattern has not
            // been defined yet.
            e.pattern = -1;
            for (size_t i = 0; i < recipe_.patterns.size(); ++i)
                if (recipe_.patterns[i].name == name) e.pattern = static_cast<int>(i);
            if (e.pattern < 0) Fail("unknown pattern '" + name + "'");
            sequence_->entries.push_back(e);
        }
    }

    // Runs after the last line, when tempo, length and sequences are all known whatever order they
    // came in.
    void Finish() {
        Recipe& r = recipe_;
        if (delayBeats_) r.delay.time *= 60.0 / r.tempo;
        if (!r.sequences.empty()) {
            if (lengthLine_) Fail(lengthLine_, "'length' is set by the sequences; remove it");
            // Sequences play side by side from time zero, so they must all last the same number of
            // steps. The first sets the count, and -1 means none has been measured yet. An entry
            // with a 16-step pattern and "*4" adds 64.
            int64_t steps = -1;
            for (const Sequence& s : r.sequences) {
                int64_t n = 0;
                for (const SequenceEntry& e : s.entries)
                    n += static_cast<int64_t>(r.patterns[e.pattern].length) * e.repeat;
                if (steps < 0) {
                    steps = n;
                } else if (n != steps) {
                    Fail(s.line, "sequence '" + s.name + "' lasts " + std::to_string(n) + " steps but '" +
                                     r.sequences[0].name + "' lasts " + std::to_string(steps));
                }
            }
            // Must come before the note check below, which compares against the final length.
            r.length = static_cast<double>(steps) * r.stepSeconds();
            if (r.length > kMaxSeconds) Fail(r.sequences[0].line, "the sequences last longer than 180 s");
        } else if (!lengthLine_) {
            Fail(1, "missing 'length' (or sequences that give it)");
        }
        // Only the start must lie inside the clip: a note at 2 s in a 2 s clip is refused, while
        // one that starts earlier may have a gate running past the end.
        for (size_t i = 0; i < r.notes.size(); ++i) {
            if (r.notes[i].time >= r.length)
                Fail(noteLines_[i], "note starts at or after the end of the clip");
        }
        // A looping clip is not held to this limit.
        if (!r.loop && r.fade > r.length) Fail(1, "fade is longer than the clip");
    }

    Recipe recipe_;
    // Null until the first line is read.
    const Line* line_ = nullptr;
    Voice* voice_ = nullptr;
    Pattern* pattern_ = nullptr;
    Sequence* sequence_ = nullptr;
    std::string blockName_;
    int blockLine_ = 0;
    // Zero means no 'length' line was seen, as line numbers start at 1.
    int lengthLine_ = 0;
    bool delayBeats_ = false;
    std::vector<int> noteLines_;
};

}  // namespace

int64_t Recipe::frames() const {
    // Rounds to the nearest frame, as the product can land just below a whole number and plain
    // truncation would then lose one.
    return std::llround(length * kSampleRate);
}

// Throws RecipeError on the first problem found. The file name is not opened here; it is kept in
// the recipe and used in messages.
Recipe ParseRecipe(const std::string& text, const std::string& file) {
    return Parser(file).Run(text);
}

Recipe LoadRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path, 0, "cannot open the recipe");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipe(text.str(), path);
}

// Merges the hand-written notes with those from the sequences into one list in order of start
// time. It relies on the indices and lengths that the parser has checked and does no checks of its
// own.
std::vector<Note> ExpandNotes(const Recipe& r) {
    std::vector<Note> notes = r.notes;
    const double step = r.stepSeconds();
    for (const Sequence& seq : r.sequences) {
        // Counts steps from the start of the clip and begins at zero for each sequence, which is
        // what makes them sound together. A 16-step pattern with "*2" plays at 0 and 16, and the
        // next entry starts at 32.
        int64_t at = 0;
        for (const SequenceEntry& e : seq.entries) {
            const Pattern& p = r.patterns[e.pattern];
            for (int rep = 0; rep < e.repeat; ++rep, at += p.length) {
                for (const Lane& lane : p.lanes) {
                    const Voice& v = r.voices[lane.voice];
                    for (size_t i = 0; i < lane.steps.size(); ++i) {
                        const Step& s = lane.steps[i];
                        int64_t index = at + static_cast<int64_t>(i);
                        // Swing delays every odd step, counted from the start of the sequence and
                        // not of the pattern, so a pattern of odd length swings different steps on
                        // each repeat. With a step of 0.125 s and swing 0.5, step 3 moves from
                        // 0.375 s to 0.4375 s.
                        double t = static_cast<double>(index) * step + (index % 2 ? r.swing * step : 0.0);
                        // Held notes end on the grid; only the last step is shortened by the gate.
                        double gate = (s.steps - 1 + v.gate) * step;
                        // Rests and the empty steps behind ties have no frequencies and no hit, so
                        // they add nothing. A hit gets one note at the voice's own pitch.
                        std::vector<double> freqs = s.freqs;
                        if (s.hit) freqs = {v.pitchHz};
                        for (double f : freqs) {
                            Note n;
                            n.time = t;
                            n.gate = gate;
                            n.voice = lane.voice;
                            // Hits keep their pitch when a pattern is transposed, so drum lanes
                            // stay unchanged beside melodic ones. For notes, +12 doubles the
                            // frequency.
                            n.freq = s.hit ? f : f * std::pow(2.0, e.transpose / 12.0);
                            n.velocity = s.velocity;
                            notes.push_back(n);
                        }
                    }
                }
            }
        }
    }
    // The sort is stable so that notes starting together keep a fixed order: hand-written ones
    // first, then those of each sequence in turn.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.time < b.time; });
    return notes;
}

}  // namespace synth
