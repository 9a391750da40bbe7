// One GUI pass recorded headless: BeginGUI, the OnGUI calls, EndGUI turning the commands into
// Overlay quads. The immediate pass draws 200 labels and 200 textures over three depths (so the
// depth sort runs); the retained pass draws a canvas of 100 buttons, each an image and a text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/GUI.h"
#include "gui/GUISystem.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "render/Overlay.h"
#include "render/Texture2D.h"

namespace {
// Times GUI passes by driving a local GUISystem directly, with no engine frames; the scene is
// loaded only to create the components. The immediate benchmark hands its Hud to RunPass, which
// calls OnGUI between BeginGUI and EndGUI, while the retained one passes null and leaves the
// canvas objects to the system. Both read the resulting quads from Overlay.
struct Hud : Component {
    std::vector<std::string> texts;
    // Owned here and handed to DrawTexture as a raw pointer, so it must outlive the pass that
    // draws it.
    std::unique_ptr<Texture2D> texture = std::make_unique<Texture2D>(8, 8);
    Hud() {
        const char* samples[] = {"1:05", "小红花队",   "向日葵队",     "2-1",
                                 "+20",  "Flower Cup", "Job : Attack", "开"};
        // Built once so that OnGUI formats no strings while timed. The index makes each text
        // distinct: i = 9 takes sample 1 and gives "小红花队 9".
        for (int i = 0; i < 200; ++i)
            texts.push_back(std::string(samples[i % 8]) + " " + std::to_string(i));
    }
    void OnGUI() override {
        GUIStyle style = GUI::CurrentSkin().label;
        style.fontSize = 25;
        style.alignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 200; ++i) {
            // Depth cycles 0, 1, 2 from one item to the next, so commands reach the sort
            // interleaved rather than already grouped.
            GUI::depth = i % 3;
            const int row = i / 20;
            // Twenty columns of 64 by ten rows of 72 fill the 1280x720 screen exactly; i = 45
            // lands in row 2, column 5, at (320, 144).
            float x = float(i % 20) * 64, y = float(row) * 72;
            GUI::DrawTexture(Rect(x, y, 60, 30), texture.get());
            GUI::Label(Rect(x, y, 64, 72), texts[size_t(i)], style);
        }
    }
};

void RunPass(GUISystem& gui, Component* c) {
    gui.BeginGUI();
    if (c) {
        // The system is told which component is about to draw before its OnGUI runs; a null
        // component skips both calls.
        gui.BeforeOnGUI(*c);
        c->OnGUI();
    }
    gui.EndGUI();
}

void BM_ImmediatePass200Labels200Textures(benchmark::State& state) {
    Log::SetQuiet(true);
    SceneManager::ClearBuild();
    Engine::Get().Reset();
    Screen::width = 1280, Screen::height = 720;
    GUISystem gui;
    Hud* hud = nullptr;
    // The builder sets hud through its reference capture, so the load must finish before RunPass;
    // a hud still null would quietly time an empty pass.
    Engine::Get().LoadSceneNow(SceneManager::AddToBuild(
        "Bench", [&] { hud = GameObject::Create("hud")->AddComponent<Hud>(); }));
    RunPass(gui, hud);  // glyphs rasterised once, as in the first frame of a match
    for (auto _ : state) {
        RunPass(gui, hud);
        benchmark::DoNotOptimize(Overlay::Quads().data());
    }
    state.counters["quads"] = double(Overlay::Quads().size());
    state.counters["labels"] = double(gui.labels().size());
    Engine::Get().Reset();
}
BENCHMARK(BM_ImmediatePass200Labels200Textures)->Unit(benchmark::kMicrosecond);

void BM_RetainedPass100Buttons(benchmark::State& state) {
    Log::SetQuiet(true);
    SceneManager::ClearBuild();
    Engine::Get().Reset();
    Screen::width = 1280, Screen::height = 720;
    GUISystem gui;
    Engine::Get().LoadSceneNow(SceneManager::AddToBuild("Bench", [] {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 100; ++i) {
            GameObject* b = GameObject::Create("Button" + std::to_string(i), canvas->transform);
            const int row = i / 10;
            // Each button takes a tenth of the width and height: i = 37 is row 3, column 7, so its
            // rectangle starts at (0.7, 0.3).
            b->AddComponent<RectTransform>()->SetFractions(
                Rect(float(i % 10) * 0.1f, float(row) * 0.1f, 0.1f, 0.1f));
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            GameObject* t = GameObject::Create("Text", b->transform);
            t->AddComponent<RectTransform>();
            Text* text = t->AddComponent<Text>();
            text->text = "按钮 " + std::to_string(i);
            text->fontSize = 20;
            text->alignment = TextAnchor::MiddleCenter;
        }
    }));
    // An untimed pass first, so one-off work such as rasterising the button glyphs is not counted.
    RunPass(gui, nullptr);
    for (auto _ : state) {
        RunPass(gui, nullptr);
        benchmark::DoNotOptimize(Overlay::Quads().data());
    }
    state.counters["quads"] = double(Overlay::Quads().size());
    Engine::Get().Reset();
}
BENCHMARK(BM_RetainedPass100Buttons)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
