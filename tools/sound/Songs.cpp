// The three music loops. Every buffer here loops, so notes and echoes that run past the end
// come back in at the start and the loop has no seam.
#include "Instruments.h"
#include "Music.h"
#include "Sounds.h"

namespace synth {
namespace {

void Pump(Buffer& b, const Grid& g, double depth, double recover) {
    // Ducks a bus on every beat like a side-chained compressor; the loop is whole beats long,
    // so the pumping lines up across the seam.
    for (size_t i = 0; i < b.size(); ++i) {
        // Time comes from the sample index rather than a running sum, so rounding errors don't
        // build up over the loop.
        double t = std::fmod(double(i) / b.sr, g.spb());
        b.s[i] *= float(1.0 - depth * std::exp(-t / recover));
    }
}

}  // namespace

// ---- Menus and lobby: cheerful and bouncy, C major, 126 BPM ---------------------------------

Buffer MenuMusic(int sr) {
    const Grid g{126, 16};
    const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}},
        Dm{38, {62, 65, 69}};
    // One chord per bar, looked up without a bounds check, so the list must hold at least g.bars
    // entries. The arpeggio below also needs three tones in each chord.
    const std::vector<Chord> bars = {C, G, Am, F, C, G, F, G, Am, F, C, G, F, C, Dm, G};
    // All buses share this length so that they wrap at the same point. At 44100 Hz, 64 beats of
    // 21000 samples give 1344000; rounding instead of truncating avoids losing a sample when the
    // product lands just below a whole number.
    const size_t n = size_t(std::lround(g.seconds() * sr));
    Buffer drums(sr, n, true), bass(sr, n, true), keys(sr, n, true), lead(sr, n, true),
        bells(sr, n, true);

    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& ch = bars[size_t(bar)];
        // Bars 7 and 15, counted from zero, end each half. Their last beat drops the clap and hats
        // to make room for a snare roll.
        bool fill = bar % 8 == 7;
        // Drums: kick on 1 and 3 with a skip before the next bar, claps on 2 and 4, lilting hats.
        Kick(drums, g.At(bar, 0), 0.9);
        Kick(drums, g.At(bar, 2), 0.8);
        if (bar % 2 == 1 && !fill) Kick(drums, g.At(bar, 3.5), 0.55);
        Clap(drums, g.At(bar, 1), 0.5);
        if (!fill) Clap(drums, g.At(bar, 3), 0.5);
        for (int e = 0; e < 8; ++e) {
            if (fill && e >= 6) continue;
            // The longer, open hat sounds on the last eighth of bars 3 and 11.
            bool open = e == 7 && bar % 4 == 3 && !fill;
            Hat(drums, g.At(bar, e * 0.5), e % 2 ? 0.32 : 0.18, open ? 0.16 : 0.03);
        }
        if (fill)
            for (int s = 0; s < 4; ++s) Snare(drums, g.At(bar, 3 + s * 0.25), 0.3 + 0.12 * s);
        if (bar == 0 || bar == 8) Crash(drums, g.At(bar, 0), 0.22);

        // Bass: octave bounce on eighths, a fifth as a pickup into the next bar.
        for (int e = 0; e < 8; ++e) {
            int note = ch.bass + (e % 2 ? 12 : 0);
            // Must follow the octave rule, because the last eighth is odd and would otherwise get
            // the octave. Over C the bar runs 36, 48, 36, 48, 36, 48, 36, 43.
            if (e == 7) note = ch.bass + 7;
            PluckBass(bass, g.At(bar, e * 0.5), note, e % 2 ? 0.55 : 0.7, g.spb() * 0.32, 420);
        }
        // Off-beat mallet chords.
        for (int k = 0; k < 4; ++k)
            for (int t : ch.tones) Marimba(keys, g.At(bar, k + 0.5), t, k == 3 ? 0.2 : 0.26, 0.22);
        // Glockenspiel arpeggio in the middle section.
        if (bar >= 8)
            for (int e = 0; e < 8; ++e)
                Bell(bells, g.At(bar, e * 0.5), ch.tones[size_t(e % 3 == 2 ? 2 : e % 3)] + 12, 0.12,
                     0.3);
    }

    // The fixed seed gives the same tune on each run. The phrases share one random sequence and
    // the last pitch, so adding, removing or reordering Phrase calls changes the melodies after
    // them. Vary draws no random numbers, but it does move the last pitch.
    Melodist m(2024, {0, 2, 4, 5, 7, 9, 11}, 67, 84);
    const std::vector<Rhythm> verse = {{{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
                                       {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
                                       {{0, 1.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 1}}};
    const std::vector<Rhythm> bridge = {{{0, 0.5}, {0.5, 1}, {1.5, 0.5}, {2, 2}},
                                        {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}}};
    // Each of these notes lasts at least a beat, which makes it a chord tone, so both halves of
    // the tune close on notes of G.
    const std::vector<Rhythm> cadence = {{{0, 1}, {1, 1}, {2, 2}}};
    std::vector<Note> tune = m.Phrase(bars, 0, 4, verse, 0.5);
    // Bars 0-3 return over the chords of bars 4-7. Strong notes move to the nearest chord tone
    // while weak ones, already in the scale, stay put: a strong 76 from the Am bar becomes 77 over
    // F.
    auto again = m.Vary(tune, bars, 4);
    // Vary has already shifted the bar numbers, so the test uses the new position. Without this
    // cut, the varied bar and the cadence would both sound in bar 7.
    again.erase(
        std::remove_if(again.begin(), again.end(), [](const Note& n) { return n.bar == 7; }),
        again.end());
    auto close1 = m.Phrase(bars, 7, 1, cadence, 0.5);
    auto middle = m.Phrase(bars, 8, 4, bridge, 0.45);
    auto last = m.Vary(tune, bars, 12);
    last.erase(std::remove_if(last.begin(), last.end(), [](const Note& n) { return n.bar == 15; }),
               last.end());
    auto close2 = m.Phrase(bars, 15, 1, cadence, 0.5);
    for (auto* part : {&tune, &again, &close1, &middle, &last, &close2})
        for (const Note& n : *part)
            SquareLead(lead, g.At(n.bar, n.beat), n.pitch, n.velocity, n.length * g.spb() * 0.9);

    Buffer mix(sr, n, true);
    mix.Mix(drums, 0.7);
    mix.Mix(bass, 0.45);
    mix.Mix(keys, 0.6);
    mix.Mix(bells, 0.5);
    mix.Mix(lead, 0.45);
    // Three quarters of a beat, about 0.36 s, makes the repeats fall between the beats.
    Echo echo(sr, g.spb() * 0.75, 0.3, 2500);
    mix.Mix(Process(lead, [&](double x) { return echo(x); }), 0.18);
    // The reverb gets its own balance, apart from the dry mix. Bass is left out and drums are kept
    // low so that the low end stays clear.
    Buffer send(sr, n, true);
    send.Mix(keys, 0.5);
    send.Mix(lead, 0.4);
    send.Mix(bells, 0.5);
    send.Mix(drums, 0.1);
    Reverb room(sr, 0.8, 0.35, 0.78);
    mix.Mix(Process(send, [&](double x) { return room(x); }), 0.35);
    return mix;
}

// ---- Classroom: calm and light, F major, 84 BPM ---------------------------------------------

Buffer ClassroomMusic(int sr) {
    const Grid g{84, 12};
    const Chord Fmaj7{41, {53, 57, 60, 64}}, Am7{45, {52, 55, 57, 60}},
        Bbmaj7{46, {53, 57, 58, 62}}, C{48, {52, 55, 60, 62}}, Dm7{38, {53, 57, 60, 62}},
        Gm7{43, {53, 55, 58, 62}};
    const std::vector<Chord> bars = {Fmaj7, Am7, Bbmaj7, C,   Fmaj7, Dm7,
                                     Gm7,   C,   Bbmaj7, Am7, Gm7,   C};
    const size_t n = size_t(std::lround(g.seconds() * sr));
    Buffer perc(sr, n, true), bass(sr, n, true), piano(sr, n, true), box(sr, n, true),
        arp(sr, n, true);

    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& ch = bars[size_t(bar)];
        Kick(perc, g.At(bar, 0), 0.35, 0.4);
        Kick(perc, g.At(bar, 2.5), 0.2, 0.4);
        Rim(perc, g.At(bar, 1), 0.16);
        Rim(perc, g.At(bar, 3), 0.16);
        for (int e = 0; e < 8; ++e) Shaker(perc, g.At(bar, e * 0.5), e % 2 ? 0.2 : 0.12);

        SoftBass(bass, g.At(bar, 0), ch.bass, 0.5, g.spb() * 1.8);
        SoftBass(bass, g.At(bar, 2), ch.bass + 7, 0.38, g.spb() * 1.6);

        for (size_t k = 0; k < ch.tones.size(); ++k) {
            // Each chord tone enters 12 ms after the one before, like a light strum, so the fourth
            // is 36 ms late. The offset is added outside At because it is in seconds, not beats.
            EPiano(piano, g.At(bar, 0) + 0.012 * double(k), ch.tones[k], 0.22, g.spb() * 2.4);
            EPiano(piano, g.At(bar, 2.5) + 0.012 * double(k), ch.tones[k], 0.12, g.spb() * 1.3);
        }
        if (bar >= 4) {
            // Indexes up to 3 need four-note chords. Over Fmaj7 the bar plays 65, 69, 72, 76, 72,
            // 69, 72, 76.
            const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int e = 0; e < 8; ++e)
                Marimba(arp, g.At(bar, e * 0.5), ch.tones[size_t(order[e])] + 12, 0.1, 0.25);
        }
    }

    Melodist m(77, {5, 7, 9, 10, 0, 2, 4}, 69, 86);
    // Only the half-beat note at 1.5 counts as weak; the others take chord tones, which keeps the
    // melody consonant. The last pattern rests on the first beat.
    const std::vector<Rhythm> calm = {{{0, 2}, {2, 1}, {3, 1}},
                                      {{0, 1}, {1, 1}, {2, 2}},
                                      {{0, 1.5}, {1.5, 0.5}, {2, 2}},
                                      {{0, 3}, {3, 1}},
                                      {{1, 1}, {2, 1}, {3, 1}}};
    auto tune = m.Phrase(bars, 0, 4, calm, 0.4);
    auto again = m.Vary(tune, bars, 4);
    auto middle = m.Phrase(bars, 8, 4, calm, 0.36);
    // Bell has no length parameter, so the written length sets its decay: half a beat gives 0.625
    // and two beats give 1.0.
    for (auto* part : {&tune, &again, &middle})
        for (const Note& nt : *part)
            Bell(box, g.At(nt.bar, nt.beat), nt.pitch, nt.velocity, 0.5 + 0.25 * nt.length);

    Buffer mix(sr, n, true);
    mix.Mix(perc, 0.6);
    mix.Mix(bass, 0.6);
    mix.Mix(piano, 0.7);
    mix.Mix(arp, 0.5);
    mix.Mix(box, 0.6);
    Buffer send(sr, n, true);
    send.Mix(piano, 0.5);
    send.Mix(box, 0.7);
    send.Mix(arp, 0.5);
    send.Mix(perc, 0.15);
    Reverb hall(sr, 1.3, 0.4, 0.84);
    mix.Mix(Process(send, [&](double x) { return hall(x); }), 0.5);
    Echo echo(sr, g.spb() * 1.5, 0.35, 1800);
    mix.Mix(Process(box, [&](double x) { return echo(x); }), 0.2);
    return mix;
}

