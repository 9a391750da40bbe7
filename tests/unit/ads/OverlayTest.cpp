// The local service's overlay: the countdown, the skip button that only works after a few
// seconds, the close button at the end, keyboard, pad, mouse and touch, and the scene beneath
// getting no press while it is up.
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {
class OverlayAdsTest : public AdsTest {};
}  // namespace

namespace {

class OverlayKeyTest : public AdsTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(OverlayKeyTest, SkipsOnlyOnceActiveAndClosesAtTheEnd) {
    ReadyPanel();
    Press("AddPowerFallenleaves");
    Seconds(2);
    EXPECT_FALSE(service->skipActive());
    EXPECT_NEAR(service->Showing().remaining, 8.0f, 0.05f);
    Tap(GetParam());
    EXPECT_TRUE(Showing());  // too early: the skip button is not active yet
    Seconds(4);
    EXPECT_TRUE(service->skipActive());
    Tap(GetParam());
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Logged("OnSkippedVideo"));
    EXPECT_FALSE(GlobalDatas::AddPowerFallenleaves);

    // Watched to the end this time: the same key is the close button.
    MyAdsManager::Instance->LoadMyRewardVideoAd();
    Seconds(1);
    Press("AddPowerFallenleaves");
    Seconds(10.5f);
    EXPECT_TRUE(service->ended());
    EXPECT_TRUE(Showing());                          // waits for the player to close it
    EXPECT_TRUE(GlobalDatas::AddPowerFallenleaves);  // rewarded at the end, before the close
    EXPECT_EQ(service->Showing().remaining, 0.0f);
    Tap(GetParam());
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Logged("OnAdClose"));
}

// Escape (also the pad's Start), Return (Back), Space, Backspace, Z (the pad's A), C (B).
INSTANTIATE_TEST_SUITE_P(, OverlayKeyTest,
                         ::testing::Values(KeyCode::Escape, KeyCode::Return, KeyCode::Space,
                                           KeyCode::Backspace, KeyCode::Z, KeyCode::C),
                         [](const auto& info) { return std::string(Input::KeyName(info.param)); });

TEST_F(OverlayAdsTest, MouseSkipsAndTheSceneBeneathGetsNoPress) {
    ReadyPanel();
    Press("AddPowersnow");
    Seconds(2);
    // The author button lies under the overlay: a click there is a click on the video.
    Click({0.1f * 1280 + 0.8f * 1280 * 0.795f, 0.06f * 720 + 0.88f * 720 * 0.46f});
    EXPECT_TRUE(Showing());
    EXPECT_EQ(GlobalDatas::currentRewardType, "AddPowersnow");
    EXPECT_TRUE(Logged("OnAdVideoBarClick"));
    Click(Centre(service->SkipOrCloseRect()));  // not active yet
    EXPECT_TRUE(Showing());
    Seconds(4);
    Click(Centre(service->SkipOrCloseRect()));
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), MyAdsManager::kSkipMessage);
}

TEST_F(OverlayAdsTest, KeysPressedOnTheOverlayDoNotReachTheGame) {
    struct EscapeCounter : Component {
        int presses = 0;
        void Update() override { presses += Input::GetKeyDown(KeyCode::Escape); }
    };
    ReadyPanel();
    auto* counter = GameObject::Create("EscapeCounter")->AddComponent<EscapeCounter>();
    Frames(1);
    Tap(KeyCode::Escape);
    EXPECT_EQ(counter->presses, 1);
    Press("AddPowersnow");
    Seconds(1);
    Tap(KeyCode::Escape);  // the video's, although its skip is not active yet
    Seconds(6);
    Tap(KeyCode::Escape);  // skips it
    EXPECT_FALSE(Showing());
    EXPECT_EQ(counter->presses, 1);
    Tap(KeyCode::Escape);
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(OverlayAdsTest, PressHeldWhenTheOverlayOpensDoesNotClickBeneathIt) {
    ReadyPanel();
    Vector2 author{0.1f * 1280 + 0.8f * 1280 * 0.795f, 0.06f * 720 + 0.88f * 720 * 0.46f};
    Input::QueueMouseMove(author.x, author.y);
    Input::QueueMouseButton(0, true);
    Frames(1);
    MyAdsManager::Instance->ShowSplashAd();  // comes up while the button is held
    Frames(2);
    Input::QueueMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(GlobalDatas::currentRewardType, "");  // the author button did not fire
}

TEST_F(OverlayAdsTest, TouchClosesAFinishedVideo) {
    ReadyPanel();
    Press("AddPowerLightning");
    Seconds(10.5f);
    Vector2 p = Centre(service->SkipOrCloseRect());
    Input::QueueTouch(1, p.x, p.y, TouchPhase::Began);
    Frames(1);
    Input::QueueTouch(1, p.x, p.y, TouchPhase::Ended);
    Frames(2);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(GlobalDatas::AddPowerLightning);
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), MyAdsManager::kRewardMessage);
}

TEST_F(OverlayAdsTest, SplashTimesOutOrIsSkipped) {
    ReadyPanel();
    ASSERT_TRUE(Bridge()->currentSplash()->IsLoaded());
    MyAdsManager::Instance->ShowSplashAd();
    Frames(1);
    EXPECT_EQ(service->Showing().kind, AdShowingState::Kind::Splash);
    EXPECT_TRUE(service->skipActive());  // a splash can be skipped at once
    Seconds(3);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Logged("OnSplashShow"));
    EXPECT_TRUE(Logged("OnSplashTimeOver"));

    MyAdsManager::Instance->ShowSplashAd();
    Frames(2);
    Tap(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Logged("OnSplashSkip"));
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), "");  // a splash rewards nothing
}

TEST_F(OverlayAdsTest, OverlayRunsWhileTheGameIsPaused) {
    ReadyPanel();
    Press("AddPowersnow");
    Time::timeScale = 0;  // a paused match: the video still counts down
    Seconds(3);
    EXPECT_NEAR(service->Showing().remaining, 7.0f, 0.05f);
    Time::timeScale = 1;
}

}  // namespace
