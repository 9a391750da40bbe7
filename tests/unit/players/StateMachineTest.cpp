// The per-frame driver and the 26-state table: kick commands, both animation channels, timed
// rows, stamina, the latches of the celebrations and the failure cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MyScripts/Myconstant.h"
#include "PlayersFixture.h"

namespace {
using C = PlayerCommandes;
using S = PlayerStates;

// Shared fixture of this file's tests: one stilled match and one player `p` whose states, commands
// and stamina the tests set by hand and then watch frame by frame.
class StateMachineTest : public PlayersTest {
protected:
    // The order matters: BuildMatch() fills `game`, `ball` and `all`, which Isolate() and P() then
    // read. Isolate() parks the ball at (0, 0.22, 18), nearly 14 m from `p` at (5, 0, 5), so `p`
    // cannot pick it up by accident.
    void SetUp() override {
        PlayersTest::SetUp();
        BuildMatch();
        Isolate();
        p = P(2, 1);  // a computer attacker
        Place(p, {5, 0, 5});
    }
    // Raises the commands in list order for the coming frame. A frame uses them up, so a command
    // that has to be held must be raised again before every frame.
    void Raise(std::initializer_list<C> commands) {
        for (C c : commands) p->Raise(c);
    }
    // The clip on the timing channel, which is separate from the picture reported by
    // VisualState(). ClipSpeed() looks up the state of this clip, so it needs a clip to be
    // current.
    const std::string& Clip() const { return p->Anim->currentClip(); }
    float ClipSpeed() const { return p->Anim->GetState(Clip())->speed; }
    Player* p = nullptr;
};

// ---- Kick commands ----------------------------------------------------------------------------

struct KickCase {
    const char* name;
    std::vector<C> commands;
    // State the player is in when the commands arrive.
    S state;
    bool keeper;
    // Stamina before the frame; it matters for the dribble rows, where 0.79 is refused and 0.81
    // accepted.
    float sprint;
    S expectState;
    // The test presets PlayerNextState to Idle, so Idle here means that no kick was queued.
    S expectNext;
};

class StateMachineKickCommandTest : public StateMachineTest,
                                    public ::testing::WithParamInterface<KickCase> {};

// Gives the ball to a keeper or an attacker, forces the state and stamina of the case, raises the
// commands and runs one frame. An accepted kick shows as PreKick with the kick itself waiting in
// PlayerNextState; a refused one leaves both values as they were set.
TEST_P(StateMachineKickCommandTest, FirstRaisedCommandDecides) {
    const KickCase& k = GetParam();
    Player* owner = k.keeper ? P(2, 0) : p;
    Place(owner, k.keeper ? Vector3(-28, 0, 0) : Vector3(5, 0, 5));
    // Comes after Place(), because the ball is pinned to the carry point at the position the
    // player has now.
    GiveBall(owner);
    owner->PlayerState = k.state;
    owner->PlayerNextState = S::Idle;
    owner->SprintPower = k.sprint;
    owner->playerAnimator = nullptr;  // the state rows stay out of it: only the command table acts
    for (C c : k.commands) owner->Raise(c);
    Frames(1);
    EXPECT_EQ(owner->PlayerState, k.expectState);
    EXPECT_EQ(owner->PlayerNextState, k.expectNext);
}

// "First" refers to the order of the command table, not of raising: ShootBeforeDribble raises
// Dribble first and still expects the shot.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, StateMachineKickCommandTest,
    ::testing::Values(
        KickCase{"PassIdle", {C::Pass}, S::Idle, false, 1, S::PreKick, S::Pass},
        KickCase{"PassRun", {C::Pass}, S::Run, false, 1, S::PreKick, S::Pass},
        KickCase{"PassInHands", {C::Pass}, S::BallInHand, true, 1, S::PreKick, S::Pass},
        KickCase{"CrossRun", {C::Cross}, S::Run, false, 1, S::PreKick, S::Cross},
        KickCase{"CrossInHands", {C::Cross}, S::BallInHand, true, 1, S::PreKick, S::Cross},
        KickCase{"ShootIdle", {C::Shoot}, S::Idle, false, 1, S::PreKick, S::Shoot},
        KickCase{"NoShotFromHands", {C::Shoot}, S::BallInHand, true, 1, S::BallInHand, S::Idle},
        KickCase{"PassLooksFirstEvenWhenItFails",
                 {C::Pass, C::Cross, C::Shoot},
                 S::Tackled,
                 false,
                 1,
                 S::Tackled,
                 S::Idle},
        KickCase{
            "ShootBeforeDribble", {C::Dribble, C::Shoot}, S::Run, false, 1, S::PreKick, S::Shoot},
        KickCase{"DribbleNeedsRun", {C::Dribble}, S::Idle, false, 1, S::Idle, S::Idle},
        KickCase{"DribbleNeedsStamina", {C::Dribble}, S::Run, false, 0.79f, S::Run, S::Idle},
        KickCase{"Dribble", {C::Dribble}, S::Run, false, 0.81f, S::Dribble1, S::Idle}),
    [](const auto& info) { return std::string(info.param.name); });

