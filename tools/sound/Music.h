#pragma once
// Chords, scales and a seeded melody writer shared by the three music loops.
#include <vector>

#include "Synth.h"

namespace synth {

struct Chord {
    int bass;                ///< MIDI note of the bass root
    std::vector<int> tones;  ///< MIDI notes of the voicing
    bool Has(int note) const {
        for (int t : tones)
            if ((t - note) % 12 == 0) return true;
        return false;
    }
};

struct Note {
    int bar;
    double beat, length;  ///< beats
    int pitch;            ///< MIDI
    double velocity;
};

/// One bar's rhythm: (beat, length) pairs.
using Rhythm = std::vector<std::pair<double, double>>;

/// Writes melodies that sit on the chords: long notes and notes on beats 1 and 3 take chord
/// tones, the others move by small steps through the scale.
class Melodist {
public:
    Melodist(uint64_t seed, std::vector<int> scale, int low, int high)
        : rng_(seed), scale_(std::move(scale)), low_(low), high_(high), prev_((low + high) / 2) {}

    /// A phrase over `chords` (one per bar, starting at `firstBar`) with rhythms picked from
    /// `rhythms`.
    std::vector<Note> Phrase(const std::vector<Chord>& chords, int firstBar, int bars,
                             const std::vector<Rhythm>& rhythms, double velocity) {
        std::vector<Note> out;
        for (int b = 0; b < bars; ++b) {
            const Rhythm& r = rhythms[size_t(rng_.Int(0, int(rhythms.size()) - 1))];
            for (auto [beat, len] : r) {
                int jumps[] = {-4, -2, -2, -1, -1, 1, 1, 2, 2, 3, 5};
                int target = prev_ + jumps[rng_.Int(0, 10)];
                int p =
                    Nearest(target, chords[size_t(firstBar) + size_t(b)], Strong(beat, len), prev_);
                double accent = (beat == 0.0 ? 1.0 : (beat == std::floor(beat) ? 0.9 : 0.8));
                out.push_back({firstBar + b, beat, len, p, velocity * accent});
                prev_ = p;
            }
        }
        return out;
    }

    /// The same phrase moved to other bars and bent to fit their chords.
    std::vector<Note> Vary(const std::vector<Note>& phrase, const std::vector<Chord>& chords,
                           int barShift) {
        std::vector<Note> out;
        for (Note n : phrase) {
            n.bar += barShift;
            n.pitch = Nearest(n.pitch, chords[size_t(n.bar)], Strong(n.beat, n.length), -1);
            out.push_back(n);
        }
        if (!out.empty()) prev_ = out.back().pitch;
        return out;
    }

    Rng& rng() { return rng_; }

private:
    static bool Strong(double beat, double len) { return beat == 0.0 || beat == 2.0 || len >= 1.0; }
    bool InScale(int n) const {
        for (int s : scale_)
            if (((n - s) % 12 + 12) % 12 == 0) return true;
        return false;
    }
    // The closest allowed note to `target`; ties and repeats of `avoid` lose.
    int Nearest(int target, const Chord& chord, bool chordTone, int avoid) const {
        int best = target, bestCost = 1 << 30;
        for (int n = low_; n <= high_; ++n) {
            if (!(chordTone ? chord.Has(n) : InScale(n))) continue;
            int cost = std::abs(n - target) * 4 + (n == avoid ? 3 : 0) + (n > target ? 1 : 0);
            if (cost < bestCost) {
                bestCost = cost;
                best = n;
            }
        }
        return best;
    }

    Rng rng_;
    std::vector<int> scale_;
    int low_, high_, prev_;
};

/// Seconds per beat and bar positions of a four-four loop.
struct Grid {
    double bpm;
    int bars;
    double spb() const { return 60.0 / bpm; }
    double At(int bar, double beat) const { return (bar * 4 + beat) * spb(); }
    double seconds() const { return At(bars, 0); }
};

}  // namespace synth
