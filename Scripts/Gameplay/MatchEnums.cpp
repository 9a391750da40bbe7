#include "MatchEnums.h"

#include <cstddef>

namespace {
template <size_t N>
const char* Name(const char* const (&names)[N], int32_t v) {
    return v >= 0 && size_t(v) < N ? names[v] : "?";
}
}  // namespace

const char* ToString(GameStates v) {
    static const char* const n[] = {"Showoff",    "EnterField", "ReadyToStart", "Play",
                                    "Goal",       "Out",        "OutKick",      "GoalKick",
                                    "CornerKick", "End",        "FreeKick"};
    return Name(n, ToInt(v));
}
const char* ToString(PlayerStates v) {
    static const char* const n[] = {
        "Idle",    "IdleReady", "PostTackle", "Walk",     "Run",        "Sprint",   "Tackle",
        "Tackled", "PreKick",   "Pass",       "Cross",    "Shoot",      "PostKick", "Header",
        "Flip",    "JumpShot",  "Wave",       "GoalKeep", "BallInHand", "GKTackle", "Save",
        "SaveLow", "Celebrate", "Sad",        "Dribble1", "Dribble2"};
    return Name(n, ToInt(v));
}
const char* ToString(Jobs v) {
    static const char* const n[] = {"None",           "Idle",         "WaitForPass",
                                    "WaitForBall",    "HelpAttacker", "DistanceFromAttacker",
                                    "MoveToPosition", "PushForward",  "Attack",
                                    "WaitToPass",     "Pass",         "Cross",
                                    "Shoot",          "GoalKeep",     "GoalKeepDefence",
                                    "Save",           "Rush",         "BallInHand",
                                    "WaitToFreeKick", "FreeKick",     "FallBack",
                                    "DefendPosition", "ChaseBall",    "ChaseBallOwner",
                                    "Tackle"};
    return Name(n, ToInt(v));
}
const char* ToString(ControlTypes v) {
    static const char* const n[] = {"None", "AI", "Player"};
    return Name(n, ToInt(v));
}
const char* ToString(ControlInputTypes v) {
    static const char* const n[] = {"None", "Touch", "Keyboard", "Joy1", "Joy2"};
    return Name(n, ToInt(v));
}
const char* ToString(PlayerRoles v) {
    static const char* const n[] = {"GoalKeeper", "Attacker", "Defender"};
    return Name(n, ToInt(v));
}
const char* ToString(PlayerCommandes v) {
    static const char* const n[] = {"None",  "Move",   "Pass",   "Cross",
                                    "Shoot", "Tackle", "Sprint", "Dribble"};
    return Name(n, ToInt(v));
}
const char* ToString(CameraStates v) {
    static const char* const n[] = {"Free", "FollowBall", "MoveToPoint"};
    return Name(n, ToInt(v));
}