// Stamina starts at 1.0 and the take-on costs 0.3, leaving 0.7. The tolerance of 1e-5 is far below
// one frame of recovery (about 0.0033), so the cost is checked exactly.
TEST_F(StateMachineTest, DribbleCostsStaminaPinsTheBallAndPaysHumans) {
    GiveBall(p);
    p->PlayerState = S::Run;
    p->SprintPower = 1.0f;
    p->ControlType = ControlTypes::Player;
    // No input device for the team, so that the human-controlled player acts on the commands
    // raised here.
    p->PlayerTeam->InputType = ControlInputTypes::None;
    // Only the difference is compared, which keeps the test independent of the coins already
    // there.
    int coins = GeneralWorldControl::GeneralWorld->PlayerAllCoin;
    Raise({C::Move, C::Dribble});
    Frames(1);
    EXPECT_EQ(p->PlayerState, S::Dribble1);
    EXPECT_NEAR(p->SprintPower, 0.7f, 1e-5f);
    EXPECT_TRUE(ball->AttachEnable);
    EXPECT_FALSE(ball->AttachByPhysics);
    EXPECT_EQ(GeneralWorldControl::GeneralWorld->PlayerAllCoin, coins + 5);
    // The take-on ends in Run with the ball back at the feet under physics.
    FramesUntil([&] { return p->PlayerState != S::Dribble1; }, 60);
    EXPECT_EQ(p->PlayerState, S::Run);
    EXPECT_TRUE(ball->AttachByPhysics);
}

// ---- State rows: both channels ------------------------------------------------------------------

struct RowCase {
    S state;
    std::vector<C> commands;
    // Visual state shown by the player's animator.
    const char* visual;
    // Clip that runs on the timing channel at the same time; several states share one, as Cross
    // and Shoot share HardKick.
    const char* clip;
    // Playback speed of the timing clip, not a running speed.
    float speed;
};

class StateMachineRowTest : public StateMachineTest,
                            public ::testing::WithParamInterface<RowCase> {};

// Run and Sprint need their commands in the same frame: without them the row would leave its state
// before its clip could be checked.
TEST_P(StateMachineRowTest, ShowsItsVisualStateAndTimesItsClip) {
    const RowCase& r = GetParam();
    p->StartState(r.state);
    for (C c : r.commands) p->Raise(c);
    Frames(1);
    EXPECT_EQ(p->VisualState(), r.visual) << ToString(r.state);
    EXPECT_EQ(Clip(), r.clip) << ToString(r.state);
    EXPECT_FLOAT_EQ(ClipSpeed(), r.speed) << ToString(r.state);
}

