// The goal replay: what it records is what it shows, figures in their recorded poses included,
// drawing it leaves the live match alone, its camera is placed for the shot, it runs inside the
// goal pause (holding it only while it plays), can be skipped, hides the goal's own texts while
// it is drawn, shows only the play since the last restart, and is off when the setting says so.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Gameplay/Goal.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/MatchText.h"
#include "PlayersFixture.h"
#include "SavedState.h"
#include "anim/Rig.h"

namespace {

class GoalReplayTest : public PlayersTest {
protected:
    void SetUp() override {
        PlayersTest::SetUp();
        Engine::Get().AddSystem(&pump);
        BuildMatch();
        replay = game->Replay.get();
        ASSERT_NE(replay, nullptr);
    }
    /// Records `n` frames with every player and the ball on a known path.
    void RecordPath(int n) {
        replay->Clear();
        for (int f = 0; f < n; ++f) {
            for (int i = 0; i < 6; ++i)
                game->AllPlayers[size_t(i)]->transform->SetPosition(Spot(f, i));
            game->GameBall->transform->SetPosition(Spot(f, 6));
            replay->Record();
        }
    }
    static Vector3 Spot(int frame, int body) {
        return Vector3(float(body) * 3.0f - 9.0f, 0.0f, 0.05f * float(frame) - 5.0f);
    }
    void TearDown() override {
        Engine::Get().RemoveSystem(&pump);
        PlayersTest::TearDown();
    }
    GoalReplay* replay = nullptr;
    InputPump pump;
};

TEST_F(GoalReplayTest, PlaybackShowsTheRecordedFramesAndPutsTheLiveOnesBack) {
    RecordPath(300);  // more than the ring holds: the last 240 stay
    EXPECT_EQ(replay->recordedFrames(), GoalReplay::kCapacity);
    EXPECT_EQ(replay->Recorded(0, 0).position, Spot(299, 6));
    EXPECT_EQ(replay->Recorded(GoalReplay::kCapacity - 1, 1).position, Spot(60, 0));

    replay->GoalScored(Time::time, Vector3(32, 0, 0));
    replay->Step(Time::time);
    EXPECT_TRUE(replay->pending());
    EXPECT_FALSE(replay->playing());
    replay->Step(Time::time + GoalReplay::kStartDelay);
    ASSERT_TRUE(replay->playing());
    EXPECT_FLOAT_EQ(replay->length(), GoalReplay::kPlayFrames / 60.0f);

    // What player 2 is drawn as: the child of its body that carries its state player.
    Transform* figure = all[2]->playerAnimator->transform;
    while (figure && figure->parent() != game->AllPlayers[2]->transform) figure = figure->parent();
    ASSERT_NE(figure, nullptr);
    Transform* cam = game->MainCamera->transform;
    const Vector3 liveFigure = figure->position(), liveCam = cam->position();
    const Vector3 liveLocal = figure->localPosition();  // the body's rotation is the identity
    const uint32_t bodyStamp = game->AllPlayers[2]->transform->changeCount();
    const uint32_t ballStamp = game->GameBall->transform->changeCount();

    for (int shown : {0, 100, GoalReplay::kPlayFrames - 1}) {
        while (replay->t() * 60.0f + 0.5f < float(shown)) replay->Step(Time::time + 10.0f);
        const int frame = 300 - GoalReplay::kPlayFrames + shown;
        replay->ShowFrame();
        // The figure of player 2 stands where its body was recorded, the ball's stand-in too.
        EXPECT_NEAR(Vec::Distance(figure->position(), Spot(frame, 2) + liveLocal), 0.0f, 1e-4f)
            << shown;
        GameObject* ghost = GameObject::Find("ReplayBall");
        ASSERT_NE(ghost, nullptr);
        EXPECT_NEAR(Vec::Distance(ghost->transform->position(), Spot(frame, 6)), 0.0f, 1e-5f);
        // The camera follows the ball.
        EXPECT_GT(Vec::Dot(cam->forward(), Vec::Normalize(Spot(frame, 6) - cam->position())),
                  0.999f);
        replay->RestoreLive();
        EXPECT_EQ(figure->position(), liveFigure);
        EXPECT_EQ(cam->position(), liveCam);
        EXPECT_FALSE(ghost->activeSelf());
    }
    // The bodies' own transforms were never touched, so physics sees no teleport.
    EXPECT_EQ(game->AllPlayers[2]->transform->changeCount(), bodyStamp);
    EXPECT_EQ(game->GameBall->transform->changeCount(), ballStamp);
}

/// Angle in degrees between two rotations.
float Degrees(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(1.0f, d)) * 57.29578f;
}

