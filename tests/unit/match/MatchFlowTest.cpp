// The match controller's states, clock, goals, outs, restarts, coins and pause.
#include "MatchFixture.h"
#include "render/ParticleSystem.h"
#include "render/PostProcessVolume.h"
#include "render/QualitySettings.h"

namespace {
const Vector3 kInGoal2{-33, 0.5f, 0};  // inside the box of the goal team 2 defends: team 1 scores
const Vector3 kInGoal1{33, 0.5f, 0};   // team 2 scores
// Inside the field and away from both goals, so a frame with the ball here brings neither a goal
// nor an out.
const Vector3 kMidfield{5, 0.22f, 3};

// Drives GameControl's state machine from outside: a test builds a match in a chosen state, places
// the ball or shortens the clock, runs frames and reads state, score, owner team, coins and
// camera. No players exist and most balls do not move, so each transition has a single cause.
// Pauses are counted in frames at 60 per second, with one frame of slack where summed float time
// may end a pause a frame late.
class MatchFlowTest : public MatchTest {};

TEST_F(MatchFlowTest, GoalsCountOnlyInPlay) {
    struct Case {
        GameStates state;
        bool counts;
    };
    // Every state gets a new match, so the score starts at 0 each time.
    for (Case c : {Case{GameStates::Play, true}, Case{GameStates::ReadyToStart, false},
                   Case{GameStates::GoalKick, false}, Case{GameStates::Out, false},
                   Case{GameStates::Goal, false}, Case{GameStates::EnterField, false},
                   Case{GameStates::End, false}}) {
        SCOPED_TRACE(ToString(c.state));
        BuildBareMatch(c.state);
        game->GameState = c.state;  // the first frame may have moved a timed state on
        game->StateStartTime = Time::time;
        game->StateDelay = 100;  // keep the timed states from ending during the check
        PlaceBall(kInGoal2);
        Frames(1);
        EXPECT_EQ(game->Team1->Score, c.counts ? 1 : 0);
        EXPECT_EQ(game->GameState, c.counts ? GameStates::Goal : c.state);
    }
}

// At x = 33 the ball is also past the field's edge at x = 32, so both rules apply. The goal check
// has to win, or each goal would turn into a goal kick.
TEST_F(MatchFlowTest, BallInGoalBoxBeyondTheLineIsAGoalNotAnOut) {
    BuildBareMatch();
    PlaceBall(kInGoal1);
    Frames(1);
    EXPECT_EQ(game->GameState, GameStates::Goal);
    EXPECT_EQ(game->Team2->Score, 1);
    EXPECT_EQ(game->OwnerTeam, game->Team1);  // the conceding team kicks off
    EXPECT_TRUE(game->Team1->Attack);
    EXPECT_FALSE(game->Team2->Attack);
}

TEST_F(MatchFlowTest, GoalInTheFrameTheClockRunsOutIsNotCounted) {
    BuildBareMatch();
    // Half a frame is left, so the clock and the goal fall into the same frame. The clock is
    // handled first, and it stops at exactly 0 instead of going negative.
    game->MatchTime = 0.5f * Time::kFrameSeconds;
    PlaceBall(kInGoal2);
    Frames(1);
    EXPECT_EQ(game->GameState, GameStates::End);
    EXPECT_EQ(game->Team1->Score, 0);
    EXPECT_EQ(game->MatchTime, 0.0f);
}

TEST_F(MatchFlowTest, ClockRunsOnlyInPlay) {
    BuildBareMatch(GameStates::ReadyToStart);
    float limit = game->MatchTime;
    EXPECT_EQ(limit, 180.0f);  // the quick match of the store: 3 minutes
    Frames(30);
    EXPECT_EQ(game->MatchTime, limit);
    // Setting the state by hand starts the clock without a kick-off. 60 frames then take off one
    // second, within float rounding.
    game->GameState = GameStates::Play;
    Frames(60);
    EXPECT_NEAR(game->MatchTime, limit - 1.0f, 1e-3f);
}

TEST_F(MatchFlowTest, ConcedingTeamKicksOffAfterTheGoalPause) {
    BuildBareMatch();
    EXPECT_EQ(game->OwnerTeam, game->Team1);  // the human team kicks off first
    PlaceBall(kInGoal2);
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    EXPECT_EQ(game->OwnerTeam, game->Team2);
    EXPECT_EQ(game->MainCameraClass->CameraState, CameraStates::MoveToPoint);
    // NextCameraState holds the point the camera flies to, not a state.
    EXPECT_EQ(game->MainCameraClass->NextCameraState, game->Field->CameraPoints[3]);
    // The pause lasts 5 s, so 300 frames, or 301 with rounding. The limit of 400 only keeps a
    // stuck state from looping forever.
    int frames = FramesUntil([&] { return game->GameState != GameStates::Goal; }, 400);
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 301);
    EXPECT_EQ(game->GameState, GameStates::ReadyToStart);
    EXPECT_EQ(game->OwnerTeam, game->Team2);
    EXPECT_EQ(game->MainCameraClass->CameraState, CameraStates::FollowBall);
    // The kick-off setup has run by the time the state changes: the ball is back on the centre
    // spot, 0.2 above the ground, and the camera follows it again.
    Vector3 b = game->GameBall->transform->position();
    EXPECT_EQ(b, Vector3(0, 0.2f, 0));
    EXPECT_EQ(FadeSystem::CurrentFadeSystem->state, 1);
    EXPECT_FLOAT_EQ(FadeSystem::CurrentFadeSystem->fadeSpeed, 0.4f);
}

