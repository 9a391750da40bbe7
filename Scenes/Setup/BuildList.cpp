// The one ordered build list of the game: the setup steps in the order they run, then the scenes
// in build-index order. Adding a service, a dump section or a scene is one line here.
#include "ControlBindings.h"
#include "Game.h"
#include "Harness/Harness.h"
#include "Loading/LoadingScene.h"
#include "MainMenu/MainMenuScene.h"
#include "Match/MatchScene.h"
#include "Match/PlayerTemplates.h"
#include "Services.h"
#include "Start/StartScene.h"
#include "TestScenes/TestScenes.h"
#include "app/App.h"
#include "core/Engine.h"
#include "gui/FontLocator.h"
#include "gui/UIFocus.h"
#include "gui/VirtualJoystick.h"
#include "render/Camera.h"

namespace {
using Step = void (*)(const AppOptions&);

/// Engine services first (physics before the store, the renderer before sound and the GUI, whose
/// font search logs through them, the GUI before the ads, whose overlay is a GUI modal layer),
/// then what the game adds on top.
constexpr Step kSetup[] = {
    InstallPhysics,
    InstallPrefs,
    InstallRender,
    InstallAudio,
    InstallGui,
    InstallSettings,
    InstallAnim,
    InstallAds,
    [](const AppOptions&) {
        static bool hooked = false;
        if (!hooked) AddStartHook(ControlBindings::Load);  // once the store is open
        hooked = true;
        UIFocus::Keys = [](UIFocus::Key key) {
            using B = ControlBindings;
            switch (key) {
                case UIFocus::Key::Left:
                    return B::Pressed(BindAction::Left);
                case UIFocus::Key::Right:
                    return B::Pressed(BindAction::Right);
                case UIFocus::Key::Up:
                    return B::Pressed(BindAction::Up);
                case UIFocus::Key::Down:
                    return B::Pressed(BindAction::Down);
                case UIFocus::Key::Confirm:
                    return B::MenuConfirmPressed();
                case UIFocus::Key::Back:
                    return B::MenuBackPressed(true);
            }
            return false;
        };
        VirtualJoystick::KeyAxisSource = [](const std::string& axis) {
            return axis == "Horizontal" ? ControlBindings::Horizontal()
                                        : ControlBindings::Vertical();
        };
    },
    [](const AppOptions&) { RegisterGameDumps(); },
    [](const AppOptions&) { RegisterMatchDumps(); },
    [](const AppOptions&) { RegisterPlayerDumps(); },
    [](const AppOptions&) { RegisterStoreDumps(); },
    [](const AppOptions&) { RegisterAdsDumps(); },
    [](const AppOptions&) { RegisterLoadingDumps(); },
    [](const AppOptions&) { RegisterFrontEndDumps(); },
    [](const AppOptions&) { RegisterLobbyDumps(); },
    [](const AppOptions&) { RegisterCupDumps(); },
    [](const AppOptions&) { RegisterSettingsDumps(); },
    InstallAutoplay,
    // The character models are reachable by path from any scene.
    [](const AppOptions&) { players::RegisterPlayerTemplates(); },
};

struct SceneDef {
    const char* name;
    void (*build)();
};

/// Build index = position, and GameScenes (Scripts/GameScenes.h) names the first three:
///   0 "Loading"  the loading scene, which MatchOptionMenu.StartGame loads: it prepares
///                "Gameplay" (MatchPreparation) behind its progress bar and splash.
///   1 "MainMenu" the lobby and the front-end menus; the start screen loads build index 1.
///   2 "Gameplay" the match.
///   3 "Start"    the start screen, where the program begins. GameScenes::Settings (3) names no
///                scene of this game and nothing loads it (it would reach the start screen).
///   4 "Splash"   the splash sequence, which loads "MainMenu" by name.
/// LoadNextScene walks 0 → 1 → 2 → 3 → 4 → 0: from the menus the next scene is the match, and
/// from the match the start screen. The tool scenes stay out of the walk and the count.
constexpr SceneDef kScenes[] = {
    {"Loading", BuildLoading},
    {"MainMenu", [] { BuildMainMenu(); }},
    {"Gameplay", [] { BuildMatch(); }},
    {"Start", BuildStart},
    {"Splash", BuildSplash},
};

/// Scenes for tests and benchmarks: loadable by name, outside the build's count and order.
constexpr SceneDef kToolScenes[] = {
    {"LobbyTest", BuildLobbyTest},
    {"AdsTest", BuildAdsTest},
    {"GuiTest", BuildGuiTest},
    {"SettingsTest", BuildSettingsTest},
    {"ControlsTest", BuildControlsTest},
    {"StoreTest", BuildStoreTest},
    {"CupTest", BuildCupTest},
    {"RenderTest", [] { BuildRenderTest(1); }},
    {"RenderTestHigh", [] { BuildRenderTest(2); }},
    {"RenderRuns", [] { BuildRenderRuns(true); }},
    {"RenderRunsSplit", [] { BuildRenderRuns(false); }},
    {"RenderBench", [] { BuildRenderBench(1); }},
    {"RenderBenchHigh", [] { BuildRenderBench(2); }},
};
}  // namespace

void RegisterGame(const AppOptions& options) {
    RegisterScriptEvents();  // again, for tests that set the game up without the program
    for (Step step : kSetup) step(options);
    SceneManager::ClearBuild();
    for (const SceneDef& scene : kScenes) SceneManager::AddToBuild(scene.name, scene.build);
    for (const SceneDef& scene : kToolScenes)
        SceneManager::AddOutsideBuild(scene.name, scene.build);
    SceneManager::SetPreparation("Gameplay", MatchPreparation);
}

GameDefinition FlowerCupGame() {
    RegisterScriptEvents();
    GameDefinition g;
    g.defaultScene = "Start";
    g.flags.push_back({"autoplay", "let a bot play the human team (demo, soak, benchmarks)"});
    g.check = [](const AppOptions& o, std::string& error) {
        if (o.font.empty() || CheckFontFile(o.font, error)) return true;
        error = "--font " + QuoteValue(o.font) + ": " + error;
        return false;
    };
    g.setup = RegisterGame;
    return g;
}
