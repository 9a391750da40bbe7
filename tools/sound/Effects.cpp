// The sound effects: kicks, goal reactions, the sliding tackle and the menu woosh.
#include "Instruments.h"
#include "Sounds.h"

namespace synth {

// A full-power shot: a deep thump, the leather slap and the air the ball pushes away.
Buffer HardKick(int sr) {
    Buffer b(sr, 0.45, false);
    Rng rng(101);
    Phase body, sub;
    Svf slap, crack, air;
    slap.Set(1100, 0.9, sr);
    crack.Set(3800, 1.2, sr);
    b.Render(0, b.seconds(), [&](double t) {
        // A boot on a ball sits in the middle of the spectrum: small speakers must carry it.
        double thump =
            Sine(body.Step(120 + 260 * std::exp(-t / 0.02), sr)) * Strike(t, 0.0008, 0.05);
        double low = Sine(sub.Step(70 + 60 * std::exp(-t / 0.03), sr)) * Strike(t, 0.001, 0.06);
        double n = rng.Bipolar();
        double leather = slap.Band(n) * Strike(t, 0.0005, 0.03);
        double snap = crack.Band(n) * Strike(t, 0.0002, 0.006);
        air.Set(1800 - 2000 * std::min(t, 0.4), 1.4, sr);
        double whoosh = air.Band(n) * 0.35 * std::pow(std::sin(kPi * std::min(1.0, t / 0.4)), 2.0);
        return 0.9 * thump + 0.4 * low + 2.2 * leather + 1.0 * snap + whoosh;
    });
    return b;
}

// A side-foot pass: shorter, higher and softer than the shot.
Buffer PassKick(int sr) {
    Buffer b(sr, 0.25, false);
    Rng rng(202);
    Phase body;
    Svf slap, tap;
    slap.Set(1500, 1.0, sr);
    tap.Set(3200, 1.5, sr);
    b.Render(0, b.seconds(), [&](double t) {
        double thump =
            Sine(body.Step(170 + 240 * std::exp(-t / 0.012), sr)) * Strike(t, 0.001, 0.035);
        double n = rng.Bipolar();
        double leather = slap.Band(n) * Strike(t, 0.0005, 0.018);
        double click = tap.Band(n) * Strike(t, 0.0002, 0.004);
        return 0.8 * thump + 1.8 * leather + 0.6 * click;
    });
    return b;
}

// The ball landing on grass: a soft low thud with a little leather.
Buffer BallBounce(int sr) {
    Buffer b(sr, 0.18, false);
    Rng rng(404);
    Phase body;
    Svf leather;
    leather.Set(900, 0.9, sr);
    b.Render(0, b.seconds(), [&](double t) {
        double thud = Sine(body.Step(95 + 120 * std::exp(-t / 0.01), sr)) * Strike(t, 0.002, 0.045);
        double skin = leather.Band(rng.Bipolar()) * Strike(t, 0.001, 0.012);
        return thud + 0.9 * skin;
    });
    return b;
}

// The ball against a goal post: a sharp knock and a metal tube ringing out.
Buffer BallPost(int sr) {
    Buffer b(sr, 0.9, false);
    Rng rng(505);
    Phase p1, p2, p3;
    Svf knock;
    knock.Set(2400, 1.2, sr);
    b.Render(0, b.seconds(), [&](double t) {
        double ring = 0.55 * Sine(p1.Step(523, sr)) * Strike(t, 0.001, 0.35) +
                      0.35 * Sine(p2.Step(1397, sr)) * Strike(t, 0.001, 0.18) +
                      0.2 * Sine(p3.Step(2711, sr)) * Strike(t, 0.001, 0.08);
        double hit = knock.Band(rng.Bipolar()) * Strike(t, 0.0003, 0.01);
        return ring + 1.2 * hit;
    });
    return b;
}

// Referee's whistle, then the stands rising into a cheer and settling again.
Buffer GoalCrowd(int sr) {
    Buffer b(sr, 4.2, false);
    Rng rng(303);
    const int kVoices = 28;
    // Each voice is a rough, vowel-filtered shout whose pitch lifts as it cheers.
    for (int v = 0; v < kVoices; ++v) {
        double start = 0.25 + 0.45 * rng.Uniform();
        double pitch = 170 + 220 * rng.Uniform();
        double lift = 1.15 + 0.25 * rng.Uniform();
        double rate = 2.5 + 4.0 * rng.Uniform();
        double formant = 600 + 500 * rng.Uniform();
        double pan = rng.Uniform();
        Phase p, wob, syl;
        Svf f1, f2;
        f1.Set(formant, 4, sr);
        f2.Set(formant * 1.9, 5, sr);
        Rng noise(1000 + uint64_t(v));
        b.Render(start, b.seconds() - start, [&, start, pitch, lift, rate, pan](double t) {
            double swell = std::min(1.0, t / 0.7);
            double fade = std::clamp((4.1 - start - t) / 1.4, 0.0, 1.0);
            double hz = pitch * (1.0 + (lift - 1.0) * std::min(1.0, t / 0.9)) *
                        (1.0 + 0.02 * Sine(wob.Step(rate, sr)));
            double src = Saw(p.Step(hz, sr), hz / sr) * 0.5 + noise.Bipolar() * 0.5;
            double syllables = 0.65 + 0.35 * Sine(syl.Step(rate * 0.6, sr) + pan);  // "hey, hey"
            return (f1.Band(src) + 0.5 * f2.Band(src)) * swell * swell * fade * fade * syllables *
                   0.12;
        });
    }
    // The roar under the voices.
    Svf roar;
    roar.Set(900, 0.5, sr);
    Rng air(404);
    b.Render(0.2, 4.0, [&](double t) {
        double env = std::min(1.0, t / 0.9) * std::clamp((3.9 - t) / 1.6, 0.0, 1.0);
        return roar.Low(air.Bipolar()) * env * env * 0.35;
    });
    // The whistle: a pea rattling in the chamber wobbles its pitch and level.
    Phase tone, pea;
    Svf breath;
    breath.Set(3000, 2, sr);
    Rng puff(505);
    b.Render(0.02, 0.9, [&](double t) {
        double env = std::min(1.0, t / 0.015) * std::clamp((0.85 - t) / 0.05, 0.0, 1.0);
        double r = Sine(pea.Step(32, sr));
        double hz = 2900 + 110 * r;
        double v = Sine(tone.Step(hz, sr)) * (0.75 + 0.25 * r) + 0.15 * breath.Band(puff.Bipolar());
        return v * env * 0.3;
    });
    return b;
}

// A bright brass fanfare with a glockenspiel sparkle and timpani.
Buffer GoalFanfare(int sr) {
    Buffer dry(sr, 2.8, false);
    const double step = 0.11;
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        SawBrass(dry, i * step, run[i], 0.7, step * 0.9, 1.4);
        Bell(dry, i * step, run[i] + 12, 0.3, 0.3);
    }
    double hold = 4 * step;
    for (int note : {72, 76, 79, 84}) SawBrass(dry, hold, note, 0.55, 1.3, 1.5);
    for (int i = 0; i < 8; ++i) {
        const int note = (i % 2 ? 84 : 88) + (i / 4) * 3;
        Bell(dry, hold + 0.09 * i, note, 0.22 - 0.02 * i, 0.4);
    }
    Tom(dry, 0, 0.7, 70);
    Tom(dry, hold, 0.9, 65);
    Crash(dry, hold, 0.25, 0.9);
    Buffer out(sr, dry.size(), false);
    out.Mix(dry, 1.0);
    Reverb hall(sr, 1.1, 0.35, 0.8);
    out.Mix(Process(dry, [&](double x) { return hall(x); }), 0.3);
    return out;
}

