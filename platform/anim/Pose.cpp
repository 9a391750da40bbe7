/*
 * Turns authored poses into quaternion samples, and blends or mirrors them bone by bone.
 * MirrorPose works on Euler angles, so it has to run before ToSample; BlendSamples works on the
 * converted samples.
 */
#include "Pose.h"

#include <cmath>
#include <utility>

void PoseSample::SetRest() {
    rotation.fill(Quat::identity);
    offset.fill(Vector3(0));
}

Quaternion EulerToQuat(const Vector3& e) {
    // Same order as Quat::Euler: y * x * z.
    constexpr float k = Mathf::Deg2Rad * 0.5f;
    Quaternion q = Quat::identity;
    // Axes at 0 are skipped, which saves the trigonometry. Quaternions take half the angle: 90
    // degrees about y gives w and y of about 0.707.
    if (e.y != 0.0f) q = Quaternion(std::cos(e.y * k), 0, std::sin(e.y * k), 0);
    if (e.x != 0.0f) q = q * Quaternion(std::cos(e.x * k), std::sin(e.x * k), 0, 0);
    if (e.z != 0.0f) q = q * Quaternion(std::cos(e.z * k), 0, 0, std::sin(e.z * k));
    return q;
}

void ToSample(const Pose& pose, PoseSample& out) {
    for (int i = 0; i < kRigBoneCount; ++i) {
        out.rotation[i] = EulerToQuat(pose.bones[i].euler);
        out.offset[i] = pose.bones[i].offset;
    }
}

void BlendSamples(const PoseSample& a, const PoseSample& b, float w, PoseSample& out) {
    w = Mathf::Clamp01(w);
    float u = 1.0f - w;
    for (int i = 0; i < kRigBoneCount; ++i) {
        Quaternion qb = b.rotation[i];
        // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
        // round.
        if (glm::dot(a.rotation[i], qb) < 0.0f) qb = -qb;
        // A weighted sum of unit quaternions is shorter than 1, so it is normalised back to a
        // rotation.
        out.rotation[i] = glm::normalize(a.rotation[i] * u + qb * w);
        out.offset[i] = a.offset[i] * u + b.offset[i] * w;
    }
}

void MirrorPose(Pose& pose) {
    // Sides are swapped first, then every bone is reflected, centre ones included. Angles (10, 20,
    // 30) on a left hand become (10, -20, -30) on the right.
    auto swap = [&](RigBone l, RigBone r) { std::swap(pose[l], pose[r]); };
    swap(RigBone::ShoulderL, RigBone::ShoulderR);
    swap(RigBone::UpperArmL, RigBone::UpperArmR);
    swap(RigBone::LowerArmL, RigBone::LowerArmR);
    swap(RigBone::HandL, RigBone::HandR);
    swap(RigBone::UpperLegL, RigBone::UpperLegR);
    swap(RigBone::LowerLegL, RigBone::LowerLegR);
    swap(RigBone::FootL, RigBone::FootR);
    // Reflecting x: rotations about y and z change sign, sideways offsets too.
    for (auto& b : pose.bones) {
        b.euler.y = -b.euler.y;
        b.euler.z = -b.euler.z;
        b.offset.x = -b.offset.x;
    }
}
