// The "ads" dump section: what the advertising service and the reward flow stand at. It names
// callbacks and states only: no account id, slot id or key ever appears here.
#include <cmath>

#include "Harness.h"
#include "MyAds/AdBridge.h"
#include "MyAds/GlobalDatas.h"
#include "MyAds/MyAdsManager.h"
#include "ads/AdService.h"
#include "core/StateDump.h"

// Registers a callback that gathers the advertising state into one JSON object. It asks the
// service what is initialized and showing, and goes from the manager to its bridge for the current
// reward and splash ads. A missing or dead link on that path turns into false or null, so the
// object has the same keys whether or not the ads are set up.
void RegisterAdsDumps() {
    StateDump::Register("ads", [] {
        using nlohmann::json;
        AdService* service = Ads::Service();
        MyAdsManager* manager = MyAdsManager::Instance;
        // The static slot can still hold a manager that is no longer alive; clearing the local
        // copy lets the later tests check for null alone.
        if (manager && !manager->alive()) manager = nullptr;
        AdBridge* bridge =
            manager && manager->_myAds && manager->_myAds->alive() ? manager->_myAds : nullptr;
        json j;
        j["initialized"] = service && service->IsInitialized();
        RewardVideoAd* video = bridge ? bridge->currentRewardVideo() : nullptr;
        SplashAd* splash = bridge ? bridge->currentSplash() : nullptr;
        j["rewardLoaded"] = video && video->IsLoaded();
        j["splashLoaded"] = splash && splash->IsLoaded();
        AdShowingState showing = service ? service->Showing() : AdShowingState{};
        switch (showing.kind) {
            case AdShowingState::Kind::Reward:
                j["showing"] = "reward";
                break;
            case AdShowingState::Kind::Splash:
                j["showing"] = "splash";
                break;
            default:
                j["showing"] = nullptr;
        }
        // A countdown means something only while an ad shows. It is rounded to two decimals, so
        // 4.567 is written as 4.57.
        if (showing.kind == AdShowingState::Kind::None)
            j["countdown"] = nullptr;
        else
            j["countdown"] = std::round(double(showing.remaining) * 100.0) / 100.0;
        j["pendingReward"] = GlobalDatas::currentRewardType;
        if (manager && !manager->lastMessage().empty())
            j["lastMessage"] = manager->lastMessage();
        else
            j["lastMessage"] = nullptr;
        j["log"] = json::array();
        for (const std::string& name : AdBridge::RecentCallbacks()) j["log"].push_back(name);
        return j;
    });
}