// The test names come from the state, and gtest requires unique names, so each state can have only
// one row here.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, StateMachineRowTest,
    ::testing::Values(RowCase{S::Idle, {}, Myconstant::IDLE01, "Stand", 0.07f},
                      RowCase{S::PostTackle, {}, Myconstant::IDLE01, "Stand", 0.07f},
                      RowCase{S::Run, {C::Move}, Myconstant::Run01, "Run", 0.2f},
                      RowCase{S::Sprint, {C::Move, C::Sprint}, Myconstant::Run01, "Run", 0.3f},
                      RowCase{S::Tackle, {}, Myconstant::SlidingTackle, "SlidingTackle", 0.1f},
                      RowCase{S::Tackled, {}, "沮丧2", "Stand", 0.07f},
                      RowCase{S::Pass, {}, Myconstant::Kick01, "Kick", 0.2f},
                      RowCase{S::Cross, {}, Myconstant::HardKick01, "HardKick", 0.4f},
                      RowCase{S::Shoot, {}, Myconstant::HardKick01, "HardKick", 0.4f},
                      RowCase{S::Header, {}, Myconstant::Header, "Header", 0.4f},
                      RowCase{S::GKTackle, {}, Myconstant::GKTackleCenter, "GKTackleCenter", 0.1f},
                      RowCase{S::Save, {}, Myconstant::SaveHighR, "SaveHighR", 0.1f},
                      RowCase{S::SaveLow, {}, Myconstant::SaveLowR, "SaveLowR", 0.1f},
                      RowCase{S::Dribble1, {}, Myconstant::DribbleTurn01, "DribbleTurn", 0.2f}),
    [](const auto& info) { return std::string(ToString(info.param.state)); });

TEST_F(StateMachineTest, KeeperHoldingTheBallShowsTheCatchUntilItLetsGo) {
    Player* keeper = P(2, 0);
    Place(keeper, {-28, 0, 0});
    GiveBall(keeper);
    keeper->StartState(S::BallInHand);
    Frames(1);
    EXPECT_EQ(keeper->VisualState(), Myconstant::GKInHand);
    EXPECT_EQ(keeper->Anim->currentClip(), "GKInHand");
    // At speed 0.001 the clip advances a thousandth of a second per second, so the catch is
    // practically frozen while the ball is held.
    EXPECT_FLOAT_EQ(keeper->Anim->GetState("GKInHand")->speed, 0.001f);
    game->ReleaseBall();
    Frames(1);
    EXPECT_EQ(keeper->PlayerState, S::Idle);
    EXPECT_EQ(keeper->VisualState(), Myconstant::IDLE01);
}

TEST_F(StateMachineTest, StatesWithoutBehaviourKeepEverything) {
    for (S s : {S::IdleReady, S::Walk, S::PostKick, S::Flip, S::JumpShot, S::Wave, S::GoalKeep,
                S::Dribble2}) {
        p->PlayerState = s;
        // SaveLowR serves as a mark: it belongs to none of these states, so any request to the
        // animator would replace it and show up below.
        p->playerAnimator->Play(Myconstant::SaveLowR);
        p->Raise(C::Move);
        Frames(1);
        EXPECT_EQ(p->PlayerState, s) << ToString(s);
        EXPECT_EQ(p->VisualState(), Myconstant::SaveLowR) << ToString(s);
    }
}

// ---- Timed rows ---------------------------------------------------------------------------------

struct TimedCase {
    S state;
    // Game time in seconds, counted from AnimStartTime.
    float seconds;
    S next;
};

class StateMachineTimedRowTest : public StateMachineTest,
                                 public ::testing::WithParamInterface<TimedCase> {};

