// Whole three-minute bot matches at one difficulty level: one line per match with the score, and
// a closing line with the bot's wins, draws and losses. Not part of CI; scripts/difficulty-table
// runs the three levels over many seeds in parallel and sums the lines.
//
//   bench_difficulty --level easy|normal|hard [--first N] [--count N] [--set NAME=VALUE]...
//
// --set changes one of the level's parameters for a trial (e.g. --set keeperDive=3.5).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Gameplay/GameControl.h"
#include "Gameplay/TeamControl.h"
#include "Harness/HeadlessMatch.h"
#include "core/Log.h"

namespace {
bool SetParam(AIParams& p, const std::string& name, float v) {
    const std::pair<const char*, float*> reals[] = {
        {"kickReaction", &p.kickReaction},   {"keeperReaction", &p.keeperReaction},
        {"firstPassLook", &p.firstPassLook}, {"passLookAgain", &p.passLookAgain},
        {"passBehind", &p.passBehind},       {"shootRange", &p.shootRange},
        {"shootDelay", &p.shootDelay},       {"aimHeight", &p.aimHeight},
        {"aimWidth", &p.aimWidth},           {"keeperZone", &p.keeperZone},
        {"keeperDive", &p.keeperDive},       {"tackleRange", &p.tackleRange},
        {"defendZone", &p.defendZone},       {"defendReach", &p.defendReach}};
    for (auto& [n, field] : reals)
        if (name == n) return *field = v, true;
    const std::pair<const char*, int*> ints[] = {{"passPowerSteps", &p.passPowerSteps},
                                                 {"shotPowerFirst", &p.shotPowerFirst},
                                                 {"shotPowerSteps", &p.shotPowerSteps}};
    for (auto& [n, field] : ints)
        if (name == n) return *field = int(v), true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    int level = 1;
    long first = 1, count = 20;
    std::vector<std::pair<std::string, float>> sets;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
            std::string l = argv[++i];
            level = l == "easy" ? 0 : l == "hard" ? 2 : l == "normal" ? 1 : -1;
            if (level < 0) return 2;
        } else if (!std::strcmp(argv[i], "--first") && i + 1 < argc) {
            first = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--count") && i + 1 < argc) {
            count = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--set") && i + 1 < argc) {
            std::string kv = argv[++i];
            size_t eq = kv.find('=');
            AIParams probe;
            if (eq == std::string::npos || !SetParam(probe, kv.substr(0, eq), 0)) return 2;
            sets.emplace_back(kv.substr(0, eq), std::strtof(kv.c_str() + eq + 1, nullptr));
        } else {
            std::fprintf(stderr,
                         "usage: bench_difficulty --level easy|normal|hard [--first N] "
                         "[--count N]\n");
            return 2;
        }
    }
    Log::SetQuiet(true);
    const char* names[3] = {"easy", "normal", "hard"};
    int won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    for (long s = first; s < first + count; ++s) {
        HeadlessMatchOptions options;
        options.seed = uint64_t(s);
        options.difficulty = level;
        options.contentDir = FC_BUILD_CONTENT;
        HeadlessMatch match(options);
        // The intro, three minutes of clock and the goal pauses fit well within this.
        for (long f = 0; f < 3L * 60 * 60 * 2; ++f) {
            match.Frame();
            if (f == 0 && GameControl::GeneralGameControl && GameControl::GeneralGameControl->Team2)
                for (auto& [name, v] : sets)
                    SetParam(GameControl::GeneralGameControl->Team2->AI, name, v);
            GameControl* g = GameControl::GeneralGameControl;
            if (g && g->GameState == GameStates::End) break;
        }
        GameControl* g = GameControl::GeneralGameControl;
        if (!g || !g->Team1 || !g->Team2) return 1;
        const int a = g->Team1->Score, b = g->Team2->Score;
        goalsFor += a;
        goalsAgainst += b;
        (a > b ? won : a == b ? drawn : lost) += 1;
        std::printf("match %s seed %ld bot %d computer %d\n", names[level], s, a, b);
        std::fflush(stdout);
    }
    std::printf("total %s matches %ld bot-won %d drawn %d bot-lost %d goals %d-%d\n", names[level],
                count, won, drawn, lost, goalsFor, goalsAgainst);
    return 0;
}
