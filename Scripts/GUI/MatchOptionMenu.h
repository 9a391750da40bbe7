// MatchOptionMenu: the match options (length, ball, court) and the start of a match.
#pragma once
#include "GUI/Menu.h"

class MatchOptionMenu : public Menu {
public:
    /// Writes the chosen options, flushes the store and loads the next scene of a match.
    void StartGame();
};
