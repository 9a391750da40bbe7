// Standing, celebrating, dejected and line-up poses. Loops are seamless: every periodic term
// completes a whole number of cycles per loop length.
#include <algorithm>

#include "PoseAuthoring.h"

using namespace PoseAuthoring;
using R = RigBone;

namespace Poses {

// Standing idle: slow breathing in the chest, a gentle weight shift, arms loose.
void Idle(float t, const RigInfo& r, Pose& p) {
    float b = Cycle(t, 2.4f);
    float shift = Cycle(t, 2.4f, 0.25f);
    Lean(p, R::Spine, 1.5f);
    Lean(p, R::Chest, 2.0f * b);
    Lean(p, R::Head, -1.5f * b);
    Tilt(p, R::Spine, 1.5f * shift);
    MoveHips(p, 0.008f * r.height * shift, -0.003f * r.height * (1 + b), 0);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperArm(side), side, 9 + 1.5f * b);
        Swing(p, UpperArm(side), 3);
        Elbow(p, side, 12);
        Spread(p, UpperLeg(side), side, 3);
    }
}

// Victory 1: jumping on the spot, arms up in a V.
void VictoryJump(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float s = Cycle(t, 0.9f);
    float air = std::max(0.0f, s), land = std::max(0.0f, -s);
    MoveHips(p, 0, 0.14f * H * air - 0.05f * H * land, 0);
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * H);
        Swing(p, UpperLeg(side), 25 * air);
        Knee(p, side, 45 * air);
        Spread(p, UpperArm(side), side, 150 + 10 * air);
        Swing(p, UpperArm(side), 10);
        Elbow(p, side, 10 + 25 * land);
    }
    Lean(p, R::Spine, -8 * air + 10 * land);
    Lean(p, R::Head, -18);
}

// Victory 2: right fist pumping over the head, left fist clenched at the chest, knees bouncing.
void VictoryFistPump(float t, const RigInfo& r, Pose& p) {
    float pump = 0.5f + 0.5f * Cycle(t, 0.7f);
    Spread(p, R::UpperArmR, kRight, 95 + 55 * pump);
    Swing(p, R::UpperArmR, 20);
    Elbow(p, kRight, 100 * (1 - pump));
    Swing(p, R::UpperArmL, -15);
    Spread(p, R::UpperArmL, kLeft, 30);
    Elbow(p, kLeft, 115);
    MoveHips(p, 0, -0.045f * r.height * pump, 0);
    for (float side : {kLeft, kRight}) PlantLeg(p, r, side, 0.02f * r.height);
    Lean(p, R::Spine, -10);
    Lean(p, R::Head, -25 * pump);
    Turn(p, R::Chest, 15 * pump);
}

// Victory 3: spinning on the spot like an aeroplane, arms wide and rocking, knees dancing.
void VictorySpin(float t, const RigInfo& r, Pose& p) {
    Turn(p, R::Hips, 360.0f * t / 1.6f);
    float rock = Cycle(t, 0.8f);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperArm(side), side, 88 + 18 * side * rock);
        Elbow(p, side, 10);
    }
    MoveHips(p, 0.03f * r.height * Cycle(t, 0.8f), -0.03f * r.height, 0);
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * r.height);
        float lift = std::max(0.0f, Cycle(t, 0.4f, side < 0 ? 0.0f : 0.5f));  // dancing feet
        Swing(p, UpperLeg(side), 20 * lift);
        Knee(p, side, 40 * lift);
    }
    Tilt(p, R::Chest, 15 * Cycle(t, 1.6f));
    Lean(p, R::Head, -10);
}

// Dejected 1: both hands on the head, looking up at the sky, turning away.
void DejectedHandsOnHead(float t, const RigInfo& r, Pose& p) {
    (void)r;
    float s = Cycle(t, 3.0f);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperArm(side), side, 115);
        Swing(p, UpperArm(side), 35);
        Spread(p, LowerArm(side), side, 115);
        Knee(p, side, 5);
    }
    Lean(p, R::Neck, -8);
    Lean(p, R::Head, -18 + 6 * s);
    Lean(p, R::Spine, -5);
    Turn(p, R::Hips, 14 * s);
}

