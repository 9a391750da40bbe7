/*
 * Turns the match's enum values into printable names. Each ToString keeps a table in the order of
 * its enum's numbers and hands it to Name, which checks the table's length when compiling and the
 * value's range when running. The returned pointers are to string literals, so they stay valid for
 * the whole program and must not be freed.
 */
#include "MatchEnums.h"

#include <cstddef>

namespace {
/// The name of `v`; `Last` is the enum's highest value, so a table that misses a name (or has
/// one too many) does not compile.
template <auto Last, size_t N>
const char* Name(const char* const (&names)[N], decltype(Last) v) {
    // Only the count is checked: GameStates ends at FreeKick = 10 and so needs 11 names, but two
    // swapped names would still compile and print wrongly.
    static_assert(N == size_t(ToInt(Last)) + 1, "the name table must list every enumerator");
    const int32_t i = ToInt(v);
    // The sign is tested before the cast, since a negative number turned into size_t would become
    // huge. A number outside the enum, which a cast can produce, gives "?" instead of reading past
    // the table.
    return i >= 0 && size_t(i) < N ? names[i] : "?";
}
}  // namespace

const char* ToString(GameStates v) {
    static const char* const n[] = {"Showoff",    "EnterField", "ReadyToStart", "Play",
                                    "Goal",       "Out",        "OutKick",      "GoalKick",
                                    "CornerKick", "End",        "FreeKick"};
    return Name<GameStates::FreeKick>(n, v);
}
const char* ToString(PlayerStates v) {
    // The position in the table is the state's number: Tackle = 6 is the seventh entry. A new
    // state needs its name at the matching place and, if it becomes the highest, a new bound in
    // the call below.
    static const char* const n[] = {
        "Idle",    "IdleReady", "PostTackle", "Walk",     "Run",        "Sprint",   "Tackle",
        "Tackled", "PreKick",   "Pass",       "Cross",    "Shoot",      "PostKick", "Header",
        "Flip",    "JumpShot",  "Wave",       "GoalKeep", "BallInHand", "GKTackle", "Save",
        "SaveLow", "Celebrate", "Sad",        "Dribble1", "Dribble2"};
    return Name<PlayerStates::Dribble2>(n, v);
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
    return Name<Jobs::Tackle>(n, v);
}
const char* ToString(ControlTypes v) {
    static const char* const n[] = {"None", "AI", "Player"};
    return Name<ControlTypes::Player>(n, v);
}
const char* ToString(ControlInputTypes v) {
    static const char* const n[] = {"None", "Touch", "Keyboard", "Joy1", "Joy2"};
    return Name<ControlInputTypes::Joy2>(n, v);
}
// With Defender = 2 as the bound, three names are required, and a value of 3 would print "?".
const char* ToString(PlayerRoles v) {
    static const char* const n[] = {"GoalKeeper", "Attacker", "Defender"};
    return Name<PlayerRoles::Defender>(n, v);
}
const char* ToString(PlayerCommandes v) {
    static const char* const n[] = {"None",  "Move",   "Pass",   "Cross",
                                    "Shoot", "Tackle", "Sprint", "Dribble"};
    return Name<PlayerCommandes::Dribble>(n, v);
}
const char* ToString(CameraStates v) {
    static const char* const n[] = {"Free", "FollowBall", "MoveToPoint"};
    return Name<CameraStates::MoveToPoint>(n, v);
}
