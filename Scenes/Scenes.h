#pragma once
#include "app/App.h"

/// The build list, templates and dump sections of the game.
void RegisterGame(const AppOptions& options);
/// The game as the program runs it.
GameDefinition FlowerCupGame();
