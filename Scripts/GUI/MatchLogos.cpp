/*
 * Finds a badge through two globals, the running match and the player creator, and answers null
 * when either of them, the team or its record is absent.
 */
#include "MatchLogos.h"

#include "Gameplay/GameControl.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/TeamControl.h"

namespace MatchLogos {
Texture2D* Of(const TeamControl* team) {
    const PlayerCreator* creator = PlayerCreator::GeneralCreator;
    if (!team || !creator) return nullptr;
    const int n = team->TeamNumber;
    // A negative or too large number gives null instead of reading outside Teams.
    return n >= 0 && n < int(creator->Teams.size()) ? creator->Teams[n].LogoImage : nullptr;
}

Texture2D* Human() {
    const GameControl* game = GameControl::GeneralGameControl;
    return game ? Of(game->Team1) : nullptr;
}

Texture2D* Computer() {
    const GameControl* game = GameControl::GeneralGameControl;
    return game ? Of(game->Team2) : nullptr;
}
}  // namespace MatchLogos
