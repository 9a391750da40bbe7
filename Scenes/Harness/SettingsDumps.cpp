// The "settings" dump section: every "Settings." key with the value the game reads for it, and
// the window as the window service holds it (headless: what was asked), and each action's key and
// pad button.
#include "ControlBindings.h"
#include "GameSettings.h"
#include "Harness.h"
#include "core/StateDump.h"
#include "core/Window.h"

namespace {
nlohmann::json SettingsSection() {
    using nlohmann::json;
    json j = json::object();
    for (const std::string& key : GameSettings::Keys()) {
        const std::optional<int> v = GameSettings::Get(key);
        j[key] = v ? json(*v) : json(nullptr);
    }
    const WindowSize size = Window::Size(), display = Window::DisplaySize();
    const std::optional<WindowPosition> place = Window::Position();
    json sizes = json::array();
    for (WindowSize s : Window::DisplaySizes()) sizes.push_back({s.width, s.height});
    j["window"] = {{"fullScreen", Window::IsFullScreen()},
                   {"size", {size.width, size.height}},
                   {"position", place ? json({place->x, place->y}) : json(nullptr)},
                   {"vsync", Window::VSync()},
                   {"display", {display.width, display.height}},
                   {"sizes", sizes}};
    j["bindings"] = ControlBindings::Dump();
    return j;
}
}  // namespace

void RegisterSettingsDumps() {
    StateDump::Register("settings", SettingsSection);
}