// ---- Match: energetic, A minor, 140 BPM -----------------------------------------------------

Buffer MatchMusic(int sr) {
    const Grid g{140, 16};
    // The third of E, note 56, is outside the melody's scale, so the tune can reach that pitch
    // class only on strong notes in bars 14 and 15.
    const Chord Am{33, {57, 60, 64}}, F{29, {57, 60, 65}}, C{36, {55, 60, 64}}, G{31, {55, 59, 62}},
        E{28, {56, 59, 64}};
    const std::vector<Chord> bars = {Am, F, C, G, Am, F, C, G, F, G, Am, Am, F, G, E, E};
    const size_t n = size_t(std::lround(g.seconds() * sr));
    Buffer drums(sr, n, true), bass(sr, n, true), pad(sr, n, true), riff(sr, n, true),
        brass(sr, n, true);

    for (int bar = 0; bar < g.bars; ++bar) {
        const Chord& ch = bars[size_t(bar)];
        bool fill = bar % 8 == 7;
        bool build = bar == 15;
        for (int b = 0; b < 4; ++b) Kick(drums, g.At(bar, b), 0.95);
        Snare(drums, g.At(bar, 1), 0.55);
        Clap(drums, g.At(bar, 1), 0.3);
        if (!fill) {
            Snare(drums, g.At(bar, 3), 0.55);
            Clap(drums, g.At(bar, 3), 0.3);
        }
        for (int s = 0; s < 16; ++s) {
            if (fill && s >= 12) continue;
            if (s % 4 == 2)
                Hat(drums, g.At(bar, s * 0.25), 0.25, 0.11);
            else
                Hat(drums, g.At(bar, s * 0.25), s % 2 ? 0.12 : 0.2, 0.025);
        }
        if (fill) {
            const double toms[] = {210, 175, 145, 120};
            for (int s = 0; s < 4; ++s) Tom(drums, g.At(bar, 3 + s * 0.25), 0.55, toms[s]);
        }
        // The final bar adds a snare build over the toms, rising from 0.15 to 0.5 in velocity and
        // leading back to the crash at the loop start.
        if (build)
            for (int s = 0; s < 8; ++s)
                Snare(drums, g.At(bar, 2 + s * 0.25), 0.15 + 0.05 * s, 0.08);
        if (bar == 0 || bar == 8) Crash(drums, g.At(bar, 0), 0.3);

        for (int e = 0; e < 8; ++e) {
            // The chord roots are written very low, so the line plays an octave up and jumps one
            // more on the last eighth: over Am, 45 and then 57.
            int note = ch.bass + 12 + (e == 7 ? 12 : 0);
            PluckBass(bass, g.At(bar, e * 0.5), note, e % 2 ? 0.6 : 0.8, g.spb() * 0.4, 380);
        }
        for (int t : ch.tones) Pad(pad, g.At(bar, 0), t, 0.5, g.spb() * 3.9, 1800);
        if (bar >= 8) {
            // Brass stabs push the second half.
            for (double beat : {0.0, 1.5, 3.0})
                for (int t : ch.tones)
                    SawBrass(brass, g.At(bar, beat), t, 0.28, g.spb() * 0.35, 1.2);
        }
    }
    // Has to come after the last pad note and before the mixes below, so that both the dry pad and
    // its reverb send are ducked.
    Pump(pad, g, 0.6, 0.12);

    Melodist m(31337, {9, 11, 0, 2, 4, 5, 7}, 69, 86);
    const std::vector<Rhythm> drive = {
        {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
        {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 0.75}, {2.75, 0.75}, {3.5, 0.5}},
        {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 2}},
        {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}}};
    auto hook = m.Phrase(bars, 0, 2, drive, 0.55);
    std::vector<Note> riffNotes = hook;
    // Each variation starts from the original hook, so pitch changes don't pile up. Bars 4-5 have
    // the chords of bars 0-1 and repeat it exactly; bars 2-3 and 6-7 bend it to C and G.
    for (int shift : {2, 4, 6}) {
        auto v = m.Vary(hook, bars, shift);
        riffNotes.insert(riffNotes.end(), v.begin(), v.end());
    }
    for (const Note& nt : riffNotes)
        SquareLead(riff, g.At(nt.bar, nt.beat), nt.pitch, nt.velocity, nt.length * g.spb() * 0.8,
                   0.5);
    auto tune = m.Phrase(bars, 8, 4, drive, 0.6);
    // The answer carries the tune into bars 12-15. It shares the riff bus with the hook, so both
    // get the same level, echo and reverb.
    auto answer = m.Vary(tune, bars, 4);
    for (auto* part : {&tune, &answer})
        for (const Note& nt : *part)
            SawBrass(riff, g.At(nt.bar, nt.beat), nt.pitch, nt.velocity,
                     nt.length * g.spb() * 0.85);

    Buffer mix(sr, n, true);
    mix.Mix(drums, 0.6);
    mix.Mix(bass, 0.45);
    mix.Mix(pad, 0.4);
    mix.Mix(brass, 0.35);
    mix.Mix(riff, 0.55);
    Echo echo(sr, g.spb() * 0.75, 0.28, 3000);
    mix.Mix(Process(riff, [&](double x) { return echo(x); }), 0.15);
    Buffer send(sr, n, true);
    send.Mix(riff, 0.4);
    send.Mix(pad, 0.3);
    send.Mix(drums, 0.12);
    Reverb room(sr, 0.7, 0.3, 0.75);
    mix.Mix(Process(send, [&](double x) { return room(x); }), 0.28);
    return mix;
}

}  // namespace synth
