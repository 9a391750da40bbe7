#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdService.h"
#include "core/Component.h"

/// The component that talks to the advertising service: builds its configuration from the
/// settings, keeps the current rewarded video and splash (one of each; a new load disposes the
/// old one) and shows them.
class AdBridge : public Component {
public:
    /// Initialises the service and calls `onInited` at once, without waiting for the service.
    void Init(const std::function<void()>& onInited);
    void RequestPermission();
    /// Three user-action records: types 0, 1, 2, amounts 0, 1000, 2000, win states 0, 1, 0.
    void OnClickUserActionButton();
    void LoadRewardVideoAd(bool horizontal);
    void LoadSplashAd(bool isHorizontal);
    void PlayRewardVideoAd();
    void PlaySplashAd();

    RewardVideoAd* currentRewardVideo() const { return rewardAd_.get(); }
    SplashAd* currentSplash() const { return splashAd_.get(); }

    /// Logs a service callback by name and keeps it for the `ads` dump.
    static void Note(const std::string& callback, const std::string& detail = "");
    /// The last few callbacks by name, oldest first.
    static const std::deque<std::string>& RecentCallbacks() { return recent_; }
    static void ClearRecentCallbacks() { recent_.clear(); }

private:
    Coroutine LoadRewardVideoRoutine(bool horizontal);
    Coroutine LoadSplashRoutine(bool horizontal);
    Coroutine WaitForInit();
    AdService* Service() const;

    std::shared_ptr<RewardVideoAd> rewardAd_;
    std::shared_ptr<SplashAd> splashAd_;
    static inline std::deque<std::string> recent_;
};