// Limbs whose poses only the animation writes (the head look and the shoulder offsets come later).
constexpr RigBone kLimbs[] = {RigBone::UpperLegL, RigBone::LowerLegL, RigBone::UpperLegR,
                              RigBone::LowerLegR, RigBone::LowerArmL, RigBone::LowerArmR};
using LimbFrame = std::array<std::array<Quaternion, std::size(kLimbs)>, 6>;

LimbFrame Limbs(GameControl& game) {
    LimbFrame f{};
    for (int i = 0; i < 6; ++i) {
        Player* p = game.AllPlayers[size_t(i)]->GetComponent<Player>();
        Rig* rig = p && p->playerAnimator ? p->playerAnimator->FigureRig() : nullptr;
        for (size_t b = 0; rig && b < std::size(kLimbs); ++b)
            f[size_t(i)][b] = rig->Bone(kLimbs[b])->localRotation();
    }
    return f;
}

float MaxDegrees(const LimbFrame& a, const LimbFrame& b) {
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < a[i].size(); ++j) worst = std::max(worst, Degrees(a[i][j], b[i][j]));
    return worst;
}

TEST_F(GoalReplayTest, TheFiguresMoveAsTheyDidAndTheLivePosesComeBack) {
    // The live limbs of every figure, caught after each recorded frame of play, and the limbs
    // each drawn frame of the replay shows. Added before the match is built, this system's GUI
    // hooks run on either side of the replay's own.
    struct Watch : EngineSystem {
        GameControl* game = nullptr;
        std::vector<LimbFrame> live;                         // one per recorded frame
        std::vector<std::pair<LimbFrame, LimbFrame>> shown;  // the frame replayed, the replay
        std::set<std::string> states;                        // the states the replay showed
        long lastSerial = 0;
        int unmatched = 0;   // replayed frames that were not caught live
        LimbFrame before{};  // this frame's live limbs
        bool drawn = false;  // a replay frame is on show this frame
        int restored = 0;    // drawn replay frames after which the live limbs were back
        int differed = 0;    // drawn replay frames whose limbs were not the live ones
        void BeginGUI() override {
            if (!game) return;
            before = Limbs(*game);
            GoalReplay* r = game->Replay.get();
            // Indexed by the recording's own count, which starts again at each kick-off.
            if (r->recordedSerial() > 0 && r->recordedSerial() != lastSerial) {
                live.resize(size_t(r->recordedSerial()));
                live.back() = before;
            }
            lastSerial = r->recordedSerial();
        }
        void EndGUI() override {
            GoalReplay* r = game ? game->Replay.get() : nullptr;
            drawn = r && r->playing();
            if (!drawn) return;
            const int first = int(r->recordedSerial()) - int(std::lround(r->length() * 60.0f));
            const int index = first + int(std::lround(r->t() * 60.0f));
            if (index < 0 || index >= int(live.size())) return ++unmatched, void();
            shown.emplace_back(live[size_t(index)], Limbs(*game));
            for (int i = 1; i < GoalReplay::kBodies; ++i)
                states.insert(r->StateName(r->Shown(i).state));
            differed += MaxDegrees(shown.back().second, before) > 1.0f ? 1 : 0;
        }
        void EndFrame() override {
            if (drawn) restored += MaxDegrees(Limbs(*game), before) < 1e-3f ? 1 : 0;
            drawn = false;
        }
    } watch;
    Engine::Get().AddSystem(&watch);
    UsePhysics();
    BuildMatch();
    watch.game = game;
    // Play, with moving bodies so the players run, turn and kick; then a goal.
    Frames(260);
    game->Goal2->BallInGoal = true;
    game->GameBall->transform->SetPosition({33, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    replay = game->Replay.get();
    FramesUntil([&] { return game->GameState != GameStates::Goal; }, 600);
    Engine::Get().RemoveSystem(&watch);

    ASSERT_GE(watch.shown.size(), size_t(GoalReplay::kPlayFrames - 1));
    // Each drawn frame of the replay shows the limbs as they were in the frame it replays, blends
    // between states (and blends begun inside blends) included.
    EXPECT_EQ(watch.unmatched, 0);
    float worst = 0;
    for (const auto& [then, drawn] : watch.shown) worst = std::max(worst, MaxDegrees(then, drawn));
    EXPECT_LT(worst, 0.5f);
    // The replay had something to show: the figures went through several states.
    EXPECT_GE(watch.states.size(), size_t(3));
    // What was drawn was not the celebration going on meanwhile, and straight after each drawn
    // frame the live poses were back.
    EXPECT_GT(watch.differed, int(watch.shown.size()) / 2);
    EXPECT_EQ(watch.restored, int(watch.shown.size()));
}

TEST_F(GoalReplayTest, TheCameraIsPlacedForTheShot) {
    // A shot from `from` straight into the goal at `goal`: seen from behind the goal when it
    // comes from a wide angle or from close in, from the side (the main camera's, -z) otherwise.
    struct Shot {
        Vector3 from, goal;
        ReplayView view;
    };
    const Shot shots[] = {
        {{14, 0.2f, 0}, {32, 0, 0}, ReplayView::Side},          // straight on, 18 m
        {{22, 0.2f, 5}, {32, 0, 0}, ReplayView::Side},          // 27 degrees off
        {{-12, 0.2f, 3}, {-32, 0, 0}, ReplayView::Side},        // the other goal
        {{20, 0.2f, -8}, {32, 0, 0}, ReplayView::BehindGoal},   // 34 degrees off
        {{31, 0.2f, -12}, {32, 0, 0}, ReplayView::BehindGoal},  // from the goal line
        {{-26, 0.2f, 14}, {-32, 0, 0}, ReplayView::BehindGoal},
        {{29, 0.2f, 1}, {32, 0, 0}, ReplayView::BehindGoal},  // 3 m out
    };
    Transform* cam = game->MainCamera->transform;
    for (const Shot& s : shots) {
        SCOPED_TRACE(testing::Message() << "from " << s.from.x << ", " << s.from.z);
        replay->Clear();
        const int n = GoalReplay::kPlayFrames;
        for (int f = 0; f < n; ++f) {
            const Vector3 at = s.from + (s.goal - s.from) * (float(f) / float(n - 1));
            game->GameBall->transform->SetPosition(at);
            if (f == 30) replay->Kicked(at);  // the ball rolls up to it first
            replay->Record();
        }
        replay->GoalScored(Time::time, s.goal);
        replay->Step(Time::time + GoalReplay::kStartDelay);
        ASSERT_TRUE(replay->playing());
        EXPECT_EQ(replay->view(), s.view);
        const Vector3 kick = s.from + (s.goal - s.from) * (30.0f / float(n - 1));
        EXPECT_NEAR(Vec::Distance(replay->shotFrom(), kick), 0.0f, 1e-4f);
        for (int shown : {0, n / 2, n - 1}) {
            while (replay->t() * 60.0f + 0.5f < float(shown)) replay->Step(Time::time + 10.0f);
            replay->ShowFrame();
            const Vector3 eye = cam->position(), fwd = cam->forward();
            replay->RestoreLive();
            const Vector3 ball = replay->Shown(0).position;
            EXPECT_GT(Vec::Dot(fwd, Vec::Normalize(ball - eye)), 0.999f) << shown;
            if (s.view == ReplayView::BehindGoal) {
                EXPECT_GT(eye.x * s.goal.x, s.goal.x * s.goal.x) << "beyond the goal line";
                continue;
            }
            // Beside the shot's line, on the main camera's side of it and over the pitch.
            const Vector3 line = Vec::Normalize(Vector3(s.goal.x - kick.x, 0, s.goal.z - kick.z));
            const Vector3 toEye(eye.x - kick.x, 0, eye.z - kick.z);
            EXPECT_GT(std::fabs(line.z * toEye.x - line.x * toEye.z), 8.0f) << shown;
            EXPECT_LT(eye.z, (kick + Vec::Dot(toEye, line) * line).z) << shown;
            EXPECT_LT(std::fabs(eye.x), 32.0f) << shown;
            // Seen from the middle of its line the whole shot fits the picture (the lens is 50
            // degrees high, about 80 wide), and the ball's flight crosses it.
            const Vector3 mid = 0.5f * (kick + s.goal), look = Vec::Normalize(mid - eye);
            for (const Vector3& p : {kick, s.goal})
                EXPECT_GT(Vec::Dot(look, Vec::Normalize(p - eye)), std::cos(38.0f / 57.29578f));
            if (shown == n / 2) {
                EXPECT_LT(std::fabs(Vec::Dot(Vec::Normalize(Vector3(fwd.x, 0, fwd.z)), line)),
                          0.5f);
            }
        }
    }
    // A kick before what is shown is not the shot: the ball's place as the replay begins is.
    replay->Clear();
    game->GameBall->transform->SetPosition({0, 0.2f, 0});
    replay->Kicked({0, 0.2f, 0});
    for (int f = 0; f < GoalReplay::kCapacity; ++f) {
        game->GameBall->transform->SetPosition({10.0f + 0.05f * float(f), 0.2f, 0});
        replay->Record();
    }
    replay->GoalScored(Time::time, {32, 0, 0});
    EXPECT_EQ(replay->shotFrom(), replay->Recorded(GoalReplay::kPlayFrames - 1, 0).position);
}

TEST_F(GoalReplayTest, RunsInsideTheGoalPauseAndHoldsItOnlyWhilePlaying) {
    // A goal in play: the pause of 5 s holds the 1 s wait and the 3.5 s replay, so it is not
    // longer than without one.
    game->GameState = GameStates::Play;
    Frames(30);
    game->Goal2->BallInGoal = true;
    game->GameBall->transform->SetPosition({33, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    const float goalAt = game->StateStartTime;
    int framesPlaying = 0;
    const int total = FramesUntil(
        [&] {
            framesPlaying += replay->playing() ? 1 : 0;
            return game->GameState != GameStates::Goal;
        },
        600);
    EXPECT_GT(framesPlaying, 0);
    EXPECT_LE(framesPlaying, GoalReplay::kPlayFrames);
    EXPECT_NEAR(Time::time - goalAt, 5.0f, 3.0f / 60.0f) << total;
    EXPECT_FALSE(replay->playing());

    // A replay still showing when the pause runs out keeps the match waiting until it ends.
    game->GameState = GameStates::Goal;
    game->StateStartTime = Time::time;
    game->StateDelay = 0.5f;
    RecordPath(GoalReplay::kPlayFrames);
    replay->GoalScored(Time::time - GoalReplay::kStartDelay, Vector3(-32, 0, 0));
    Frames(60);
    EXPECT_TRUE(replay->playing());
    EXPECT_EQ(game->GameState, GameStates::Goal);
    // Any confirm key skips it, and the held pause ends at once.
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    Input::QueueKey(KeyCode::Return, false);
    EXPECT_FALSE(replay->playing());
    Frames(1);
    EXPECT_NE(game->GameState, GameStates::Goal);
}

TEST_F(GoalReplayTest, TheGoalsTextsStepAsideWhileItIsDrawnAndComeBackAfter) {
    // What each frame drew, caught between the replay's frame going up and the render (GUI hooks
    // of a system added after the replay's), and what the live match holds after the frame.
    struct Watch : EngineSystem {
        GameObject* notice = nullptr;
        Ref<GameObject> banner;
        GoalReplay* replay = nullptr;
        struct Frame {
            bool playing, notice, banner, noticeLive, bannerLive;
        };
        std::vector<Frame> frames;
        void EndGUI() override {
            frames.push_back({replay->playing(), notice->activeInHierarchy(),
                              banner && banner->activeInHierarchy(), false, false});
        }
        void EndFrame() override {
            if (frames.empty()) return;
            frames.back().noticeLive = notice->activeInHierarchy();
            // A banner whose time ran out is gone, not hidden.
            frames.back().bannerLive = !banner || banner->activeInHierarchy();
        }
    } watch;
    struct Counts {
        int playing = 0, drawnDuring = 0, liveDuring = 0, noticeAfter = 0, bannerAfter = 0;
    };
    auto count = [&watch] {
        Counts c;
        bool played = false;
        for (const auto& f : watch.frames) {
            played = played || f.playing;
            c.playing += f.playing;
            if (f.playing) {
                c.drawnDuring += f.notice || f.banner;
                c.liveDuring += f.noticeLive && f.bannerLive;
            } else if (played) {
                c.noticeAfter += f.notice;
                c.bannerAfter += f.banner;
            }
        }
        return c;
    };
    GameObject* notice = GameObject::Find("Canvas")->transform->Find("Text")->gameObject;
    ASSERT_NE(notice, nullptr);
    watch.notice = notice;
    watch.replay = replay;

    // The human's goal: its notice for 7 s and the "GOAL!" banner (a picture text) for 4 s.
    auto score = [&] {
        game->GameState = GameStates::Play;
        RecordPath(GoalReplay::kPlayFrames);
        Frames(5);
        game->Goal2->BallInGoal = true;
        game->GameBall->transform->SetPosition({-33, 0.5f, 0});  // the computer's goal
        Frames(1);
        ASSERT_EQ(game->GameState, GameStates::Goal);
        ASSERT_TRUE(notice->activeSelf());
        GameObject* banner = GameObject::Create("MatchText0");
        banner->AddComponent<MatchText>();
        watch.banner = banner;
        watch.frames.clear();
    };
    Engine::Get().AddSystem(&watch);

    // Played to its end: both texts are up for the first second, drawn on no replay frame (while
    // the live match keeps them), and the notice, whose time is not up, is back for the rest of
    // the pause; the banner's 4 s ended under the replay.
    score();
    Frames(60);
    for (const auto& f : watch.frames) EXPECT_TRUE(f.notice && f.banner && !f.playing);
    FramesUntil([&] { return game->GameState != GameStates::Goal; }, 600);
    Counts c = count();
    EXPECT_GT(c.playing, GoalReplay::kPlayFrames / 2);
    EXPECT_EQ(c.drawnDuring, 0);
    EXPECT_EQ(c.liveDuring, c.playing) << "only the drawing changes";
    EXPECT_GT(c.noticeAfter, 0);
    EXPECT_EQ(c.bannerAfter, 0);
    EXPECT_TRUE(notice->activeSelf()) << "the notice keeps its 7 s past the kick-off";

    // Skipped early: the banner, still within its 4 s, comes back too.
    Frames(300);  // the notice's 7 s run out
    ASSERT_FALSE(notice->activeSelf());
    score();
    FramesUntil([&] { return replay->playing(); }, 120);
    Frames(20);
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    Input::QueueKey(KeyCode::Return, false);
    Frames(10);
    c = count();
    EXPECT_EQ(c.drawnDuring, 0);
    EXPECT_GT(c.noticeAfter, 0);
    EXPECT_GT(c.bannerAfter, 0);
    Engine::Get().RemoveSystem(&watch);
}

TEST_F(GoalReplayTest, AfterTheBallWentOutOnlyThePlaySinceTheRestartIsReplayed) {
    // Play with the ball at one spot, then out over the side line: what was recorded is gone.
    game->GameState = GameStates::Play;
    Frames(90);
    EXPECT_GE(replay->recordedFrames(), 89);
    game->GameBall->transform->SetPosition({-5, 0.3f, 30});  // the computer's goal kick
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Out);
    EXPECT_EQ(replay->recordedFrames(), 0);
    // The goal kick is taken and play goes on from it; then a goal.
    ASSERT_LT(FramesUntil([&] { return game->GameState == GameStates::Play; }, 600), 600);
    const Vector3 restart = game->GameBall->transform->position();
    Frames(20);
    const int sinceRestart = replay->recordedFrames();
    EXPECT_LE(sinceRestart, 22);
    game->Goal2->BallInGoal = true;
    game->GameBall->transform->SetPosition({33, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(game->GameState, GameStates::Goal);
    EXPECT_NEAR(replay->length() * 60.0f, float(sinceRestart + 1), 0.5f);
    // Its first frame is the restart's, not the spot before the stoppage.
    replay->Step(Time::time + GoalReplay::kStartDelay);
    ASSERT_TRUE(replay->playing());
    EXPECT_LT(Vec::Distance(replay->Shown(0).position, restart), 3.0f);
}

TEST_F(GoalReplayTest, TheSettingTurnsItOff) {
    PlayerPrefs::SetInt(SavedState::ReplayEnable, 0);
    BuildMatch();
    replay = game->Replay.get();
    EXPECT_FALSE(replay->enabled);
    RecordPath(30);
    EXPECT_EQ(replay->recordedFrames(), 0);
    replay->GoalScored(Time::time, Vector3(32, 0, 0));
    replay->Step(Time::time + 5.0f);
    EXPECT_FALSE(replay->playing());
}

}  // namespace
