// What the render system costs the CPU per frame with no GPU behind it: the headless renderer
// walking the render benchmark scene (about 200 renderers, blob shadows, two particle
// fountains), culling, sorting and recording draws, plus the particle simulation. Headless runs
// of the game pay exactly this. The windowed frame rate is measured by bench/render_fps.sh.
#include <benchmark/benchmark.h>

#include "Setup/Game.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "render/RenderSystem.h"

namespace {
void BM_HeadlessRenderBenchFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    AppOptions options;
    options.headless = true;
    RegisterGame(options);
    Engine::Get().Reset();
    Engine::Get().LoadSceneNow(SceneManager::BuildIndexOf("RenderBench"));
    for (int i = 0; i < 60; ++i) Engine::Get().RunFrame();  // fountains up to their steady state
    for (auto _ : state) Engine::Get().RunFrame();
    const RenderStats& s = RenderSystem::Get()->stats();
    state.counters["meshDraws"] = s.meshDraws;
    state.counters["particles"] = s.particles;
    Engine::Get().Reset();
}
BENCHMARK(BM_HeadlessRenderBenchFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
