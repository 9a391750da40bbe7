// Resident memory across scene loads: the road lobby → loading screen → match → lobby taken
// ROUNDS times (default 100) in one headless process. Prints the resident set after the first
// round and after the last one, their difference, and the "resources" counts at the end.
//
//   bench_scene_loads [--rounds N] [--each]     --each: a line per round
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Harness/HeadlessMatch.h"
#include "Harness/SceneRoad.h"
#include "core/Log.h"
#include "core/StateDump.h"

namespace {
/// Resident set in MB, from /proc/self/statm (pages).
double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
/// Heap bytes in use (all arenas), in MB: what the program holds, without the allocator's slack.
double HeapMB() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}
}  // namespace

int main(int argc, char** argv) {
    int rounds = 100;
    bool each = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--each")) {
            each = true;
        } else {
            std::fprintf(stderr, "usage: bench_scene_loads [--rounds N] [--each]\n");
            return 2;
        }
    }
    if (rounds < 1) rounds = 1;
    Log::SetQuiet(true);
    HeadlessMatchOptions options;
    options.scene = "MainMenu";
    options.autoplay = false;
    options.contentDir = FC_BUILD_CONTENT;
    HeadlessMatch run(options);
    SceneRoadOptions road;
    std::string error;
    double afterFirst = 0, minAfter = 0, maxAfter = 0, heapFirst = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        if (!RunLobbyMatchLobby(run, road, error)) {
            std::fprintf(stderr, "bench_scene_loads: round %d: %s\n", r + 1, error.c_str());
            return 1;
        }
        const double rss = ResidentMB();
        if (each) std::printf("round %3d  RSS %.1f MB  heap %.1f MB\n", r + 1, rss, HeapMB());
        if (r == 0) {
            afterFirst = minAfter = maxAfter = rss;
            heapFirst = HeapMB();
        }
        minAfter = std::min(minAfter, rss);
        maxAfter = std::max(maxAfter, rss);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double afterLast = ResidentMB();
    std::printf(
        "scene loads rounds      %d (MainMenu -> Loading -> Gameplay -> MainMenu), %ld frames, "
        "%.2f s\n",
        rounds, run.frames(), wall);
    std::printf("scene loads RSS first   %.1f MB (after round 1)\n", afterFirst);
    std::printf("scene loads RSS last    %.1f MB (after round %d; range %.1f-%.1f)\n", afterLast,
                rounds, minAfter, maxAfter);
    std::printf("scene loads RSS growth  %+.1f MB   target within a few MB\n",
                afterLast - afterFirst);
    std::printf("scene loads heap        %.1f MB after round 1, %.1f MB after round %d\n",
                heapFirst, HeapMB(), rounds);
    std::printf("scene loads resources   %s\n", StateDump::Take()["resources"].dump().c_str());
    return 0;
}
