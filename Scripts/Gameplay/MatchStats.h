// MatchStats: the match's numbers for the result screen, counted from its own events.
#pragma once
#include <array>

/// Per-team counts, index 0 for team 1 (the human) and 1 for team 2. Counting never feeds back
/// into the match: no random numbers, no state of the players or the ball.
struct TeamStats {
    int goals = 0;
    int shots = 0;
    int shotsOnTarget = 0;    ///< shots that went in or reached the other team's goalkeeper first
    int passes = 0;           ///< passes and crosses aimed at a team-mate
    int passesCompleted = 0;  ///< ... whose next touch was the own team's
    int tacklesWon = 0;       ///< tackles that took the ball from an opponent
    float possession = 0.0f;  ///< s of running clock the team had the ball or the last touch
};

class MatchStats {
public:
    std::array<TeamStats, 2> teams{};

    /// A kick by team `team` (0 or 1): kind 2 a shot, 0/1 a pass or cross (aimed at a team-mate
    /// when `aimed`).
    void Kick(int team, int kind, bool aimed);
    /// The ball was picked up by a player of `team`; `keeper` when the goalkeeper caught it.
    void PickUp(int team, bool keeper);
    void Goal(int team);
    /// The ball left the field, or play stopped otherwise: whatever was in flight is settled.
    void Stopped();
    void TackleWon(int team);
    /// A frame of running clock with `team` (0, 1, or -1 for nobody) in possession.
    void Tick(int team, float dt);

    /// Possession share of `team` in whole percent; the two add up to 100 (50 each before any).
    int PossessionPercent(int team) const;

private:
    int shotBy_ = -1;  ///< team whose shot is in flight
    int passBy_ = -1;  ///< team whose aimed pass is in flight
};
