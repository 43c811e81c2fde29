/*
 * Turns a recipe into 16-bit samples. Each note is computed sample by sample and added into shared
 * buses: a dry pair plus separate pairs feeding the reverb and the echo. Only when all notes are
 * summed does the mastering step run the buses through the effects into one left and right signal.
 * Fade-out, loudness measurement and conversion to integers follow in that order, so the level is
 * set on what is finally heard.
 */
#include "render.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace synth {

namespace {

// Float is plenty for summing notes and keeps a three-minute stereo mix well under 200 MB.
struct Buses {
    // All six buses start at zero because notes are added with +=. They cost 24 bytes a frame, so
    // 180 s is 7,938,000 frames or about 190 MB.
    explicit Buses(int64_t frames)
        : dryL(frames), dryR(frames), revL(frames), revR(frames), delL(frames), delR(frames) {}
    std::vector<float> dryL, dryR, revL, revR, delL, delR;
};

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Attack is a straight rise; decay and release fall on a curve (or straight, for crossfades).
class EnvelopeShape {
  public:
    // The minimum times keep the divisions by attack_ and release_ finite. held_ stores the level
    // reached when the gate closes, so the release starts there without a jump: a gate of 0.05 s
    // inside a 0.1 s attack releases from 0.5.
    EnvelopeShape(const Envelope& e, double gate)
        : e_(e), gate_(gate), attack_(std::max(e.attack, 0.0005)), release_(std::max(e.release, 0.002)) {
        held_ = Held(gate);
    }
    double end() const { return gate_ + release_; }
    double operator()(double t) const {
        if (t < gate_) return Held(t);
        double u = 1.0 - (t - gate_) / release_;
        return u <= 0 ? 0.0 : held_ * Fall(u);
    }

