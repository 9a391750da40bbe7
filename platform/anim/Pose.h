#pragma once
// Figure poses in two forms: the authoring form (Euler angles and offsets per bone, what the
// procedural pose functions write) and the evaluated form (quaternions, what gets blended and
// written to the bones).
#include <array>

#include "Rig.h"
#include "core/Math.h"

/// One bone's change from rest, in its parent's axes (the figure's axes at rest).
struct BonePose {
    /// Degrees, applied z, then x, then y (the engine's Euler order).
    /// x: a bone hanging down swings its end backward for positive values; an upright bone
    ///    (spine, neck) tips forward. z: a hanging bone swings toward +x (the figure's right).
    ///    y: turns the bone's forward toward +x.
    Vector3 euler{0, 0, 0};
    Vector3 offset{0, 0, 0};  ///< m, added to the rest position
};

/// A whole-figure pose in authoring form; starts at rest.
struct Pose {
    std::array<BonePose, kRigBoneCount> bones{};
    BonePose& operator[](RigBone b) { return bones[size_t(b)]; }
    const BonePose& operator[](RigBone b) const { return bones[size_t(b)]; }
    void Clear() { bones = {}; }
};

/// A whole-figure pose ready to blend and write.
struct PoseSample {
    std::array<Quaternion, kRigBoneCount> rotation;
    std::array<Vector3, kRigBoneCount> offset;
    PoseSample() { SetRest(); }
    void SetRest();
};

/// Converts the authoring form (Euler degrees) to quaternions.
void ToSample(const Pose& pose, PoseSample& out);
/// out = a blended toward b by w in [0, 1] (normalised quaternion lerp along the short way).
void BlendSamples(const PoseSample& a, const PoseSample& b, float w, PoseSample& out);
/// Mirrors a pose left to right: swaps the .L and .R bones and flips sideways motion.
void MirrorPose(Pose& pose);
/// Rotation of Euler degrees in the engine's order, skipping zero angles (cheaper than
/// Quat::Euler).
Quaternion EulerToQuat(const Vector3& degrees);
