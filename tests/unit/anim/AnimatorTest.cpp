// State players: Play and CrossFade by name, the authored graph (triggers, bools, exit times),
// state callbacks, Rebind and the pose blend on the figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "anim/AnimDump.h"
#include "anim/Animator.h"
#include "anim/PoseLibrary.h"
#include "anim/Rig.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {

// Sum over bones of the rotation angle between the figure's bones and a sampled pose, degrees.
float DistanceToPose(const Rig& rig, const PoseDef& pose, float t) {
    // The pose is sampled at t with the rig's own proportions, then compared bone by bone in local
    // space, so a turned parent does not count again in its children. The result is a sum over the
    // whole figure, which is why a limit such as 100 degrees is not large.
    PoseSample s;
    PoseLibrary::Evaluate(pose, t, rig.info(), s);
    float sum = 0;
    for (int i = 0; i < kRigBoneCount; ++i)
        sum += Quat::Angle(rig.Bone(RigBone(i))->localRotation(), s.rotation[i]);
    return sum;
}

// Builds one figure with a rig and an animator and gives it no controller, so the tests run on the
// states a figure has by default.
class AnimatorTest : public AnimTest {
protected:
    Animator* animator = nullptr;
    Rig* rig = nullptr;
    void SetUp() override {
        AnimTest::SetUp();
        LoadScene("S", [this] {
            GameObject* model = GameObject::Create("boy");
            rig = Rig::Build(model->transform);
            animator = model->AddComponent<Animator>();
        });
    }
};

TEST_F(AnimatorTest, PlayShowsTheStateAndRequestingItAgainContinuesIt) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the figure starts in its default state";
    animator->Play("Run");
    EXPECT_TRUE(animator->IsInState("Run"));
    Frames(10);
    // Ten frames and then five with a request before each make 15. Had Play restarted the state,
    // its time would be a single frame.
    for (int i = 0; i < 5; ++i) {
        animator->Play("Run");  // the players ask every frame
        Frames(1);
    }
    EXPECT_NEAR(animator->GetCurrentStateTime(), 15 * kDt, 1e-4f);
    Time::timeScale = 0;
    Frames(10);
    EXPECT_NEAR(animator->GetCurrentStateTime(), 15 * kDt, 1e-4f) << "paused figures hold";
    Time::timeScale = 1;

    // Read without running a frame, so the time is reset by Play itself and not by the next
    // animation step.
    animator->Play("Pass");
    EXPECT_EQ(animator->GetCurrentStateTime(), 0.0f) << "another state starts from its beginning";
    nlohmann::json dump = AnimDump::State(animator);
    EXPECT_EQ(dump["state"], "Pass");
    EXPECT_EQ(dump["time"], 0.0);
    EXPECT_TRUE(AnimDump::State(nullptr).is_null());
}

TEST_F(AnimatorTest, UnknownStateWarnsOnceAndKeepsTheCurrentState) {
    // A state other than the default, so that keeping the current state can be told from falling
    // back to "Idle". It is requested before capturing starts, which leaves only the unknown name
    // to be counted.
    animator->Play("VictoryFistPump");
    LogCapture log;
    // Six requests in all, through both Play and CrossFade and over several frames, still give one
    // warning.
    for (int i = 0; i < 3; ++i) {
        animator->Play("Cartwheel9");
        animator->CrossFade("Cartwheel9", 0.2f);
        Frames(1);
    }
    EXPECT_EQ(log.warnings, 1);
    EXPECT_NE(log.last.find("Cartwheel9"), std::string::npos);
    EXPECT_TRUE(animator->IsInState("VictoryFistPump"));
}

