// soundgen OUTPUT_DIR: writes the game's sound effects and music loops as 16-bit PCM WAV files,
// then checks each one: no clipping, a sensible loudness, and loops that join without a click.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Sounds.h"

namespace {
using synth::Buffer;

// One row drives the whole path in main: make is called with rate, Finish scales to peak, and
// Check tests the level. Whether a sound loops is not listed here; it comes from the Buffer that
// make returns.
struct Recipe {
    const char* file;
    Buffer (*make)(int sr);
    int rate;               // Hz
    double peak;            // linear, below 1
    double minRms, maxRms;  // dBFS range the finished sound must land in
};

// A new sound needs only a row here and a maker with this signature, since main walks the table.
// At 22050 Hz, 16-bit mono takes 44100 bytes a second, half of what the effects use.
const Recipe kRecipes[] = {
    {"kick_hard.wav", synth::HardKick, 44100, 0.89, -30, -8},
    {"kick_pass.wav", synth::PassKick, 44100, 0.70, -30, -8},
    {"ball_bounce.wav", synth::BallBounce, 44100, 0.55, -32, -8},
    {"ball_post.wav", synth::BallPost, 44100, 0.70, -32, -8},
    {"goal1.wav", synth::GoalCrowd, 44100, 0.85, -26, -8},
    {"goal2.wav", synth::GoalFanfare, 44100, 0.80, -26, -8},
    {"tackle_slide.wav", synth::SlideTackle, 44100, 0.75, -30, -8},
    {"MenuWoosh1.wav", synth::MenuWoosh, 44100, 0.60, -30, -8},
    {"music_menu.wav", synth::MenuMusic, 22050, 0.80, -22, -10},
    {"music_classroom.wav", synth::ClassroomMusic, 22050, 0.75, -24, -10},
    {"music_match.wav", synth::MatchMusic, 22050, 0.80, -22, -10},
};

// Soft saturation rounds the few drum peaks so the mix can sit louder without clipping.
void Finish(Buffer& b, double peak) {
    double m = 0;
    for (float v : b.s) m = std::max(m, double(std::fabs(v)));
    // Silence is left alone, as the scaling below divides by m. It then fails the loudness check.
    if (m <= 0) return;
    // Dividing by norm puts the loudest sample exactly at peak, while quieter ones gain level.
    // With peak 0.8, a sample at half of m becomes tanh(0.7) / tanh(1.4) * 0.8, about 0.55 instead
    // of 0.4.
    const double drive = 1.4, norm = std::tanh(drive);
    for (float& v : b.s) v = float(std::tanh(drive * v / m) / norm * peak);
    // Loops skip the fades, which would cut a dip into each repeat. At 44100 Hz the fades last 88
    // and 882 samples.
    if (!b.loop) {
        // Effects start and end at silence.
        size_t in = size_t(b.sr * 0.002), out = std::min(b.size(), size_t(b.sr * 0.02));
        for (size_t i = 0; i < in && i < b.size(); ++i) b.s[i] *= float(i) / float(in);
        for (size_t i = 0; i < out; ++i) b.s[b.size() - 1 - i] *= float(i) / float(out);
    }
}

// Clamping to 32767 on both sides keeps -32768 out, so an overshoot of either sign reaches the
// level that Check reports as clipped.
std::vector<int16_t> ToPcm(const Buffer& b) {
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        pcm[i] = int16_t(std::clamp<long>(std::lround(b.s[i] * 32767.0), -32767, 32767));
    return pcm;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first whatever the host's byte order: 44100 (0xAC44) in four bytes
    // becomes 44 AC 00 00.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
    };
    uint32_t data = uint32_t(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(uint32_t(rate), 4);
    put(uint32_t(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (int16_t s : pcm) put(uint16_t(s), 2);
    return bool(out);
}

struct Report {
    double peakDb, rmsDb;
    double seam = 0, seamLimit = 0;  // loops: jump across the join vs. the 99.9th percentile step
    bool ok = true;
    std::string why;
};

// The floor keeps log10 away from zero, so silence reads as -180 dB.
double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// Works on the rounded samples that went into the file, not on the float buffer, and gathers all
// failures in one report.
Report Check(const std::vector<int16_t>& pcm, const Recipe& r, bool loop) {
    Report rep;
    double peak = 0, sum = 0;
    for (int16_t s : pcm) {
        peak = std::max(peak, std::fabs(s / 32768.0));
        sum += (s / 32768.0) * (s / 32768.0);
    }
    rep.peakDb = Db(peak);
    rep.rmsDb = Db(std::sqrt(sum / double(pcm.size())));
    auto fail = [&](const std::string& why) {
        rep.ok = false;
        rep.why += (rep.why.empty() ? "" : "; ") + why;
    };
    if (peak >= 32767.0 / 32768.0) fail("clipped");
    if (rep.rmsDb < r.minRms || rep.rmsDb > r.maxRms) fail("loudness out of range");
    if (loop) {
        std::vector<int> steps(pcm.size() - 1);
        for (size_t i = 0; i + 1 < pcm.size(); ++i) steps[i] = std::abs(pcm[i + 1] - pcm[i]);
        // A percentile rather than the maximum stops a few sharp hits from excusing a click. Ten
        // seconds at 22050 Hz give 220499 steps; index 220278 leaves 220 at or above the limit.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000),
                         steps.end());
        rep.seamLimit = steps[steps.size() * 999 / 1000];
        // Playback makes this step from the last sample back to the first on every repeat.
        rep.seam = std::abs(pcm.front() - pcm.back());
        if (rep.seam > rep.seamLimit) fail("the loop clicks at its join");
    }
    return rep;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    auto begin = std::chrono::steady_clock::now();
    fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // A failed check lets the run go on, so every sound gets its report line, and only the exit
    // code changes. A failed write stops at once.
    bool allOk = true;
    uintmax_t total = 0;
    for (const Recipe& r : kRecipes) {
        Buffer b = r.make(r.rate);
        Finish(b, r.peak);
        std::vector<int16_t> pcm = ToPcm(b);
        if (!WriteWav(dir / r.file, pcm, r.rate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / r.file).c_str());
            return 1;
        }
        Report rep = Check(pcm, r, b.loop);
        uintmax_t bytes = fs::file_size(dir / r.file, ec);
        total += bytes;
        std::printf("soundgen: %-20s %6.2f s %5d Hz %8ju bytes  peak %6.1f dBFS  rms %6.1f dBFS",
                    r.file, b.seconds(), r.rate, bytes, rep.peakDb, rep.rmsDb);
        if (b.loop) std::printf("  seam %d/%d", int(rep.seam), int(rep.seamLimit));
        std::printf("%s%s\n", rep.ok ? "" : "  FAILED: ", rep.why.c_str());
        allOk = allOk && rep.ok;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("soundgen: %zu files, %.1f MB in %.2f s\n", std::size(kRecipes),
                double(total) / 1e6, secs);
    return allOk ? 0 : 1;
}
