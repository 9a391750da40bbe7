// Clip sets: time, speed, Once clips, crossfades and the kick-timing pattern of the players.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "anim/Animation.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {

// Gives each test a player with three clips: a looping one, a short Once clip whose end falls
// between frames, and one of 100 s that no test here plays to its end.
class AnimationTest : public AnimTest {
protected:
    Animation* anim = nullptr;
    void SetUp() override {
        AnimTest::SetUp();
        LoadScene("S", [this] {
            anim = GameObject::Create("player")->AddComponent<Animation>();
            anim->AddClip("Stand", 1.0f, WrapMode::Loop);
            anim->AddClip("Kick", 0.105f, WrapMode::Once);
            anim->AddClip("Long", 100.0f, WrapMode::Once);
        });
    }
};

TEST_F(AnimationTest, TimeAdvancesByFrameTimeTimesSpeedAndHoldsWhilePausedOrInactive) {
    AnimationState* s = anim->GetState("Long");
    s->speed = 0.5f;
    anim->Play("Long");
    Frames(30);
    EXPECT_NEAR(s->time, 30 * kDt * 0.5f, 1e-4f);
    Time::timeScale = 0;
    Frames(30);
    EXPECT_NEAR(s->time, 30 * kDt * 0.5f, 1e-4f) << "timeScale 0 freezes clips";
    // Thirty frames at double scale count as sixty, so with the first thirty the clip has run
    // ninety frames at half speed, or 0.75 s.
    Time::timeScale = 2;
    Frames(30);
    EXPECT_NEAR(s->time, 90 * kDt * 0.5f, 1e-4f);
    // Back to normal scale, so that only the inactive object can be what holds the clip next.
    Time::timeScale = 1;
    anim->gameObject->SetActive(false);
    Frames(30);
    EXPECT_NEAR(s->time, 90 * kDt * 0.5f, 1e-4f) << "an inactive object's clips hold";
}

TEST_F(AnimationTest, OnceClipStopsAfterLengthOverSpeedKeepingItsEndTime) {
    // In the first row 0.105 / 0.2 is 0.525 s, or 31.5 frames, so the clip ends in the 32nd. The
    // zero-length clip still needs one frame, because the end is noticed only in an animation
    // step.
    struct Case {
        float length, speed;
        int framesToEnd;  // ceil(length / speed / dt), lengths chosen off frame boundaries
    } cases[] = {{0.105f, 0.2f, 32}, {1.01f, 0.4f, 152}, {0.51f, 1.0f, 31}, {0.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        AnimationState* s = anim->AddClip("Kick", c.length, WrapMode::Once);
        s->speed = c.speed;
        anim->Stop();
        anim->Play("Kick");
        Frames(c.framesToEnd - 1);
        // Skipped for the zero-length clip, which has run no frame yet and whose time already
        // equals its length.
        if (c.framesToEnd > 1) {
            EXPECT_TRUE(anim->IsPlaying("Kick")) << c.length << " / " << c.speed;
            EXPECT_LT(s->time, s->length);
        }
        Frames(1);
        EXPECT_FALSE(anim->IsPlaying("Kick")) << c.length << " / " << c.speed;
        EXPECT_FALSE(anim->isPlaying());
        // Exact equality, because the time is cut back to the length: 32 frames at speed 0.2 would
        // otherwise give about 0.1067 instead of 0.105.
        EXPECT_EQ(s->time, s->length)
            << "a finished Once clip keeps its end time for callers to read";
        Frames(5);
        EXPECT_EQ(s->time, s->length);
    }
}

// The players request their clip every frame and leave the state once time reaches length.
// Whether the request comes before or after the check, the kick fires once, at the end, and a
// second entry into the state (after another clip was requested) times a whole clip again.
TEST_F(AnimationTest, KickClipTimingSurvivesPerFrameRequestsAndRestartsOnReentry) {
    for (bool requestFirst : {true, false}) {
        // Both rounds start from another clip, so the first Kick request is a real entry into it.
        anim->Stop();
        anim->CrossFade("Stand", 0.2f);
        Frames(3);
        enum { Pass, Idle } state = Pass;
        std::vector<int> kicks;
        // Two kicks take 67 passes. The limit of 200 ends the loop if a kick never comes.
        for (int frame = 0; frame < 200 && kicks.size() < 2; ++frame) {
            if (state == Pass) {
                AnimationState* k = anim->GetState("Kick");
                k->speed = 0.2f;
                // On the frame where the clip has finished, this request must not rewind it, or
                // done would never become true.
                if (requestFirst) anim->CrossFade("Kick", 0.01f);
                bool done = k->time >= k->length;
                if (!requestFirst && !done) anim->CrossFade("Kick", 0.01f);
                if (done) {
                    kicks.push_back(frame);
                    state = Idle;
                }
            } else {
                // Requesting another clip is what lets Kick start over. If its old end time were
                // still there on the next pass, the check-first order would kick again at once, 2
                // frames after the first kick instead of 34.
                anim->CrossFade("Stand", 0.2f);
                state = Pass;  // the next kick command comes at once
            }
            Engine::Get().RunFrame();
        }
        ASSERT_EQ(kicks.size(), 2u) << (requestFirst ? "request first" : "check first");
        // Frames 0 to 31 advance the clip and the check in frame 32 sees the end. Frame 33 is
        // Idle, the clip starts again in frame 34, and the second kick falls in frame 66.
        EXPECT_EQ(kicks[0], 32) << "0.105 s at speed 0.2 lasts 31.5 frames";
        EXPECT_EQ(kicks[1] - kicks[0], 34) << "one Idle frame, then the whole clip again";
    }
}

TEST_F(AnimationTest, CrossFadeSwitchesTheCurrentClipAndBlendsWeightsOverTheFade) {
    anim->Play("Stand");
    AnimationState* stand = anim->GetState("Stand");
    AnimationState* run = anim->GetState("Long");
    // A fade of 0.5 s is 30 frames, so after 15 both weights are at one half.
    anim->CrossFade("Long", 0.5f);
    EXPECT_EQ(anim->currentClip(), "Long");
    EXPECT_EQ(run->time, 0.0f);
    Frames(15);
    EXPECT_NEAR(run->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(stand->weight, 0.5f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Stand")) << "still fading out";
    Frames(15);
    EXPECT_NEAR(run->weight, 1.0f, 1e-6f);
    EXPECT_FALSE(anim->IsPlaying("Stand")) << "faded out and stopped";
    // The new clip's time runs from the start of the fade, not from its end.
    EXPECT_NEAR(run->time, 30 * kDt, 1e-4f);

    // No frame runs before the checks, so the switch has to happen inside the call.
    anim->CrossFade("Stand", 0.0f);
    EXPECT_EQ(stand->weight, 1.0f) << "a zero fade switches at once";
    EXPECT_FALSE(anim->IsPlaying("Long"));
}

// All four ways of asking for the missing clip share one warning, and none of them adds a clip
// under that name.
TEST_F(AnimationTest, UnknownClipNameWarnsOnce) {
    LogCapture log;
    EXPECT_EQ((*anim)["Sad2"], nullptr);
    EXPECT_EQ(anim->GetState("Sad2"), nullptr);
    anim->CrossFade("Sad2", 0.1f);
    EXPECT_FALSE(anim->Play("Sad2"));
    EXPECT_EQ(log.warnings, 1);
    EXPECT_NE(log.last.find("Sad2"), std::string::npos);
    EXPECT_EQ(anim->GetClipCount(), 3);
}

}  // namespace