TEST_F(MatchFlowTest, OutGoesToTheTeamInWhoseHalfItLeft) {
    struct Case {
        float x;
        int team;
    };
    // Team 1 defends the half with x > 0. The centre line itself counts as team 2's half, so x = 0
    // goes to team 2 and 0.01 to team 1.
    for (Case c :
         {Case{0.0f, 2}, Case{0.01f, 1}, Case{-0.01f, 2}, Case{31.9f, 1}, Case{-31.9f, 2}}) {
        SCOPED_TRACE(c.x);
        BuildBareMatch();
        PlaceBall({c.x, 0.22f, 20.0f});  // z = zMin + height is already out
        Frames(1);
        ASSERT_EQ(game->GameState, GameStates::Out);
        EXPECT_EQ(game->NextState, GameStates::GoalKick);
        TeamControl* owner = c.team == 1 ? game->Team1 : game->Team2;
        EXPECT_EQ(game->OwnerTeam, owner);
        EXPECT_TRUE(owner->Attack);
        EXPECT_FALSE(owner->OtherTeam->Attack);
        // The spot where the ball went out is remembered, though the goal kick is not taken from
        // there.
        EXPECT_EQ(game->LastBallPosition.x, c.x);
        int frames = FramesUntil([&] { return game->GameState != GameStates::Out; }, 100);
        // The out pause is 1 s.
        EXPECT_GE(frames, 60);
        EXPECT_LE(frames, 61);
        EXPECT_EQ(game->GameState, GameStates::GoalKick);
        EXPECT_EQ(game->CameraDistanceFactor, 0.5f);
        // The ball waits 2 m in front of the owner's keeper position: a keeper centre of (-28, 0,
        // 0) attacking +x gives (-26, 0.2, 0).
        Vector3 expected =
            owner->KeeperCenterPos + 2.0f * owner->AttackDirection + Vector3(0, 0.2f, 0);
        EXPECT_EQ(game->GameBall->transform->position(), expected);
    }
}

// The lower edges belong to the field and the upper ones do not: -32 <= x < 32 and -20 <= z < 20.
// A ball at z = 20 is therefore out, which the out test relies on.
TEST_F(MatchFlowTest, FieldRectangleIsHalfOpen) {
    BuildBareMatch();
    struct Case {
        Vector3 p;
        bool inside;
    };
    for (Case c :
         {Case{{-32, 0.2f, 0}, true}, Case{{32, 0.2f, 0}, false}, Case{{0, 0.2f, -20}, true},
          Case{{0, 0.2f, 20}, false}, Case{{31.99f, 0.2f, 19.99f}, true}}) {
        // Only the position is queried and no frame runs, so one match serves all cases and none
        // of them starts an out.
        game->GameBall->transform->SetPosition(c.p);
        EXPECT_EQ(game->IsBallInsideTheField(), c.inside) << c.p.x << ", " << c.p.z;
    }
}