// Brackets the exit between the last two frame times instead of counting frames. Each duration in
// the table is a whole number of 1/60 s frames (0.45 s is 27), so float rounding may decide
// whether the exit falls on that frame or the next.
TEST_P(StateMachineTimedRowTest, LeavesInTheFirstFrameAfterItsTime) {
    const TimedCase& t = GetParam();
    p->StartState(t.state);
    // Copied before the loop, so a state change that stamps a new start time cannot shift the
    // limit.
    const float start = p->AnimStartTime;
    float before = Time::time;
    int frames = 0;
    while (p->PlayerState == t.state && frames < 200) {
        before = Time::time;
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(p->PlayerState, t.next);
    EXPECT_GT(Time::time, start + t.seconds);
    EXPECT_LE(before, start + t.seconds);
    // Fails if the state was never entered, in which case the loop would not have run at all.
    EXPECT_GE(frames, 1);
}

// The GKTackle row runs on an attacker without the ball, hence PostTackle; the dive that ends in
// BallInHand has its own test below.
INSTANTIATE_TEST_SUITE_P(/* no prefix */, StateMachineTimedRowTest,
                         ::testing::Values(TimedCase{S::PostTackle, 0.1f, S::Idle},
                                           TimedCase{S::Tackle, 0.45f, S::PostTackle},
                                           TimedCase{S::Tackled, 1.0f, S::Idle},
                                           TimedCase{S::GKTackle, 0.35f, S::PostTackle},
                                           TimedCase{S::Save, 0.2f, S::SaveLow},
                                           TimedCase{S::SaveLow, 0.5f, S::Idle}),
                         [](const auto& info) { return std::string(ToString(info.param.state)); });

TEST_F(StateMachineTest, SlideTackleEndsWithItsSound) {
    p->StartState(S::Tackle);
    FramesUntil([&] { return p->PlayerState != S::Tackle; }, 60);
    // Sounds() covers the current frame only. The loop stops in the very frame that leaves Tackle,
    // so the effect must have been played there.
    EXPECT_EQ(Sounds(), std::vector<int>{3});
}

TEST_F(StateMachineTest, KeeperDiveEndsInHandsOnlyNearItsGoal) {
    Player* keeper = P(2, 0);
    for (float x : {-28.0f, -18.0f}) {  // 4 m and 14 m from the goal centre at x = -32
        Place(keeper, {x, 0, 0});
        GiveBall(keeper);
        keeper->StartState(S::GKTackle);
        // With no dive direction the keeper gets no push, so its distance from the goal stays the
        // one under test.
        keeper->AltMoveDirection = Vector3(0);
        FramesUntil([&] { return keeper->PlayerState != S::GKTackle; }, 60);
        EXPECT_EQ(keeper->PlayerState, x == -28.0f ? S::BallInHand : S::PostTackle) << x;
        game->ReleaseBall();
    }
}

// ---- Kicks from the timing clips ----------------------------------------------------------------

TEST_F(StateMachineTest, PassKicksOnceWhenItsClipHasPlayedThrough) {
    GiveBall(p);
    p->StartState(S::Pass);
    std::vector<int> sounds;
    int frames = FramesUntil(
        [&] {
            // The list is renewed each frame, so the last non-empty one is kept. FramesUntil()
            // checks this condition after each frame before the limit, including the one that
            // changes the state.
            if (!Sounds().empty()) sounds = Sounds();
            return p->PlayerState != S::Pass;
        },
        120);
    // The kick and the change to Idle happen in the same frame, with the pass sound.
    EXPECT_EQ(p->PlayerState, S::Idle);
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_FALSE(p->OwnBall);
    EXPECT_GT(Vec::Magnitude(ball->body()->velocity), 5.0f);
    EXPECT_FLOAT_EQ(p->BlendLenght, 0.2f);
    // Kick is 0.08 s of clip at speed 0.2: the pass takes about 0.4 s.
    EXPECT_NEAR(frames / 60.0f, 0.4f, 0.05f);
}

// A carrier that walked into its waiting team-mate still passes: before, a target nearer than
// 0.97 m was never faced and the carrier turned with the ball until the final whistle.
TEST_F(StateMachineTest, PassToATeamMateCloseBehindLeaves) {
    Player* mate = P(2, 2);
    Place(p, {5, 0, 5}, Vec::right);
    Place(mate, {4.4f, 0, 5});  // 0.6 m behind the carrier
    GiveBall(p);
    p->TargetPlayer = mate;
    // Enters through PreKick, so the turn toward the mate is part of the test: the carrier faces
    // +x and the mate stands on its -x side, a half turn away.
    p->StartState(S::PreKick, S::Pass);
    const int frames = FramesUntil([&] { return !p->OwnBall; }, 120);
    EXPECT_FALSE(p->OwnBall);
    EXPECT_LT(frames, 60);  // the turn ends at once, the pass clip takes about 0.4 s
}

TEST_F(StateMachineTest, ShotAndCrossUseThePowerKick) {
    for (S s : {S::Shoot, S::Cross}) {
        Frames(1);  // a frame of Idle between kicks starts the next kick clip from its beginning
        // Takes the ball back from the previous kick and clears its velocity before it is given
        // out again.
        PlaceBall({0, 0.22f, 18});
        GiveBall(p);
        p->StartState(s);
        std::vector<int> sounds;
        int frames = FramesUntil(
            [&] {
                if (!Sounds().empty()) sounds = Sounds();
                return p->PlayerState != s;
            },
            120);
        EXPECT_EQ(sounds, std::vector<int>{0}) << ToString(s);
        EXPECT_FALSE(p->OwnBall);
        // About 30 frames, give or take 3. At the HardKick speed of 0.4 that is roughly 0.2 s of
        // clip.
        EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f) << ToString(s);
    }
}