TEST_F(AnimatorTest, PoseBlendsFromThePreviousPoseOverTheCrossFade) {
    Frames(2);  // idle on the bones
    const PoseDef& target =
        *PoseLibrary::Find("DejectedHandsOnHead");  // hands on the head: far from idle
    animator->CrossFade("DejectedHandsOnHead", 0.5f);
    // Measured before any frame has run, so the bones still show idle and this is the full
    // distance to cover.
    float before = DistanceToPose(*rig, target, 0);
    Frames(1);
    float start = DistanceToPose(*rig, target, kDt);
    EXPECT_GT(start, 0.9f * before)
        << "one frame into the blend the figure is still near its old pose";
    // Fifteen of the fade's 30 frames have now passed. The wide limits around one half leave room
    // for a blend that is not linear.
    Frames(14);
    // The target is sampled at the time its state has reached, because the new state already plays
    // during the blend.
    float half = DistanceToPose(*rig, target, 15 * kDt);
    EXPECT_LT(half, 0.75f * start);
    EXPECT_GT(half, 0.25f * start);
    EXPECT_TRUE(animator->IsInTransition());
    // That makes 31 frames, one past the end of the fade, so nothing of the old pose may remain.
    Frames(16);
    EXPECT_LT(DistanceToPose(*rig, target, 31 * kDt), 0.01f)
        << "after the blend the figure shows the pose";
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultPoseAtOnce) {
    animator->Play("VictoryJump");
    // Set only so that the check after Rebind can show that parameters are cleared along with the
    // state.
    animator->SetBool("unused", true);
    Frames(40);
    // Makes sure the figure is far from idle first, otherwise the small distance after Rebind
    // would prove nothing.
    ASSERT_GT(DistanceToPose(*rig, PoseLibrary::Idle(), 0), 100.0f);
    Time::timeScale = 0;  // even while the match is paused
    // No frame follows before the checks, so Rebind itself must put the default pose on the bones.
    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetCurrentStateTime(), 0.0f);
    EXPECT_FALSE(animator->GetBool("unused"));
    EXPECT_LT(DistanceToPose(*rig, PoseLibrary::Idle(), 0), 0.01f);
}

// A fan's figure: its pose is held back in frames nobody draws and must then show exactly what
// an ordinary figure shows, including blends that began in undrawn frames.
TEST_F(AnimatorTest, PoseOnlyWhenDrawnShowsTheSamePoseInDrawnFrames) {
    Animator* fan = nullptr;
    Rig* fanRig = nullptr;
    LoadScene("Twins", [&] {
        GameObject* a = GameObject::Create("boy");
        rig = Rig::Build(a->transform);
        animator = a->AddComponent<Animator>();
        GameObject* b = GameObject::Create("fan");
        fanRig = Rig::Build(b->transform);
        fan = b->AddComponent<Animator>();
        // The only difference between the two figures, so a gap in the poses can come only from
        // holding the pose back.
        fan->poseOnlyWhenDrawn = true;
    });
    // Returns the largest angle on a single bone and not a sum, so one wrong bone cannot hide
    // behind a loose total.
    auto maxDifference = [&] {
        float worst = 0;
        for (int i = 0; i < kRigBoneCount; ++i)
            worst = std::max(worst, Quat::Angle(rig->Bone(RigBone(i))->localRotation(),
                                                fanRig->Bone(RigBone(i))->localRotation()));
        return worst;
    };
    // Sends the same request to both figures in the same frame, which keeps their states and times
    // in step.
    auto both = [&](auto&& f) {
        f(*animator);
        f(*fan);
    };
    Engine& engine = Engine::Get();
    engine.renderThisFrame = false;
    Frames(5);
    const Quaternion held = fanRig->Bone(RigBone::UpperArmL)->localRotation();
    Frames(20);
    EXPECT_EQ(fanRig->Bone(RigBone::UpperArmL)->localRotation(), held)
        << "undrawn frames leave the bones alone";
    // The ordinary figure's arm has another rotation by now, so the fan's unchanged arm really is
    // one that was not posed.
    EXPECT_GT(Quat::Angle(rig->Bone(RigBone::UpperArmL)->localRotation(), held), 0.0f);
    both([](Animator& a) { a.CrossFade("沮丧1", 0.5f); });  // the blend starts undrawn
    // The fade lasts 30 frames, so cutting it after 7 leaves the next state to take over from a
    // half-blended pose that the fan has never shown.
    Frames(7);
    both([](Animator& a) { a.Play("胜利1"); });  // and is cut by another one
    Frames(3);
    // Blend progress must advance in undrawn frames as well, although the fan's bones do not
    // follow it.
    EXPECT_EQ(animator->IsInTransition(), fan->IsInTransition());
    engine.renderThisFrame = true;
    // A single drawn frame must bring the fan level with everything that happened while it was
    // undrawn.
    Frames(1);
    EXPECT_LT(maxDifference(), 1e-5f);
    engine.renderThisFrame = false;
    Frames(40);  // past the end of the blend
    EXPECT_FALSE(fan->IsInTransition());
    // Neither animator advances from here on, yet the fan still owes its bones the last pose it
    // reached, and the next drawn frame has to deliver it.
    fan->enabled = animator->enabled = false;  // stopped while undrawn: shows where it stopped
    engine.renderThisFrame = true;
    Frames(1);
    EXPECT_LT(maxDifference(), 1e-5f);
}

