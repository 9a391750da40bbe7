/*
 * Builds sounds by handing Buffer::Render a start time, a duration and a callback that returns one
 * sample for the time t since the onset. Phases, filters and noise generators are locals captured
 * by reference, so they advance from sample to sample within a note and start fresh for the next.
 * Functions that take a length shape it with an Adsr and render past it by env.Tail(); mallets,
 * bells and drums are shaped by Strike instead. Chords come from one call per note on the same
 * buffer.
 */
#pragma once
// Instruments and drums of the soundtrack. Each renders one note or hit into a buffer at a time
// in seconds; velocity is 0-1.
#include "Synth.h"

namespace synth {

// ---- Pitched ------------------------------------------------------------------------------

/// Wooden mallet: a sine with a fast-fading fourth partial. Bright and bouncy off-beat chords.
inline void Marimba(Buffer& b, double at, double note, double vel, double decay = 0.35) {
    double hz = MidiHz(note);
    Phase p1, p2;
    b.Render(at, decay * 5, [&, hz](double t) {
        double body = Sine(p1.Step(hz, b.sr)) * Strike(t, 0.002, decay);
        double knock = Sine(p2.Step(hz * 3.99, b.sr)) * Strike(t, 0.001, decay * 0.15);
        return vel * (body + 0.35 * knock);
    });
}

/// Two-operator FM electric piano: a soft bell-like attack that mellows as it rings.
inline void EPiano(Buffer& b, double at, double note, double vel, double length) {
    double hz = MidiHz(note);
    Phase car, mod, trem;
    Adsr env{0.004, 1.2, 0.35, 0.6};
    b.Render(at, length + env.Tail(), [&, hz, length](double t) {
        // The modulation index starts at 1.7 and settles at 0.3, passing about 0.8 after 0.25 s.
        // Both oscillators run at the same pitch, so the sidebands fall on harmonics of the note.
        double index = 0.3 + 1.4 * std::exp(-t / 0.25);
        double m = Sine(mod.Step(hz, b.sr)) * index;
        // std::sin is called directly because m is an offset in radians, while Step gives the
        // phase in cycles.
        double c = std::sin(2.0 * kPi * car.Step(hz, b.sr) + m);
        double tremolo = 1.0 - 0.08 * (0.5 + 0.5 * Sine(trem.Step(4.5, b.sr)));
        return vel * c * env.Level(t, length) * tremolo;
    });
}

/// Music box / glockenspiel: sine with a faint inharmonic ring.
inline void Bell(Buffer& b, double at, double note, double vel, double decay = 0.6) {
    double hz = MidiHz(note);
    Phase p1, p2, p3;
    b.Render(at, decay * 5, [&, hz](double t) {
        double v = Sine(p1.Step(hz, b.sr)) * Strike(t, 0.001, decay);
        v += 0.25 * Sine(p2.Step(hz * 2.0, b.sr)) * Strike(t, 0.001, decay * 0.5);
        v += 0.12 * Sine(p3.Step(hz * 5.4, b.sr)) * Strike(t, 0.001, decay * 0.12);
        return vel * v;
    });
}

/// Square-wave lead with a filter that opens on the attack and a late vibrato.
inline void SquareLead(Buffer& b, double at, double note, double vel, double length,
                       double width = 0.3) {
    double hz = MidiHz(note);
    Phase p, vib;
    Svf f;
    Adsr env{0.006, 0.12, 0.7, 0.08};
    b.Render(at, length + env.Tail(), [&, hz, length, width](double t) {
        // Vibrato waits 0.15 s and reaches its full 0.6% at 0.35 s, so short notes stay straight.
        // The clamp keeps the depth from going negative before that.
        double depth = std::min(1.0, std::max(0.0, (t - 0.15) / 0.2)) * 0.006;
        double h = hz * (1.0 + depth * Sine(vib.Step(5.5, b.sr)));
        f.Set(900 + 3200 * std::exp(-t / 0.08), 0.9, b.sr);
        double v = f.Low(Square(p.Step(h, b.sr), h / b.sr, width));
        return vel * v * env.Level(t, length);
    });
}

/// Brassy lead or stab: two detuned saws through a low-pass that sweeps down.
inline void SawBrass(Buffer& b, double at, double note, double vel, double length,
                     double bright = 1.0) {
    double hz = MidiHz(note);
    Phase p1, p2, vib;
    Svf f;
    Adsr env{0.012, 0.2, 0.75, 0.12};
    b.Render(at, length + env.Tail(), [&, hz, length, bright](double t) {
        double depth = std::min(1.0, std::max(0.0, (t - 0.2) / 0.25)) * 0.005;
        double h = hz * (1.0 + depth * Sine(vib.Step(5.0, b.sr)));
        double v =
            Saw(p1.Step(h * 1.004, b.sr), h / b.sr) + Saw(p2.Step(h * 0.996, b.sr), h / b.sr);
        // Velocity scales the cutoff as well as the level, so soft notes are duller: with bright
        // at 1 the sweep falls from 3500 towards 700 Hz at full velocity, and from 2800 towards
        // 560 Hz at 0.5.
        f.Set((700 + 2800 * bright * std::exp(-t / 0.18)) * (0.6 + 0.4 * vel), 1.1, b.sr);
        return 0.5 * vel * f.Low(v) * env.Level(t, length);
    });
}

/// Warm pad: three detuned saws, slow attack, gentle low-pass.
inline void Pad(Buffer& b, double at, double note, double vel, double length,
                double cutoff = 1400) {
    double hz = MidiHz(note);
    Phase p1, p2, p3;
    Svf f;
    f.Set(cutoff, 0.7, b.sr);
    Adsr env{0.25, 0.4, 0.8, 0.5};
    b.Render(at, length + env.Tail(), [&, hz, length](double t) {
        // Detuning by 0.6% either way makes slow beats: at 220 Hz the outer saws lie about 1.3 Hz
        // from the middle one. The division by 3 below makes up for stacking three saws.
        double v = Saw(p1.Step(hz * 1.006, b.sr), hz / b.sr) + Saw(p2.Step(hz, b.sr), hz / b.sr) +
                   Saw(p3.Step(hz * 0.994, b.sr), hz / b.sr);
        return vel * f.Low(v) * env.Level(t, length) / 3.0;
    });
}

/// Plucked synth bass: saw and square through a low-pass with a short envelope.
inline void PluckBass(Buffer& b, double at, double note, double vel, double length,
                      double cutoff = 500) {
    double hz = MidiHz(note);
    Phase p1, p2;
    Svf f;
    Adsr env{0.003, 0.15, 0.6, 0.04};
    b.Render(at, length + env.Tail(), [&, hz, length, cutoff](double t) {
        double v = 0.6 * Saw(p1.Step(hz, b.sr), hz / b.sr) +
                   0.4 * Square(p2.Step(hz * 0.5, b.sr), hz * 0.5 / b.sr);
        f.Set(cutoff + 1800 * std::exp(-t / 0.05), 1.2, b.sr);
        return vel * f.Low(v) * env.Level(t, length);
    });
}

/// Round sine bass with a touch of the second harmonic.
inline void SoftBass(Buffer& b, double at, double note, double vel, double length) {
    double hz = MidiHz(note);
    Phase p;
    Adsr env{0.02, 0.3, 0.7, 0.2};
    b.Render(at, length + env.Tail(), [&, hz, length](double t) {
        // One phase serves both sines, since a whole multiple of a wrapped phase stays continuous.
        double ph = p.Step(hz, b.sr);
        return vel * (Sine(ph) + 0.15 * Sine(2 * ph)) * env.Level(t, length);
    });
}

// ---- Drums --------------------------------------------------------------------------------

inline void Kick(Buffer& b, double at, double vel, double punch = 1.0) {
    Phase p;
    Svf click;
    click.Set(3000, 0.8, b.sr);
    // Seeding from the onset in whole milliseconds makes a hit render the same on each run; the
    // added constant differs between the noise drums, so hits at the same time don't share a seed.
    // At 0.4762 s the seed is 476 + 7 = 483. The onset must not be negative, because the cast is
    // to an unsigned type.
    Rng rng(uint64_t(at * 1000) + 7);
    b.Render(at, 0.5, [&, punch](double t) {
        // punch sets how far the pitch falls, not the loudness: from 162 towards 52 Hz at 1, but
        // only from 96 at 0.4.
        double hz = 52 + 110 * punch * std::exp(-t / 0.035);
        double body = Sine(p.Step(hz, b.sr)) * Strike(t, 0.001, 0.16);
        double c = click.Band(rng.Bipolar()) * Strike(t, 0.0005, 0.004);
        return vel * (body + 0.5 * c);
    });
}

inline void Snare(Buffer& b, double at, double vel, double decay = 0.13) {
    Phase p;
    Svf f;
    f.Set(3800, 0.7, b.sr);
    Rng rng(uint64_t(at * 1000) + 11);
    b.Render(at, decay * 6, [&, decay](double t) {
        double tone = Sine(p.Step(185 + 40 * std::exp(-t / 0.02), b.sr)) * Strike(t, 0.001, 0.06);
        double noise = f.Band(rng.Bipolar()) * Strike(t, 0.001, decay);
        return vel * (0.55 * tone + 1.2 * noise);
    });
}

inline void Clap(Buffer& b, double at, double vel) {
    Svf f;
    f.Set(1400, 1.2, b.sr);
    Rng rng(uint64_t(at * 1000) + 13);
    b.Render(at, 0.45, [&](double t) {
        // Three short bursts 11 ms apart and a longer tail at 33 ms imitate several hands landing
        // not quite together.
        double e = 0;
        for (int k = 0; k < 3; ++k) e += Strike(t - 0.011 * k, 0.0005, 0.008);
        e += 0.7 * Strike(t - 0.033, 0.001, 0.09);
        return vel * 1.6 * f.Band(rng.Bipolar()) * e;
    });
}

inline void Hat(Buffer& b, double at, double vel, double decay = 0.035) {
    Svf f;
    // The cutoff is capped at 0.4 of the sample rate to stay below the Nyquist limit: 8000 Hz at a
    // rate of 44100, but 6400 Hz at 16000.
    f.Set(std::min(8000.0, b.sr * 0.4), 0.7, b.sr);
    Rng rng(uint64_t(at * 1000) + 17);
    b.Render(at, decay * 6, [&, decay](double t) {
        return vel * f.High(rng.Bipolar()) * Strike(t, 0.0005, decay);
    });
}

inline void Shaker(Buffer& b, double at, double vel) {
    Svf f;
    f.Set(std::min(6500.0, b.sr * 0.4), 1.5, b.sr);
    Rng rng(uint64_t(at * 1000) + 19);
    b.Render(at, 0.2,
             [&](double t) { return vel * f.Band(rng.Bipolar()) * Strike(t, 0.012, 0.03); });
}

inline void Rim(Buffer& b, double at, double vel) {
    Phase p;
    Svf f;
    f.Set(1800, 4, b.sr);
    Rng rng(uint64_t(at * 1000) + 23);
    b.Render(at, 0.1, [&](double t) {
        return vel * (0.6 * Sine(p.Step(1650, b.sr)) * Strike(t, 0.0005, 0.012) +
                      f.Band(rng.Bipolar()) * Strike(t, 0.0005, 0.01));
    });
}

inline void Tom(Buffer& b, double at, double vel, double hz) {
    Phase p;
    b.Render(at, 0.6, [&, hz](double t) {
        // hz is a frequency, not a MIDI note, and is where the pitch settles: a tom at 210 starts
        // at 315 Hz.
        return vel * Sine(p.Step(hz * (1.0 + 0.5 * std::exp(-t / 0.04)), b.sr)) *
               Strike(t, 0.001, 0.18);
    });
}

inline void Crash(Buffer& b, double at, double vel, double decay = 1.1) {
    Svf f;
    f.Set(std::min(5000.0, b.sr * 0.4), 0.6, b.sr);
    Phase m1, m2, m3;
    Rng rng(uint64_t(at * 1000) + 29);
    b.Render(at, decay * 4, [&, decay](double t) {
        // Multiplying the squares yields sums and differences of their pitches. The fundamentals
        // alone give 179, 995, 1511 and 2685 Hz, which form no harmonic series and so sound
        // metallic.
        double metal = Square(m1.Step(587, b.sr), 0) * Square(m2.Step(845, b.sr), 0) *
                       Square(m3.Step(1253, b.sr), 0);
        return vel * f.High(rng.Bipolar() + 0.4 * metal) * Strike(t, 0.002, decay);
    });
}

}  // namespace synth
