// The pose library: content names poses over its motions, poses are told apart at a glance, they
// move the figure the way their names say, and nothing sinks into the turf.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimFixture.h"
#include "anim/AnimatorController.h"
#include "anim/PoseLibrary.h"
#include "anim/Rig.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {

class PoseTest : public AnimTest {
protected:
    Rig* rig = nullptr;
    void SetUp() override {
        AnimTest::SetUp();
        LoadScene("S", [this] { rig = Rig::Build(GameObject::Create("figure")->transform); });
    }
    void Show(const PoseDef& d, float t) {
        PoseSample s;
        PoseLibrary::Evaluate(d, t, rig->info(), s);
        rig->Write(s.rotation.data(), s.offset.data());
    }
    Vector3 At(RigBone b) { return rig->Bone(b)->position(); }
};

TEST_F(PoseTest, DefinedNamesShowTheirMotionWithTheirOwnTimingAndJoinTheFigure) {
    ASSERT_TRUE(PoseLibrary::Define("TestCheer", "VictoryJump", 2.0f, false));
    const PoseDef* cheer = PoseLibrary::Find("TestCheer");
    ASSERT_NE(cheer, nullptr);
    EXPECT_EQ(cheer->fn, PoseLibrary::Find("VictoryJump")->fn);
    EXPECT_FLOAT_EQ(cheer->length, 2.0f);
    EXPECT_FALSE(cheer->loop);
    EXPECT_TRUE(AnimatorController::Figure()->FindState("TestCheer"));

    // Defined again: the same entry changes, so graphs that point at it see the new timing.
    ASSERT_TRUE(PoseLibrary::Define("TestCheer", "VictorySpin", 1.0f, true));
    EXPECT_EQ(PoseLibrary::Find("TestCheer"), cheer);
    EXPECT_EQ(cheer->fn, PoseLibrary::Find("VictorySpin")->fn);

    LogCapture log;
    EXPECT_FALSE(PoseLibrary::Define("TestOops", "Moonwalk", 1.0f, true));  // no such motion
    EXPECT_FALSE(PoseLibrary::Define("Run", "Idle", 1.0f, true));           // would hide a motion
    EXPECT_EQ(log.warnings, 2);
    EXPECT_EQ(PoseLibrary::Find("TestOops"), nullptr);
}

TEST_F(PoseTest, UnknownPoseNameWarnsOnceAndShowsIdle) {
    LogCapture log;
    EXPECT_EQ(&PoseLibrary::Get("Cartwheel7"), &PoseLibrary::Idle());
    EXPECT_EQ(&PoseLibrary::Get("Cartwheel7"), &PoseLibrary::Idle());
    EXPECT_EQ(log.warnings, 1);
}

// Summed over bones, two poses must differ by a clearly visible amount at matching moments.
TEST_F(PoseTest, PosesOfDifferentStatesDiffer) {
    const auto& all = PoseLibrary::All();
    constexpr int kSamples = 6;
    std::vector<std::vector<PoseSample>> samples(all.size(), std::vector<PoseSample>(kSamples));
    for (size_t i = 0; i < all.size(); ++i)
        for (int k = 0; k < kSamples; ++k)
            PoseLibrary::Evaluate(all[i], all[i].length * (k + 0.5f) / kSamples, rig->info(),
                                  samples[i][k]);
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            float mean = 0;
            for (int k = 0; k < kSamples; ++k) {
                float sum = 0;
                for (int bone = 0; bone < kRigBoneCount; ++bone)
                    sum += Quat::Angle(samples[a][k].rotation[bone], samples[b][k].rotation[bone]);
                mean += sum / kSamples;
            }
            EXPECT_GT(mean, 90.0f) << all[a].name << " and " << all[b].name << " look alike";
        }
}

// What a player watching must see, pose by pose: checked on world positions of the bones.
TEST_F(PoseTest, PosesMoveTheFigureTheWayTheirNamesSay) {
    const RigInfo& r = rig->info();
    Show(PoseLibrary::Idle(), 0);
    const float headStanding = At(RigBone::HeadBone).y;
    struct Case {
        const char* pose;
        float time;  // s
        RigBone bone;
        int axis;     // 0 x (right), 1 y (up), 2 z (forward)
        float above;  // the coordinate must exceed this (m)...
        float below;  // ...and stay under this
    } cases[] = {
        {"Run", 0.16f, RigBone::FootR, 2, 0.15f, 9},         // right foot reaching ahead
        {"Run", 0.48f, RigBone::FootL, 2, 0.15f, 9},         // then the left
        {"Pass", 0.32f, RigBone::FootR, 2, 0.2f, 9},         // foot through the ball at contact
        {"PowerKick", 0.3f, RigBone::FootR, 2, -9, -0.15f},  // back-lift
        {"PowerKick", 0.5f, RigBone::FootR, 1, 0.45f, 9},    // follow-through high
        {"Header", 0.42f, RigBone::HeadBone, 1, headStanding + 0.25f, 9},  // in the air
        {"SlideTackle", 0.55f, RigBone::Hips, 1, -9, 0.3f},                // down on the turf
        {"SlideTackle", 0.55f, RigBone::FootR, 2, 0.6f, 9},                // leading leg forward
        {"SaveHighR", 0.5f, RigBone::HeadBone, 0, 0.7f, 9},                // flying to the right
        {"SaveHighL", 0.5f, RigBone::HeadBone, 0, -9, -0.7f},        // and its mirror to the left
        {"SaveLowR", 0.5f, RigBone::Chest, 1, -9, 0.35f},            // lying on the ground
        {"VictoryJump", 0.22f, RigBone::HandL, 1, headStanding, 9},  // arms up
        {"VictoryJump", 0.22f, RigBone::FootL, 1, 0.15f, 9},         // off the ground
        {"DejectedHandsOnHead", 1.0f, RigBone::HandR, 1, headStanding - 0.05f,
         9},                                                                // hands on the head
        {"DejectedKneel", 1.2f, RigBone::Hips, 1, -9, r.hipHeight - 0.3f},  // kneeling
        {"DejectedSlump", 1.0f, RigBone::HeadBone, 1, -9, headStanding - 0.15f},  // slumped
        {"DejectedSit", 0.8f, RigBone::Hips, 1, -9, 0.25f},                       // sitting
        {"KeeperHold", 0.5f, RigBone::BallBone, 1, 0.8f, 9},  // ball held at the chest
        {"Fall", 0.8f, RigBone::HeadBone, 1, -9, 0.55f},      // down on the turf
    };
    for (const Case& c : cases) {
        Show(*PoseLibrary::Find(c.pose), c.time);
        float v = At(c.bone)[c.axis];
        EXPECT_GT(v, c.above) << c.pose << " at " << c.time << " s: " << RigBoneName(c.bone);
        EXPECT_LT(v, c.below) << c.pose << " at " << c.time << " s: " << RigBoneName(c.bone);
    }
}

TEST_F(PoseTest, NoPoseSinksIntoTheTurf) {
    for (const PoseDef& d : PoseLibrary::All())
        for (int k = 0; k <= 24; ++k) {
            float t = d.length * k / 24;
            Show(d, t);
            float lowest = 1e9f;
            for (int b = 0; b < kRigBoneCount; ++b) {
                Transform* bone = rig->Bone(RigBone(b));
                lowest = std::min(
                    {lowest, bone->position().y, bone->TransformPoint(rig->Segment(RigBone(b))).y});
            }
            EXPECT_GT(lowest, -0.05f) << d.name << " at " << t << " s";
        }
}

}  // namespace
