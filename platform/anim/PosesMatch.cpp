// Match poses: locomotion, kicks, tackles and the goalkeeper. Motions are deliberately large:
// the figures are small on screen and must read at a glance.
#include <algorithm>

#include "PoseAuthoring.h"

using namespace PoseAuthoring;
using R = RigBone;

namespace {

struct Gait {
    float period;    // s per stride pair
    float thigh;     // deg of thigh swing either side
    float kneeBase;  // deg of knee bend in stance
    float kneeLift;  // extra bend while the leg swings through
    float arm;       // deg of arm swing
    float elbow;     // deg
    float lean;      // deg of forward lean
    float bob;       // fraction of height the pelvis rises and falls
    float twist;     // deg of pelvis counter-twist
};

void Stride(const Gait& g, float t, const RigInfo& r, Pose& p) {
    float ph = kTau * t / g.period;
    for (float side : {kLeft, kRight}) {
        float phi = ph + (side < 0 ? 3.14159265f : 0.0f);
        float s = std::sin(phi), c = std::cos(phi);
        float through = std::max(0.0f, c);  // the leg is moving forward
        float thigh = 4.0f + g.thigh * s;
        float knee = g.kneeBase + g.kneeLift * through * through;
        Swing(p, UpperLeg(side), thigh);
        Knee(p, side, knee);
        // Flat on the ground in stance, toe pointing down while the leg swings through.
        Swing(p, Foot(side), (knee - thigh) * (1.0f - 0.6f * through));
        Swing(p, UpperArm(side), -g.arm * s);
        Spread(p, UpperArm(side), side, 10.0f);
        Elbow(p, side, g.elbow);
    }
    float s = std::sin(ph);
    Lean(p, R::Spine, 0.6f * g.lean);
    Lean(p, R::Chest, 0.4f * g.lean);
    Lean(p, R::Head, -0.5f * g.lean);
    Turn(p, R::Hips, -g.twist * s);
    Turn(p, R::Chest, 1.5f * g.twist * s);
    MoveHips(p, 0, g.bob * r.height * (s * s - 0.6f), 0);
}

}  // namespace

