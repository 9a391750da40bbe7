// The "loading" dump section: where the loading scene stands on its way to the match.
#include <cmath>

#include "Gameplay/LoadingScreen.h"
#include "Harness.h"
#include "core/StateDump.h"

// Registers a callback that reads the current loading screen. Without a live one it still writes
// every key, with zeros, null and false.
void RegisterLoadingDumps() {
    StateDump::Register("loading", [] {
        using nlohmann::json;
        auto round2 = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
        LoadingScreen* screen = LoadingScreen::Current;
        if (screen && !screen->alive()) screen = nullptr;
        json j;
        j["progress"] = screen ? round2(screen->progress()) : 0.0;
        j["slider"] = screen ? round2(screen->sliderValue()) : 0.0;
        // The value is optional: null says the bar has not been full yet, which a 0.0 could not
        // tell apart from a real time.
        if (screen && screen->fullSince())
            j["fullSince"] = round2(*screen->fullSince());
        else
            j["fullSince"] = nullptr;
        j["splashShown"] = screen && screen->splashShown();
        j["activated"] = screen && screen->activated();
        return j;
    });
}
