// From a reward button to a flag: the manager's start-up, the completion handler's flags and
// messages, skips, presses before a load, load failures and the manager surviving scene loads.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "core/Log.h"

namespace {
// Adds nothing to AdsTest but a suite name for the cases below that take no parameters. They press
// buttons by name, let frames pass, and then read the GlobalDatas flags, the manager's last
// message, the two locks and the log.
class RewardFlowAdsTest : public AdsTest {};
}  // namespace

namespace {

TEST_F(RewardFlowAdsTest, StartUpInitialisesOnceAndLoadsThreeSecondsLater) {
    // Capturing begins before the scene loads, because the upload line checked at the end is
    // logged during start-up.
    LogCapture log;
    LoadAdsTest();
    Frames(1);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_TRUE(MyAdsManager::Instance->_isInitialized);
    // One frame plus 2.9 s is still short of the three-second wait. The next 0.2 s crosses it, and
    // the 0.5 s after that covers the time a load takes to arrive.
    Seconds(2.9f);
    EXPECT_EQ(Bridge()->currentRewardVideo(), nullptr);  // MyInitLoad not yet run
    Seconds(0.2f);
    ASSERT_NE(Bridge()->currentRewardVideo(), nullptr);
    ASSERT_NE(Bridge()->currentSplash(), nullptr);
    EXPECT_FALSE(Bridge()->currentRewardVideo()->IsLoaded());  // the service takes its time
    Seconds(0.5f);
    EXPECT_TRUE(Bridge()->currentRewardVideo()->IsLoaded());
    EXPECT_TRUE(Bridge()->currentSplash()->IsLoaded());
    EXPECT_NE(log.all.find("user actions uploaded"), std::string::npos);
}

// Gives the flag that belongs to a button name. A name with no flag, such as "author", gives
// false, which is what its row expects.
bool FlagOf(const std::string& type) {
    if (type == "Clothingcolor") return GlobalDatas::isShowCharacterColor;
    if (type == "AddPowerLightning") return GlobalDatas::AddPowerLightning;
    if (type == "AddPowerFallenleaves") return GlobalDatas::AddPowerFallenleaves;
    if (type == "AddPowersnow") return GlobalDatas::AddPowersnow;
    if (type == "AddPowerTornado") return GlobalDatas::AddPowerTornado;
    return false;
}

// One row of the completion test. The flags field serves both as the expected count of set flags
// and, compared with 1, as the expected state of the button's own flag, so only 0 and 1 make sense
// in it.
struct FlowCase {
    const char* name;
    const char* button;
    LocalAdService::Outcome outcome;
    int flags;  ///< flags set afterwards (the button's own when 1)
    const char* message;
    // Follows the completion and not the flag: the "author" row sets no flag, yet expects both
    // locks hidden.
    bool locksHidden;
};

class RewardFlowCompletionTest : public AdsTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(RewardFlowCompletionTest, SetsTheFlagThenShowsTheMessage) {
    const FlowCase& c = GetParam();
    ReadyPanel();
    std::string shownWith;
    bool flagWhenShown = false;
    // Taken after ReadyPanel, so that the panel's own hook is the one wrapped. The wrapper must
    // still call it, or the text object checked further down would never receive the message.
    auto tips = MyAdsManager::ShowTips;  // the panel's hook, wrapped to see the order
    MyAdsManager::ShowTips = [&, tips](const std::string& text) {
        shownWith = text;
        // Read inside the hook, because a check after the video could not tell whether the flag or
        // the message came first.
        flagWhenShown = FlagOf(c.button);
        tips(text);
    };
    service->SetOutcome(c.outcome);
    Press(c.button);
    Frames(1);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(GlobalDatas::currentRewardType, c.button);
    // Long enough for the video to finish or be skipped and then close, as the next check
    // confirms.
    Seconds(11);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(shownWith, c.message);
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), c.message);
    EXPECT_EQ(GameObject::Find("提示")->GetComponent<Text>()->text, c.message);
    // The count catches a wrong or additional flag, and the line after it checks that the right
    // one was set. The snow row expects 1 and true, the "author" row 0 and false.
    EXPECT_EQ(FlagsSet(), c.flags);
    EXPECT_EQ(FlagOf(c.button), c.flags == 1);
    EXPECT_EQ(flagWhenShown, c.flags == 1);  // written before the message
    EXPECT_EQ(LockShown("BoyLock"), !c.locksHidden);
    EXPECT_EQ(LockShown("GirlLock"), !c.locksHidden);
    EXPECT_EQ(GlobalDatas::currentRewardType, c.button);  // not cleared by the completion
    EXPECT_TRUE(Logged("OnAdClose"));
}

// Three rows set a flag, one completes without having a flag, and one is skipped, which leaves the
// flags and locks as they were. The row names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , RewardFlowCompletionTest,
    ::testing::Values(FlowCase{"SnowWatched", "AddPowersnow", LocalAdService::Outcome::Complete, 1,
                               MyAdsManager::kRewardMessage, true},
                      FlowCase{"ColoursWatched", "Clothingcolor", LocalAdService::Outcome::Complete,
                               1, MyAdsManager::kRewardMessage, true},
                      FlowCase{"TornadoWatched", "AddPowerTornado",
                               LocalAdService::Outcome::Complete, 1, MyAdsManager::kRewardMessage,
                               true},
                      FlowCase{"AuthorWatched", "author", LocalAdService::Outcome::Complete, 0,
                               MyAdsManager::kRewardMessage, true},
                      FlowCase{"LightningSkipped", "AddPowerLightning",
                               LocalAdService::Outcome::Skip, 0, MyAdsManager::kSkipMessage,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the handler directly with no video involved, so the type string alone decides the result.
// An unknown type still shows the reward message and hides the lock.
TEST_F(RewardFlowAdsTest, UnknownCompletionTypeIsASuccessWithoutAFlag) {
    LoadAdsTest();
    Frames(1);
    MyAdsManager::Instance->OnVideoCompleteEvent("SomethingElse");
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), MyAdsManager::kRewardMessage);
    EXPECT_FALSE(LockShown("BoyLock"));
}

