/*
 * Turns match events into per-team counts by remembering whose shot or aimed pass is in flight.
 * Each valid kick replaces that memory, so a shot and a pass are not pending together. The next
 * event settles it: a pick-up or goal may credit it, while a stop or won tackle just drops it.
 */
#include "MatchStats.h"

#include <cmath>

namespace {
bool Valid(int team) {
    return team == 0 || team == 1;
}
}  // namespace

void MatchStats::Kick(int team, int kind, bool aimed) {
    if (!Valid(team)) return;
    shotBy_ = passBy_ = -1;
    if (kind == 2) {
        teams[team].shots += 1;
        shotBy_ = team;
    } else if (aimed) {
        teams[team].passes += 1;
        passBy_ = team;
    }
}

void MatchStats::PickUp(int team, bool keeper) {
    if (!Valid(team)) return;
    if (Valid(shotBy_) && shotBy_ != team && keeper) teams[shotBy_].shotsOnTarget += 1;
    if (Valid(passBy_) && passBy_ == team) teams[passBy_].passesCompleted += 1;
    shotBy_ = passBy_ = -1;
}

void MatchStats::Goal(int team) {
    if (!Valid(team)) return;
    teams[team].goals += 1;
    // A goal from the team's own shot was on target; an own goal or a deflection off the
    // other team's shot is not counted for it.
    if (shotBy_ == team) teams[team].shotsOnTarget += 1;
    shotBy_ = passBy_ = -1;
}

void MatchStats::Stopped() {
    shotBy_ = passBy_ = -1;
}

void MatchStats::TackleWon(int team) {
    if (Valid(team)) teams[team].tacklesWon += 1;
    shotBy_ = passBy_ = -1;
}

void MatchStats::Tick(int team, float dt) {
    if (Valid(team) && dt > 0.0f) teams[team].possession += dt;
}

int MatchStats::PossessionPercent(int team) const {
    if (!Valid(team)) return 0;
    const float total = teams[0].possession + teams[1].possession;
    if (total <= 0.0f) return 50;
    // Only team 0's share is rounded. With 1 s against 7 s it is 12.5, rounded to 13, and team 1
    // gets 87; rounding both would give 13 and 88.
    const int first = int(std::lround(100.0f * teams[0].possession / total));
    return team == 0 ? first : 100 - first;
}
