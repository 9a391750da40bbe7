// A whole ten-minute match (36,000 frames) simulated headless with the bot playing team 1:
// wall time, the cost of one frame (median and 99th percentile), the worst frame and the
// process's peak resident memory. Prints one line per figure; bench/run collects them.
// --frame-times writes each frame's time in microseconds, one a line, so that several runs can
// be compared frame by frame: the least of them is the frame's own work, without the machine's.
//
//   bench_match [--frames N] [--seed N] [--render] [--frame-times FILE]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Gameplay/GameControl.h"
#include "Gameplay/TeamControl.h"
#include "Harness/HeadlessMatch.h"
#include "core/Log.h"

int main(int argc, char** argv) {
    long frames = 36000;
    uint64_t seed = 1;
    bool render = false;
    const char* timesPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--render"))
            render = true;
        else if (!std::strcmp(argv[i], "--frame-times") && i + 1 < argc)
            timesPath = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: bench_match [--frames N] [--seed N] [--render] "
                         "[--frame-times FILE]\n");
            return 2;
        }
    }
    Log::SetQuiet(true);
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    HeadlessMatchOptions options;
    options.seed = seed;
    options.matchMinutes = 10;
    options.contentDir = FC_BUILD_CONTENT;
    options.render = render;
    HeadlessMatch match(options);
    auto loaded = clock::now();

    std::vector<double> us(size_t(std::max(frames, 1L)));
    for (long f = 0; f < frames; ++f) {
        auto t0 = clock::now();
        match.Frame();
        us[size_t(f)] = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
    }
    auto end = clock::now();
    if (timesPath) {
        FILE* out = std::fopen(timesPath, "w");
        if (!out) {
            std::fprintf(stderr, "bench_match: cannot write %s\n", timesPath);
            return 1;
        }
        for (long f = 0; f < frames; ++f) std::fprintf(out, "%.2f\n", us[size_t(f)]);
        if (std::fclose(out) != 0) {
            std::fprintf(stderr, "bench_match: cannot write %s\n", timesPath);
            return 1;
        }
    }

    std::vector<double> sorted(us.begin(), us.begin() + frames);
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        return sorted.empty() ? 0.0 : sorted[size_t(p * double(sorted.size() - 1))];
    };
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    double sim = std::chrono::duration<double>(end - loaded).count();
    GameControl* g = GameControl::GeneralGameControl;
    std::printf("match frames        %ld (10-minute match, seed %llu%s)\n", frames,
                (unsigned long long)seed, render ? ", draw list built every frame" : "");
    std::printf("match load          %.3f s\n",
                std::chrono::duration<double>(loaded - start).count());
    std::printf("match wall time     %.3f s (%.0fx real time)\n", sim,
                sim > 0 ? frames / 60.0 / sim : 0.0);
    std::printf("match frame median  %.1f us\n", pct(0.5));
    std::printf("match frame p99     %.1f us\n", pct(0.99));
    std::printf("match frame worst   %.1f us\n", sorted.empty() ? 0.0 : sorted.back());
    std::printf("match peak RSS      %.1f MB\n", double(ru.ru_maxrss) / 1024.0);
    if (g && g->Team1 && g->Team2)
        std::printf("match result        %d-%d (bot first), state %s\n", g->Team1->Score,
                    g->Team2->Score, ToString(g->GameState));
    return 0;
}
