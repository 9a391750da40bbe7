/*
 * Turns a height and a few options into a hierarchy of named bone objects, then poses it.
 * Dimensions are worked out first, local rest offsets are derived from them, and the bones are
 * created from the offsets in enum order. The name, parent, offset and handle arrays all share the
 * RigBone value as index, so they must change together. The rest offsets stay stored after
 * building, and every later pose is written relative to them.
 */
#include "Rig.h"

#include <cmath>

#include "core/Contract.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {
// Entries must follow RigBone order, because lookups index by enum value and turn a found index
// back into a bone. A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kRigBoneCount> kNames = {
    "Hips",       "Spine",      "Chest",  "Neck",       "Head",       "HeadBone",   "Shoulder.L",
    "UpperArm.L", "LowerArm.L", "Hand.L", "Shoulder.R", "UpperArm.R", "LowerArm.R", "Hand.R",
    "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R",     "BallBone"};

// Parent of each bone; -1 = hung on the root.
constexpr int P(RigBone b) {
    return int(b);
}
using B = RigBone;
// clang-format off
constexpr std::array<int, kRigBoneCount> kParents = {
    -1,              P(B::Hips),      P(B::Spine),     P(B::Chest),     P(B::Neck),      P(B::Head),
    P(B::Chest),     P(B::ShoulderL), P(B::UpperArmL), P(B::LowerArmL), P(B::Chest),     P(B::ShoulderR),
    P(B::UpperArmR), P(B::LowerArmR), P(B::Hips),      P(B::UpperLegL), P(B::LowerLegL), P(B::Hips),
    P(B::UpperLegR), P(B::LowerLegR), -1};
// clang-format on

constexpr float kCollar = 0.035f;  // fraction of height: midline to the collar bone's root

// Each offset is local to the parent bone, so heights add up along a chain. From Hips to HeadBone
// that is 0.53 + 0.06 + 0.12 + 0.125 + 0.04 + 0.06 = 0.935 H, and headRadius (0.065 H) brings the
// top of the head to exactly H. Changing one fraction breaks that sum.
std::array<Vector3, kRigBoneCount> RestOffsets(const RigInfo& r) {
    const float H = r.height;
    std::array<Vector3, kRigBoneCount> p{};
    auto set = [&](RigBone b, Vector3 v) { p[size_t(b)] = v; };
    set(RigBone::Hips, {0, r.hipHeight, 0});
    set(RigBone::Spine, {0, 0.06f * H, 0});
    set(RigBone::Chest, {0, r.spine, 0});
    set(RigBone::Neck, {0, r.chest, 0});
    set(RigBone::Head, {0, r.neck, 0});
    set(RigBone::HeadBone, {0, 0.06f * H, 0.005f * H});
    // Negative x is the figure's left. The collar offset is subtracted again for the upper arm, so
    // the shoulder joint lands at shoulderHalf from the midline: 0.035 H + 0.08 H = 0.115 H
    // without the girl flag.
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        set(left ? RigBone::ShoulderL : RigBone::ShoulderR, {side * kCollar * H, 0.1f * H, 0});
        set(left ? RigBone::UpperArmL : RigBone::UpperArmR,
            {side * (r.shoulderHalf - kCollar * H), 0, 0});
        set(left ? RigBone::LowerArmL : RigBone::LowerArmR, {0, -r.upperArm, 0});
        set(left ? RigBone::HandL : RigBone::HandR, {0, -r.lowerArm, 0});
        set(left ? RigBone::UpperLegL : RigBone::UpperLegR, {side * r.hipHalf, 0, 0});
        set(left ? RigBone::LowerLegL : RigBone::LowerLegR, {0, -r.upperLeg, 0});
        set(left ? RigBone::FootL : RigBone::FootR, {0, -r.lowerLeg, 0});
    }
    set(RigBone::BallBone, {0, r.ballHeight, r.ballForward});
    return p;
}
}  // namespace

std::string_view RigBoneName(RigBone bone) {
    // Count and anything above it give "?", which is no bone's name.
    return bone < RigBone::Count ? kNames[size_t(bone)] : std::string_view("?");
}

// The match is exact and case-sensitive, side suffix included.
std::optional<RigBone> RigBoneFromName(std::string_view name) {
    for (int i = 0; i < kRigBoneCount; ++i)
        if (kNames[i] == name) return RigBone(i);
    return std::nullopt;
}

// An out-of-range bone also gives nullopt, so callers can't tell it from a bone hung on the root.
std::optional<RigBone> RigBoneParent(RigBone bone) {
    int p = bone < RigBone::Count ? kParents[size_t(bone)] : -1;
    return p < 0 ? std::nullopt : std::optional<RigBone>(RigBone(p));
}

