/*
 * Wraps the advertising service behind load, show and permission calls. Each load starts a
 * coroutine that waits for the service to be initialised, disposes the ad it holds, then creates
 * and loads a new one; the play methods show whatever ad is held. The small listener classes pass
 * service callbacks to Note, which logs them and keeps their names in a list shared by all
 * bridges.
 */
#include "AdBridge.h"

#include "RewardVideoInteractionListener.h"
#include "core/Application.h"
#include "core/Coroutine.h"
#include "core/Log.h"

namespace {
constexpr size_t kRecentCallbacks = 8;

/// Refuses everything it is asked and supplies nothing about the player or the device.
class RefusingPrivacyController : public AdPrivacyController {
public:
    bool CanUseLocation() const override { return false; }
    bool CanUsePhoneState() const override { return false; }
    bool CanUseWifiState() const override { return false; }
    bool CanUseWriteExternal() const override { return false; }
    bool AppListAllowed() const override { return false; }
    bool CanUseAndroidId() const override { return false; }
    bool HasLocation() const override { return false; }
    std::string DevImei() const override { return ""; }
    std::string DevOaid() const override { return ""; }
    bool HasUserProfile() const override { return false; }
};

// Reports to Note and does nothing else, so a load error leaves the bridge's rewardAd_ in place.
class RewardLoadLogger : public AdRewardLoadListener {
public:
    void OnError(int code, const std::string& message) override {
        AdBridge::Note("OnError", std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad() override { AdBridge::Note("OnRewardVideoAdLoad"); }
    void OnRewardVideoCached() override { AdBridge::Note("OnRewardVideoCached"); }
};

// Notes the error under its own name, so that it differs from a video load error in the shared
// list.
class SplashLoadLogger : public AdSplashLoadListener {
public:
    void OnError(int code, const std::string& message) override {
        AdBridge::Note("OnSplashLoadError", std::to_string(code) + " " + message);
    }
    void OnSplashAdLoad() override { AdBridge::Note("OnSplashAdLoad"); }
};

class SplashLogger : public AdSplashInteractionListener {
public:
    void OnAdClicked() override { AdBridge::Note("OnSplashClicked"); }
    void OnAdShow() override { AdBridge::Note("OnSplashShow"); }
    void OnAdSkip() override { AdBridge::Note("OnSplashSkip"); }
    void OnAdTimeOver() override { AdBridge::Note("OnSplashTimeOver"); }
};
}  // namespace

// The detail goes to the log and just the name is stored. A ninth name makes the list one too
// long, so the oldest is dropped.
void AdBridge::Note(const std::string& callback, const std::string& detail) {
    Log::Info("Ads: ", callback, detail.empty() ? "" : " ", detail);
    recent_.push_back(callback);
    while (recent_.size() > kRecentCallbacks) recent_.pop_front();
}

AdService* AdBridge::Service() const {
    AdService* s = Ads::Service();
    if (!s) Log::Error("Ads: no advertising service is installed");
    return s;
}

// Without a service onInited is not called. It may be empty, as WaitForInit passes nullptr, and
// when it runs the service may not be ready yet, so work done in it must check IsInitialized where
// that matters.
void AdBridge::Init(const std::function<void()>& onInited) {
    AdService* s = Service();
    if (!s) return;
    // The configuration is built from the settings file every time, so nothing is kept here.
    s->Init(Ads::Settings().config, std::make_shared<RefusingPrivacyController>());
    if (onInited) onInited();
    Log::Info("Ads: initialisation complete");
}

void AdBridge::RequestPermission() {
    AdService* s = Service();
    if (s && s->IsInitialized())
        s->RequestPermissionIfNecessary();
    else
        Log::Info("Ads: the service must be initialised before asking for permissions");
}

void AdBridge::OnClickUserActionButton() {
    AdService* s = Service();
    if (!s) return;
    // One clock reading is shared by the three records. The result callback captures nothing, so
    // it does not depend on this component still existing.
    const int64_t now = Application::Now().ToSeconds() * 1000;
    std::vector<AdUserAction> actions = {{0, now, 0, 0}, {1, now, 1000, 1}, {2, now, 2000, 0}};
    s->UploadUserActions(actions, [](bool ok, int code, const std::string& message) {
        if (ok)
            Log::Info("Ads: user actions uploaded");
        else
            Log::Info("Ads: user actions not uploaded: ", code, " ", message);
    });
}

// Asks Ads::Service directly, since its callers have already logged a missing one. If the service
// is not ready it calls Init and then checks once per frame, with no time limit.
Coroutine AdBridge::WaitForInit() {
    AdService* s = Ads::Service();
    if (!s || s->IsInitialized()) co_return;
    Log::Info("Ads: the service is not initialised; initialising it now");
    Init(nullptr);
    while (!s->IsInitialized()) co_await NextFrame{};
    Log::Info("Ads: initialisation complete");
}

// Returns at once; the old ad stays current until the coroutine replaces it.
void AdBridge::LoadRewardVideoAd(bool horizontal) {
    StartCoroutine(LoadRewardVideoRoutine(horizontal));
}

Coroutine AdBridge::LoadRewardVideoRoutine(bool horizontal) {
    AdService* s = Service();
    if (!s) co_return;
    co_await StartCoroutine(WaitForInit());
    // reset() gives up just this class's share of the ad, so Dispose must come first, while the
    // pointer is still held.
    if (rewardAd_) {
        rewardAd_->Dispose();
        rewardAd_.reset();
    }
    const AdSettings& cfg = Ads::Settings();
    // The values are matched by position, so their order must follow the struct's.
    RewardVideoRequest request{cfg.rewardSlotId, cfg.requestExtra, cfg.userId,
                               cfg.rewardName,   cfg.rewardCount,  horizontal};
    rewardAd_ = s->CreateRewardVideo(request, std::make_shared<RewardLoadLogger>());
    rewardAd_->Load();
}

void AdBridge::LoadSplashAd(bool isHorizontal) {
    StartCoroutine(LoadSplashRoutine(isHorizontal));
}

Coroutine AdBridge::LoadSplashRoutine(bool horizontal) {
    AdService* s = Service();
    if (!s) co_return;
    co_await StartCoroutine(WaitForInit());
    if (splashAd_) {
        splashAd_->Dispose();
        splashAd_.reset();
    }
    const AdSettings& cfg = Ads::Settings();
    SplashRequest request{cfg.splashSlotId, cfg.requestExtra, cfg.userId, horizontal};
    splashAd_ = s->CreateSplash(request, std::make_shared<SplashLoadLogger>());
    splashAd_->Load();
}

// Does not load by itself: it needs an initialised service and an earlier load, otherwise it logs
// and returns. rewardAd_ is not cleared afterwards, so the same ad stays current until the next
// load.
void AdBridge::PlayRewardVideoAd() {
    AdService* s = Service();
    if (!s || !s->IsInitialized()) {
        Log::Info("Ads: the service is not initialised; no video is shown");
        return;
    }
    if (!rewardAd_) {
        Log::Error("Ads: no rewarded video has been loaded");
        return;
    }
    // A failed load stays the current one and goes to the service as it is.
    rewardAd_->Show(std::make_shared<RewardVideoInteractionListener>());
}

void AdBridge::PlaySplashAd() {
    AdService* s = Service();
    if (!s || !s->IsInitialized()) {
        Log::Info("Ads: the service is not initialised; no splash is shown");
        return;
    }
    if (!splashAd_) {
        Log::Error("Ads: no splash has been loaded");
        return;
    }
    // This listener grants nothing; it just notes what happened.
    splashAd_->Show(std::make_shared<SplashLogger>());
}