namespace Poses {

void Walk(float t, const RigInfo& r, Pose& p) {
    Stride({1.0f, 24, 5, 30, 20, 15, 3, 0.012f, 4}, t, r, p);
}

void Run(float t, const RigInfo& r, Pose& p) {
    Stride({0.64f, 38, 15, 75, 42, 85, 12, 0.025f, 8}, t, r, p);
}

void Sprint(float t, const RigInfo& r, Pose& p) {
    Stride({0.5f, 50, 20, 95, 60, 95, 22, 0.03f, 10}, t, r, p);
}

// Take-on: a feint one way, a step over the ball, and a turn the other way, arms out for balance.
void TakeOn(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float turn = Track(t, {{0, 0}, {0.18f, -40}, {0.42f, 45}, {0.6f, 10}});
    Turn(p, R::Hips, turn);
    Turn(p, R::Chest, -0.3f * turn);
    Lean(p, R::Spine, 18);
    Lean(p, R::Chest, 6);
    Tilt(p, R::Spine, Track(t, {{0, 0}, {0.18f, -15}, {0.42f, 18}, {0.6f, 0}}));
    MoveHips(p, Track(t, {{0, 0}, {0.18f, -0.04f * H}, {0.42f, 0.05f * H}, {0.6f, 0}}), -0.05f * H,
             0);
    PlantLeg(p, r, kLeft, -0.04f * H);
    PlantLeg(p, r, kRight, 0.02f * H);
    // The right foot steps over the ball: out, across, back.
    float step = Track(t, {{0, 0}, {0.1f, 35}, {0.25f, 45}, {0.38f, 10}, {0.6f, 0}});
    Swing(p, R::UpperLegR, step);
    Spread(p, R::UpperLegR, kRight, Track(t, {{0, 0}, {0.1f, 25}, {0.24f, -22}, {0.38f, 0}}));
    Knee(p, kRight, 0.8f * step);
    for (float side : {kLeft, kRight}) {
        float lift = side < 0 ? Track(t, {{0, 40}, {0.2f, 70}, {0.45f, 40}})
                              : Track(t, {{0, 40}, {0.2f, 35}, {0.45f, 70}});
        Spread(p, UpperArm(side), side, lift);
        Elbow(p, side, 25);
    }
}

// Pass with the inside of the right foot: wind-up, strike at contactTime 0.32 s, follow-through.
void Pass(float t, const RigInfo& r, Pose& p) {
    float thigh = Track(t, {{0, 0}, {0.22f, -45}, {0.32f, 30}, {0.42f, 45}, {0.55f, 15}});
    float knee = Track(t, {{0, 0}, {0.22f, 60}, {0.3f, 5}, {0.42f, 0}, {0.55f, 5}});
    MoveHips(p, 0, -0.03f * r.height * Ramp(t, 0, 0.2f), 0);
    PlantLeg(p, r, kLeft, 0.04f * r.height);
    PlantLeg(p, r, kRight, 0);
    Swing(p, R::UpperLegR, thigh);
    Knee(p, kRight, knee);
    Turn(p, R::UpperLegR, Track(t, {{0, 0}, {0.2f, 35}, {0.45f, 35}, {0.55f, 10}}));
    Lean(p, R::Spine, Track(t, {{0, 5}, {0.22f, -4}, {0.35f, 14}, {0.55f, 6}}));
    Turn(p, R::Chest, Track(t, {{0, 0}, {0.22f, -22}, {0.38f, 15}, {0.55f, 0}}));
    Spread(p, R::UpperArmL, kLeft, 50);
    Swing(p, R::UpperArmL, Track(t, {{0, 10}, {0.22f, 30}, {0.4f, -15}, {0.55f, 0}}));
    Spread(p, R::UpperArmR, kRight, 40);
    Swing(p, R::UpperArmR, Track(t, {{0, 0}, {0.22f, -30}, {0.4f, 25}, {0.55f, 5}}));
    Elbow(p, kLeft, 30);
    Elbow(p, kRight, 30);
}

// Power kick: big back-lift with the heel up, strike at contactTime 0.45 s, high follow-through
// with a hop on the standing foot.
void PowerKick(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    MoveHips(
        p, 0,
        Track(t, {{0, 0}, {0.3f, -0.05f * H}, {0.45f, -0.02f * H}, {0.6f, 0.04f * H}, {0.8f, 0}}),
        0);
    PlantLeg(p, r, kLeft,
             Track(t, {{0, 0}, {0.3f, 0.06f * H}, {0.6f, 0}}));  // lifts off in the hop
    PlantLeg(p, r, kRight, 0);
    Swing(p, R::UpperLegR, Track(t, {{0, 0}, {0.3f, -60}, {0.45f, 65}, {0.58f, 100}, {0.8f, 25}}));
    Knee(p, kRight, Track(t, {{0, 0}, {0.3f, 100}, {0.42f, 15}, {0.47f, 0}, {0.8f, 5}}));
    Swing(p, R::FootR, Track(t, {{0, 0}, {0.4f, -30}, {0.5f, -30}, {0.8f, 0}}));
    Lean(p, R::Spine, Track(t, {{0, 5}, {0.3f, -12}, {0.45f, 12}, {0.6f, -18}, {0.8f, 0}}));
    Tilt(p, R::Spine, Track(t, {{0, 0}, {0.3f, -14}, {0.5f, 8}, {0.8f, 0}}));
    Spread(p, R::UpperArmL, kLeft, 80);
    Swing(p, R::UpperArmL, Track(t, {{0, 10}, {0.3f, 35}, {0.5f, -25}, {0.8f, 0}}));
    Spread(p, R::UpperArmR, kRight, 45);
    Swing(p, R::UpperArmR, Track(t, {{0, 0}, {0.3f, -45}, {0.5f, 45}, {0.8f, 10}}));
    Elbow(p, kLeft, 20);
    Elbow(p, kRight, 30);
}

// Header: crouch, jump with the arms thrown up, arch back, snap the head through the ball at
// contactTime 0.42 s, land.
void Header(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float crouch = Track(
        t, {{0, 0}, {0.1f, -0.08f * H}, {0.16f, 0}, {0.7f, 0}, {0.78f, -0.06f * H}, {0.85f, 0}});
    MoveHips(p, 0, crouch + 0.3f * H * Arc(t, 0.12f, 0.72f), 0);
    float tuck = Arc(t, 0.14f, 0.72f);  // legs fold up in the air
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * H);
        Swing(p, UpperLeg(side), 25 * tuck);
        Knee(p, side, 70 * tuck);
        Swing(p, UpperArm(side),
              Track(t, {{0, 0}, {0.1f, -40}, {0.25f, 120}, {0.42f, 60}, {0.6f, 30}, {0.85f, 0}}));
        Spread(p, UpperArm(side), side, 35);
        Elbow(p, side, 40);
    }
    float arch = Track(t, {{0, 5}, {0.1f, 28}, {0.3f, -22}, {0.42f, 25}, {0.6f, 10}, {0.85f, 5}});
    Lean(p, R::Spine, arch);
    Lean(p, R::Chest, 0.5f * arch);
    Lean(p, R::Head, Track(t, {{0, 0}, {0.3f, -18}, {0.42f, 30}, {0.6f, 5}}));
}

