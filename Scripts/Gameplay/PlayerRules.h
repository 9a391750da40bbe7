#pragma once
// Shared by the files that implement Player (Player.cpp: lifecycle and states; PlayerBall.cpp:
// possession, movement and kicks; PlayerHumanControl.cpp: the human's commands and bars): the
// rule numbers of the players' behaviour and small accessors of the match. Not for other classes.
#include "AudioManager.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchEnums.h"
#include "core/GameObject.h"
#include "core/Math.h"
#include "physics/Rigidbody.h"

namespace player_rules {
constexpr float kTurnRate = 10.0f;        // rad/s, the most a player turns
constexpr float kDamping = 0.4f;          // share of the horizontal velocity lost per frame
constexpr float kSink = 0.2f;             // m/s pressed into the ground per frame while running
constexpr float kFacedDot = 0.97f;        // unnormalised dot that counts as facing a point
constexpr float kHumanPassAngle = 80.0f;  // degrees
constexpr float kComputerPassAngle = 120.0f;
// A team-mate placed at exactly the limit angle stays a target despite float rounding.
constexpr float kAngleSlack = 1e-3f;
constexpr float kKeeperBox = 10.0f;       // m from the own goal centre where keepers use hands
constexpr float kReleaseDistance = 4.0f;  // m: an owner this far from the ball loses it
constexpr float kTackleReach = 4.0f;      // m: a tackle aims at the ball only this close
constexpr float kStealReach = 0.8f;       // m from the carry point
constexpr float kSpin = -186.0f;          // rad/s per unit of facing x up
constexpr int kSkillCoins = 5;

inline GameControl* Game() {
    return GameControl::GeneralGameControl;
}
inline Ball* TheBall() {
    GameControl* g = Game();
    return g ? g->BallClass : nullptr;
}
inline Vector3 BallPosition() {
    Ball* b = TheBall();
    return b ? b->transform->position() : Vector3(0);
}
inline Vector3 BallVelocity() {
    Ball* b = TheBall();
    return b && b->body() ? Vector3(b->body()->velocity) : Vector3(0);
}
inline void PlaySound(int index) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(index);
}

/// Turns `current` toward `target` by at most `maxRadians`, keeping its length. A zero target
/// leaves it unchanged.
inline Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians) {
    float cm = Vec::Magnitude(current), tm = Vec::Magnitude(target);
    if (tm < 1e-5f) return current;
    Vector3 b = target / tm;
    if (cm < 1e-5f) return b;
    Vector3 a = current / cm;
    float angle = std::acos(Mathf::Clamp(Vec::Dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * cm;
    Vector3 axis = Vec::Cross(a, b);
    if (Vec::SqrMagnitude(axis) < 1e-12f) {
        // Exactly opposite: turn about the vertical, as a runner would.
        axis = std::fabs(a.y) < 0.99f ? Vec::up : Vec::right;
        axis = Vec::Normalize(Vec::Cross(Vec::Cross(a, axis), a));
        if (Vec::SqrMagnitude(axis) < 1e-12f) axis = Vec::up;
    }
    Vector3 r = Quat::AngleAxis(maxRadians * Mathf::Rad2Deg, Vec::Normalize(axis)) * a;
    return r * cm;
}

inline bool IdleOrRun(PlayerStates s) {
    return s == PlayerStates::Idle || s == PlayerStates::Run;
}
}  // namespace player_rules
