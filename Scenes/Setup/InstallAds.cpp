// The advertising service: the local service of this build, configured from content/ads.json and
// the account settings in the data folder, run at the start of each frame by AdsSystem.
#include "Content/AdsConfig.h"
#include "Services.h"
#include "ads/AdsSystem.h"
#include "ads/LocalAdService.h"
#include "app/App.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace {
LocalAdService& Service() {
    static LocalAdService service;
    return service;
}

/// Reads content/ads.json and, once the program has its data folder, the account settings there.
void Configure(bool log) {
    AdSettings settings;
    LocalAdOptions local;
    std::vector<std::string> files =
        content::LoadAdsConfig(Application::persistentDataPath, settings, local);
    Ads::Settings() = settings;
    Service().SetOptions(local);
    if (!log) return;
    std::string from;
    for (const std::string& f : files) from += (from.empty() ? "" : ", ") + f;
    if (settings.config.mediaKey.empty())
        Log::Info("Ads: no account settings in the data folder; the local service needs none");
    Log::Info("Ads settings (", from.empty() ? std::string("none read") : from,
              "): ", settings.Describe());
}
}  // namespace

void InstallAds(const AppOptions&) {
    static AdsSystem system;
    Service().Reset();  // a game set up again in one process starts over
    // Setup runs before the data folder is chosen and locked: the account settings there are
    // read when the run goes ahead. Tests that set the game up without the program keep the
    // shipped defaults.
    Configure(false);
    Ads::Install(&Service());
    Engine::Get().AddSystem(&system);
    static bool hooked = false;
    if (!hooked) AddStartHook([] { Configure(true); });
    hooked = true;
}
