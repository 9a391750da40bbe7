// The player's settings: applied once the saves are open, then kept in step with the store and
// the window every frame.
#include "GameSettings.h"
#include "Services.h"
#include "app/App.h"
#include "core/Engine.h"

namespace {
/// After the script's events and the input pump, so a stored change of this frame applies in it.
class SettingsSync : public EngineSystem {
public:
    void BeginFrame() override { GameSettings::Sync(); }
};
}  // namespace

void InstallSettings(const AppOptions&) {
    static bool hooked = false;  // setup may run more than once in one process (tests)
    if (hooked) return;
    hooked = true;
    static SettingsSync sync;
    Engine::Get().AddSystem(&sync);
    AddStartHook([] { GameSettings::ApplyAll(); });
}
