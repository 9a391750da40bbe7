// The one ordered build list of the game: the setup steps in the order they run, then the scenes
// in build-index order. Adding a service, a dump section or a scene is one line here.
#include "Game.h"
#include "Harness/Harness.h"
#include "Match/MatchScene.h"
#include "Match/PlayerTemplates.h"
#include "Services.h"
#include "TestScenes/TestScenes.h"
#include "core/Engine.h"
#include "gui/FontLocator.h"

namespace {
using Step = void (*)(const AppOptions&);

/// Engine services first (physics before the store, the renderer before sound and the GUI, whose
/// font search logs through them), then what the game adds on top.
constexpr Step kSetup[] = {
    InstallPhysics,
    InstallPrefs,
    InstallRender,
    InstallAudio,
    InstallGui,
    InstallAnim,
    [](const AppOptions&) { RegisterGameDumps(); },
    [](const AppOptions&) { RegisterMatchDumps(); },
    [](const AppOptions&) { RegisterPlayerDumps(); },
    [](const AppOptions&) { RegisterStoreDumps(); },
    [](const AppOptions&) { RegisterCupDumps(); },
    InstallAutoplay,
    // The character models are reachable by path from any scene.
    [](const AppOptions&) { players::RegisterPlayerTemplates(); },
};

struct SceneDef {
    const char* name;
    void (*build)();
};

/// Build index = position. Game scenes first; the rest exist for tests and benchmarks.
constexpr SceneDef kScenes[] = {
    {"Gameplay", [] { BuildMatch(); }},
    {"GuiTest", BuildGuiTest},
    {"SettingsTest", BuildSettingsTest},
    {"StoreTest", BuildStoreTest},
    {"CupTest", BuildCupTest},
    {"RenderTest", [] { BuildRenderTest(1); }},
    {"RenderTestHigh", [] { BuildRenderTest(2); }},
    {"RenderBench", [] { BuildRenderBench(1); }},
    {"RenderBenchHigh", [] { BuildRenderBench(2); }},
};
}  // namespace

void RegisterGame(const AppOptions& options) {
    RegisterScriptEvents();  // again, for tests that set the game up without the program
    for (Step step : kSetup) step(options);
    SceneManager::ClearBuild();
    for (const SceneDef& scene : kScenes) SceneManager::AddToBuild(scene.name, scene.build);
}

GameDefinition FlowerCupGame() {
    RegisterScriptEvents();
    GameDefinition g;
    g.defaultScene = "Gameplay";
    g.flags.push_back({"autoplay", "let a bot play the human team (demo, soak, benchmarks)"});
    g.check = [](const AppOptions& o, std::string& error) {
        if (o.font.empty() || CheckFontFile(o.font, error)) return true;
        error = "--font " + QuoteValue(o.font) + ": " + error;
        return false;
    };
    g.setup = RegisterGame;
    return g;
}
