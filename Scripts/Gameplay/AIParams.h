// AIParams: the numbers a computer team plays by, one set per difficulty level.
#pragma once
#include <string>

enum class Difficulty : int { Easy = 0, Normal = 1, Hard = 2 };

const char* ToString(Difficulty d);

/// Every tunable of the job system in one place. The defaults are the normal computer team; easy
/// and hard differ only here, never in the job logic.
struct AIParams {
    // Reaction: how long computer players keep watching the ball after every kick and pick-up
    // before they choose a new job (the keeper has its own).
    float kickReaction = 0.2f;    ///< s, field players
    float keeperReaction = 0.2f;  ///< s, the goalkeeper

    // Pass choices of the ball carrier.
    float firstPassLook = 2.0f;  ///< s a fresh carrier dribbles before it first looks for a pass
    float passLookAgain = 1.0f;  ///< s between later looks
    float passBehind = 3.0f;     ///< m a team-mate may trail the carrier and still be passed to
    int passPowerSteps = 5;      ///< pass power 0.2 + 0.1 × [0, steps)

    // Shooting.
    float shootRange = 18.0f;  ///< m from the opponents' goal centre at which the carrier shoots
    float shootDelay = 0.05f;  ///< s between deciding to shoot and the shot
    int shotPowerFirst = 0;    ///< shot power 0.2 + 0.1 × [first, first + steps)
    int shotPowerSteps = 6;
    float aimHeight = 3.0f;  ///< m, the aim point lies in [0, height) above the goal centre
    float aimWidth = 8.0f;   ///< m, and within width / 2 either side of it

    // Goalkeeper.
    float keeperZone = 10.0f;  ///< m from the own goal centre at which the keeper goes for the ball
    float keeperDive = 3.0f;   ///< m from the keeper at which it dives

    // Tackling.
    float tackleRange = 3.0f;   ///< m at which a chaser or defender raises Tackle
    float defendZone = 15.0f;   ///< m from the own goal centre a defender steps out to the ball
    float defendReach = 10.0f;  ///< m from the defender it steps out to

    static const AIParams& For(Difficulty d);
    bool operator==(const AIParams&) const = default;
};

/// The stored difficulty ("MatchDifficulty": 0 easy, 1 normal, 2 hard; normal when absent or
/// out of range).
Difficulty StoredDifficulty();