// Dejected 2: down on the right knee, head hanging. Also shown by a player who was tackled.
void DejectedKneel(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float k = Ramp(t, 0, 0.45f);
    float b = Cycle(t, 2.5f) * Ramp(t, 0.45f, 1.2f);
    float drop = r.hipHeight - (r.upperLeg + 0.03f * H);
    MoveHips(p, 0, -drop * k, 0);
    // Right thigh upright: the shin folds back just enough to keep the foot on the turf.
    float kneeHeight = r.hipHeight - drop * k - r.upperLeg;
    float shin = std::acos(Mathf::Clamp((kneeHeight - r.ankleHeight) / r.lowerLeg, -1.0f, 1.0f)) *
                 Mathf::Rad2Deg;
    Knee(p, kRight, shin);
    Swing(p, R::FootR, shin);
    PlantLeg(p, r, kLeft, r.upperLeg * k);  // left foot planted ahead, shin upright
    Lean(p, R::Spine, 25 * k);
    Lean(p, R::Chest, 15 * k + 2 * b);
    Lean(p, R::Head, 35 * k);
    Swing(p, R::UpperArmL, 25 * k);
    Elbow(p, kLeft, 45 * k);
    Swing(p, R::UpperArmR, 15 * k);
    Spread(p, R::UpperArmR, kRight, 8);
    Elbow(p, kRight, 15);
}

// Dejected 3: slumped, head down, arms hanging, swaying.
void DejectedSlump(float t, const RigInfo& r, Pose& p) {
    float s = Cycle(t, 3.0f);
    Lean(p, R::Spine, 20 + 2 * s);
    Lean(p, R::Chest, 20);
    Lean(p, R::Neck, 15);
    Lean(p, R::Head, 30);
    Tilt(p, R::Spine, 5 * s);
    MoveHips(p, 0, -0.02f * r.height, 0);
    for (float side : {kLeft, kRight}) {
        Swing(p, UpperArm(side), 38);
        Spread(p, UpperArm(side), side, -6);
        Elbow(p, side, 10);
        PlantLeg(p, r, side, 0.03f * r.height);
    }
}

// Dejected 4: sitting on the turf, knees up, leaning back on the hands, head down.
void DejectedSit(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float k = Ramp(t, 0, 0.6f);
    float legs = Ramp(t, 0, 0.35f);  // the legs come up before the seat reaches the turf
    MoveHips(p, 0, -(r.hipHeight - 0.09f * H) * k, 0);
    for (float side : {kLeft, kRight}) {
        Swing(p, UpperLeg(side), 115 * legs);
        Spread(p, UpperLeg(side), side, 10 * legs);
        Knee(p, side, 75 * legs);
        Swing(p, Foot(side), 40 * legs);
        Swing(p, UpperArm(side), -35 * k);
        Spread(p, UpperArm(side), side, 20 * k);
    }
    Lean(p, R::Spine, -20 * k);
    Lean(p, R::Head, 30 * k);
}

// Line-up figure 1: hands on hips, feet apart, chin up.
void FigureHandsOnHips(float t, const RigInfo& r, Pose& p) {
    (void)r;
    float b = Cycle(t, 3.0f);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperArm(side), side, 45);
        Swing(p, UpperArm(side), -10);
        Spread(p, LowerArm(side), side, -100);
        Spread(p, UpperLeg(side), side, 8);
    }
    Lean(p, R::Chest, -3 + 1.5f * b);
    Lean(p, R::Head, -8);
}

// Line-up figure 2: left hand on the hip, right arm up and waving.
void FigureWave(float t, const RigInfo& r, Pose& p) {
    (void)r;
    Spread(p, R::UpperArmL, kLeft, 45);
    Swing(p, R::UpperArmL, -10);
    Spread(p, R::LowerArmL, kLeft, -100);
    Spread(p, R::UpperArmR, kRight, 140);
    Spread(p, R::LowerArmR, kRight, 25 * Cycle(t, 1.0f));
    for (float side : {kLeft, kRight}) Spread(p, UpperLeg(side), side, 6);
    Tilt(p, R::Spine, -4);
    Lean(p, R::Head, -5);
}

}  // namespace Poses