// Studs and hip scraping across grass: a body thud, then rustling that slows and darkens.
Buffer SlideTackle(int sr) {
    Buffer b(sr, 0.75, false);
    Rng rng(606);
    Svf scrape, blades;
    blades.Set(5000, 0.7, sr);
    OnePole grit;
    grit.Set(40, sr);
    Phase thud;
    b.Render(0, b.seconds(), [&](double t) {
        double n = rng.Bipolar();
        scrape.Set(2600 - 2200 * std::min(1.0, t / 0.7), 0.9, sr);
        double crackle =
            std::fabs(grit.Low(rng.Bipolar())) * 25.0;  // slow random level: uneven turf
        double env = std::min(1.0, t / 0.03) * std::clamp((0.72 - t) / 0.45, 0.0, 1.0);
        double rustle = scrape.Band(n) * (0.55 + std::min(1.0, crackle)) * env;
        double flick = (rng.Uniform() < 0.02 * (1.0 - t)) ? blades.High(n) * 3.0 : blades.High(0.0);
        double body = Sine(thud.Step(85, sr)) * Strike(t, 0.002, 0.05);
        return 1.2 * rustle + 0.25 * flick * env + 0.6 * body;
    });
    return b;
}

// Menu panel sliding in: a noise sweep rising and falling through a band-pass.
Buffer MenuWoosh(int sr) {
    Buffer b(sr, 0.5, false);
    Rng rng(707);
    Svf f, body;
    b.Render(0, b.seconds(), [&](double t) {
        double u = t / 0.5;
        double shape = std::pow(std::sin(kPi * std::min(u * 1.25, 1.0)), 2.0);
        f.Set(500 + 3500 * std::sin(kPi * std::min(u * 1.1, 1.0)), 1.6, sr);
        body.Set(300 + 500 * shape, 0.8, sr);
        double n = rng.Bipolar();
        return (f.Band(n) + 0.4 * body.Low(n)) * shape;
    });
    return b;
}

}  // namespace synth