  private:
    double Fall(double u) const { return e_.linear ? u : u * u; }
    double Held(double t) const {
        if (t < attack_) return t / attack_;
        t -= attack_;
        if (e_.decay <= 0 || t >= e_.decay) return e_.sustain;
        // Falls from 1 to the sustain level. With sustain 0.5, halfway through the decay gives 0.5
        // + 0.5 * 0.25 = 0.625, or 0.75 when linear.
        return e_.sustain + (1.0 - e_.sustain) * Fall(1.0 - t / e_.decay);
    }
    Envelope e_;
    double gate_, attack_, release_, held_;
};

struct OscState {
    // Phases are counted in cycles, not radians, and are wrapped after each step.
    double phase = 0, modPhase = 0, ratio = 1, crackle = 0;
};

// Adds one note to the buses and returns the sum of its squared samples, taken before panning and
// sends. The seed fixes the note's start phases, noise and crackle.
double RenderNote(const Recipe& recipe, const Note& note, uint64_t seed, Buses& buses) {
    const Voice& v = recipe.voices[note.voice];
    const int64_t frames = recipe.frames();
    const double sr = kSampleRate;
    Rng rng(seed);

    // Every unison copy is its own oscillator with a fixed pitch ratio and a seeded start phase.
    std::vector<std::pair<const Osc*, OscState>> oscs;
    for (const Osc& o : v.oscs) {
        for (int u = 0; u < o.unison; ++u) {
            OscState s;
            // Spaces the copies evenly from -spread to +spread: three copies at 10 cents get -10,
            // 0 and +10. A single copy must skip the formula, which would divide by zero.
            double offset = o.unison > 1 ? o.spread * (2.0 * u / (o.unison - 1) - 1.0) : 0.0;
            s.ratio = std::pow(2.0, o.semis / 12.0 + (o.detune + offset) / 1200.0);
            s.phase = u == 0 ? 0.0 : rng.Uniform();
            oscs.push_back({&o, s});
        }
    }

    EnvelopeShape env(v.env, note.gate);
    const int64_t length = static_cast<int64_t>(std::ceil(env.end() * sr)) + 1;
    const int64_t start = std::llround(note.time * sr);
    const double gain = note.velocity * DbToGain(v.gainDb);
    double panL = 1, panR = 1;
    if (recipe.channels == 2) {
        // Equal-power panning scaled so that the centre gives 1 on both sides; hard left gives
        // 1.414 and 0. Mono ignores pan.
        double angle = (v.pan + 1.0) * std::numbers::pi / 4.0;
        panL = std::cos(angle) * std::numbers::sqrt2;
        panR = std::sin(angle) * std::numbers::sqrt2;
    }
    const double glideRatio = note.freqTo > 0 ? note.freqTo / note.freq : 1.0;
    // Scales the saturation so that an input of 1 still comes out as 1. Quieter input is lifted:
    // at drive 2, 0.5 becomes about 0.79.
    const double driveNorm = v.drive > 0 ? 1.0 / std::tanh(v.drive) : 1.0;

    Svf filter;
    double lastCutoff = -1;
    double energy = 0;
    for (int64_t i = 0; i < length; ++i) {
        int64_t at = start + i;
        if (recipe.loop) {
            // The tail of a note that passes the loop end is added at the loop start. One-shots
            // are cut off at the last frame instead.
            at %= frames;
        } else if (at >= frames) {
            break;
        }
        const double t = static_cast<double>(i) / sr;

        double f = note.freq;
        // The glide is even in pitch: halfway from 440 to 880 Hz it is at 622 Hz, and it holds the
        // target afterwards.
        if (glideRatio != 1.0) f *= std::pow(glideRatio, std::min(t / note.glideTime, 1.0));
        if (v.pitchEnvSemis != 0) f *= std::pow(2.0, v.pitchEnvSemis * std::exp(-t / v.pitchEnvTime) / 12.0);
        if (v.vibRate > 0 && v.vibCents > 0) {
            // vibDelay is a ramp, not a wait: depth grows from zero over that time, while the fade
            // already runs from the start of the note.
            double depth = v.vibDelay > 0 ? std::min(t / v.vibDelay, 1.0) : 1.0;
            if (v.vibFade > 0) depth *= std::exp(-t / v.vibFade);
            f *= std::pow(2.0, depth * v.vibCents * std::sin(kTwoPi * v.vibRate * t) / 1200.0);
        }

        double x = 0;
        for (auto& [o, s] : oscs) {
            double of = f * s.ratio;
            double dt = of / sr;
            double sample;
            if (o->wave == Wave::Noise) {
                sample = rng.Bipolar();
            } else if (o->wave == Wave::Crackle) {
                // Each click dies away by 0.6 per sample, down to under 1% after ten. A new click
                // replaces what is left of the old one.
                s.crackle *= 0.6;
                if (rng.Uniform() < o->density / sr) s.crackle = rng.Bipolar() * (0.4 + 0.6 * rng.Uniform());
                sample = s.crackle;
            } else {
                double pm = 0;
                if (o->fmRatio > 0 && o->fmIndex > 0) {
                    double index = o->fmDecay > 0 ? o->fmIndex * std::exp(-t / o->fmDecay) : o->fmIndex;
                    // The index is in radians and is divided down to cycles to match phase. The
                    // offset goes only into the lookup below, so it never accumulates in s.phase.
                    pm = index * std::sin(kTwoPi * s.modPhase) / kTwoPi;
                    s.modPhase = Wrap01(s.modPhase + dt * o->fmRatio);
                }
                sample = Shape(o->wave, Wrap01(s.phase + pm), dt, o->duty);
                s.phase = Wrap01(s.phase + dt);
            }
            x += sample * o->level;
        }
        // Saturation acts on the summed oscillators before filter and envelope, so its character
        // does not change with velocity or as the note fades.
        if (v.drive > 0) x = std::tanh(v.drive * x) * driveNorm;

        if (v.filter.type != FilterType::None) {
            double cutoff = v.filter.cutoff;
            if (v.filter.cutoffTo > 0)
                cutoff *=
                    std::pow(v.filter.cutoffTo / v.filter.cutoff, std::min(t / v.filter.sweepTime, 1.0));
            // Tracking uses the current frequency, so the cutoff also follows glide, pitch
            // envelope and vibrato.
            if (v.filter.keyTrack) cutoff *= f;
            // Retuning costs a tangent; a fresh value every 16 samples is plenty for sweeps.
            if (lastCutoff < 0 || (i % 16 == 0 && cutoff != lastCutoff)) {
                filter.Set(cutoff, v.filter.q);
                lastCutoff = cutoff;
            }
            x = filter.Process(x, v.filter.type);
        }

        double amp = gain * env(t);
        if (v.tremRate > 0 && v.tremDepth > 0) {
            // c starts at 1, so a note begins at full level and dips to 1 - tremDepth. Cubing c
            // narrows the peaks: 0.5 becomes 0.125.
            double c = 0.5 + 0.5 * std::cos(kTwoPi * v.tremRate * t);
            double shape = v.tremChop ? c * c * c : c;
            amp *= 1.0 - v.tremDepth + v.tremDepth * shape;
        }
        x *= amp;
        energy += x * x;

        buses.dryL[at] += static_cast<float>(x * panL);
        buses.dryR[at] += static_cast<float>(x * panR);
        if (v.sendReverb > 0) {
            buses.revL[at] += static_cast<float>(x * panL * v.sendReverb);
            buses.revR[at] += static_cast<float>(x * panR * v.sendReverb);
        }
        if (v.sendDelay > 0) {
            buses.delL[at] += static_cast<float>(x * panL * v.sendDelay);
            buses.delR[at] += static_cast<float>(x * panR * v.sendDelay);
        }
    }
    return energy;
}

// Reverb, echo and a DC blocker over the buses. A loop is run through them several times first so
// that the tails of its end are already ringing when its start is written: the wrap stays seamless.
void Master(const Recipe& r, Buses& b, std::vector<double>& outL, std::vector<double>& outR) {
    const int64_t frames = r.frames();
    const bool stereo = r.channels == 2;
    outL.assign(frames, 0.0);
    outR.assign(frames, 0.0);
    Room roomL(r.reverb.size, r.reverb.damp, 0), roomR(r.reverb.size, r.reverb.damp, 23);
    Echo echo(r.delay.time, r.delay.feedback, r.delay.pingPong && stereo);
    double dcInL = 0, dcOutL = 0, dcInR = 0, dcOutR = 0;
    const double kDc = 1.0 - kTwoPi * 5.0 / kSampleRate;

    int passes = 1;
    // Adds enough passes for at least 8 s of lead-in: a 3 s loop gets 3 extra, 4 in total. Reverb,
    // echo and DC blocker state must carry over between passes, and only the last pass is kept.
    if (r.loop) passes += static_cast<int>(std::ceil(8.0 / r.length));
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (int64_t i = 0; i < frames; ++i) {
            double l = b.dryL[i], rr = b.dryR[i];
            if (r.reverb.level > 0) {
                if (stereo) {
                    l += roomL.Process(b.revL[i]) * r.reverb.level;
                    rr += roomR.Process(b.revR[i]) * r.reverb.level;
                } else {
                    double w = roomL.Process(b.revL[i]) * r.reverb.level;
                    l += w;
                    rr += w;
                }
            }
            if (r.delay.level > 0) {
                double el, er;
                echo.Process(b.delL[i], b.delR[i], el, er);
                l += el * r.delay.level;
                rr += er * r.delay.level;
            }
            // The output follows changes of the input while its own past leaks away, so a constant
            // offset decays to zero.
            double yl = l - dcInL + kDc * dcOutL;
            dcInL = l;
            dcOutL = yl;
            double yr = rr - dcInR + kDc * dcOutR;
            dcInR = rr;
            dcOutR = yr;
            if (keep) {
                outL[i] = yl;
                outR[i] = yr;
            }
        }
    }
}

}  // namespace

