// The saved state: opened from the data folder at program start, saved at every exit (end of
// the run, window closed, SIGTERM/SIGINT), checkpointed at scene switches (the "prefs" dump
// section and script event are the harness's).
#include <filesystem>

#include "Services.h"
#include "app/App.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "prefs/PlayerPrefs.h"

namespace {
/// Scene switches already cost a frame, so the store's disk syncs are done there.
class PrefsCheckpoints : public EngineSystem {
public:
    void SceneUnloaded(Scene&) override { PlayerPrefs::Checkpoint(); }
};
}  // namespace

void InstallPrefs(const AppOptions&) {
    static bool hooked = false;
    if (!hooked) {
        static PrefsCheckpoints checkpoints;
        Engine::Get().AddSystem(&checkpoints);
        // Opened once the data folder is locked. Tests that register the game without a data
        // folder keep the store in memory.
        AddStartHook([] {
            if (!Application::persistentDataPath.empty())
                PlayerPrefs::Open(
                    (std::filesystem::path(Application::persistentDataPath) / "prefs.db").string());
        });
        AddShutdownHook([] { PlayerPrefs::Close(); });
        hooked = true;
    }
}
