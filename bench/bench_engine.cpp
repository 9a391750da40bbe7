// One engine frame with 1,000 active components whose Update does almost nothing.
#include <benchmark/benchmark.h>

#include "core/Engine.h"

namespace {
// Builds a scene of 100 objects carrying ten Ticker components apiece and times whole engine
// frames over it, so the figure is mostly the engine's own per-component overhead.
struct Ticker : Component {
    int n = 0;
    void Update() override { ++n; }
};

void BM_EngineFrame1000(benchmark::State& state) {
    SceneManager::ClearBuild();
    Engine::Get().Reset();
    int idx = SceneManager::AddToBuild("Bench", [] {
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Obj" + std::to_string(i));
            for (int k = 0; k < 10; ++k) go->AddComponent<Ticker>();
        }
    });
    Engine::Get().LoadSceneNow(idx);
    // One untimed frame first, keeping any first-frame work out of the measurement.
    Engine::Get().RunFrame();
    for (auto _ : state) Engine::Get().RunFrame();
    Engine::Get().Reset();
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
