#pragma once
// Helpers for writing procedural poses (internal to the pose library). Angles in degrees,
// lengths as fractions of the figure's height unless a name says metres.
#include <cmath>
#include <initializer_list>

#include "Pose.h"

namespace PoseAuthoring {

inline constexpr float kLeft = -1.0f;
inline constexpr float kRight = 1.0f;
inline constexpr float kTau = 6.2831853f;

inline RigBone Shoulder(float side) {
    return side < 0 ? RigBone::ShoulderL : RigBone::ShoulderR;
}
inline RigBone UpperArm(float side) {
    return side < 0 ? RigBone::UpperArmL : RigBone::UpperArmR;
}
inline RigBone LowerArm(float side) {
    return side < 0 ? RigBone::LowerArmL : RigBone::LowerArmR;
}
inline RigBone Hand(float side) {
    return side < 0 ? RigBone::HandL : RigBone::HandR;
}
inline RigBone UpperLeg(float side) {
    return side < 0 ? RigBone::UpperLegL : RigBone::UpperLegR;
}
inline RigBone LowerLeg(float side) {
    return side < 0 ? RigBone::LowerLegL : RigBone::LowerLegR;
}
inline RigBone Foot(float side) {
    return side < 0 ? RigBone::FootL : RigBone::FootR;
}

/// sin of a cycle of `period` seconds, shifted by `phase` cycles.
inline float Cycle(float t, float period, float phase = 0.0f) {
    return std::sin(kTau * (t / period + phase));
}
/// 0 before a, 1 after b, eased in between.
inline float Ramp(float t, float a, float b) {
    if (t <= a) return 0.0f;
    if (t >= b) return 1.0f;
    float u = (t - a) / (b - a);
    return u * u * (3.0f - 2.0f * u);
}
/// 0 -> 1 -> 0 between a and b (a parabola), 0 outside.
inline float Arc(float t, float a, float b) {
    if (t <= a || t >= b) return 0.0f;
    float u = (t - a) / (b - a);
    return 4.0f * u * (1.0f - u);
}

struct Key {
    float t;
    float v;
};
/// Eased key-frame curve: holds the first value before the first key and the last after the last.
inline float Track(float t, std::initializer_list<Key> keys) {
    const Key* k = keys.begin();
    const Key* end = keys.end();
    if (t <= k->t) return k->v;
    for (const Key* n = k + 1; n != end; k = n, ++n)
        if (t < n->t) return k->v + (n->v - k->v) * Ramp(t, k->t, n->t);
    return (end - 1)->v;
}

/// A hanging limb (arm, leg) swings its end forward (+z); negative swings it back.
inline void Swing(Pose& p, RigBone b, float deg) {
    p[b].euler.x -= deg;
}
/// A hanging limb swings out to its own side (away from the midline); negative crosses inward.
inline void Spread(Pose& p, RigBone b, float side, float deg) {
    p[b].euler.z += side * deg;
}
/// An upright bone (hips, spine, chest, neck, head) tips forward; negative leans back.
inline void Lean(Pose& p, RigBone b, float deg) {
    p[b].euler.x += deg;
}
/// An upright bone tips toward the figure's right (+x); negative toward its left.
inline void Tilt(Pose& p, RigBone b, float deg) {
    p[b].euler.z -= deg;
}
/// Turns a bone's forward toward the figure's right (+x).
inline void Turn(Pose& p, RigBone b, float deg) {
    p[b].euler.y += deg;
}
/// Bends a knee (the shin swings back).
inline void Knee(Pose& p, float side, float deg) {
    p[LowerLeg(side)].euler.x += deg;
}
/// Bends an elbow (the forearm swings forward, for an arm hanging at the side).
inline void Elbow(Pose& p, float side, float deg) {
    p[LowerArm(side)].euler.x -= deg;
}
/// Moves the pelvis, and the whole figure with it (metres).
inline void MoveHips(Pose& p, float x, float y, float z) {
    p[RigBone::Hips].offset += Vector3(x, y, z);
}

/// Bends hip, knee and ankle so that the foot stands flat on the ground `forward` metres ahead of
/// its hip joint, given the pelvis height already set (the pelvis must not be tipped).
inline void PlantLeg(Pose& p, const RigInfo& r, float side, float forward) {
    float a = r.upperLeg, b = r.lowerLeg;
    float h = a + b + p[RigBone::Hips].offset.y;
    float f = forward - p[RigBone::Hips].offset.z;
    float d = std::sqrt(h * h + f * f);
    d = std::fmax(0.2f * (a + b), std::fmin(d, 0.999f * (a + b)));
    auto acosd = [](float c) {
        return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * Mathf::Rad2Deg;
    };
    float knee = 180.0f - acosd((a * a + b * b - d * d) / (2 * a * b));
    float thigh = std::atan2(f, h) * Mathf::Rad2Deg + acosd((a * a + d * d - b * b) / (2 * a * d));
    Swing(p, UpperLeg(side), thigh);
    Knee(p, side, knee);
    Swing(p, Foot(side), knee - thigh);
}

}  // namespace PoseAuthoring

// Pose functions, defined in PosesMatch.cpp and PosesMood.cpp and listed by PoseLibrary.cpp.
namespace Poses {
void Idle(float t, const RigInfo& r, Pose& p);
void Walk(float t, const RigInfo& r, Pose& p);
void Run(float t, const RigInfo& r, Pose& p);
void Sprint(float t, const RigInfo& r, Pose& p);
void TakeOn(float t, const RigInfo& r, Pose& p);
void Pass(float t, const RigInfo& r, Pose& p);
void PowerKick(float t, const RigInfo& r, Pose& p);
void Header(float t, const RigInfo& r, Pose& p);
void SlideTackle(float t, const RigInfo& r, Pose& p);
void Fall(float t, const RigInfo& r, Pose& p);
void KeeperReady(float t, const RigInfo& r, Pose& p);
void KeeperHold(float t, const RigInfo& r, Pose& p);
void KeeperSmother(float t, const RigInfo& r, Pose& p);
void CatchHigh(float t, const RigInfo& r, Pose& p);
void CatchLow(float t, const RigInfo& r, Pose& p);
void SaveHighR(float t, const RigInfo& r, Pose& p);
void SaveLowR(float t, const RigInfo& r, Pose& p);
void Throw(float t, const RigInfo& r, Pose& p);
void VictoryJump(float t, const RigInfo& r, Pose& p);
void VictoryFistPump(float t, const RigInfo& r, Pose& p);
void VictorySpin(float t, const RigInfo& r, Pose& p);
void DejectedHandsOnHead(float t, const RigInfo& r, Pose& p);
void DejectedKneel(float t, const RigInfo& r, Pose& p);
void DejectedSlump(float t, const RigInfo& r, Pose& p);
void DejectedSit(float t, const RigInfo& r, Pose& p);
void FigureHandsOnHips(float t, const RigInfo& r, Pose& p);
void FigureWave(float t, const RigInfo& r, Pose& p);
}  // namespace Poses