TEST_F(MatchFlowTest, HumanGoalPaysFortyCoinsAndCountsTheGoal) {
    BuildBareMatch();
    PlaceBall(kInGoal2);
    Frames(1);
    // Half of the 40 coins arrive with the goal, the rest when the label runs out.
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(GlobalDatas::myCointGoalsScored, 1);
    // The count is saved at once, not at the end of the match.
    EXPECT_EQ(PlayerPrefs::GetInt("myCointGoalsScored"), 1);
    // Keeps the pointer, so the notice can still be checked once it is inactive.
    GameObject* notice = GameObject::Find("Canvas")->transform->Find("Text")->gameObject;
    EXPECT_TRUE(notice->activeSelf());
    Frames(70);  // the floating label credits its amount again when it expires
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 40);
    // By now about 8 seconds have passed since the goal, and the notice has hidden itself.
    Frames(7 * 60);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(MatchFlowTest, ComputerGoalPaysNothing) {
    BuildBareMatch();
    PlaceBall(kInGoal1);
    // Longer than the label needs to expire, so a late credit would show up here too.
    Frames(80);
    EXPECT_EQ(game->Team2->Score, 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(GlobalDatas::myCointGoalsScored, 0);
}

TEST_F(MatchFlowTest, MatchEndResultAndCoins) {
    struct Case {
        bool cup;
        int score1, score2;
        int coins;   // after the floating labels expired
        int winner;  // "CupPlayedGameWinner", 0 when not written
    };
    for (Case c : {Case{false, 1, 0, 100, 0}, Case{false, 0, 1, 0, 0}, Case{false, 2, 2, 0, 0},
                   Case{true, 2, 1, 300, 1}, Case{true, 0, 3, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.cup << " " << c.score1 << "-" << c.score2);
        // Coins and cup results live in the store and would carry over from the previous case.
        FreshStore();
        BuildBareMatch();
        // Set after the build, because the store describes a quick match.
        game->IsCupGame = c.cup;
        game->Team1->Score = c.score1;
        game->Team2->Score = c.score2;
        // Less than one frame, so the next frame ends the match. The ball at midfield keeps a goal
        // or an out from interfering.
        game->MatchTime = 0.001f;
        PlaceBall(kMidfield);
        Frames(1);
        EXPECT_EQ(game->GameState, GameStates::End);
        EXPECT_EQ(game->MainCameraClass->NextCameraState, game->Field->CameraPoints[4]);
        Frames(70);
        EXPECT_EQ(Coins(), c.coins);
        // A cup match is marked as played whether it is won or lost; the winner is stored as team
        // number 1 or 2.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), c.cup ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("CupPlayedGameWinner"), c.winner);
    }
}

TEST_F(MatchFlowTest, LevelCupMatchPlaysSixtySecondPeriodsUntilOneEndsWithALead) {
    BuildBareMatch();
    game->IsCupGame = true;
    // Takes the place of the match's own effects, to show that a new period is announced with
    // them.
    ParticleSystem* fx = IdleEffect();
    game->ParticleSystems = {fx};
    ASSERT_FALSE(fx->isPlaying());
    game->MatchTime = 0.001f;
    PlaceBall(kMidfield);
    Frames(1);
    EXPECT_EQ(game->GameState, GameStates::Play);
    EXPECT_EQ(game->MatchTime, 60.0f);
    EXPECT_TRUE(fx->isPlaying());
    // One second short of the period's end.
    Frames(59 * 60);
    EXPECT_EQ(game->GameState, GameStates::Play);  // still level: a second period
    // The comparison with 60 can be exact because a new period assigns that value instead of
    // adding to the clock. It marks the start of the second extra period.
    FramesUntil([&] { return game->MatchTime == 60.0f; }, 120);
    EXPECT_EQ(game->GameState, GameStates::Play);
    // A lead does not end the match at once; the running period is played out first. The limit of
    // 61 s covers the full 60.
    game->Team2->Score = 1;
    FramesUntil([&] { return game->GameState == GameStates::End; }, 61 * 60);
    EXPECT_EQ(game->GameState, GameStates::End);
    EXPECT_EQ(PlayerPrefs::GetInt("CupPlayedGameWinner"), 2);
}

TEST_F(MatchFlowTest, PauseFreezesClockTimersAndCamera) {
    BuildBareMatch();
    Frames(10);
    GameObject* stick = Joystick::GeneralJoystick->gameObject;
    ASSERT_TRUE(stick->activeSelf());
    float playClock = game->MatchTime;
    // First pause, during play: the clock must stand still and the joystick must go.
    game->PauseGame();
    Frames(120);
    EXPECT_EQ(game->MatchTime, playClock);
    EXPECT_FALSE(stick->activeSelf());
    game->ResumeGame();
    Frames(1);
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_LT(game->MatchTime, playClock);

    // Second pause, in the middle of a timed state and a camera flight, where the state timer and
    // the flight's progress must stop as well.
    PlaceBall(kInGoal2);
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    Frames(30);
    float lerp = game->MainCameraClass->CameraLerp;
    float clock = game->MatchTime;
    game->PauseGame();
    EXPECT_EQ(TimeControl::Delta, 0.01f);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Frames(1);  // the bob takes up the facing the last moving frame set, then holds
    Vector3 camera = game->MainCamera->transform->position();
    // 10 seconds, twice the goal pause: a timer that kept running would have left Goal by now.
    Frames(600);
    EXPECT_EQ(game->GameState, GameStates::Goal);
    EXPECT_EQ(game->MatchTime, clock);
    EXPECT_EQ(game->MainCameraClass->CameraLerp, lerp);
    EXPECT_EQ(game->MainCamera->transform->position(), camera);
    EXPECT_EQ(TimeControl::Delta, 0.01f);  // kept until a frame with time passing
    game->ResumeGame();
    EXPECT_FALSE(game->Pause);
    // About 270 of the 300 frames are still to run, as the pause does not count toward the goal's
    // 5 s.
    FramesUntil([&] { return game->GameState != GameStates::Goal; }, 300);
    EXPECT_EQ(game->GameState, GameStates::ReadyToStart);
    EXPECT_TRUE(stick->activeSelf());
}

TEST_F(MatchFlowTest, JoystickShownOnlyInTheStatesThatUseIt) {
    BuildBareMatch(GameStates::EnterField);
    GameObject* stick = Joystick::GeneralJoystick->gameObject;
    EXPECT_FALSE(stick->activeSelf());
    for (GameStates s : {GameStates::ReadyToStart, GameStates::Play, GameStates::GoalKick}) {
        game->GameState = s;
        // A ball at midfield keeps the state from changing within the frame that is checked.
        PlaceBall(kMidfield);
        Frames(1);
        EXPECT_TRUE(stick->activeSelf()) << ToString(s);
    }
    game->GameState = GameStates::End;
    Frames(1);
    EXPECT_FALSE(stick->activeSelf());
}

TEST_F(MatchFlowTest, IntroEndsOnReturnOrTouchOrWhenTheFlightLands) {
    enum class Skip { Return, Touch, None };
    for (Skip skip : {Skip::Return, Skip::Touch, Skip::None}) {
        SCOPED_TRACE(int(skip));
        BuildBareMatch(GameStates::EnterField);
        // With the frame run by the build, 11 frames have passed. The count for the full flight
        // adds them back.
        Frames(10);
        EXPECT_EQ(game->GameState, GameStates::EnterField);
        // Queued input takes effect when the next frame begins, so a skip ends the intro after
        // exactly one frame.
        if (skip == Skip::Return) Input::QueueKey(KeyCode::Return, true);
        if (skip == Skip::Touch) Input::QueueTouch(0, 300, 300, TouchPhase::Began);
        int frames = FramesUntil([&] { return game->GameState != GameStates::EnterField; }, 700);
        if (skip == Skip::None) {
            EXPECT_EQ(frames + 11, 600);  // the 10-second flight, started in the first frame
        } else {
            EXPECT_EQ(frames, 1);
        }
        EXPECT_EQ(game->GameState, GameStates::ReadyToStart);
        EXPECT_EQ(game->MainCameraClass->CameraState, CameraStates::FollowBall);
        EXPECT_EQ(game->GameBall->transform->position(), Vector3(0, 0.2f, 0));
        EXPECT_EQ(FadeSystem::CurrentFadeSystem->state, 1);
        EXPECT_FLOAT_EQ(FadeSystem::CurrentFadeSystem->fadeSpeed, 0.5f);
        // Drops the held key or touch, which could otherwise skip the next case's intro.
        Input::Reset();
    }
}

TEST_F(MatchFlowTest, QualitySettingSwitchesPostProcessing) {
    struct Case {
        int quiet;  // "GameSettingsQuiet"; absent reads as 1
        int level;
        bool effects;
    };
    for (Case c : {Case{0, 1, false}, Case{1, 1, false}, Case{2, 2, true}}) {
        SCOPED_TRACE(c.quiet);
        FreshStore();
        // For 0 the key stays absent, which tests the default.
        if (c.quiet) PlayerPrefs::SetInt("GameSettingsQuiet", c.quiet);
        PostProcessVolume* volume = nullptr;
        // The volume is created as extra scenery, so it exists before the controller starts and
        // applies the setting.
        BuildBareMatch(GameStates::Play, [&] {
            volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
            // Starts each effect in the opposite of the expected state, so the check passes only
            // if the setting was really applied.
            volume->profile->AddSettings<Bloom>()->active = !c.effects;
            volume->profile->AddSettings<LiftGammaGain>()->active = !c.effects;
        });
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(volume->profile->GetSetting<Bloom>()->active, c.effects);
        EXPECT_EQ(volume->profile->GetSetting<LiftGammaGain>()->active, c.effects);
    }
}
}  // namespace