Audio Render(const Recipe& recipe) {
    const int64_t frames = recipe.frames();
    Buses buses(frames);
    std::vector<Note> notes = ExpandNotes(recipe);
    Rng seeds(recipe.seed);
    std::vector<double> voiceEnergy(recipe.voices.size(), 0.0);
    // Seeds are drawn in note order, so the same recipe repeats exactly, but inserting a note
    // changes the seeds of those after it.
    for (const Note& n : notes) voiceEnergy[n.voice] += RenderNote(recipe, n, seeds.Next(), buses);

    std::vector<double> left, right;
    Master(recipe, buses, left, right);
    const bool stereo = recipe.channels == 2;

    // A one-shot ends on silence even if its notes are still sounding.
    if (!recipe.loop && recipe.fade > 0) {
        int64_t n = std::min<int64_t>(frames, std::llround(recipe.fade * kSampleRate));
        for (int64_t i = 0; i < n; ++i) {
            // Counts backwards from the end, so the very last frame is multiplied by exactly 0.
            double g = static_cast<double>(i) / static_cast<double>(n);
            left[frames - 1 - i] *= g;
            right[frames - 1 - i] *= g;
        }
    }

    // Loudness: the loudest 0.2 s stretch goes to the recipe's level, but the peak never passes
    // the ceiling.
    double peak = 0;
    for (int64_t i = 0; i < frames; ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    // Stops before the division by peak below. A one-shot with no frames also ends here, so window
    // is never zero.
    if (peak < 1e-9) throw RecipeError(recipe.file, 1, "the recipe makes no sound");
    const int64_t window = std::min<int64_t>(frames, kSampleRate / 5);
    // Running sums: energy[i] covers the first i frames, so any window's total is one subtraction.
    std::vector<double> energy(frames + 1, 0.0);
    for (int64_t i = 0; i < frames; ++i) {
        double e = stereo ? 0.5 * (left[i] * left[i] + right[i] * right[i]) : left[i] * left[i];
        energy[i + 1] = energy[i] + e;
    }
    double loudest = 0;
    // Windows overlap, moving on by an eighth of their length: 1102 frames for the full 8820. The
    // minimum step of 1 keeps very short sounds from looping forever.
    for (int64_t i = 0; i + window <= frames; i += std::max<int64_t>(1, window / 8))
        loudest = std::max(loudest, energy[i + window] - energy[i]);
    double rms = std::sqrt(loudest / static_cast<double>(window));
    // The smaller gain wins. With RMS 0.1 and peak 0.9, a level of -16 dB asks for 1.585 but a
    // ceiling of -1.5 dB allows only 0.935.
    double gain =
        std::min(DbToGain(recipe.levelDb) / std::max(rms, 1e-12), DbToGain(recipe.ceilingDb) / peak);

    Audio audio;
    audio.channels = recipe.channels;
    audio.frames = frames;
    audio.gainDb = 20.0 * std::log10(gain);
    double total = 0;
    for (double e : voiceEnergy) total += e;
    // Each voice's part of the summed note energy, before effects: half the total reads about -3
    // dB. The floor keeps a silent voice out of log10(0).
    for (double e : voiceEnergy) audio.voiceShareDb.push_back(10.0 * std::log10(std::max(e, 1e-30) / total));
    audio.samples.reserve(static_cast<size_t>(frames * recipe.channels));
    auto quantize = [](double x) {
        // Rounds to the nearest step; the clamp keeps the cast within the 16-bit range.
        double s = std::floor(x * 32767.0 + 0.5);
        return static_cast<int16_t>(std::clamp(s, -32768.0, 32767.0));
    };
    for (int64_t i = 0; i < frames; ++i) {
        if (stereo) {
            audio.samples.push_back(quantize(left[i] * gain));
            audio.samples.push_back(quantize(right[i] * gain));
        } else {
            audio.samples.push_back(quantize(left[i] * gain));
        }
    }
    return audio;
}

}  // namespace synth
