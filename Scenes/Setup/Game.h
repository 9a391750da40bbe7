#pragma once
#include "app/App.h"

/// Installs the services, dump sections and templates and sets the scenes of the build, in the
/// one order of Setup/BuildList.cpp.
void RegisterGame(const AppOptions& options);
/// The game as the program runs it.
GameDefinition FlowerCupGame();
