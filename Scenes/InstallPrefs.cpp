// The saved state: opened from the data folder at program start, saved at every exit (end of
// the run, window closed, SIGTERM/SIGINT), checkpointed at scene switches and shown as the
// "prefs" section of state dumps.
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>

#include "Registry.h"
#include "app/App.h"
#include "app/Script.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/StateDump.h"
#include "prefs/PlayerPrefs.h"

namespace {
/// Scene switches already cost a frame, so the store's disk syncs are done there.
class PrefsCheckpoints : public EngineSystem {
public:
    void SceneUnloaded(Scene&) override { PlayerPrefs::Checkpoint(); }
};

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
    StateDump::Register("prefs", [] { return PlayerPrefs::ToJson(); });
}

// Script event that changes stored keys the way an unflushed game write does, so runs can start
// from a given saved state: {"frame": 1, "prefs": {"PlayerAllCoin": 500, "CupEnable": null}}.
// Integers, floats and strings are set; null deletes the key.
std::string ValidatePrefsEvent(const nlohmann::json& j) {
    if (!j.is_object()) return "must be an object of keys and values";
    for (const auto& [key, value] : j.items()) {
        if (value.is_number_integer()) {
            bool fits = value.is_number_unsigned() ? value.get<unsigned long long>() <= INT_MAX
                                                   : value.get<long long>() >= INT_MIN &&
                                                         value.get<long long>() <= INT_MAX;
            if (!fits) return "value of " + QuoteValue(key) + " is not a 32-bit integer";
        } else if (value.is_number_float() && !(std::fabs(value.get<double>()) <= FLT_MAX)) {
            return "value of " + QuoteValue(key) + " is out of the float range";
        } else if (!value.is_number_float() && !value.is_string() && !value.is_null()) {
            return "value of " + QuoteValue(key) +
                   " must be an integer, a number, a string or null";
        }
    }
    return "";
}

void ApplyPrefsEvent(const nlohmann::json& j) {
    for (const auto& [key, value] : j.items()) {
        if (value.is_number_integer())
            PlayerPrefs::SetInt(key, value.get<int>());
        else if (value.is_number_float())
            PlayerPrefs::SetFloat(key, value.get<float>());
        else if (value.is_string())
            PlayerPrefs::SetString(key, value.get<std::string>());
        else
            PlayerPrefs::DeleteKey(key);
    }
}

// Scripts are checked before setup runs, so the event kind is known from program start.
struct PrefsScriptEvent {
    PrefsScriptEvent() { RegisterScriptEvent("prefs", {ValidatePrefsEvent, ApplyPrefsEvent}); }
} prefsScriptEvent;

SetupStep prefsStep(2, "prefs", InstallPrefs);
}  // namespace
