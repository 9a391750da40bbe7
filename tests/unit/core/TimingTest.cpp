// Coroutines, Invoke and scene switching, including paused time.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"

namespace {
// Checks what runs across frames: coroutines and their waits, Invoke and scene loads, and lastly
// the seeded random numbers. Tests step the engine by whole frames and set Time::timeScale to 0 or
// 1 to tell scaled waits from real-time ones; the counts fit frames of 1/60 second. Seq notes the
// frame number at each step, so the length of its list tells how far the routine has come.
struct Seq : Component {
    std::vector<int> frames;  // frameCount at each step
    bool finished = false;
    CoroutineHandle h;
    Coroutine Steps() {
        frames.push_back(Time::frameCount);
        co_await NextFrame{};
        frames.push_back(Time::frameCount);
        co_await WaitForSeconds(0.5f);
        frames.push_back(Time::frameCount);
        co_await WaitForSecondsRealtime(0.25f);
        frames.push_back(Time::frameCount);
        finished = true;
    }
};

class TimingTest : public EngineTest {};

TEST_F(TimingTest, CoroutineStepsAndScaledWaitFreezesAtTimeScaleZero) {
    Seq* s = nullptr;
    LoadScene("S", [&] { s = GameObject::Create("s")->AddComponent<Seq>(); });
    Frames(1);  // frame 1
    s->h = s->StartCoroutine(s->Steps());
    EXPECT_EQ(s->frames, (std::vector<int>{1})) << "runs to its first wait at once";
    Frames(1);  // frame 2: NextFrame resumes
    EXPECT_EQ(s->frames.size(), 2u);
    Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(s->frames.size(), 2u) << "WaitForSeconds is frozen while paused";
    Time::timeScale = 1;
    // 30 frames of 1/60 second make up the whole 0.5 second wait, so the 120 paused frames before
    // them counted for nothing.
    Frames(30);
    EXPECT_EQ(s->frames.size(), 3u);
    Time::timeScale = 0;  // realtime waits keep going while paused
    // 15 frames are 0.25 seconds of real time, enough for the last wait although scaled time
    // stands still.
    Frames(15);
    EXPECT_TRUE(s->finished);
    EXPECT_FALSE(s->h.running());
}

TEST_F(TimingTest, StopCoroutineAndDeactivationStopRoutines) {
    Seq* s = nullptr;
    LoadScene("S", [&] { s = GameObject::Create("s")->AddComponent<Seq>(); });
    auto h = s->StartCoroutine(s->Steps());
    s->StopCoroutine(h);
    Frames(3);
    // The one entry is the step that ran inside StartCoroutine, before the stop.
    EXPECT_EQ(s->frames.size(), 1u);

    s->frames.clear();
    s->StartCoroutine(s->Steps());
    s->gameObject->SetActive(false);
    s->gameObject->SetActive(true);
    // Left alone the routine would need about 46 frames (1, then 30, then 15), so 60 would show a
    // routine that had survived.
    Frames(60);
    EXPECT_EQ(s->frames.size(), 1u) << "deactivating stops the object's coroutines";
}

TEST_F(TimingTest, CoroutinesEndWithTheirSceneAndAwaitNested) {
    struct Nest : Component {
        int stage = 0;
        Coroutine Inner() {
            co_await WaitForSeconds(0.1f);
            stage = 1;
        }
        Coroutine Outer() {
            // Outer goes on only when the routine it started has ended, so stage 2 always follows
            // stage 1.
            co_await StartCoroutine(Inner());
            stage = 2;
            co_await WaitUntil([this] { return stage == 3; });
            stage = 4;
        }
    };
    Nest* n = nullptr;
    SceneManager::AddToBuild("A", [&] { n = GameObject::Create("n")->AddComponent<Nest>(); });
    SceneManager::AddToBuild("B", [] {});
    Engine::Get().LoadSceneNow(0);
    n->StartCoroutine(n->Outer());
    // Seven frames make about 0.117 seconds, past Inner's 0.1, so Outer has reached stage 2 and
    // now waits for its condition.
    Frames(7);
    EXPECT_EQ(n->stage, 2);
    n->stage = 3;
    Frames(1);
    EXPECT_EQ(n->stage, 4);
    n->StartCoroutine(n->Outer());
    // Outer and the Inner it waits for count as two; the pair from the first round has finished
    // and no longer counts.
    EXPECT_EQ(Engine::Get().coroutineCount(), 2u);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(Engine::Get().coroutineCount(), 0u) << "a scene switch ends the old scene's routines";
}

TEST_F(TimingTest, InvokeOnScaledTimeAndCancel) {
    struct Inv : Component {
        int fired = 0;
        void Awake() override {
            // Ties the name to a function. Invoke with a name that was not registered only logs a
            // warning, as the end of this test shows.
            RegisterInvoke("Fire", [this] { ++fired; });
        }
    };
    Inv* c = nullptr;
    LoadScene("S", [&] { c = GameObject::Create("i")->AddComponent<Inv>(); });
    c->Invoke("Fire", 1.0f);
    EXPECT_TRUE(c->IsInvoking("Fire"));
    // 59 frames fall just short of one second. The 60 paused ones add nothing, and the single
    // frame after them completes it.
    Frames(59);
    EXPECT_EQ(c->fired, 0);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(c->fired, 0);
    Time::timeScale = 1;
    Frames(1);
    EXPECT_EQ(c->fired, 1);
    c->Invoke("Fire", 0.1f);
    c->CancelInvoke("Fire");
    // The call was due after about 6 frames, so 20 would have shown it.
    Frames(20);
    EXPECT_EQ(c->fired, 1);
    LogCapture log;
    c->Invoke("Missing", 0);
    EXPECT_EQ(log.warnings, 1);
}

TEST_F(TimingTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::AddToBuild("A", [] { GameObject::Create("inA"); });
    SceneManager::AddToBuild("B", [] { GameObject::Create("inB"); });
    Engine::Get().LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress, 0.9f) << "nothing to prepare";
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    // Build indexes follow the order of adding: A is 0 and B is 1.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);

    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_EQ(log.errors, 1);
}