TEST_F(StateMachineTest, HeaderKicksFromHalfItsClipAndOnlyWithTheBall) {
    // With the ball: the kick comes at half the clip, the state runs on to the end.
    GiveBall(p);
    p->StartState(S::Header);
    // Counts to the loss of the ball, not to a state change, because the header goes on after the
    // kick.
    int frames = FramesUntil([&] { return !p->OwnBall; }, 120);
    EXPECT_EQ(p->PlayerState, S::Header);
    EXPECT_NEAR(frames / 60.0f, 0.25f, 0.05f);
    EXPECT_GT(Vec::Magnitude(ball->body()->velocity), 1.0f);
    FramesUntil([&] { return p->PlayerState != S::Header; }, 120);
    EXPECT_EQ(p->PlayerState, S::Idle);

    // The ball lost before half time: nothing is kicked, the header still plays to its end.
    Frames(1);
    PlaceBall({0, 0.22f, 18});
    GiveBall(p);
    p->StartState(S::Header);
    // 5 frames are about 0.08 s, well before the kick at about 0.25 s.
    Frames(5);
    PlaceBall({0, 0.22f, 18});
    int rest = FramesUntil([&] { return p->PlayerState != S::Header; }, 120);
    EXPECT_GT(rest, 10);
    // Exact zero holds because PlaceBall() cleared the velocity and no physics runs here; any kick
    // would leave a trace.
    EXPECT_EQ(Vec::Magnitude(ball->body()->velocity), 0.0f);
}

// ---- Stamina
// --------------------------------------------------------------------------------------

