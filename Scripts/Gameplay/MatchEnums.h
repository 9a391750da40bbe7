/*
 * Each enum counts up from 0 without gaps, which the name tables behind ToString rely on because
 * they are indexed by the number. A new value therefore goes at the end, together with its name
 * and the new highest value in that enum's ToString.
 */
#pragma once
// The match's shared vocabulary. The numbers are part of the game's rules: several components
// compare states as numbers (ranges and sets), so never renumber.
#include <cstdint>

enum class GameStates : int32_t {
    Showoff = 0,
    EnterField = 1,
    ReadyToStart = 2,
    Play = 3,
    Goal = 4,
    Out = 5,
    OutKick = 6,
    GoalKick = 7,
    CornerKick = 8,
    End = 9,
    // Lies above End, so a range such as OutKick to CornerKick (6 to 8) does not take it in; it
    // has to be tested on its own.
    FreeKick = 10,
};

enum class PlayerStates : int32_t {
    Idle = 0,
    IdleReady = 1,
    PostTackle = 2,
    Walk = 3,
    Run = 4,
    Sprint = 5,
    Tackle = 6,
    Tackled = 7,
    PreKick = 8,
    Pass = 9,
    Cross = 10,
    Shoot = 11,
    PostKick = 12,
    Header = 13,
    Flip = 14,
    JumpShot = 15,
    Wave = 16,
    GoalKeep = 17,
    BallInHand = 18,
    GKTackle = 19,
    Save = 20,
    SaveLow = 21,
    Celebrate = 22,
    Sad = 23,
    Dribble1 = 24,
    Dribble2 = 25,
};

// Names shared with other enums carry different numbers: Pass is 10 here, 9 in PlayerStates and 2
// in PlayerCommandes. Numbers from different enums must not be compared.
enum class Jobs : int32_t {
    None = 0,
    Idle = 1,
    WaitForPass = 2,
    WaitForBall = 3,
    HelpAttacker = 4,
    DistanceFromAttacker = 5,
    MoveToPosition = 6,
    PushForward = 7,
    Attack = 8,
    WaitToPass = 9,
    Pass = 10,
    Cross = 11,
    Shoot = 12,
    GoalKeep = 13,
    GoalKeepDefence = 14,
    Save = 15,
    Rush = 16,
    BallInHand = 17,
    WaitToFreeKick = 18,
    FreeKick = 19,
    FallBack = 20,
    DefendPosition = 21,
    ChaseBall = 22,
    ChaseBallOwner = 23,
    Tackle = 24,
};

enum class ControlTypes : int32_t { None = 0, AI = 1, Player = 2 };

enum class ControlInputTypes : int32_t { None = 0, Touch = 1, Keyboard = 2, Joy1 = 3, Joy2 = 4 };

enum class PlayerRoles : int32_t { GoalKeeper = 0, Attacker = 1, Defender = 2 };

enum class PlayerCommandes : int32_t {
    None = 0,
    Move = 1,
    Pass = 2,
    Cross = 3,
    Shoot = 4,
    Tackle = 5,
    Sprint = 6,
    Dribble = 7,
};

enum class CameraStates : int32_t { Free = 0, FollowBall = 1, MoveToPoint = 2 };

// Scoped enums do not convert to integers by themselves, so number comparisons go through here.
// Being constexpr, it also works inside a static_assert.
template <class E>
constexpr int32_t ToInt(E e) {
    return static_cast<int32_t>(e);
}

/// Names as the debug labels and state dumps print them.
const char* ToString(GameStates v);
const char* ToString(PlayerStates v);
const char* ToString(Jobs v);
const char* ToString(ControlTypes v);
const char* ToString(ControlInputTypes v);
const char* ToString(PlayerRoles v);
const char* ToString(PlayerCommandes v);
const char* ToString(CameraStates v);
