#pragma once
// A tiny synthesiser for the game's sounds: oscillators, envelopes, filters, a reverb, and a
// buffer that can wrap around so a music loop's tails (releases, echoes) flow into its start.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

inline double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/// Small, fixed-seed generator so every build writes the same files.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  ///< [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }                              ///< [-1, 1)
    int Int(int lo, int hiInclusive) { return lo + int(Next() % uint64_t(hiInclusive - lo + 1)); }

private:
    uint64_t s_;
};

// ---- Oscillators ---------------------------------------------------------------------------

/// Band-limited step correction for saw and square waves (polyBLEP).
inline double Blep(double t, double dt) {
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

struct Phase {
    double p = 0.0;  // [0, 1)
    double Step(double hz, double sr) {
        double out = p;
        p += hz / sr;
        p -= std::floor(p);
        return out;
    }
};

inline double Sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}
inline double Saw(double t, double dt) {
    return 2.0 * t - 1.0 - Blep(t, dt);
}
inline double Square(double t, double dt, double width = 0.5) {
    double u = t + 1.0 - width;
    u -= std::floor(u);
    return (t < width ? 1.0 : -1.0) + Blep(t, dt) - Blep(u, dt);
}
inline double Triangle(double t) {
    return 1.0 - 4.0 * std::fabs(t - 0.5);
}

// ---- Envelopes -----------------------------------------------------------------------------

/// Attack, decay, sustain, release in seconds; the gate closes at `gate` seconds.
struct Adsr {
    double a = 0.01, d = 0.1, s = 0.7, r = 0.2;
    double Level(double t, double gate) const {
        auto held = [&](double u) {
            if (u < a) return u / a;
            if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
            return s;
        };
        if (t < gate) return held(t);
        double from = held(gate);
        double k = (t - gate) / r;
        return k >= 1.0 ? 0.0 : from * (1.0 - k) * (1.0 - k);
    }
    double Tail() const { return r; }
};

/// Exponential decay with a short linear attack, the shape of struck things.
inline double Strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    return (t < attack ? t / attack : 1.0) * std::exp(-(t - std::min(t, attack)) / decay);
}

// ---- Filters -------------------------------------------------------------------------------

/// State-variable filter (trapezoidal), with low, band and high outputs.
struct Svf {
    double ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    double low = 0, band = 0, high = 0;
    void Set(double cutoffHz, double q, double sr) {
        cutoffHz = std::clamp(cutoffHz, 10.0, sr * 0.45);
        g = std::tan(kPi * cutoffHz / sr);
        k = 1.0 / std::max(q, 0.05);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Process(double v0) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
    double Low(double v) { return Process(v), low; }
    double Band(double v) { return Process(v), band; }
    double High(double v) { return Process(v), high; }
};

struct OnePole {
    double z = 0, a = 0;
    void Set(double cutoffHz, double sr) { a = std::exp(-2.0 * kPi * cutoffHz / sr); }
    double Low(double v) { return z = v * (1.0 - a) + z * a; }
    double High(double v) { return v - Low(v); }
};

// ---- Buffers -------------------------------------------------------------------------------

/// Mono float samples. A looping buffer wraps writes past its end to its start.
struct Buffer {
    int sr = 44100;
    bool loop = false;
    std::vector<float> s;

    Buffer(int rate, double seconds, bool looping)
        : sr(rate), loop(looping), s(size_t(std::lround(seconds * rate)), 0.0f) {}
    Buffer(int rate, size_t samples, bool looping) : sr(rate), loop(looping), s(samples, 0.0f) {}

    size_t size() const { return s.size(); }
    double seconds() const { return double(s.size()) / sr; }
    void Add(int64_t i, double v) {
        int64_t n = int64_t(s.size());
        if (loop) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[size_t(i)] += float(v);
    }
    /// Renders `seconds` of voice(t) starting at `start` seconds; t is the time since the start.
    template <class Voice>
    void Render(double start, double seconds, Voice&& voice) {
        int64_t first = std::lround(start * sr);
        int64_t n = int64_t(std::ceil(seconds * sr));
        for (int64_t i = 0; i < n; ++i) Add(first + i, voice(double(i) / sr));
    }
    void Mix(const Buffer& o, double gain) {
        for (size_t i = 0; i < s.size() && i < o.s.size(); ++i) s[i] += float(o.s[i] * gain);
    }
};

/// Runs a stateful effect over a buffer. On a loop it runs twice and keeps the second pass, so
/// the effect's state at the end carries into the start and the seam stays clean.
inline Buffer Process(const Buffer& in, const std::function<double(double)>& fx) {
    Buffer out(in.sr, in.size(), in.loop);
    int passes = in.loop ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < in.size(); ++i) {
            double y = fx(in.s[i]);
            if (p == passes - 1) out.s[i] = float(y);
        }
    return out;
}

/// A small Schroeder reverb: four damped combs in parallel, two all-passes in series. Wet only.
class Reverb {
public:
    Reverb(int sr, double size = 1.0, double damping = 0.3, double feedback = 0.8) {
        const int combs[] = {1116, 1188, 1277, 1356};
        const int passes[] = {556, 441};
        double scale = sr / 44100.0 * size;
        for (int c : combs) combs_.push_back({std::vector<double>(size_t(c * scale) + 1), 0, 0});
        for (int a : passes)
            passes_.push_back({std::vector<double>(size_t(a * sr / 44100.0) + 1), 0, 0});
        damping_ = damping;
        feedback_ = feedback;
    }
    double operator()(double x) {
        double sum = 0;
        for (auto& c : combs_) {
            double y = c.line[c.at];
            c.filter = y * (1.0 - damping_) + c.filter * damping_;
            c.line[c.at] = x + c.filter * feedback_;
            c.at = (c.at + 1) % c.line.size();
            sum += y;
        }
        for (auto& a : passes_) {
            double b = a.line[a.at];
            double y = -sum + b;
            a.line[a.at] = sum + b * 0.5;
            a.at = (a.at + 1) % a.line.size();
            sum = y;
        }
        return sum * 0.25;
    }

private:
    struct Line {
        std::vector<double> line;
        size_t at;
        double filter;
    };
    std::vector<Line> combs_, passes_;
    double damping_, feedback_;
};

/// Feedback echo with a darkening loop. Wet only.
class Echo {
public:
    Echo(int sr, double seconds, double feedback, double toneHz)
        : line_(size_t(seconds * sr) + 1), feedback_(feedback) {
        tone_.Set(toneHz, sr);
    }
    double operator()(double x) {
        double y = line_[at_];
        line_[at_] = x + tone_.Low(y) * feedback_;
        at_ = (at_ + 1) % line_.size();
        return y;
    }

private:
    std::vector<double> line_;
    size_t at_ = 0;
    double feedback_;
    OnePole tone_;
};

}  // namespace synth
