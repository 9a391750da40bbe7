// The six footballers' own per-frame work in a running match: state machines, jobs, possession,
// pass targets and the head look (Player::Update and LateUpdate of all six), timed apart from the
// rest of the frame. Both teams are computer-driven so the match keeps restarting by itself.
// Two more time the whole match frame (physics, animation, GUI, everything): the players' match
// alone, and the real scene as the game builds it (schoolyard, crowd, HUD, menus, sound). The goal
// replay's share: recording a frame, and putting a replayed frame (poses included) on show and
// back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AudioManager.h"
#include "GUI/Joystick.h"
#include "Gameplay/Ball.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/Player.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "Harness/HeadlessMatch.h"
#include "Match/MatchScene.h"
#include "Match/PlayerTemplates.h"
#include "anim/AnimationSystem.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PlayerPrefs.h"

namespace {

struct Match {
    PhysicsSystem physics;
    GameControl* game = nullptr;
    Player* players[6] = {};

    Match() {
        Log::SetQuiet(true);
        SceneManager::ClearBuild();
        Engine::Get().Reset();
        Engine::Get().AddSystem(&physics);
        AnimationSystem::Install();
        Resources::SetRoot(FC_SOURCE_CONTENT);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Team1Num", 0);
        PlayerPrefs::SetInt("Team2Num", 2);  // one team of models, one of template figures
        PlayerPrefs::SetInt("MatchTime", 10);
        Random::InitState(5);
        int index = SceneManager::AddToBuild("BenchMatch", [] {
            MatchParts parts;  // the players' own cost: no scenery, HUD, menus or sound
            parts.start = GameStates::Play;
            parts.scenery = parts.hud = parts.menus = parts.sound = false;
            parts.balls = 1;
            BuildMatch(parts);
        });
        Engine::Get().LoadSceneNow(index);
        Engine::Get().RunFrame();
        game = GameControl::GeneralGameControl;
        game->Team1->ControlType = ControlTypes::AI;
        for (int i = 0; i < 6; ++i) {
            players[i] = game->AllPlayers[size_t(i)]->GetComponent<Player>();
            players[i]->ControlType = ControlTypes::AI;
        }
        game->OwnerTeam = game->Team2;
        game->SetupMatchStart();
        for (int i = 0; i < 600; ++i) Frame();  // into open play
    }
    ~Match() {
        Engine::Get().Reset();
        Engine::Get().RemoveSystem(&physics);
        SceneManager::ClearBuild();
        PlayerPrefs::DeleteAll();
    }
    void Frame() {
        game->MatchTime = 600.0f;  // never reaches the final whistle
        Engine::Get().RunFrame();
    }
};

void BM_SixPlayersFrame(benchmark::State& state) {
    Match m;
    for (Player* p : m.players) p->enabled = false;  // the engine leaves them to the loop below
    long kicks = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (Player* p : m.players) p->Update();
        for (Player* p : m.players) p->LateUpdate();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        m.Frame();
        if (m.game->BallClass->Owner == nullptr) ++kicks;
    }
    state.counters["freeBallFrames%"] = 100.0 * double(kicks) / double(state.iterations());
}
BENCHMARK(BM_SixPlayersFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ReplayRecord(benchmark::State& state) {
    Match m;
    GoalReplay& replay = *m.game->Replay;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        replay.Record();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        m.Frame();  // records once more itself: the ring keeps turning
    }
    state.counters["ringKiB"] =
        double(size_t(GoalReplay::kCapacity) * GoalReplay::kBodies * sizeof(ReplayPose)) / 1024.0;
}
BENCHMARK(BM_ReplayRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReplayShowFrame(benchmark::State& state) {
    Match m;
    for (int i = 0; i < GoalReplay::kCapacity; ++i) m.Frame();  // a full ring
    GoalReplay& replay = *m.game->Replay;
    float now = 0;
    replay.GoalScored(now, m.game->Team2->GoalCenter);
    replay.Step(now += GoalReplay::kStartDelay);
    for (auto _ : state) {
        replay.ShowFrame();
        replay.RestoreLive();
        replay.Step(now);  // the next frame; round again at the end
        if (!replay.playing()) {
            state.PauseTiming();
            for (int i = 0; i < GoalReplay::kCapacity; ++i) m.Frame();
            replay.GoalScored(now, m.game->Team2->GoalCenter);
            replay.Step(now += GoalReplay::kStartDelay);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ReplayShowFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameNoScenery(benchmark::State& state) {
    Match m;
    for (auto _ : state) m.Frame();
}
BENCHMARK(BM_MatchFrameNoScenery)->Unit(benchmark::kMicrosecond);

// The match as the program runs it headless: "Gameplay" through the one match builder, every
// part in, the bot playing team 1. Last, because it installs the game's own systems.
void BM_MatchFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    SceneManager::ClearBuild();
    HeadlessMatchOptions options;
    options.seed = 5;
    options.matchMinutes = 10;
    options.contentDir = FC_BUILD_CONTENT;
    HeadlessMatch match(options);
    for (int i = 0; i < 600; ++i) match.Frame();  // through the intro flight into open play
    for (auto _ : state) {
        GameControl::GeneralGameControl->MatchTime = 600.0f;  // never reaches the final whistle
        match.Frame();
    }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
