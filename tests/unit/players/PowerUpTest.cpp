// The reward flags on the shot: one power-up per human shot, chosen by priority (lightning,
// falling leaves, snow, tornado), with the factor 15 and its ball effect; 9 without one; the
// computer's shots ignore them. Also from a finished rewarded video to the shot.
#include <gtest/gtest.h>

#include "MyAds/AdBridge.h"
#include "MyAds/MyAdsManager.h"
#include "MyAds/RewardVideoInteractionListener.h"
#include "PlayersFixture.h"

namespace {

const char* const kEffects[] = {"lightning", "sand", "snow", "tornado"};

class PowerUpTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        kicker = P(2, 1);
        Place(kicker, {0, 0, 5}, Vec::right);
        GiveBall(kicker);
    }
    /// A full-charge shot at the left goal; returns its speed without the upward part.
    float Shoot(bool human) {
        kicker->ControlType = human ? ControlTypes::Player : ControlTypes::AI;
        kicker->ShotTarget = Vector3(-32, 1, 2);
        kicker->ShotDirection = Vector3(-32, 1, 2) - ball->transform->position();
        kicker->ShotPower = human ? 1.0f : 0.5f;
        kicker->KickBall(2);
        float power = Vec::Magnitude(ball->body()->velocity);
        // The kick's own lift is 0.2 x power + 1 on top of the aimed direction.
        Vector3 v = ball->body()->velocity;
        for (int i = 0; i < 20; ++i) power = Vec::Magnitude(v - Vector3(0, 0.2f * power + 1, 0));
        return power;
    }
    std::string ActiveEffects() const {
        std::string s;
        for (const char* name : kEffects) {
            Transform* fx = ball->transform->Find(name);
            EXPECT_NE(fx, nullptr) << name;
            if (fx && fx->gameObject->activeSelf()) s += std::string(s.empty() ? "" : "+") + name;
        }
        return s;
    }
    Player* kicker = nullptr;
};

struct FlagCase {
    const char* name;
    bool lightning, leaves, snow, tornado;
    bool human;
    float speed;
    const char* effects;
};

class PowerUpFlagTest : public PowerUpTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PowerUpFlagTest, OnePowerUpPerHumanShotByPriority) {
    const FlagCase& c = GetParam();
    GlobalDatas::AddPowerLightning = c.lightning;
    GlobalDatas::AddPowerFallenleaves = c.leaves;
    GlobalDatas::AddPowersnow = c.snow;
    GlobalDatas::AddPowerTornado = c.tornado;
    EXPECT_NEAR(Shoot(c.human), c.speed, 1e-3f);
    EXPECT_EQ(ActiveEffects(), c.effects);
    // The flags last for the run: nothing clears them.
    EXPECT_EQ(GlobalDatas::AddPowerLightning, c.lightning);
    EXPECT_EQ(GlobalDatas::AddPowersnow, c.snow);
}

INSTANTIATE_TEST_SUITE_P(
    , PowerUpFlagTest,
    ::testing::Values(
        FlagCase{"None", false, false, false, false, true, 18, ""},
        FlagCase{"Lightning", true, false, false, false, true, 30, "lightning"},
        FlagCase{"Leaves", false, true, false, false, true, 30, "sand"},
        FlagCase{"Snow", false, false, true, false, true, 30, "snow"},
        FlagCase{"Tornado", false, false, false, true, true, 30, "tornado"},
        FlagCase{"LightningBeatsSnow", true, false, true, false, true, 30, "lightning"},
        FlagCase{"LeavesBeatSnowAndTornado", false, true, true, true, true, 30, "sand"},
        FlagCase{"SnowBeatsTornado", false, false, true, true, true, 30, "snow"},
        FlagCase{"ComputerIgnoresThem", true, true, true, true, false, 36, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpTest, FinishedSnowVideoPowersTheNextHumanShot) {
    GameObject* go = GameObject::Create("MyAdsManager");
    go->AddComponent<AdBridge>();
    go->AddComponent<MyAdsManager>();
    Frames(1);
    GlobalDatas::currentRewardType = "AddPowersnow";     // the button press
    RewardVideoInteractionListener().OnVideoComplete();  // the service: watched to the end
    EXPECT_TRUE(GlobalDatas::AddPowersnow);
    EXPECT_NEAR(Shoot(true), 30, 1e-3f);
    EXPECT_EQ(ActiveEffects(), "snow");
}

TEST_F(PowerUpTest, SkippedVideoLeavesTheShotPlain) {
    GameObject* go = GameObject::Create("MyAdsManager");
    go->AddComponent<AdBridge>();
    go->AddComponent<MyAdsManager>();
    Frames(1);
    GlobalDatas::currentRewardType = "AddPowerLightning";
    RewardVideoInteractionListener().OnSkippedVideo();
    EXPECT_NEAR(Shoot(true), 18, 1e-3f);
    EXPECT_EQ(ActiveEffects(), "");
}

}  // namespace
