#pragma once
// The match scene, "Gameplay", put together from named parts. The game, the tests and the
// benchmarks all build it here: a test leaves out the parts that would get in its way.
#include <functional>

#include "Gameplay/MatchEnums.h"

struct MatchParts {
    GameStates start = GameStates::EnterField;  ///< the controller's first state (intro flight)
    bool scenery = true;  ///< light, post-processing, schoolyard, crowd and celebration effects
    bool players = true;  ///< the PlayerCreator with the team catalogue (off: no footballers)
    bool hud =
        true;  ///< score bar, coin labels, fader and touch controls (off: bare fader and stick)
    bool menus = true;  ///< pause button, pause and result screens
    bool sound = true;  ///< the audio manager with the game's clips (off: one with empty slots)
    int balls = 7;      ///< ball templates handed to the controller: "Ball0".."Ball<balls-1>"
    std::function<void()> extra;  ///< adds objects to the scene before the controller exists
};

/// Builds the match into the scene being loaded.
void BuildMatch(const MatchParts& parts = {});
