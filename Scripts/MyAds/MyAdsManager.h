#pragma once
#include <functional>
#include <string>

#include "core/Component.h"

class AdBridge;

/// The persistent reward-ad manager: turns reward-button presses into rewarded videos and
/// finished videos into flags and messages. The first one survives scene loads; later copies
/// destroy themselves.
class MyAdsManager : public Component {
public:
    static inline MyAdsManager* Instance = nullptr;

    /// The reward buttons' object names, which are also their reward types, in binding order.
    static constexpr const char* kRewardButtons[] = {"Clothingcolor",        "AddPowerLightning",
                                                     "AddPowerFallenleaves", "AddPowersnow",
                                                     "AddPowerTornado",      "author"};
    static constexpr const char* kRewardMessage = "成功获取奖励！";
    static constexpr const char* kSkipMessage = "很可惜奖励广告不能强行跳过！等待出X关闭广告！";

    /// How the completion handler reaches the lobby, which sets them (through its own static
    /// slot, so a lobby that has gone leaves nothing dangling): the message panel and the two
    /// outfit lock markers. Unset hooks are skipped.
    static inline std::function<void(const std::string&)> ShowTips;
    static inline std::function<void(bool)> ShowXXBtns;

    AdBridge* _myAds = nullptr;
    bool _isInitialized = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MyInitLoad();
    void LoadMyRewardVideoAd();
    void ShowRewardVideoAd(const std::string& rewardType);
    void LoadSplashAd();
    void ShowSplashAd();
    /// Adds a click listener to each active reward button that shows the video for its type.
    void MyRebindButtonEvents();
    void OnVideoCompleteEvent(const std::string& strType);

    /// The last message the completion handler showed (the `ads` dump), "" before any.
    const std::string& lastMessage() const { return lastMessage_; }

private:
    void OnInited();
    int subscription_ = 0;
    std::string lastMessage_;
};