// The lobby's panel state machine: states without poses, named triggers, callbacks that switch
// panels.
class AnimatorStateMachineTest : public AnimTest {
protected:
    Animator* machine = nullptr;
    // State names in the order the callbacks reported them, filled by the listeners registered
    // below.
    std::vector<std::string> entered, left;
    void SetUp() override {
        AnimTest::SetUp();
        auto g = std::make_shared<AnimatorController>();
        g->name = "Lobby";
        g->AddState("开始页面");
        g->AddState("课堂");
        g->AddState("快速比赛");
        g->AddState("提示");
        g->AddTransition("开始页面", "课堂").OnTrigger("进入课堂");
        g->AddTransition("课堂", "快速比赛").OnTrigger("下一个场景");
        // Can be taken from whichever state is current, so the start page needs no separate
        // transition from each panel.
        g->AddTransition(AnimatorController::kAnyState, "开始页面").OnTrigger("回开始页面");
        g->AddTransition("快速比赛", "提示").WhenBool("locked", true);
        g->AddTransition("提示", "快速比赛")
            .After(2.01f);  // just over 2 s: a state without a pose lasts 1 s
        LoadScene("Lobby", [&] {
            machine = GameObject::Create("UI")->AddComponent<Animator>();
            machine->controller = g;
            // An empty name listens to every state. Registering while the scene loads, before the
            // first frame, lets the entry into the default state be recorded too.
            machine->OnStateEnter("", [this](const std::string& s) { entered.push_back(s); });
            machine->OnStateExit("", [this](const std::string& s) { left.push_back(s); });
        });
    }
};

TEST_F(AnimatorStateMachineTest, TriggersMoveAlongTheGraphAndCallListeners) {
    int classroom = 0;
    machine->OnStateEnter("课堂", [&](const std::string&) { ++classroom; });
    Frames(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"开始页面"}))
        << "the default state is entered first";

    // Only the classroom state has a transition on this trigger. If it were kept until that state
    // is entered, the machine would move on by itself, which the three idle frames further down
    // rule out.
    machine->SetTrigger("下一个场景");  // no way out of the start page on this trigger
    Frames(1);
    EXPECT_TRUE(machine->IsInState("开始页面"));
    machine->SetTrigger("进入课堂");
    EXPECT_TRUE(machine->IsInState("开始页面")) << "triggers are taken in the animation step";
    Frames(1);
    EXPECT_TRUE(machine->IsInState("课堂"));
    EXPECT_EQ(classroom, 1);
    Frames(3);
    EXPECT_TRUE(machine->IsInState("课堂")) << "the earlier unused trigger was dropped, not kept";

    machine->SetTrigger("下一个场景");
    Frames(1);
    machine->SetTrigger("回开始页面");
    Frames(1);
    // The list of exits is one shorter, because the state entered last has not been left.
    EXPECT_EQ(entered, (std::vector<std::string>{"开始页面", "课堂", "快速比赛", "开始页面"}));
    EXPECT_EQ(left, (std::vector<std::string>{"开始页面", "课堂", "快速比赛"}));
}

TEST_F(AnimatorStateMachineTest, BoolConditionsAndExitTimes) {
    // Goes straight to the state by name, without the two triggers that lead there through the
    // graph.
    machine->Play("快速比赛");
    machine->SetBool("locked", true);
    Frames(1);
    EXPECT_TRUE(machine->IsInState("提示"));
    // Cleared while the machine is away, or the bool would send it back again after its return.
    machine->SetBool("locked", false);
    // The exit time of 2.01 s is 120.6 frames. After 120 frames the state has run 2.0 s and must
    // hold, and the 121st takes it past the limit.
    Frames(120);
    EXPECT_TRUE(machine->IsInState("提示"));
    Frames(1);
    EXPECT_TRUE(machine->IsInState("快速比赛")) << "leaves once its exit time has passed";
}

TEST_F(AnimatorStateMachineTest, ParameterNoTransitionReadsWarnsOnce) {
    LogCapture log;
    machine->SetTrigger("进入课常");  // a typo
    machine->SetTrigger("进入课常");
    // A name that a transition does read adds no warning, so the count stays at one and the last
    // line logged is still the one for the typo.
    machine->SetTrigger("进入课堂");
    EXPECT_EQ(log.warnings, 1);
    EXPECT_NE(log.last.find("进入课常"), std::string::npos);
}

}  // namespace
