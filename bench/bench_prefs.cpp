// The persistent store on a real WAL file in /tmp: a realistic flush (four keys changed, then
// Save), the checkpoint of a scene switch, and opening a store of the game's size. A flush runs
// inside a frame, so it must stay well below 1 ms; median, p99, p99.9 and max of single flushes
// are reported as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GeneralWorldControl.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

namespace {
/// A fresh folder under /tmp holding prefs.db, removed at the end.
struct BenchStore {
    std::string dir;
    BenchStore() {
        char tmpl[] = "/tmp/bench-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
        Log::SetQuiet(true);
        PlayerPrefs::Open(Path());
        // About as many keys as the game keeps.
        for (int i = 0; i < 60; ++i) PlayerPrefs::SetInt("Key" + std::to_string(i), i);
        PlayerPrefs::SetString("SelectBoyAndGril", "男生");
        PlayerPrefs::Save();
    }
    ~BenchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path() const { return dir + "/prefs.db"; }
};

/// The game's own save after a coin change: four keys written whole, then the flush.
bool SaveCoins(int n) {
    static GeneralWorldControl* world =
        GameObject::Create("World")->AddComponent<GeneralWorldControl>();
    world->PlayerAllCoin = n;
    world->VideoCountSeen = n % 8;
    world->LastDayVideoSeen = n % 366;
    world->CupEnable = n % 2 == 1;
    world->SaveStoreData();
    return PlayerPrefs::GetInt("PlayerAllCoin") == n;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["p999_us"] = us[std::min(us.size() - 1, us.size() * 999 / 1000)];
    state.counters["max_us"] = us.back();
}

/// The flushes a coin change makes during play; the game checkpoints at scene switches, here
/// every 50 flushes, outside the timing (BM_PrefsCheckpoint measures that).
void BM_PrefsFlushFourKeys(benchmark::State& state) {
    BenchStore store;
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ++n;
        if (!SaveCoins(n)) state.SkipWithError("Save failed");
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (n % 50 == 0) {
            state.PauseTiming();
            PlayerPrefs::Checkpoint();
            state.ResumeTiming();
        }
    }
    ReportPercentiles(state, us);
}
BENCHMARK(BM_PrefsFlushFourKeys)->Unit(benchmark::kMicrosecond);

/// The same flushes with no checkpoint at all but SQLite's own every 1000 pages: a long scene.
void BM_PrefsFlushFourKeysNoSceneSwitch(benchmark::State& state) {
    BenchStore store;
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!SaveCoins(++n)) state.SkipWithError("Save failed");
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportPercentiles(state, us);
}
BENCHMARK(BM_PrefsFlushFourKeysNoSceneSwitch)->Unit(benchmark::kMicrosecond);

/// The checkpoint a scene switch runs after 50 flushes of play.
void BM_PrefsCheckpoint(benchmark::State& state) {
    BenchStore store;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i) {
            SaveCoins(++n);
        }
        state.ResumeTiming();
        PlayerPrefs::Checkpoint();
    }
}
BENCHMARK(BM_PrefsCheckpoint)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
    BenchStore store;
    PlayerPrefs::Close();
    for (auto _ : state) {
        PlayerPrefs::Open(store.Path());
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("Key7"));
        PlayerPrefs::Close();
    }
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