// Slide tackle: drop to the ground on the left hip, right leg shooting forward along the turf.
void SlideTackle(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float d = Ramp(t, 0.03f, 0.28f);
    float legs = Ramp(t, 0.03f, 0.16f);  // legs go out before the seat comes down
    MoveHips(p, 0, -(r.hipHeight - 0.13f * H) * d, 0);
    Lean(p, R::Hips, -25 * d);
    Tilt(p, R::Hips, -12 * d);
    Lean(p, R::Spine, -25 * d);
    Lean(p, R::Head, 35 * d);
    Swing(p, R::UpperLegR, 10 + 60 * legs);
    Knee(p, kRight, 20 * (1 - legs));
    Swing(p, R::FootR, -20 * legs);
    Swing(p, R::UpperLegL, 95 * legs);  // trailing leg folded, knee up, foot on the turf
    Spread(p, R::UpperLegL, kLeft, 15 * legs);
    Knee(p, kLeft, 20 + 80 * legs);
    Swing(p, R::UpperArmL, -40 * d);
    Spread(p, R::UpperArmL, kLeft, 45 * d);
    Spread(p, R::UpperArmR, kRight, 20 + 70 * d);
    Swing(p, R::UpperArmR, 25 * d);
    Elbow(p, kLeft, 10);
    Elbow(p, kRight, 25);
}

// Knocked over: pitch forward onto the turf, arms out to break the fall, face up.
void Fall(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float u = Mathf::Clamp01(t / 0.55f);
    float lean = 80 * u * u;  // toppling speeds up
    // The body pivots about the feet, so the pelvis travels along an arc over them.
    float a = lean * Mathf::Deg2Rad, legs = r.hipHeight - r.ankleHeight;
    Lean(p, R::Hips, lean);
    MoveHips(p, 0, -legs * (1 - std::cos(a)) + 0.02f * H * u, legs * std::sin(a));
    float f = u * u;
    for (float side : {kLeft, kRight}) {
        Swing(p, UpperArm(side), 40 + 100 * f);
        Spread(p, UpperArm(side), side, 25);
        Elbow(p, side, 30);
        Knee(p, side, 10 + 20 * f);
    }
    Lean(p, R::Head, -45 * f);
    Lean(p, R::Neck, -10 * f);
}

// Goalkeeper on his toes: crouched, leaning in, gloves out front, bouncing.
void KeeperReady(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    MoveHips(p, 0, -0.09f * H + 0.012f * H * Cycle(t, 0.8f), 0);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperLeg(side), side, 12);
        PlantLeg(p, r, side, 0.03f * H);
        Swing(p, UpperArm(side), 55);
        Spread(p, UpperArm(side), side, 40);
        Elbow(p, side, 45);
    }
    Lean(p, R::Spine, 25);
    Lean(p, R::Chest, 5);
    Lean(p, R::Head, -22);
}

// Keeper holding the ball against the chest; the carry point rises into the hands.
void KeeperHold(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float b = Cycle(t, 2.0f);
    for (float side : {kLeft, kRight}) {
        Swing(p, UpperArm(side), 42 + 2 * b);
        Spread(p, UpperArm(side), side, -10);
        Elbow(p, side, 80);
        Spread(p, UpperLeg(side), side, 4);
    }
    Lean(p, R::Spine, 4);
    Lean(p, R::Chest, 2 * b);
    Lean(p, R::Head, 8);
    p[R::BallBone].offset =
        Vector3(0, r.hipHeight + 0.21f * H - r.ballHeight, 0.23f * H - r.ballForward);
}

// Keeper smothering a ball at his feet: throws himself forward and down, both arms reaching.
void KeeperSmother(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float d = Ramp(t, 0, 0.3f);
    MoveHips(p, 0, -0.28f * H * d, 0);
    PlantLeg(p, r, kLeft, 0.12f * H * d);
    PlantLeg(p, r, kRight, -0.16f * H * d);
    Lean(p, R::Spine, 45 * d);
    Lean(p, R::Chest, 15 * d);
    Lean(p, R::Head, -35 * d);
    for (float side : {kLeft, kRight}) {
        Swing(p, UpperArm(side), 30 + 75 * d);
        Spread(p, UpperArm(side), side, 8);
        Elbow(p, side, 10);
    }
}

