// Small building blocks: seeded noise, band-limited oscillators, filters, reverb and delay.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "recipe.hpp"

namespace synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// splitmix64: tiny, seedable, and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // The state is a plain counter stepped by an odd constant, so it passes through all 2^64
    // values before repeating. The shifts and multiplies scramble a copy, which leaves the stored
    // counter untouched.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Dropping 11 bits leaves 53, as many as a double holds exactly, so the result lies in [0, 1)
    // and does not round up to 1.0.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

// Softens the jumps of saw and square waves so high notes do not alias into hiss.
inline double PolyBlep(double t, double dt) {
    // Just after the wrap the correction climbs from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up to +1. Subtracted from a saw, this pulls both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Negative input wraps upwards too: -0.25 becomes 0.75.
inline double Wrap01(double x) { return x - std::floor(x); }

// One cycle position -> sample. dt is the phase step per sample.
inline double Shape(Wave wave, double t, double dt, double duty) {
    // The lower bound keeps PolyBlep from dividing by zero; the upper one stops its two correction
    // windows from overlapping.
    dt = std::clamp(dt, 1e-9, 0.5);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * t);
        case Wave::Saw:
            return 2.0 * t - 1.0 - PolyBlep(t, dt);
        case Wave::Square: {
            double v = t < duty ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            // The falling edge sits at t = duty, so the phase is shifted until that point reads 0.
            // With duty 0.25 and t = 0.25, Wrap01(1.0) gives 0.
            v -= PolyBlep(Wrap01(t + 1.0 - duty), dt);
            return v;
        }
        case Wave::Triangle:
            return 4.0 * std::abs(t - 0.5) - 1.0;
        default:
            return 0.0;
    }
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
public:
    // Updates coefficients and leaves the integrator state alone, so it can be called between
    // samples during a sweep. Call it before the first Process, as the initial coefficients give
    // silence for low and band pass. q must not be zero.
    void Set(double cutoff, double q) {
        // The tangent below grows without limit towards half the sample rate, so the cutoff stops
        // short of it.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
        double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Process(double v0, FilterType type) {
        double v3 = v0 - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (type) {
            case FilterType::LowPass:
                return v2;
            case FilterType::HighPass:
                return v0 - k_ * v1 - v2;
            case FilterType::BandPass:
                return k_ * v1;  // unity gain at the centre
            default:
                return v0;
        }
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// A classic eight-comb, four-allpass room per channel.
class Room {
public:
    // Size 0 to 1 maps to a comb feedback of 0.7 to 0.98, below 1 so the tail dies away. Spread
    // lengthens every line by the same number of samples; different values give channels different
    // echo patterns. Each length must stay positive.
    Room(double size, double damp, int spread) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllpasses[] = {556, 441, 341, 225};
        for (int n : kCombs) combs_.push_back(Line(n + spread));
        for (int n : kAllpasses) allpasses_.push_back(Line(n + spread));
        feedback_ = 0.7 + 0.28 * size;
        damp_ = 0.4 * damp;
    }
    double Process(double x) {
        x *= 0.015;
        double out = 0;
        for (Line& c : combs_) {
            double y = c.buf[c.pos];
            // A one-pole low-pass inside the loop dulls the sound a little more on each pass.
            c.store = y * (1.0 - damp_) + c.store * damp_;
            c.buf[c.pos] = x + c.store * feedback_;
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        for (Line& a : allpasses_) {
            double y = a.buf[a.pos];
            a.buf[a.pos] = out + y * 0.5;
            a.pos = (a.pos + 1) % a.buf.size();
            out = y - out;
        }
        return out * 3.0;
    }

private:
    struct Line {
        explicit Line(int n) : buf(static_cast<size_t>(n), 0.0) {}
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_, damp_;
};

// Feedback echo with a darkening loop; ping-pong bounces the repeats between the channels.
class Echo {
public:
    // At least one sample is kept because Process takes the position modulo the buffer size. The
    // right buffer copies the left one's size, which relies on left_ being declared first.
    Echo(double seconds, double feedback, bool pingPong)
        : left_(std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * kSampleRate))), 0.0),
          right_(left_.size(), 0.0),
          feedback_(feedback),
          pingPong_(pingPong) {}
    // Outputs hold the delayed signal alone, without the dry input. In ping-pong mode both inputs
    // enter the left line and the right line is fed from the left, so repeats start on the left
    // and alternate.
    void Process(double inL, double inR, double& outL, double& outR) {
        double yl = left_[pos_], yr = right_[pos_];
        toneL_ += 0.35 * (yl - toneL_);
        toneR_ += 0.35 * (yr - toneR_);
        if (pingPong_) {
            left_[pos_] = 0.5 * (inL + inR) + toneR_ * feedback_;
            right_[pos_] = toneL_ * feedback_;
        } else {
            left_[pos_] = inL + toneL_ * feedback_;
            right_[pos_] = inR + toneR_ * feedback_;
        }
        pos_ = (pos_ + 1) % left_.size();
        outL = yl;
        outR = yr;
    }

private:
    std::vector<double> left_, right_;
    size_t pos_ = 0;
    double toneL_ = 0, toneR_ = 0;
    double feedback_;
    bool pingPong_;
};

}  // namespace synth
