// The human's commands: charged passes, crosses and shots, the automatic running, restarts,
// tackles and headers, and the bars drawn over the controlled player.
#include <memory>

#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/GeneralGUIControl.h"
#include "Gameplay/InputControl.h"
#include "Gameplay/Player.h"
#include "GeneralWorldControl.h"
#include "HudFixture.h"
#include "anim/Animator.h"
#include "gui/GUI.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"

namespace {

// Checks which commands HumanControl raises from a sample of stick and buttons, and what it leaves
// in the player's charge fields. Most tests call Build, set up the ball and the player, then use
// Act to run one call on a hand-made sample and read the flags with Raised. Live tests queue real
// keys instead and let the player's own update do the sampling over several frames. Charges, the
// release time and the ball's owner carry over between calls, so tests that loop over a table
// reset what matters for each row.
class HumanControlTest : public HudTest {
protected:
    /// Team 1's attacker at (10, 0, 0) facing +z, human-controlled; an opposing attacker and
    /// keeper. `live` keeps the player's own per-frame update on (with a rigid body and a state
    /// player, so states run); otherwise the test calls HumanControl itself.
    void Build(bool live = false, PlayerRoles role = PlayerRoles::Attacker) {
        BuildMatch(GameStates::Play, [this, live, role] {
            me = MakePlayer("Me", team1, role, live);
            opponent = MakePlayer("Opponent", team2, PlayerRoles::Attacker, false);
            opposingKeeper = MakePlayer("OpposingKeeper", team2, PlayerRoles::GoalKeeper, false);
        });
        // Team 1 defends the goal at +x and attacks toward -x. Tests that speak of the field's
        // direction or of the player's home rely on this layout.
        team1->GoalCenter = {32, 0, 0};
        team1->AttackDirection = {-1, 0, 0};
        team2->GoalCenter = {-32, 0, 0};
        me->transform->SetPosition(Vector3(10, 0, 0));
        // The home point for automatic running; the distances in the running table are measured
        // from here.
        me->DefendPosition = {14, 0, -4};
        me->PowerBarUseTime = -10.0f;  // long since the last release
        ball->transform->SetPosition(Vector3(20, 0, 0));
        Frames(1);  // a live player starts here and gets its own sampler
        // A player that isn't live is disabled and never makes a sampler, yet Act writes through
        // this pointer. Build(false) therefore has to come before any Act.
        if (!live) me->inputControl = std::make_unique<InputControl>();
    }
    // Players of team 1 are human-controlled and those of team 2 are AI. A player that isn't live
    // stays disabled, so it changes only when the test calls it or sets its fields.
    Player* MakePlayer(const std::string& name, TeamControl* team, PlayerRoles role, bool live) {
        GameObject* go = GameObject::Create(name);
        if (live) {
            // Without gravity the body keeps its height, so its position and velocity come from
            // the player's code alone.
            go->AddComponent<Rigidbody>()->useGravity = false;
            go->AddComponent<Animator>();
        }
        auto* p = go->AddComponent<Player>();
        if (live) p->playerAnimator = go->GetComponent<Animator>();
        p->enabled = live;
        p->PlayerTeam = team;
        p->PlayerRole = role;
        p->ControlType = team == team1 ? ControlTypes::Player : ControlTypes::AI;
        p->AIControl = std::make_unique<AIPlayerControl>(p);
        return p;
    }
    /// The player owns the ball, as after winning it.
    void GiveBall(Player* p) {
        // Ownership is kept in several places: the player's flag, the ball's two owner fields and
        // the Attack flags of both teams. They are set together here because HumanControl decides
        // by more than one of them.
        p->OwnBall = true;
        ball->Owner = p->gameObject;
        ball->OwnerPlayer = p;
        ball->transform->SetPosition(p->transform->position());
        p->PlayerTeam->Attack = true;
        p->PlayerTeam->OtherTeam->Attack = false;
    }
    /// One call of HumanControl with `in` as this frame's sample.
    void Act(const InputControl& in) {
        *me->inputControl = in;
        // Cleared first, so Raised reports this call only. Charges and PowerBarUseTime are
        // deliberately kept, as a charge builds up over many calls.
        me->Commandes.fill(false);
        me->HumanControl();
    }
    // Index 0 is the pass button and index 2 the shoot button; 1 and 3 serve sprint and dribble.
    // `down` means held during the frame and `pressed` means it went down in this frame, a
    // difference the tackle depends on.
    static InputControl Sample(Vector3 move = Vector3(0), std::array<bool, 4> down = {},
                               std::array<bool, 4> pressed = {}) {
        InputControl in;
        in.MoveDirection = move;
        in.ButtonDown = down;
        in.ButtonPressed = pressed;
        return in;
    }
    /// The commands raised by the last Act, as names.
    std::vector<std::string> Raised() const {
        // Names come out in the order of the enum values, whatever order they were raised in, so
        // expected lists must follow it: Pass before Tackle, Move before Sprint before Dribble.
        std::vector<std::string> out;
        for (int c = 1; c <= 7; ++c)
            if (me->Raised(PlayerCommandes(c))) out.push_back(ToString(PlayerCommandes(c)));
        return out;
    }
    using Names = std::vector<std::string>;

