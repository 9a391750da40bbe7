/*
 * Carries a reward-button press through to its reward. Start initialises the service through
 * AdBridge, and the first ads are requested three seconds after that; a press then stores the
 * reward type and plays the video, and the completion event brings back a type that decides the
 * flag and the message. One manager holds Instance, and the button listeners reach it through that
 * slot.
 */
#include "MyAdsManager.h"

#include "AdBridge.h"
#include "GlobalDatas.h"
#include "RewardVideoInteractionListener.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "gui/Button.h"

void MyAdsManager::Awake() {
    // A copy returns before it subscribes or looks up a bridge, so its _myAds stays null.
    if (Instance && Instance != this && Instance->alive()) {
        Log::Info("MyAdsManager: one runs already; this scene's copy removes itself");
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    _myAds = gameObject->GetComponent<AdBridge>();
    if (!_myAds) _myAds = gameObject->AddComponent<AdBridge>();
    RegisterInvoke("MyInitLoad", [this] { MyInitLoad(); });
    subscription_ = RewardVideoInteractionListener::OnVideoCompleteEvent.AddListener(
        [this](const std::string& type) { OnVideoCompleteEvent(type); });
}

void MyAdsManager::OnDestroy() {
    // The listener captures this, so it must be removed here. A copy that did not subscribe still
    // has 0 and skips it.
    if (subscription_)
        RewardVideoInteractionListener::OnVideoCompleteEvent.RemoveListener(subscription_);
    subscription_ = 0;
    if (Instance == this) Instance = nullptr;
}

void MyAdsManager::Start() {
    // Keeps a copy awaiting destruction from using its null _myAds.
    if (Instance != this || _isInitialized) return;
    _myAds->Init([this] { OnInited(); });
    _isInitialized = true;
}

void MyAdsManager::OnInited() {
    _myAds->RequestPermission();
    _myAds->OnClickUserActionButton();
    Invoke("MyInitLoad", 3.0f);
}

void MyAdsManager::MyInitLoad() {
    _myAds->LoadRewardVideoAd(true);
    _myAds->LoadSplashAd(true);
}

void MyAdsManager::LoadMyRewardVideoAd() {
    _myAds->LoadRewardVideoAd(true);
}

void MyAdsManager::ShowRewardVideoAd(const std::string& rewardType) {
    Log::Info("Reward video for ", rewardType);
    // Stored before playing, so it is in place when callbacks arrive.
    GlobalDatas::currentRewardType = rewardType;
    _myAds->PlayRewardVideoAd();
}

void MyAdsManager::LoadSplashAd() {
    _myAds->LoadSplashAd(true);
}

void MyAdsManager::ShowSplashAd() {
    _myAds->PlaySplashAd();
}

// Call once for each new set of buttons, since every call adds another listener.
void MyAdsManager::MyRebindButtonEvents() {
    for (const char* name : kRewardButtons) {
        GameObject* go = GameObject::Find(name);
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        if (!button) {
            Log::Warning("Reward button \"", name, "\" is not an active button; not bound");
            continue;
        }
        std::string type = name;
        // Through the slot: a press after this manager went reaches the surviving one.
        button->onClick.AddListener([type] {
            if (MyAdsManager::Instance) MyAdsManager::Instance->ShowRewardVideoAd(type);
        });
    }
}

// A type without a flag, such as "author", still gets the reward message and ShowXXBtns(false); a
// skipped video returns before both.
void MyAdsManager::OnVideoCompleteEvent(const std::string& strType) {
    if (strType == "Clothingcolor")
        GlobalDatas::isShowCharacterColor = true;
    else if (strType == "AddPowerLightning")
        GlobalDatas::AddPowerLightning = true;
    else if (strType == "AddPowerFallenleaves")
        GlobalDatas::AddPowerFallenleaves = true;
    else if (strType == "AddPowersnow")
        GlobalDatas::AddPowersnow = true;
    else if (strType == "AddPowerTornado")
        GlobalDatas::AddPowerTornado = true;

    if (strType == RewardVideoInteractionListener::kSkipped) {
        lastMessage_ = kSkipMessage;
        if (ShowTips) ShowTips(kSkipMessage);
        return;
    }
    lastMessage_ = kRewardMessage;
    if (ShowTips) ShowTips(kRewardMessage);
    if (ShowXXBtns) ShowXXBtns(false);
}
