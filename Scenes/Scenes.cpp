/*
 * Gathers scenes, add-ons and setup steps into three shared lists, then turns them into the
 * engine's build list. The registration constructors only append; RegisterGame later sorts copies,
 * runs the steps and adds the scenes. FlowerCupGame passes RegisterGame on as the setup callback.
 */
#include "Scenes.h"

#include <algorithm>
#include <vector>

#include "Registry.h"
#include "core/Engine.h"
#include "gui/FontLocator.h"

namespace {
struct SceneDef {
    int order;
    std::string name;
    std::function<void()> builder;
};
struct StepDef {
    int order;
    std::string name;
    std::function<void(const AppOptions&)> step;
};
// A function-local static is created on first use, so static objects in other files can register
// whatever order they are initialised in.
std::vector<SceneDef>& SceneDefs() {
    static std::vector<SceneDef> v;
    return v;
}
struct AddOnDef {
    std::string scene;
    int order;
    std::function<void()> builder;
};
std::vector<AddOnDef>& AddOnDefs() {
    static std::vector<AddOnDef> v;
    return v;
}
std::vector<StepDef>& StepDefs() {
    static std::vector<StepDef> v;
    return v;
}
}  // namespace

SceneEntry::SceneEntry(int order, std::string name, std::function<void()> builder) {
    SceneDefs().push_back({order, std::move(name), std::move(builder)});
}

SceneAddOn::SceneAddOn(std::string scene, int order, std::function<void()> builder) {
    AddOnDefs().push_back({std::move(scene), order, std::move(builder)});
}

SetupStep::SetupStep(int order, std::string name, std::function<void(const AppOptions&)> step) {
    StepDefs().push_back({order, std::move(name), std::move(step)});
}

void RegisterGame(const AppOptions& options) {
    auto steps = StepDefs();
    // Steps of equal order keep their registration order, which the language does not fix between
    // source files.
    std::stable_sort(steps.begin(), steps.end(),
                     [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& s : steps) s.step(options);
    // Copied after the steps have run, so a scene registered by a step is still included.
    auto scenes = SceneDefs();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](auto& a, auto& b) { return a.order < b.order; });
    SceneManager::ClearBuild();
    auto addOns = AddOnDefs();
    std::stable_sort(addOns.begin(), addOns.end(),
                     [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& s : scenes) {
        // The main builder comes first; add-ons with orders 5 and 1 then follow as 1, 5.
        std::vector<std::function<void()>> parts{s.builder};
        for (auto& a : addOns)
            if (a.scene == s.name) parts.push_back(a.builder);
        // Captured by value, because parts ends with this loop pass while the builder runs later.
        SceneManager::AddToBuild(s.name, [parts] {
            for (auto& p : parts) p();
        });
    }
}

GameDefinition FlowerCupGame() {
    GameDefinition g;
    g.defaultScene = "Gameplay";
    g.flags.push_back({"autoplay", "let a bot play the human team (demo, soak, benchmarks)"});
    g.check = [](const AppOptions& o, std::string& error) {
        // An empty font option passes unchecked.
        if (o.font.empty() || CheckFontFile(o.font, error)) return true;
        error = "--font " + QuoteValue(o.font) + ": " + error;
        return false;
    };
    g.setup = RegisterGame;
    return g;
}
