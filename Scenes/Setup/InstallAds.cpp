// The advertising service: the local service of this build, configured from content/ads.json and
// the account settings in the data folder, run at the start of each frame by AdsSystem.
#include "Content/AdsConfig.h"
#include "Services.h"
#include "ads/AdsSystem.h"
#include "ads/LocalAdService.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/Log.h"

void InstallAds(const AppOptions&) {
    static LocalAdService service;
    static AdsSystem system;
    service.Reset();  // a game set up again in one process starts over
    AdSettings settings;
    LocalAdOptions local;
    std::vector<std::string> files =
        content::LoadAdsConfig(Application::persistentDataPath, settings, local);
    Ads::Settings() = settings;
    service.SetOptions(local);
    Ads::Install(&service);
    Engine::Get().AddSystem(&system);
    std::string from;
    for (const std::string& f : files) from += (from.empty() ? "" : ", ") + f;
    if (settings.config.mediaKey.empty())
        Log::Info("Ads: no account settings in the data folder; the local service needs none");
    Log::Info("Ads settings (", from.empty() ? std::string("none read") : from,
              "): ", settings.Describe());
}
