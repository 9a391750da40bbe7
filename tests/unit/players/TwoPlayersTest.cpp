// Two people at one machine: the second drives team 2 with its own keys, the computer keeps
// team 2's other players, and the match pays no coins and is never a cup match.
#include <gtest/gtest.h>

#include "Gameplay/InputControl.h"
#include "PlayersFixture.h"
#include "SavedState.h"

namespace {

class TwoPlayersTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        Engine::Get().AddSystem(&pump);
    }
    void TearDown() override {
        Engine::Get().RemoveSystem(&pump);
        PlayersTest::TearDown();
    }
    static Player* Human(TeamControl* t) {
        Player* found = nullptr;
        for (Player* p : t->PlayersClass)
            if (p->ControlType == ControlTypes::Player) {
                EXPECT_EQ(found, nullptr) << "two humans in one team";
                found = p;
            }
        return found;
    }
    InputPump pump;
};

TEST_F(TwoPlayersTest, EachHumanMovesItsOwnPlayerWithItsOwnKeys) {
    PlayerPrefs::SetInt(SavedState::MatchPlayers, 2);
    PlayerPrefs::SetInt(SavedState::CupGameEnable, 1);  // left over from a cup: still not one
    PlayerPrefs::SetInt(SavedState::MatchDifficulty, 2);
    UsePhysics();
    BuildMatch();
    ASSERT_TRUE(game->TwoPlayers);
    EXPECT_FALSE(game->IsCupGame);
    EXPECT_EQ(game->Team2->ControlType, ControlTypes::Player);
    EXPECT_EQ(game->Team2->InputType, ControlInputTypes::Joy2);
    EXPECT_EQ(game->Team2->AI, AIParams{});  // no computer level against a person
    EXPECT_EQ(game->MatchDifficulty, Difficulty::Normal);

    // Each controlled player is its team's nearest to the ball, so neither team switches.
    PlaceBall({0, 0.22f, 5});
    game->Team1->SetControlForPlayer(P(1, 1));
    game->Team2->SetControlForPlayer(P(2, 1));
    Place(P(1, 1), {10, 0, 0});
    Place(P(2, 1), {-10, 0, 0});
    Place(P(1, 2), {5, 0, -25});
    Place(P(2, 2), {-5, 0, -25});
    // Team 1's human runs toward -x with the arrows, team 2's toward +z with I.
    Input::QueueKey(KeyCode::LeftArrow, true);
    Input::QueueKey(KeyCode::I, true);
    Frames(40);
    Player* one = Human(game->Team1);
    Player* two = Human(game->Team2);
    ASSERT_EQ(one, P(1, 1));
    ASSERT_EQ(two, P(2, 1));
    EXPECT_LT(one->transform->position().x, 9.0f);
    EXPECT_GT(two->transform->position().z, 1.0f);
    const InputControl& in2 = *game->Team2->inputControl;
    EXPECT_NEAR(in2.MoveDirection.z, 1.0f, 1e-5f);
    EXPECT_NEAR(game->Team1->inputControl->MoveDirection.x, -1.0f, 1e-5f);  // I is not team 1's
    Input::QueueKey(KeyCode::LeftArrow, false);
    Input::QueueKey(KeyCode::I, false);

    // Team 2 defends: its human's switch key hands the control to its other field player, the
    // same way X does for team 1.
    GiveBall(P(1, 1));
    Frames(1);
    Input::QueueKey(KeyCode::O, true);
    Frames(1);
    Input::QueueKey(KeyCode::O, false);
    EXPECT_EQ(Human(game->Team1), P(1, 1));
    EXPECT_EQ(Human(game->Team2), P(2, 2));
}

TEST_F(TwoPlayersTest, SecondKeySetFillsTheFourSlots) {
    struct Case {
        KeyCode key;
        int slot;  ///< -1: a direction key
        Vector3 move;
    };
    const Case cases[] = {{KeyCode::U, 0, {}},          {KeyCode::O, 1, {}},
                          {KeyCode::P, 2, {}},          {KeyCode::Y, 3, {}},
                          {KeyCode::J, -1, {-1, 0, 0}}, {KeyCode::L, -1, {1, 0, 0}},
                          {KeyCode::K, -1, {0, 0, -1}}, {KeyCode::Z, -1, {}}};
    for (const Case& c : cases) {
        Input::Reset();
        Input::QueueKey(c.key, true);
        Input::BeginFrame();
        InputControl in;
        in.UpdateControl(ControlInputTypes::Joy2);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(in.ButtonDown[size_t(s)], s == c.slot) << Input::KeyName(c.key) << s;
            EXPECT_EQ(in.ButtonPressed[size_t(s)], s == c.slot) << Input::KeyName(c.key) << s;
        }
        EXPECT_EQ(in.MoveDirection, c.move) << Input::KeyName(c.key);
    }
}

TEST_F(TwoPlayersTest, ATwoPlayerMatchPaysNoCoinsAndKeepsNoRecord) {
    PlayerPrefs::SetInt(SavedState::MatchPlayers, 2);
    BuildMatch();
    const int coins = GeneralWorldControl::GeneralWorld->PlayerAllCoin;
    // A human's steal pays no skill coins (5 in a match against the computer) ...
    for (Player* q : all) q->LoseBallTime = -100.0f;
    Player* owner = P(2, 1);
    Player* tackler = P(1, 1);
    game->Team1->SetControlForPlayer(tackler);
    Place(owner, {0, 0, 5}, Vec::right);
    GiveBall(owner);
    owner->PlayerState = PlayerStates::Run;
    Place(tackler,
          ball->transform->position() - tackler->BallBone->localPosition() + Vector3(-0.3f, 0, 0),
          Vec::forward);
    tackler->StartState(PlayerStates::Tackle);
    tackler->TackleEnergy = 2.0f;
    Frames(1);
    ASSERT_EQ(owner->PlayerState, PlayerStates::Tackled);
    EXPECT_EQ(GeneralWorldControl::GeneralWorld->PlayerAllCoin, coins);
    game->ReleaseBall();

    // ... and a win pays no award and leaves the record alone.
    game->Team1->Score = 2;
    game->GameState = GameStates::Play;
    game->MatchTime = 0.001f;
    Frames(2);
    ASSERT_EQ(game->GameState, GameStates::End);
    EXPECT_EQ(GeneralWorldControl::GeneralWorld->PlayerAllCoin, coins);
    EXPECT_EQ(SavedState::GetInt(SavedState::RecordMatches), 0);
}

}  // namespace
