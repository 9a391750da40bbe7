#pragma once
// Self-registration of scenes and setup steps: each file in Scenes/ declares what it adds with a
// static object, so new scenes and services join the program without editing a central list.
#include <functional>
#include <string>

#include "app/CommandLine.h"

/// A scene of the build list. Lower `order` comes first; game scenes use 0-99, test scenes 100+.
struct SceneEntry {
    SceneEntry(int order, std::string name, std::function<void()> builder);
};

/// Extra content built into a scene after its main builder, in `order`: lets separate files add
/// their objects (menus, HUD, decoration) to one scene without editing its builder.
struct SceneAddOn {
    SceneAddOn(std::string scene, int order, std::function<void()> builder);
};

/// Runs at program start (and in tests through RegisterGame), after the options are known.
/// Lower `order` runs first: 0-9 engine services, 10-49 game systems, 50+ content.
struct SetupStep {
    SetupStep(int order, std::string name, std::function<void(const AppOptions&)> step);
};
