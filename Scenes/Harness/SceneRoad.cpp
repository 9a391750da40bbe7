/*
 * Takes a headless run from the lobby into a match and back by calling the menus directly. After
 * each menu call, Arrive runs frames until the expected scene is active, and the first failure
 * ends the walk.
 */
#include "SceneRoad.h"

#include "GUI/MatchOptionMenu.h"
#include "GUI/PauseMenu.h"
#include "HeadlessMatch.h"
#include "core/Engine.h"

namespace {
/// The menus wait inactive until they are shown, so look through every object.
template <class T>
T* FindEvenInactive() {
    T* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (!found && go->alive()) found = go->GetComponent<T>();
    });
    return found;
}

std::string ActiveScene() {
    Scene* s = Engine::Get().activeScene();
    return s ? s->name() : std::string();
}

bool Arrive(HeadlessMatch& run, const std::string& scene, const SceneRoadOptions& o,
            std::string& error) {
    // The scene is checked before the limit, so with maxFrames at 1200 it may still arrive on the
    // 1200th frame.
    for (int i = 0; ActiveScene() != scene; ++i) {
        if (i >= o.maxFrames) {
            error = "\"" + scene + "\" did not come within " + std::to_string(o.maxFrames) +
                    " frames (the scene is \"" + ActiveScene() + "\")";
            return false;
        }
        run.Frame();
    }
    // Settle frames do not count towards maxFrames, and the scene is not checked again after them.
    // If "Loading" gives way to "Gameplay" meanwhile, the next Arrive finds its scene at once.
    for (int i = 0; i < o.settleFrames; ++i) run.Frame();
    if (o.arrived) o.arrived(scene);
    return true;
}
}  // namespace

bool RunLobbyMatchLobby(HeadlessMatch& run, const SceneRoadOptions& o, std::string& error) {
    if (ActiveScene() != "MainMenu") {
        error = "the road starts in \"MainMenu\", not \"" + ActiveScene() + "\"";
        return false;
    }
    MatchOptionMenu* options = FindEvenInactive<MatchOptionMenu>();
    if (!options) {
        error = "\"MainMenu\" has no match options";
        return false;
    }
    options->StartGame();
    if (!Arrive(run, "Loading", o, error) || !Arrive(run, "Gameplay", o, error)) return false;
    PauseMenu* pause = FindEvenInactive<PauseMenu>();
    if (!pause) {
        error = "\"Gameplay\" has no pause menu";
        return false;
    }
    pause->EndMatch();
    return Arrive(run, "MainMenu", o, error);
}
