// The goal replay: what it records is what it shows, drawing it leaves the live match alone,
// it runs inside the goal pause (holding it only while it plays), can be skipped, and is off
// when the setting says so.
#include <gtest/gtest.h>

#include "Gameplay/Goal.h"
#include "Gameplay/GoalReplay.h"
#include "PlayersFixture.h"
#include "SavedState.h"

namespace {

class GoalReplayTest : public PlayersTest {
protected:
    struct InputPump : EngineSystem {
        void BeginFrame() override { Input::BeginFrame(); }
    };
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

    Transform* figure = game->AllPlayers[2]->transform->Find("Figure");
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
        // The camera stands behind the goal at +x, looking toward the ball.
        EXPECT_GT(cam->position().x, 32.0f);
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