    Player* me = nullptr;
    Player* opponent = nullptr;
    Player* opposingKeeper = nullptr;
};

constexpr std::array<bool, 4> kPass{true, false, false, false};
constexpr std::array<bool, 4> kShoot{false, false, true, false};
constexpr std::array<bool, 4> kNone{};

// ---- Charged kicks -----------------------------------------------------------------------------

TEST_F(HumanControlTest, ReleasingAChargeKicksByItsSize) {
    Build();
    GiveBall(me);
    // Up to half, a pass charge gives a Pass with strength charge x 2, so 0.25 becomes 0.5. Above
    // half it gives a Cross with (charge - 0.5) x 2, so 0.5333 becomes 0.0667. A shot uses its
    // charge unchanged. A full charge kicks even while the button is held.
    const struct {
        const char* what;
        float pass, shot;
        std::array<bool, 4> held;
        Names raised;
        float strength;
    } table[] = {
        {"pass released at exactly half", 0.5f, 0, kNone, {"Pass"}, 1.0f},
        {"pass released at a quarter", 0.25f, 0, kNone, {"Pass"}, 0.5f},
        {"pass released just above half", 0.5f + 1.0f / 30.0f, 0, kNone, {"Cross"}, 2.0f / 30.0f},
        {"full pass charge still held", 1.0f, 0, kPass, {"Cross"}, 1.0f},
        {"shot released", 0, 0.4f, kNone, {"Shoot"}, 0.4f},
        {"full shot charge still held", 0, 1.0f, kShoot, {"Shoot"}, 1.0f},
        {"nothing charged", 0, 0, kNone, {}, 0.0f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        me->PassChargePower = c.pass;
        me->ShotChargePower = c.shot;
        // Cleared for each row, so the "nothing charged" row can show that ShotPower is left
        // alone.
        me->ShotPower = 0.0f;
        me->PowerBarUseTime = -10.0f;
        Act(Sample(Vector3(0), c.held));
        EXPECT_EQ(Raised(), c.raised);
        EXPECT_NEAR(me->ShotPower, c.strength, 1e-5f);
        EXPECT_EQ(me->PassChargePower, 0.0f);
        EXPECT_EQ(me->ShotChargePower, 0.0f);
        // Only a real kick stamps the release time; an idle frame must not restart the one-second
        // wait.
        EXPECT_EQ(me->PowerBarUseTime, c.raised.empty() ? -10.0f : Time::time);
    }
}

TEST_F(HumanControlTest, NoChargeGrowsWithinASecondOfTheLastRelease) {
    Build();
    GiveBall(me);
    const float released = Time::time;
    me->PowerBarUseTime = released;
    for (int i = 0; i < 59; ++i) {  // up to 59/60 s after the release
        Frames(1);
        // Pass and shoot are held together, so one loop covers both charges.
        Act(Sample(Vector3(0), {true, false, true, false}));
        ASSERT_EQ(me->PassChargePower, 0.0f) << Time::time;
        ASSERT_EQ(me->ShotChargePower, 0.0f);
    }
    Act(Sample());  // let go before anything built up
    EXPECT_EQ(Raised(), Names{});

    // 59 + 2 = 61 frames after the release, so the wait is over. The single call then adds one
    // frame's growth, 2 x 1/60 = 0.0333.
    Frames(2);  // 61/60 s after it
    Act(Sample(Vector3(0), kPass));
    EXPECT_NEAR(me->PassChargePower, 2.0f / 60.0f, 1e-6f) << "2 per second once the second is over";
}

TEST_F(HumanControlTest, HoldingPassToTheEndCrossesAtFullStrengthByItself) {
    Build(true);
    me->playerAnimator = nullptr;  // states stand still: the kick stays prepared for the checks
    GiveBall(me);
    Input::QueueKey(KeyCode::Z, true);
    int frames = 0;
    // The limit of 90 frames ends the loop if the kick never comes; the assertion after it then
    // reports that.
    while (me->PlayerState != PlayerStates::PreKick && frames < 90) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(me->PlayerState, PlayerStates::PreKick) << "the button is still held";
    EXPECT_EQ(me->PlayerNextState, PlayerStates::Cross);
    // A full charge of 1 is above half, so the strength is (1 - 0.5) x 2 = 1.
    EXPECT_EQ(me->ShotPower, 1.0f);
    // At 2 per second a full charge takes 30 frames. The upper bound leaves two more for the key
    // and the state change to come through.
    EXPECT_GE(frames, 30) << "0.5 s of growth";
    EXPECT_LE(frames, 32);
}

// ---- Automatic running -------------------------------------------------------------------------

TEST_F(HumanControlTest, RunsToALooseBallAndHomeWhileAnOpponentHasIt) {
    Build();
    const Vector3 stick(0, 0, 1);
    // The stick points to +z in every row, so an expected value of `stick` means that no automatic
    // run took over. From (14, 0, 1) home at (14, 0, -4) is 5 m away and the run goes to -z; at
    // 1.5 m the stick rules again. The keeper row stands 14 m from home and still follows the
    // stick, so it's the owner's role that decides there.
    const struct {
        const char* what;
        Player* owner;
        Vector3 at;
        Vector3 landing;
        Vector3 expected;
    } table[] = {
        {"loose ball landing 5 m away", nullptr, {10, 0, 0}, {15, 0, 0}, {1, 0, 0}},
        {"loose ball landing within 1 m", nullptr, {10, 0, 0}, {10.9f, 0, 0}, stick},
        {"opposing attacker, 5 m from home", opponent, {14, 0, 1}, {0, 0, 0}, {0, 0, -1}},
        {"opposing attacker, 1.5 m from home", opponent, {14, 0, -2.5f}, {0, 0, 0}, stick},
        {"opposing keeper has it", opposingKeeper, {14, 0, 10}, {0, 0, 0}, stick},
        {"the player has it itself", me, {14, 0, 10}, {0, 0, 0}, stick},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        me->transform->SetPosition(c.at);
        // The flag has to agree with the ball's owner, or the row would describe a state in which
        // the player both has and lacks the ball.
        me->OwnBall = c.owner == me;
        ball->OwnerPlayer = c.owner;
        ball->LandPosition = c.landing;
        Act(Sample(stick));
        EXPECT_LT(Vec::Distance(me->MoveDirection, c.expected), 1e-5f)
            << me->MoveDirection.x << ", " << me->MoveDirection.z;
        EXPECT_TRUE(me->Raised(PlayerCommandes::Move));
    }
}

TEST_F(HumanControlTest, NearTheLandingPointThePlayerTurnsToTheBall) {
    Build();
    me->transform->SetRotation(Quat::LookRotation(Vector3(0, 0, 1)));
    ball->OwnerPlayer = nullptr;
    // Half a metre away, inside the 1 m where running to the landing point stops and only the
    // turning is left.
    ball->LandPosition = {10.5f, 0, 0};
    ball->transform->SetPosition(Vector3(10.5f, 2, 0));  // dropping onto the player's right
    const float before = Vec::Dot(me->transform->forward(), Vector3(1, 0, 0));
    Act(Sample());
    // Facing +z, the player starts with a dot product of 0 toward +x. One call turns it only part
    // of the way, so the check asks for a clear gain, about 3 degrees, and not for the final
    // direction.
    EXPECT_GT(Vec::Dot(me->transform->forward(), Vector3(1, 0, 0)), before + 0.05f);
    EXPECT_FALSE(me->Raised(PlayerCommandes::Move)) << "without the stick it stands";
}

TEST_F(HumanControlTest, HumanKeeperWithTheBallInHandTurnsButDoesNotWalk) {
    Build(true, PlayerRoles::GoalKeeper);
    me->transform->SetPositionAndRotation(Vector3(28, 0, 0), Quat::LookRotation(Vector3(0, 0, 1)));
    GiveBall(me);
    // Set directly, to skip the catch that would normally lead here. The velocity is cleared next,
    // so any speed found at the end was written during the 20 frames.
    me->PlayerState = PlayerStates::BallInHand;
    me->GetComponent<Rigidbody>()->velocity = Vector3(0);  // the first frame ran toward the ball
    Input::QueueKey(KeyCode::LeftArrow, true);             // toward the field, -x
    Frames(20);
    EXPECT_EQ(me->PlayerState, PlayerStates::BallInHand);
    // 0.99 allows about 8 degrees of remaining turn after a third of a second.
    EXPECT_GT(Vec::Dot(me->transform->forward(), Vector3(-1, 0, 0)), 0.99f);
    Rigidbody* body = me->GetComponent<Rigidbody>();
    EXPECT_EQ(body->velocity.x, 0.0f);
    EXPECT_EQ(body->velocity.z, 0.0f);
}

// ---- Restarts, tackles and headers -------------------------------------------------------------

TEST_F(HumanControlTest, RestartsArePlainPassesAndOtherStatesIgnoreTheHuman) {
    Build();
    GiveBall(me);
    // In open play this charge would be released as a Pass once the button is up. At a restart it
    // must neither grow nor be spent, so it has to read 0.3 after every row.
    me->PassChargePower = 0.3f;
    const struct {
        GameStates state;
        Names raised;
    } table[] = {
        {GameStates::ReadyToStart, {"Pass"}},
        {GameStates::OutKick, {"Pass"}},
        {GameStates::GoalKick, {"Pass"}},
        {GameStates::CornerKick, {"Pass"}},
        {GameStates::FreeKick, {}},
        {GameStates::Goal, {}},
        {GameStates::Out, {}},
        {GameStates::End, {}},
        {GameStates::EnterField, {}},
    };
    for (const auto& c : table) {
        game->GameState = c.state;
        // The stick and two more buttons are active along with the pass press, so a row also fails
        // if Move, Sprint or Dribble slips through.
        Act(Sample(Vector3(1, 0, 0), {true, false, false, true}, kPass));
        EXPECT_EQ(Raised(), c.raised) << ToString(c.state);
        EXPECT_EQ(me->PassChargePower, 0.3f) << "no charge at a restart";
    }
    game->GameState = GameStates::GoalKick;
    // Same state and same press as the GoalKick row; only the Attack flag differs.
    team1->Attack = false;
    Act(Sample(Vector3(0), kPass, kPass));
    EXPECT_EQ(Raised(), Names{}) << "only the attacking team's kick-taker restarts";
}

TEST_F(HumanControlTest, PassButtonWithoutTheBallHeadsWhileAttackingAndTacklesWhileDefending) {
    Build();
    ball->OwnerPlayer = nullptr;
    // The landing point is the player's own position and the stick is at rest, so no Move joins
    // the expected names.
    ball->LandPosition = {10, 0, 0};
    team1->Attack = true;
    Act(Sample(Vector3(0), kPass, kPass));
    EXPECT_EQ(Raised(), Names{"Pass"});
    team1->Attack = false;
    // The held button raises Pass and the fresh press adds Tackle, but only while the team isn't
    // attacking.
    Act(Sample(Vector3(0), kPass, kPass));
    EXPECT_EQ(Raised(), (Names{"Pass", "Tackle"}));
    Act(Sample(Vector3(0), kPass, kNone));  // held on: the tackle was the press only
    EXPECT_EQ(Raised(), Names{"Pass"});
}

TEST_F(HumanControlTest, SprintAndDribbleButtons) {
    Build();
    GiveBall(me);
    Act(Sample(Vector3(0, 0, 1), {false, true, false, true}));
    EXPECT_EQ(Raised(), (Names{"Move", "Sprint", "Dribble"}));
}

// ---- Bars over the player ----------------------------------------------------------------------

class HumanControlPlayerBarsTest : public HumanControlTest {
protected:
    // Build runs first because it places the player at (10, 0, 0). The camera then looks from (10,
    // 10, -15) at (10, 4, 0), the very point that anchors the bars when there is no head bone.
    // Only the bars use the `bar` texture, so QuadsOf(&bar) returns them alone.
    void BuildBars() {
        Build(true);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPositionAndRotation(Vector3(10, 10, -15),
                                               Quat::LookRotation(Vector3(0, -6, 15)));
        camera = cam->AddComponent<Camera>();
        me->PowerBar = &bar;
        GiveBall(me);  // the ball stays with the player, so nothing runs by itself
    }
    /// Screen anchor of the bars, y from the top: with a head bone, the stamina bar's frame ends
    /// 3 px above the point 0.3 m over it; without one, 4 m over the player.
    Vector2 Anchor() const {
        if (!me->HeadBone) {
            Vector3 s = camera->WorldToScreenPoint(me->transform->position() + Vector3(0, 4, 0));
            return {s.x, 720.0f - s.y};
        }
        Vector3 s = camera->WorldToScreenPoint(me->HeadBone->position() + Vector3(0, 0.3f, 0));
        // The result is the stamina bar's centre line: up from the head point by the 3 px gap, the
        // 2 px frame and half the 7.2 px bar. Call it after Frames, as it reads the current
        // positions.
        return {s.x, 720.0f - s.y - (3.6f + 2 + 3)};
    }
    Camera* camera = nullptr;
    Texture2D bar{4, 4};
};

TEST_F(HumanControlPlayerBarsTest, ChargeBarGrowsFromTheMiddleAndStaminaGoesRedToGreen) {
    BuildBars();
    me->PassChargePower = 0.5f;
    me->SprintPower = 0.7f;
    me->PowerBarUseTime = 1e9f;         // a held button neither grows the charge...
    Input::QueueKey(KeyCode::Z, true);  // ...nor, held, releases it
    Frames(1);
    const Vector2 a = Anchor();
    // Stamina is shown from 0.5 upward: 0.7 gives t = 0.4 and a fill about 30.7 px wide. Both
    // values are read after the frame, because the live player may have changed them.
    const float c = me->PassChargePower, t = (me->SprintPower - 0.5f) * 2.0f;
    auto quads = QuadsOf(&bar);
    // Each bar is a black frame followed by its fill, the charge bar first and the stamina bar
    // second.
    ASSERT_EQ(quads.size(), 4u);
    ExpectRect(quads[0].rect, Rect(a.x - 51.2f - 2, a.y - 18 - 2, 102.4f + 4, 10.8f + 4));
    EXPECT_EQ(quads[0].color, Color::black());
    // The left edge moves by half the width, so the fill stays centred: at c = 0.5 it is 51.2 px
    // wide and starts 25.6 px left of the anchor.
    ExpectRect(quads[1].rect, Rect(a.x - 51.2f * c, a.y - 18, 102.4f * c, 10.8f));
    EXPECT_NEAR(quads[1].color.r, c, 1e-6f);  // green to red
    EXPECT_NEAR(quads[1].color.g, 1 - c, 1e-6f);
    EXPECT_EQ(quads[1].color.b, 0.0f);
    ExpectRect(quads[2].rect, Rect(a.x - 38.4f - 2, a.y - 3.6f - 2, 76.8f + 4, 7.2f + 4));
    ExpectRect(quads[3].rect, Rect(a.x - 38.4f * t, a.y - 3.6f, 76.8f * t, 7.2f));
    EXPECT_NEAR(quads[3].color.r, 1 - t, 1e-6f);
    EXPECT_NEAR(quads[3].color.g, t, 1e-6f);
}

// The bars ride just over the head, near or far: the stamina bar's lower edge is above the top
// of the head and below the point two heads higher, at every camera distance.
TEST_F(HumanControlPlayerBarsTest, StaminaBarSitsJustAboveTheHeadAtEveryCameraDistance) {
    BuildBars();
    GameObject* head = GameObject::Create("Head", me->transform);
    head->transform->SetLocalPosition(Vector3(0, 1.6f, 0));
    me->HeadBone = head->transform;
    const Vector3 feet = me->transform->position();
    for (float distance : {6.0f, 15.0f, 40.0f}) {
        SCOPED_TRACE(distance);
        // The offset and the view direction lie on one line through the feet, so only the distance
        // changes between rounds, not the angle.
        camera->transform->SetPositionAndRotation(feet + Vector3(0, 0.4f, -1) * distance,
                                                  Quat::LookRotation(Vector3(0, -0.4f, 1)));
        Frames(1);
        auto quads = QuadsOf(&bar);
        ASSERT_GE(quads.size(), 2u);
        // Counted from the end, since the stamina frame and fill come last whether or not a charge
        // bar precedes them.
        const Rect stamina = quads[quads.size() - 2].rect;  // the black frame
        auto screenY = [&](float height) {
            return 720.0f - camera->WorldToScreenPoint(feet + Vector3(0, height, 0)).y;
        };
        // Screen y grows downward, so "less than" means higher up. The anchor point is 1.6 + 0.3 =
        // 1.9 m over the feet, and the frame has to end above it.
        EXPECT_LT(stamina.yMax(), screenY(1.9f)) << "clear of the hair";
        EXPECT_GT(stamina.yMax(), screenY(2.6f)) << "not floating two heads higher";
        EXPECT_NEAR(stamina.y + stamina.height / 2, Anchor().y, 0.01f);
    }
}

TEST_F(HumanControlPlayerBarsTest, ShotChargeWinsAndGoesYellowToRed) {
    BuildBars();
    me->PassChargePower = 0.5f;
    me->ShotChargePower = 0.25f;
    me->PowerBarUseTime = 1e9f;
    Input::QueueKey(KeyCode::C, true);  // keeps the shot charge from being released
    Input::QueueKey(KeyCode::Z, true);
    Frames(1);
    auto quads = QuadsOf(&bar);
    // Two charges still give one charge bar plus the stamina bar, and the fill's width shows that
    // it follows the shot's 0.25 and not the pass's 0.5.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NEAR(quads[1].rect.width, 102.4f * 0.25f, 1e-3f);
    EXPECT_EQ(quads[1].color.r, 1.0f);
    // Red stays full while green and blue shrink by 1 - charge: at 0.25 green is 0.9216 x 0.75 =
    // 0.691, and a full charge would be pure red.
    EXPECT_NEAR(quads[1].color.g, 235.0f / 255.0f * 0.75f, 1e-6f);
    EXPECT_NEAR(quads[1].color.b, 4.0f / 255.0f * 0.75f, 1e-6f);
}

TEST_F(HumanControlPlayerBarsTest, OnlyTheHumanPlayerInKickOffOrPlayGetsBars) {
    BuildBars();
    // Nothing is charged here, so a visible player has just the stamina frame and fill, 2 quads.
    const struct {
        GameStates state;
        ControlTypes control;
        size_t quads;
    } table[] = {
        {GameStates::Play, ControlTypes::Player, 2},
        {GameStates::ReadyToStart, ControlTypes::Player, 2},
        {GameStates::GoalKick, ControlTypes::Player, 0},
        {GameStates::Goal, ControlTypes::Player, 0},
        {GameStates::Play, ControlTypes::AI, 0},
    };
    for (const auto& c : table) {
        game->GameState = c.state;
        me->ControlType = c.control;
        Frames(1);
        EXPECT_EQ(QuadsOf(&bar).size(), c.quads) << ToString(c.state) << " " << ToString(c.control);
    }
}

TEST_F(HumanControlPlayerBarsTest, DebugLabelsNameTheJobAndTheState) {
    BuildBars();
    me->ShowJobDebug = true;
    me->AIControl->Job = Jobs::WaitForPass;  // human-controlled: no job step changes it
    Frames(1);
    const Vector2 a = Anchor();
    // The flags are needed because the loop's checks would pass unnoticed if neither label had
    // been drawn.
    bool job = false, state = false;
    for (const GUILabelRecord& l : gui.labels()) {
        if (l.text == "Job : WaitForPass") {
            job = true;
            ExpectRect(l.rect, Rect(a.x - 10, 720 - (a.y + 40), 130, 30));
        }
        // Matches the start of the text only, as the test doesn't fix which state the live player
        // is in.
        if (l.text.rfind("State : ", 0) == 0) {
            state = true;
            ExpectRect(l.rect, Rect(a.x - 10, 720 - (a.y + 70), 130, 30));
        }
    }
    EXPECT_TRUE(job);
    EXPECT_TRUE(state);
}

}  // namespace