TEST_F(TimingTest, AsyncLoadPreparesOneStepAFrameAndABlockingLoadSkipsThePreparation) {
    std::vector<int> stepFrames;
    bool built = false;
    SceneManager::AddToBuild("A", [] {});
    SceneManager::AddToBuild("B", [&] { built = true; });
    SceneManager::SetPreparation("B", [&] {
        // Three copies of one step, each noting the frame it runs in.
        return std::vector<std::function<void()>>(3,
                                                  [&] { stepFrames.push_back(Time::frameCount); });
    });
    Engine::Get().LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress, 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        progress.push_back(op->progress);
    }
    ASSERT_EQ(progress.size(), 5u);
    // Preparation fills the first 0.9 of the progress in equal parts: one of three steps done
    // gives 0.3, two give 0.6, and the third reaches 0.9, where it stays until activation is
    // allowed.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6f);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(progress[size_t(i)], 0.9f) << "exactly, held back";
    EXPECT_EQ(stepFrames.size(), 3u);
    EXPECT_TRUE(stepFrames[0] + 1 == stepFrames[1] && stepFrames[1] + 1 == stepFrames[2])
        << "one step a frame";
    EXPECT_FALSE(built) << "prepared, not built, until activation";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_TRUE(op->isDone);

    SceneManager::LoadScene("A");
    Frames(1);
    stepFrames.clear();
    built = false;
    // The same scene loaded by the blocking call is built without any of its preparation steps, so
    // a builder cannot rely on them having run.
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_TRUE(stepFrames.empty());
}

TEST_F(TimingTest, ARoutineStartedInUpdateResumesNextFrame) {
    struct Starter : Component {
        std::vector<int> frames;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(Run());
        }
        Coroutine Run() {
            for (int i = 0; i < 3; ++i) {
                frames.push_back(Time::frameCount);
                co_await NextFrame{};
            }
        }
    };
    Starter* s = nullptr;
    LoadScene("S", [&] { s = GameObject::Create("s")->AddComponent<Starter>(); });
    Frames(5);
    // The first 1 is noted inside StartCoroutine. Had the routine resumed later in that same
    // frame, 1 would appear twice.
    EXPECT_EQ(s->frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, RandomIsSeededAndRangesHoldTheirEnds) {
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // For whole numbers the upper end is left out, so Range(3, 6) gives 3, 4 or 5; for floats
        // the test allows both ends.
        sawMax |= v == 5;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMax);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
