// The animation step of a match frame: six players, each with a timing clip set and a figure
// (standard rig, procedural poses), requested every frame the way the players' states do.
#include <benchmark/benchmark.h>

#include "anim/Animation.h"
#include "anim/AnimationSystem.h"
#include "anim/Animator.h"
#include "anim/Rig.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Time.h"

namespace {

struct Figure {
    Animation* clips;
    Animator* animator;
};

const char* const kClips[] = {"Stand",      "Run",      "SlidingTackle",  "Kick",      "HardKick",
                              "Header",     "GKInHand", "GKTackleCenter", "SaveHighR", "SaveLowR",
                              "Celebrate1", "Sad1",     "DribbleTurn"};
// (visual state, timing clip) pairs the players move through; each lasts 20 frames here, so about
// a third of the frames blend between two poses.
const char* const kStates[][2] = {{"跑1", "Run"},
                                  {"传球", "Kick"},
                                  {"待机01", "Stand"},
                                  {"大脚射门1", "HardKick"},
                                  {"铲球", "SlidingTackle"},
                                  {"过人", "DribbleTurn"},
                                  {"SaveHighR", "SaveHighR"},
                                  {"胜利3", "Celebrate1"}};

std::vector<Figure> BuildPlayers() {
    std::vector<Figure> out;
    for (int i = 0; i < 6; ++i) {
        GameObject* player = GameObject::Create("Player" + std::to_string(i));
        Animation* clips = player->AddComponent<Animation>();
        for (const char* c : kClips) clips->AddClip(c, 1.0f, WrapMode::Loop);
        GameObject* model = GameObject::Create("model", player->transform);
        Rig::Build(model->transform, {1.7f, i % 2 == 1});
        out.push_back({clips, model->AddComponent<Animator>()});
    }
    return out;
}

void BM_AnimateSixPlayers(benchmark::State& state) {
    SceneManager::ClearBuild();
    Engine::Get().Reset();
    AnimationSystem::Install();
    std::vector<Figure> players;
    Engine::Get().LoadSceneNow(
        SceneManager::AddToBuild("Bench", [&] { players = BuildPlayers(); }));
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < players.size(); ++i) {
            const auto& s = kStates[(frame / 20 + i) % std::size(kStates)];
            players[i].clips->GetState(s[1])->speed = 0.2f;
            players[i].clips->CrossFade(s[1], 0.2f);
            players[i].animator->Play(s[0]);
        }
        AnimationSystem::Instance().Animate(Time::kFrameSeconds);
        ++frame;
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_AnimateSixPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
