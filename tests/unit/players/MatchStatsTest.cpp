// Match statistics: counted from the match's kicks, pick-ups, goals, outs and steals, and the
// player's lifetime record written when a match ends.
#include <gtest/gtest.h>

#include "Gameplay/MatchStats.h"
#include "PlayersFixture.h"
#include "SavedState.h"

namespace {
using S = PlayerStates;

TEST(MatchStatsCountTest, AScriptedSequenceOfEvents) {
    MatchStats st;
    st.Kick(0, 0, true);   // team 1 passes ...
    st.PickUp(0, false);   // ... and a team-mate takes it: completed
    st.Kick(0, 1, true);   // a cross ...
    st.PickUp(1, false);   // ... intercepted
    st.Kick(1, 2, false);  // team 2 shoots ...
    st.PickUp(0, true);    // ... team 1's keeper holds it: on target
    st.Kick(0, 0, false);  // a kick at nobody is no pass
    st.Stopped();
    st.Kick(0, 2, false);  // a shot wide, then out
    st.Stopped();
    st.PickUp(1, true);    // the goal kick's keeper: the wide shot stays off target
    st.Kick(1, 2, false);  // a shot that goes in
    st.Goal(1);
    st.Kick(1, 0, true);  // a pass with play stopped (out) before anyone touches it
    st.Stopped();
    st.PickUp(1, false);
    st.TackleWon(0);
    st.Kick(1, 2, false);  // a shot turned into team 1's own goal keeps its on-target count
    st.Goal(0);
    st.Tick(0, 30.0f);
    st.Tick(1, 10.0f);
    st.Tick(-1, 50.0f);  // nobody's ball counts for no one

    const TeamStats& a = st.teams[0];
    const TeamStats& b = st.teams[1];
    EXPECT_EQ(a.passes, 2);
    EXPECT_EQ(a.passesCompleted, 1);
    EXPECT_EQ(b.passes, 1);
    EXPECT_EQ(b.passesCompleted, 0);
    EXPECT_EQ(a.shots, 1);
    EXPECT_EQ(a.shotsOnTarget, 0);
    EXPECT_EQ(b.shots, 3);
    EXPECT_EQ(b.shotsOnTarget, 2);
    EXPECT_EQ(a.goals, 1);
    EXPECT_EQ(b.goals, 1);
    EXPECT_EQ(a.tacklesWon, 1);
    EXPECT_EQ(b.tacklesWon, 0);
    EXPECT_EQ(st.PossessionPercent(0), 75);
    EXPECT_EQ(st.PossessionPercent(1), 25);
    EXPECT_EQ(MatchStats{}.PossessionPercent(1), 50);
}

TEST(MatchStatsCountTest, PossessionSharesAlwaysAddUpToAHundred) {
    for (float first : {1.0f, 2.0f, 7.0f, 1.0f / 3.0f}) {
        MatchStats st;
        st.Tick(0, first);
        st.Tick(1, 1.0f);
        EXPECT_EQ(st.PossessionPercent(0) + st.PossessionPercent(1), 100) << first;
    }
}

class MatchStatsTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        for (Player* q : all) q->LoseBallTime = -100.0f;
    }
    const TeamStats& T(int team) const { return game->Stats.teams[size_t(team - 1)]; }
};

TEST_F(MatchStatsTest, TheMatchCountsItsOwnKicksPickUpsAndSteals) {
    // A pass from team 1's attacker to its defender, received.
    Player* passer = P(1, 1);
    Place(passer, {0, 0, 0}, Vec::right);
    GiveBall(passer);
    passer->TargetPlayer = P(1, 2);
    passer->ShotPower = 0.3f;
    passer->KickBall(0);
    EXPECT_EQ(T(1).passes, 1);
    game->GiveBallToPlayer(P(1, 2));
    EXPECT_EQ(T(1).passesCompleted, 1);

    // A computer shot caught by team 1's keeper.
    Player* shooter = P(2, 1);
    GiveBall(shooter);
    shooter->ShotDirection = Vector3(1, 0, 0);
    shooter->ShotPower = 0.5f;
    shooter->KickBall(2);
    EXPECT_EQ(T(2).shots, 1);
    game->GiveBallToPlayer(P(1, 0));
    EXPECT_EQ(T(2).shotsOnTarget, 1);

    // A steal by team 2 from team 1's carrier counts; one from a team-mate does not.
    Player* tackler = P(2, 2);
    for (Player* owner : {P(1, 1), P(2, 1)}) {
        Place(owner, {0, 0, 5}, Vec::right);
        GiveBall(owner);
        owner->PlayerState = S::Run;
        Place(
            tackler,
            ball->transform->position() - tackler->BallBone->localPosition() + Vector3(-0.3f, 0, 0),
            Vec::forward);
        tackler->StartState(S::Tackle);
        tackler->TackleEnergy = 2.0f;
        Frames(1);
        ASSERT_EQ(owner->PlayerState, S::Tackled);
        game->ReleaseBall();
        owner->PlayerState = S::Idle;
    }
    EXPECT_EQ(T(2).tacklesWon, 1);
    EXPECT_EQ(T(1).tacklesWon, 0);
}

TEST_F(MatchStatsTest, PossessionRunsWithTheClockOnly) {
    GiveBall(P(2, 1));
    game->Stats = MatchStats{};  // the set-up frames counted for team 1
    game->GameState = GameStates::Play;
    Frames(60);
    EXPECT_EQ(game->Stats.PossessionPercent(1), 100);
    game->GiveBallToPlayer(P(1, 1));
    game->GameState = GameStates::Out;  // a stopped clock keeps the shares
    game->StateStartTime = Time::time;
    game->StateDelay = 100.0f;
    Frames(120);
    EXPECT_EQ(game->Stats.PossessionPercent(1), 100);
}

TEST_F(MatchStatsTest, TheLifetimeRecordGrowsAtEveryMatchEnd) {
    PlayerPrefs::SetInt(SavedState::RecordMatches, 4);
    PlayerPrefs::SetInt(SavedState::RecordWins, 2);
    PlayerPrefs::SetInt(SavedState::RecordGoalsFor, 9);
    PlayerPrefs::SetInt(SavedState::RecordGoalsAgainst, 3);
    game->Team1->Score = 1;
    game->Team2->Score = 3;
    game->GameState = GameStates::Play;
    game->MatchTime = 0.001f;
    Frames(2);
    ASSERT_EQ(game->GameState, GameStates::End);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordMatches), 5);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordWins), 2);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordLosses), 1);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordDraws), 0);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordGoalsFor), 10);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordGoalsAgainst), 6);
    Frames(10);  // the end is counted once
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordMatches), 5);
}

}  // namespace