TEST_F(StateMachineTest, SprintNeedsMoreThanHalfStaminaAndDropsToRunEmpty) {
    // 0.49 and 0.52 lie on either side of the half-stamina limit. The margin also absorbs a frame
    // of recovery, which would lift 0.49 only to about 0.493.
    p->MoveDirection = Vec::right;
    p->SprintPower = 0.49f;
    Raise({C::Move, C::Sprint});
    Frames(1);
    EXPECT_EQ(p->PlayerState, S::Run);

    p->SprintPower = 0.52f;
    Raise({C::Move, C::Sprint});
    Frames(1);
    EXPECT_EQ(p->PlayerState, S::Sprint);
    int frames = 0;
    while (p->PlayerState == S::Sprint && frames < 100) {
        // Raised anew each frame; otherwise the sprint would end because the command is missing,
        // not because stamina ran out.
        Raise({C::Move, C::Sprint});
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(p->PlayerState, S::Run);
    EXPECT_EQ(p->SprintPower, 0.0f);

    // Letting go of sprint stops the player (tested last, it wins over the drop to Run).
    p->SprintPower = 1.0f;
    p->PlayerState = S::Sprint;
    Raise({C::Move});
    Frames(1);
    EXPECT_EQ(p->PlayerState, S::Idle);
}

// Recovery is 0.2 per second: 60 frames take 0.2 to 0.4, and 240 more would reach 1.2 but stop at
// the cap of 1. Tackled lasts about 1 s, so the second stretch is spent mostly in Idle.
TEST_F(StateMachineTest, StaminaComesBackInEveryState) {
    p->StartState(S::Tackled);
    p->SprintPower = 0.2f;
    Frames(60);
    EXPECT_NEAR(p->SprintPower, 0.4f, 0.01f);
    Frames(240);
    EXPECT_FLOAT_EQ(p->SprintPower, 1.0f);
}

// ---- Celebrations -------------------------------------------------------------------------------

TEST_F(StateMachineTest, CelebrationPicksOncePerEntry) {
    p->PlayerState = S::Celebrate;
    Frames(1);
    EXPECT_TRUE(p->isKaixin);
    // rfind with position 0 can match only at the start, so this is a prefix test that accepts
    // whichever variant was picked.
    EXPECT_EQ(p->VisualState().rfind("胜利", 0), 0u) << p->VisualState();
    EXPECT_EQ(p->Anim->currentClip(), "Celebrate1");
    // Entered again straight away it keeps its pick: nothing is requested from the state player.
    p->playerAnimator->Play(Myconstant::IDLE01);
    p->PlayerState = S::Celebrate;
    Frames(1);
    EXPECT_EQ(p->VisualState(), Myconstant::IDLE01);
    // A frame of Idle clears the latch; the next celebration picks anew.
    p->PlayerState = S::Idle;
    Frames(1);
    EXPECT_FALSE(p->isKaixin);
    p->PlayerState = S::Celebrate;
    Frames(1);
    EXPECT_EQ(p->VisualState().rfind("胜利", 0), 0u);

    // Follows Celebrate without a frame of Idle and still picks, so sadness has a latch of its
    // own.
    p->PlayerState = S::Sad;
    Frames(1);
    EXPECT_TRUE(p->isJusang);
    EXPECT_EQ(p->VisualState().rfind("沮丧", 0), 0u);
    EXPECT_EQ(p->Anim->currentClip(), "Sad1");
}

// ---- Failure cases
// --------------------------------------------------------------------------------

TEST_F(StateMachineTest, WithoutAStatePlayerNothingRuns) {
    p->playerAnimator = nullptr;
    p->PlayerState = S::Run;
    p->MoveDirection = Vec::right;
    Raise({C::Move});
    Frames(1);
    EXPECT_EQ(p->PlayerState, S::Run);
    EXPECT_EQ(p->myrigidbody->velocity.x, 0.0f);  // no push

    GiveBall(p);
    // Without a state player the turn never finishes: after 30 frames the shot is still queued and
    // the ball still owned.
    p->StartState(S::PreKick, S::Shoot);
    Frames(30);
    EXPECT_EQ(p->PlayerState, S::PreKick);
    EXPECT_TRUE(p->OwnBall);
}

TEST_F(StateMachineTest, PlayerWithoutControlDoesNothing) {
    p->ControlType = ControlTypes::None;
    p->PlayerState = S::Tackle;
    // Read before the move from (5, 0, 5) to (9, 0, 9). The marker shifts by the same (4, 0, 4)
    // because it hangs on the player, not because a frame placed it.
    Vector3 mark = p->PlayerMark->transform->position();
    Place(p, {9, 0, 9});
    Raise({C::Move});
    // 30 frames are 0.5 s, longer than the 0.45 s of a tackle, so a running state machine would
    // have left Tackle by now.
    Frames(30);
    EXPECT_EQ(p->PlayerState, S::Tackle);
    EXPECT_EQ(p->PlayerMark->transform->position(),
              mark + Vector3(4, 0, 4));  // carried, never placed
    EXPECT_TRUE(p->Raised(C::Move));     // not even the commands are cleared
}

TEST_F(StateMachineTest, MarkerAndShadowSitUnderThePlayer) {
    Place(p, {3, 0, -7});
    Frames(1);
    EXPECT_EQ(p->PlayerMark->transform->position(), Vector3(3, 0.1f, -7));
    EXPECT_EQ(p->PlayerShadow->transform->position(), Vector3(3, 0.1f, -7));
    EXPECT_TRUE(p->PlayerMark->activeSelf());
    // The marker points at the pass target.
    ASSERT_NE(p->TargetPlayer, nullptr);
    Vector3 toTarget =
        Vec::Normalize(p->TargetPlayer->transform->position() - p->transform->position());
    EXPECT_GT(Vec::Dot(p->PlayerMark->transform->forward(), toTarget), 0.999f);
    EXPECT_FALSE(p->Raised(C::Move));
}

}  // namespace