// A high ball caught above the head with a little jump.
void CatchHigh(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float up = Ramp(t, 0, 0.2f);
    float air = Arc(t, 0.1f, 0.5f);
    MoveHips(p, 0, 0.12f * H * air - 0.04f * H * Arc(t, 0.45f, 0.6f), 0);
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * H);
        Knee(p, side, 30 * air);
        Swing(p, UpperArm(side), 165 * up);
        Spread(p, UpperArm(side), side, 8);
        Elbow(p, side, 15);
    }
    Lean(p, R::Head, -25 * up);
    Lean(p, R::Spine, -6 * up);
}

// A low ball scooped up: bend at the hips and knees, arms down and together.
void CatchLow(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float d = Ramp(t, 0, 0.25f);
    MoveHips(p, 0, -0.12f * H * d, 0);
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * H);
        Swing(p, UpperArm(side), 70 * d);
        Spread(p, UpperArm(side), side, -10 * d);
        Elbow(p, side, 20);
    }
    Lean(p, R::Spine, 45 * d);
    Lean(p, R::Chest, 10 * d);
    Lean(p, R::Head, -30 * d);
}

// Diving save to the keeper's right, high: push off, fly sideways with both arms overhead.
void SaveHighR(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float push = Arc(t, 0, 0.2f);
    float fly = Ramp(t, 0.08f, 0.38f);
    MoveHips(p, 0.45f * H * fly, -0.07f * H * push + 0.18f * H * fly, 0);
    // Standing legs while pushing off; planted before the roll so the tilt does not disturb them.
    for (float side : {kLeft, kRight}) {
        PlantLeg(p, r, side, 0.02f * H);
        for (RigBone b : {UpperLeg(side), LowerLeg(side), Foot(side)}) p[b].euler *= 1.0f - fly;
    }
    Tilt(p, R::Hips, 70 * fly);
    for (float side : {kLeft, kRight}) {
        Spread(p, UpperArm(side), side,
               30 + (side < 0 ? 148 : 138) * fly);  // together past the head
        Elbow(p, side, 10);
    }
    Spread(p, R::UpperLegL, kLeft, 20 * fly);
    Swing(p, R::UpperLegR, 25 * fly);
    Knee(p, kRight, 55 * fly);
    Tilt(p, R::Head, 10 * fly);
}

// Low save to the right: down on the side along the ground, arms stretched out past the head.
void SaveLowR(float t, const RigInfo& r, Pose& p) {
    const float H = r.height;
    float d = Ramp(t, 0, 0.3f);
    // Topples over the right foot: the pelvis follows an arc around it.
    float a = 87 * d * Mathf::Deg2Rad, legs = r.hipHeight - r.ankleHeight;
    Tilt(p, R::Hips, 87 * d);
    MoveHips(p, legs * std::sin(a), -legs * (1 - std::cos(a)) + 0.05f * H * d, 0);
    Spread(p, R::UpperArmR, kRight, 175 * d);
    Spread(p, R::UpperArmL, kLeft, 125 * d);
    Swing(p, R::UpperArmL, 35 * d);
    Elbow(p, kLeft, 15);
    Elbow(p, kRight, 10);
    Swing(p, R::UpperLegL, 40 * d);
    Knee(p, kLeft, 65 * d);
    Swing(p, R::UpperLegR, -10 * d);
    Tilt(p, R::Head, -20 * d);
    Lean(p, R::Spine, 10 * d);
}

// Overarm throw with the right hand, stepping onto the left foot.
void Throw(float t, const RigInfo& r, Pose& p) {
    // The throwing arm goes back over the top (ever more negative swing), not down past the hip.
    Swing(p, R::UpperArmR, Track(t, {{0, 30}, {0.3f, -130}, {0.45f, -200}, {0.7f, -290}}));
    Spread(p, R::UpperArmR, kRight, 20);
    Elbow(p, kRight, Track(t, {{0, 40}, {0.3f, 95}, {0.45f, 10}, {0.7f, 20}}));
    Swing(p, R::UpperArmL, Track(t, {{0, 40}, {0.3f, 80}, {0.5f, 20}, {0.7f, 0}}));
    Spread(p, R::UpperArmL, kLeft, 20);
    MoveHips(p, 0, -0.04f * r.height * Ramp(t, 0.2f, 0.5f), 0);
    PlantLeg(p, r, kLeft, Track(t, {{0, 0}, {0.3f, 0.14f * r.height}}));  // step into the throw
    PlantLeg(p, r, kRight, Track(t, {{0, 0}, {0.3f, -0.1f * r.height}}));
    Lean(p, R::Spine, Track(t, {{0, 0}, {0.3f, -15}, {0.5f, 25}, {0.7f, 15}}));
    Turn(p, R::Chest, Track(t, {{0, 0}, {0.3f, -35}, {0.5f, 25}, {0.7f, 10}}));
}

}  // namespace Poses
