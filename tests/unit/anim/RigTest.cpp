// The standard figure: named bones in the right hierarchy, proportions from the description,
// and the ball's carry point in front of the feet.
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "anim/Rig.h"
#include "core/GameObject.h"

namespace {

// Builds the figure from code in a loaded scene and measures it from outside. The first test
// compares the finished transform tree with the bone table and with paths written out by hand. The
// second builds figures from several descriptions and reads bone positions back in the figure's
// own axes. The fixture adds nothing to AnimTest and only gives these tests their suite name.
class RigTest : public AnimTest {};

TEST_F(RigTest, BuildsEveryNamedBoneUnderItsParent) {
    Rig* rig = nullptr;
    GameObject* root = nullptr;
    LoadScene("S", [&] {
        root = GameObject::Create("boy");
        rig = Rig::Build(root->transform);
    });
    EXPECT_EQ(root->GetComponent<Rig>(), rig);
    for (int i = 0; i < kRigBoneCount; ++i) {
        RigBone b = RigBone(i);
        Transform* t = rig->Bone(b);
        ASSERT_NE(t, nullptr) << RigBoneName(b);
        EXPECT_EQ(t->gameObject->name, RigBoneName(b));
        EXPECT_EQ(rig->Bone(RigBoneName(b)), t);
        // An empty parent means the bone hangs directly from the figure's root object, as BallBone
        // does.
        auto parent = RigBoneParent(b);
        EXPECT_EQ(t->parent(), parent ? rig->Bone(*parent) : root->transform) << RigBoneName(b);
    }
    // The loop above takes its parents from RigBoneParent, so a wrong entry there could agree with
    // itself. These literal paths pin the tree independently.
    EXPECT_EQ(root->transform->Find("Hips/Spine/Chest/Neck/Head/HeadBone"),
              rig->Bone(RigBone::HeadBone));
    EXPECT_EQ(root->transform->Find("Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L/Hand.L"),
              rig->Bone(RigBone::HandL));
    EXPECT_EQ(root->transform->Find("Hips/UpperLeg.R/LowerLeg.R/Foot.R"),
              rig->Bone(RigBone::FootR));
    EXPECT_EQ(root->transform->Find("BallBone"), rig->Bone(RigBone::BallBone));
}

TEST_F(RigTest, ProportionsFollowTheDescriptionAndTheBallSitsInFrontOfTheFeet) {
    struct Case {
        RigDesc desc;
    } cases[] = {
        {{1.7f, false, 0.35f, 0.11f}}, {{1.5f, true, 0.3f, 0.1f}}, {{2.2f, false, 0.5f, 0.2f}}};
    LoadScene("S", [] {});
    float boyShoulders = 0, girlShoulders = 0;
    for (const Case& c : cases) {
        GameObject* root = GameObject::Create("figure");
        // The root is moved and turned so that a position wrongly built or read in world axes
        // shows up as an error.
        root->transform->SetPosition({3, 0, -2});
        root->transform->SetEulerAngles(
            {0, 90, 0});  // facing +x: the checks are in the figure's axes
        Rig* rig = Rig::Build(root->transform, c.desc);
        // Takes a point in the bone's space to the world and back into the root's space; the
        // default zero gives the bone's own origin.
        auto local = [&](RigBone b, Vector3 p = Vector3(0)) {
            return root->transform->InverseTransformPoint(rig->Bone(b)->TransformPoint(p));
        };
        const RigInfo& r = rig->info();
        // HeadBone sits at the centre of the head, so the radius is added to reach the top.
        float top = local(RigBone::HeadBone).y + r.headRadius;
        EXPECT_NEAR(top, c.desc.height, 0.01f * c.desc.height) << "head top at the figure's height";
        for (RigBone foot : {RigBone::FootL, RigBone::FootR}) {
            // Segment gives the far end of a bone in that bone's space, which for a foot is the
            // toe.
            Vector3 toe = local(foot, rig->Segment(foot));
            EXPECT_NEAR(toe.y, 0.0f, 1e-4f) << "feet on the ground at rest";
            EXPECT_GT(local(RigBone::BallBone).z, toe.z + 0.05f)
                << "the ball is carried ahead of the toes";
        }
        EXPECT_NEAR(local(RigBone::BallBone).y, c.desc.ballCarryHeight, 1e-4f);
        EXPECT_NEAR(local(RigBone::BallBone).z, c.desc.ballCarryForward, 1e-4f);
        EXPECT_LT(local(RigBone::HandL).x, 0.0f) << ".L bones are on the figure's left (-x)";
        EXPECT_GT(local(RigBone::HandR).x, 0.0f);
        // Dividing by height makes figures of 1.5 m and 2.2 m comparable. The later boy overwrites
        // the earlier one, so the 2.2 m figure is the one compared.
        float shoulders =
            (local(RigBone::UpperArmR).x - local(RigBone::UpperArmL).x) / c.desc.height;
        (c.desc.girl ? girlShoulders : boyShoulders) = shoulders;
    }
    EXPECT_LT(girlShoulders, boyShoulders) << "the girl's shoulders are narrower for her height";
}

}  // namespace