// Two frames are far short of the three-second wait, so no video object exists yet. The type is
// stored even though nothing can be shown.
TEST_F(RewardFlowAdsTest, PressBeforeAnyVideoLoadedStoresTheTypeAndShowsNothing) {
    LoadAdsTest();
    Frames(2);
    // Started after the scene has loaded, so the single error counted below comes from the press
    // or the second after it.
    LogCapture log;
    Press("AddPowersnow");
    Seconds(1);
    EXPECT_EQ(GlobalDatas::currentRewardType, "AddPowersnow");
    EXPECT_FALSE(Showing());
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(log.all.find("no rewarded video has been loaded"), std::string::npos);
    EXPECT_EQ(FlagsSet(), 0);
    EXPECT_EQ(MyAdsManager::Instance->lastMessage(), "");
}

TEST_F(RewardFlowAdsTest, FailedLoadIsLoggedAndStaysTheCurrentVideoUntilTheNextLoad) {
    // Must be set before the manager's own load, which comes three seconds after start-up. The 4 s
    // below cover that wait and the service's answer.
    service->FailLoads(40001, "no ad to fill the slot");
    LogCapture log;
    LoadAdsTest();
    Seconds(4);
    // Kept to show that the failed press does not replace the video. It is not used again once the
    // reload has replaced that object.
    RewardVideoAd* failed = Bridge()->currentRewardVideo();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->IsLoaded());
    EXPECT_NE(log.all.find("OnError 40001 no ad to fill the slot"), std::string::npos);
    EXPECT_NE(log.all.find("OnSplashLoadError 40001"), std::string::npos);

    // Unlike a press before any load, a video object exists here, so the failure comes back
    // through the listener.
    Press("AddPowerTornado");  // handed to the service as it is, which reports a video error
    Seconds(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Logged("OnVideoError"));
    EXPECT_EQ(Bridge()->currentRewardVideo(), failed);
    EXPECT_EQ(FlagsSet(), 0);

    // The error applied to both the reward and the splash load above, so it is cleared before
    // loading again.
    service->ClearLoadError();
    MyAdsManager::Instance->LoadMyRewardVideoAd();  // the rewards panel opening again
    Seconds(1);
    ASSERT_NE(Bridge()->currentRewardVideo(), nullptr);
    EXPECT_TRUE(Bridge()->currentRewardVideo()->IsLoaded());  // a fresh one: the failed one went
    service->SetOutcome(LocalAdService::Outcome::Complete);
    Press("AddPowerTornado");
    Seconds(11);
    EXPECT_TRUE(GlobalDatas::AddPowerTornado);
}

TEST_F(RewardFlowAdsTest, ManagerSurvivesSceneLoadsAndRewardsStay) {
    LogCapture log;
    ReadyPanel();
    MyAdsManager* first = MyAdsManager::Instance;
    service->SetOutcome(LocalAdService::Outcome::Complete);
    Press("AddPowersnow");
    Seconds(11);
    ASSERT_TRUE(GlobalDatas::AddPowersnow);

    // Each visit brings another manager, which must be gone within two frames, leaving the first
    // one as Instance.
    for (int visit = 0; visit < 3; ++visit) {
        LoadAdsTest();  // the scene's own copy of the manager arrives with it
        Frames(2);
        EXPECT_EQ(MyAdsManager::Instance, first);
        EXPECT_EQ(FindObjectsOfType<MyAdsManager>().size(), 1u);
        EXPECT_TRUE(GlobalDatas::AddPowersnow);
    }
    size_t inits = 0;
    // Counts occurrences by restarting the search one character after each match. A single find
    // would show that initialisation ran, but not that it ran only once.
    for (size_t at = log.all.find("Ads: initialisation complete"); at != std::string::npos;
         at = log.all.find("Ads: initialisation complete", at + 1))
        ++inits;
    EXPECT_EQ(inits, 1u);
    // The new scene's buttons are bound to the surviving manager.
    Press("AddPowerLightning");
    Seconds(11);
    EXPECT_TRUE(GlobalDatas::AddPowerLightning);
    EXPECT_TRUE(GlobalDatas::AddPowersnow);
}

TEST_F(RewardFlowAdsTest, RebindingTwiceRequestsTheVideoTwicePerPress) {
    // Left open by the design: each run adds listeners. A second request while the first video
    // is up is refused by the service and only logged.
    ReadyPanel();
    // ReadyPanel has already bound the buttons, so this second run leaves two listeners on each
    // and one press makes two requests.
    MyAdsManager::Instance->MyRebindButtonEvents();
    LogCapture log;
    Press("author");
    Frames(2);
    EXPECT_TRUE(Showing());
    // The first and last match differ only if the line was logged at least twice. With one match
    // or none the two positions are equal and the check fails.
    EXPECT_NE(log.all.find("Reward video for author"), log.all.rfind("Reward video for author"));
    EXPECT_TRUE(Logged("OnVideoError"));
}

}  // namespace
