#pragma once
// The rewards panel test scene with the reward-ad manager on a fresh local advertising service,
// the input pump, the GUI (for the overlay's clicks) and the ads frame hook, on a 1280 x 720
// screen. Times: the manager starts at frame 1, its first loads are asked for 3 s later and
// arrive 0.5 s after that; a video runs 10 s and can be skipped after 5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "MyAds/AdBridge.h"
#include "MyAds/GlobalDatas.h"
#include "MyAds/MyAdsManager.h"
#include "TestScenes/TestScenes.h"
#include "ads/AdsSystem.h"
#include "ads/LocalAdService.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/Button.h"
#include "gui/GUISystem.h"
#include "gui/Text.h"
#include "input/Input.h"
#include "render/Overlay.h"

/// A 64-character media key and an 18-character client id that must never be printed.
inline const char* kTestMediaKey =
    "Zq7XkP2mW9rT4vB8nL3cY6hJ1sD5fG0aQe7RtUiOpAsDfGhJkLzXcVbNm1234567";
inline const char* kTestClientId = "k3j9x0q2w8e7r6t5y4";

inline AdSettings TestAdSettings() {
    AdSettings s;
    s.config.appId = "5123456";
    s.config.appName = "Flower Cup";
    s.config.mediaKey = Secret(kTestMediaKey);
    s.config.debug = true;
    s.config.mediaVersion = "1";
    s.config.channel = "test";
    s.config.clientId = Secret(kTestClientId);
    s.config.shakeToOpen = true;
    s.rewardSlotId = "9876543";
    s.splashSlotId = "9876544";
    s.userId = "24680";
    s.rewardName = "能量球";
    s.rewardCount = 9;
    s.requestExtra = "{}";
    return s;
}

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        Input::Reset();
        Input::SetMouseAsTouch(false);
        GlobalDatas::ResetForNewRun();
        AdBridge::ClearRecentCallbacks();
        MyAdsManager::ShowTips = nullptr;
        MyAdsManager::ShowXXBtns = nullptr;
        service = std::make_unique<LocalAdService>();
        service->SetOptions(options);
        Ads::Install(service.get());
        Ads::Settings() = TestAdSettings();
        Engine::Get().AddSystem(&pump);
        Engine::Get().AddSystem(&gui);
        Engine::Get().AddSystem(&ads);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&ads);
        Engine::Get().RemoveSystem(&gui);
        Engine::Get().RemoveSystem(&pump);
        Ads::Install(nullptr);
        service.reset();
        MyAdsManager::ShowTips = nullptr;
        MyAdsManager::ShowXXBtns = nullptr;
        GlobalDatas::ResetForNewRun();
        Input::Reset();
        Overlay::Clear();
    }

    void LoadAdsTest() { LoadScene("AdsTest", BuildAdsTest); }
    void Seconds(float s) { Frames(int(std::lround(s * 60.0f))); }
    /// The panel with its first video and splash loaded.
    void ReadyPanel() {
        LoadAdsTest();
        Seconds(4);
        ASSERT_TRUE(Bridge()->currentRewardVideo() && Bridge()->currentRewardVideo()->IsLoaded());
    }
    AdBridge* Bridge() const {
        return MyAdsManager::Instance ? MyAdsManager::Instance->_myAds : nullptr;
    }
    void Press(const char* button) {
        GameObject* go = GameObject::Find(button);
        ASSERT_NE(go, nullptr) << button;
        go->GetComponent<Button>()->Click();
    }
    void Tap(KeyCode k) {
        Input::QueueKey(k, true);
        Frames(1);
        Input::QueueKey(k, false);
        Frames(1);
    }
    /// A left click at `p` (pixels, top-left origin), press and release one frame apart.
    void Click(Vector2 p) {
        Input::QueueMouseMove(p.x, p.y);
        Input::QueueMouseButton(0, true);
        Frames(1);
        Input::QueueMouseButton(0, false);
        Frames(1);
    }
    static Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    bool Showing() const { return service->Showing().kind != AdShowingState::Kind::None; }
    bool LockShown(const char* name) const { return GameObject::Find(name) != nullptr; }
    bool Logged(const std::string& callback) const {
        for (const std::string& c : AdBridge::RecentCallbacks())
            if (c == callback) return true;
        return false;
    }
    int FlagsSet() const {
        return int(GlobalDatas::isShowCharacterColor) + int(GlobalDatas::AddPowerLightning) +
               int(GlobalDatas::AddPowerFallenleaves) + int(GlobalDatas::AddPowersnow) +
               int(GlobalDatas::AddPowerTornado);
    }

    LocalAdOptions options;  // built-in timings, no pictures
    std::unique_ptr<LocalAdService> service;
    InputPump pump;
    GUISystem gui;
    AdsSystem ads;
};