RigInfo Rig::Measure(const RigDesc& d) {
    RigInfo r;
    float H = d.height;
    // NaN, infinities and heights up to 0.05 are replaced here, so every length derived below is
    // finite.
    if (!(std::isfinite(H) && H > 0.05f)) {
        Log::Warning("Rig: height ", H, " is not a positive size; using 1.7 m");
        H = 1.7f;
    }
    r.height = H;
    r.girl = d.girl;
    r.ankleHeight = 0.045f * H;
    r.lowerLeg = 0.24f * H;
    r.upperLeg = 0.245f * H;
    // Summing the leg parts puts the resting ankle exactly ankleHeight above the root's origin; at
    // 1.7 m the hips sit at 0.901 m.
    r.hipHeight = r.ankleHeight + r.lowerLeg + r.upperLeg;  // 0.53 H
    r.footLength = 0.1f * H;
    r.spine = 0.12f * H;
    r.chest = 0.125f * H;
    r.neck = 0.04f * H;
    r.headRadius = 0.065f * H;
    r.shoulderHalf = (d.girl ? 0.1f : 0.115f) * H;
    r.hipHalf = (d.girl ? 0.062f : 0.052f) * H;
    r.upperArm = 0.165f * H;
    r.lowerArm = 0.15f * H;
    r.hand = 0.06f * H;
    // The ball's carry point is in plain metres and does not scale with height; only non-finite
    // values are replaced.
    r.ballForward = std::isfinite(d.ballCarryForward) ? d.ballCarryForward : 0.35f;
    r.ballHeight = std::isfinite(d.ballCarryHeight) ? d.ballCarryHeight : 0.11f;
    return r;
}

Rig* Rig::Build(Transform* root, const RigDesc& desc) {
    FC_ASSERT(root, "Rig::Build needs the root transform the figure hangs under");
    if (!root) return nullptr;
    FC_ASSERT(!root->gameObject->GetComponent<Rig>(),
              "this object already carries a Rig; build one per root");
    Rig* rig = root->gameObject->AddComponent<Rig>();
    rig->info_ = Measure(desc);
    // Uses the measured info rather than desc, so a replaced height reaches the offsets too.
    rig->rest_ = RestOffsets(rig->info_);
    for (int i = 0; i < kRigBoneCount; ++i) {
        int p = kParents[i];
        // Relies on parents preceding children in the enum: bones_[p] must already be filled when
        // its child is created.
        Transform* parent = p < 0 ? root : rig->bones_[p]->transform;
        GameObject* go = GameObject::Create(std::string(kNames[i]), parent);
        go->transform->SetLocalPosition(rig->rest_[i]);
        rig->bones_[i] = go;
    }
    return rig;
}

Transform* Rig::Bone(RigBone bone) const {
    if (bone >= RigBone::Count) return nullptr;
    // The handle reads as null once the bone's object is gone, hence the check before its
    // transform is used.
    GameObject* go = bones_[size_t(bone)].get();
    return go ? go->transform : nullptr;
}

Transform* Rig::Bone(std::string_view name) const {
    auto b = RigBoneFromName(name);
    return b ? Bone(*b) : nullptr;
}

// Where a segment ends at a child joint, it must equal that child's offset in RestOffsets, or
// meshes stop short of the joint or overshoot it.
Vector3 Rig::Segment(RigBone bone) const {
    const RigInfo& r = info_;
    const float H = r.height;
    switch (bone) {
        case RigBone::Hips:
            return {0, 0.06f * H, 0};
        case RigBone::Spine:
            return {0, r.spine, 0};
        case RigBone::Chest:
            return {0, r.chest, 0};
        case RigBone::Neck:
            return {0, r.neck, 0};
        case RigBone::Head:
            // Passes the head's centre to reach its top: 0.125 H, or 0.2125 m at 1.7 m.
            return {0, 0.06f * H + r.headRadius, 0};
        case RigBone::ShoulderL:
            return {-(r.shoulderHalf - kCollar * H), 0, 0};
        case RigBone::ShoulderR:
            return {r.shoulderHalf - kCollar * H, 0, 0};
        case RigBone::UpperArmL:
        case RigBone::UpperArmR:
            return {0, -r.upperArm, 0};
        case RigBone::LowerArmL:
        case RigBone::LowerArmR:
            return {0, -r.lowerArm, 0};
        case RigBone::HandL:
        case RigBone::HandR:
            return {0, -r.hand, 0};
        case RigBone::UpperLegL:
        case RigBone::UpperLegR:
            return {0, -r.upperLeg, 0};
        case RigBone::LowerLegL:
        case RigBone::LowerLegR:
            return {0, -r.lowerLeg, 0};
        case RigBone::FootL:
        case RigBone::FootR:
            // Slopes from the ankle down to the ground and forward to the toe.
            return {0, -r.ankleHeight, r.footLength};
        default:
            return {0, 0, 0};
    }
}

void Rig::ApplyRest() {
    for (int i = 0; i < kRigBoneCount; ++i)
        if (GameObject* go = bones_[i].get()) {
            go->transform->SetLocalRotation(Quat::identity);
            go->transform->SetLocalPosition(rest_[i]);
        }
}

// Both arrays need kRigBoneCount entries in RigBone order, as neither is checked.
void Rig::Write(const Quaternion* rotations, const Vector3* offsets) {
    for (int i = 0; i < kRigBoneCount; ++i)
        if (GameObject* go = bones_[i].get()) {
            go->transform->SetLocalRotation(rotations[i]);
            // Adds to the stored rest position, not the current one, so repeated calls don't
            // accumulate; a zero offset gives the rest position.
            go->transform->SetLocalPosition(rest_[i] + offsets[i]);
        }
}
