// Difficulty levels: the stored choice reaches the computer team only, normal is the computer
// team's rule numbers, and each level's numbers are the ones its players act on.
#include <gtest/gtest.h>

#include "PlayersFixture.h"
#include "SavedState.h"

namespace {
using J = Jobs;

TEST(DifficultyAIParamsTest, NormalIsTheRuleBookAndTheOtherLevelsDiffer) {
    const AIParams& n = AIParams::For(Difficulty::Normal);
    EXPECT_EQ(n, AIParams{});
    // The computer team's own numbers, which the seeded normal match depends on.
    EXPECT_FLOAT_EQ(n.kickReaction, 0.2f);
    EXPECT_FLOAT_EQ(n.keeperReaction, 0.2f);
    EXPECT_FLOAT_EQ(n.firstPassLook, 2.0f);
    EXPECT_FLOAT_EQ(n.passLookAgain, 1.0f);
    EXPECT_FLOAT_EQ(n.passBehind, 3.0f);
    EXPECT_EQ(n.passPowerSteps, 5);
    EXPECT_FLOAT_EQ(n.shootRange, 18.0f);
    EXPECT_FLOAT_EQ(n.shootDelay, 0.05f);
    EXPECT_EQ(n.shotPowerFirst, 0);
    EXPECT_EQ(n.shotPowerSteps, 6);
    EXPECT_FLOAT_EQ(n.aimHeight, 3.0f);
    EXPECT_FLOAT_EQ(n.aimWidth, 8.0f);
    EXPECT_FLOAT_EQ(n.keeperZone, 10.0f);
    EXPECT_FLOAT_EQ(n.keeperDive, 3.0f);
    EXPECT_FLOAT_EQ(n.tackleRange, 3.0f);
    EXPECT_FLOAT_EQ(n.defendZone, 15.0f);
    EXPECT_FLOAT_EQ(n.defendReach, 10.0f);
    EXPECT_NE(AIParams::For(Difficulty::Easy), n);
    EXPECT_NE(AIParams::For(Difficulty::Hard), n);
    EXPECT_STREQ(ToString(Difficulty::Easy), "easy");
    EXPECT_STREQ(ToString(Difficulty::Normal), "normal");
    EXPECT_STREQ(ToString(Difficulty::Hard), "hard");
}

class DifficultyTest : public PlayersTest {
protected:
    void Build(int stored) {
        if (stored >= 0) PlayerPrefs::SetInt(SavedState::MatchDifficulty, stored);
        BuildMatch();
        Isolate();
    }
    void Step(Player* o) {
        o->Commandes.fill(false);
        o->AIControl->Update();
    }
};

struct StoredCase {
    int stored;  ///< -1: no key
    Difficulty level;
};

class DifficultyStoredDifficultyTest : public DifficultyTest,
                                       public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DifficultyStoredDifficultyTest, ReachesTheComputerTeamOnly) {
    Build(GetParam().stored);
    EXPECT_EQ(game->MatchDifficulty, GetParam().level);
    EXPECT_EQ(game->Team2->AI, AIParams::For(GetParam().level));
    EXPECT_EQ(game->Team1->AI, AIParams{});  // the human's team-mates always play normal
}

INSTANTIATE_TEST_SUITE_P(, DifficultyStoredDifficultyTest,
                         ::testing::Values(StoredCase{-1, Difficulty::Normal},
                                           StoredCase{0, Difficulty::Easy},
                                           StoredCase{1, Difficulty::Normal},
                                           StoredCase{2, Difficulty::Hard},
                                           StoredCase{7, Difficulty::Normal},  // damaged store
                                           StoredCase{-3, Difficulty::Normal}));

class DifficultyLevelBehaviourTest : public DifficultyTest,
                                     public ::testing::WithParamInterface<Difficulty> {};

TEST_P(DifficultyLevelBehaviourTest, PlayersActOnTheirLevelsNumbers) {
    Build(int(GetParam()));
    const AIParams& ai = AIParams::For(GetParam());

    // The carrier shoots just inside its level's range and dribbles on just outside it.
    Player* o = P(2, 1);  // attacks the goal at x = +32
    for (float d : {ai.shootRange - 0.3f, ai.shootRange + 0.3f}) {
        Place(o, {32 - d, 0, 0}, Vec::right);
        GiveBall(o);
        o->AIControl->StartJob(J::Attack, 2.0f);
        Step(o);
        EXPECT_EQ(o->AIControl->Job, d < ai.shootRange ? J::Shoot : J::Attack) << d;
        if (d < ai.shootRange) {
            EXPECT_FLOAT_EQ(o->AIControl->JobDelay, ai.shootDelay);
        }
    }
    // Shots aim inside the level's window.
    for (int i = 0; i < 60; ++i) {
        o->AIControl->StartJob(J::Shoot, -1.0f);
        Step(o);
        ASSERT_TRUE(o->Raised(PlayerCommandes::Shoot));
        Vector3 aim = o->ShotDirection + ball->transform->position() - Vector3(32, 0, 0);
        EXPECT_GE(aim.y, 0.0f);
        EXPECT_LT(aim.y, ai.aimHeight);
        EXPECT_LE(std::fabs(aim.z), 0.5f * ai.aimWidth);
        const int step = int(std::lround(o->ShotPower * 10)) - 2;
        EXPECT_GE(step, ai.shotPowerFirst);
        EXPECT_LT(step, ai.shotPowerFirst + ai.shotPowerSteps);
    }

    // The keeper dives just inside its reach and not just outside it.
    Player* keeper = P(2, 0);  // goal centre (-32, 0, 0)
    Place(keeper, {-28, 0, 0});
    for (float d : {ai.keeperDive - 0.2f, ai.keeperDive + 0.2f}) {
        PlaceBall({-28 + d, 0.22f, 0});
        keeper->AIControl->StartJob(J::GoalKeepDefence, 2.0f);
        Step(keeper);
        EXPECT_EQ(keeper->Raised(PlayerCommandes::Tackle), d < ai.keeperDive) << d;
    }

    // A chaser tackles inside its level's range.
    Player* chaser = P(2, 2);
    Player* carrier = P(1, 1);
    for (float d : {ai.tackleRange - 0.2f, ai.tackleRange + 0.2f}) {
        Place(carrier, {0, 0, 0}, Vec::left);
        GiveBall(carrier);
        Vector3 b = ball->transform->position();
        Place(chaser, {b.x - d, 0, b.z}, Vec::right);
        chaser->AIControl->StartJob(J::ChaseBallOwner, 2.0f);
        Step(chaser);
        EXPECT_EQ(chaser->Raised(PlayerCommandes::Tackle), d < ai.tackleRange) << d;
    }

    // After a kick every computer player watches the ball for its level's reaction time; the
    // human's team-mates keep the normal one.
    o->ResetPlayersJob();
    EXPECT_FLOAT_EQ(P(2, 0)->AIControl->JobDelay, ai.keeperReaction);
    EXPECT_FLOAT_EQ(P(2, 1)->AIControl->JobDelay, ai.kickReaction);
    EXPECT_FLOAT_EQ(P(1, 2)->AIControl->JobDelay, 0.2f);
    EXPECT_EQ(P(2, 1)->AIControl->Job, J::WaitForPass);
}

INSTANTIATE_TEST_SUITE_P(, DifficultyLevelBehaviourTest,
                         ::testing::Values(Difficulty::Easy, Difficulty::Normal, Difficulty::Hard),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace
