#pragma once
// The menu scene, "MainMenu", put together from named parts: the school lobby and its classroom
// (Lobby.h), the stage where the preview players stand, and the front-end menus. The game, the
// tests and the benchmarks all build it here.
#include <functional>

struct MainMenuParts {
    bool lobby = true;      ///< the lobby's panels and controller (BuildLobby)
    bool classroom = true;  ///< the 3D classroom (BuildClassroom)
    /// The schoolyard backdrop of the preview line-up; with the classroom the line-up stands in
    /// the classroom instead, in the view of its camera's start.
    bool stage = true;
    bool players = true;  ///< the PlayerCreator with the team catalogue (off: no previews)
    /// GameLogoMenu: the main menu shows as the scene starts. Off (the game), the lobby's start
    /// panel is what the player sees first and the menus wait hidden until the lobby's
    /// main-menu or quick-match button shows one.
    bool logo = false;
    bool sound = true;            ///< the audio manager with the game's clips
    std::function<void()> extra;  ///< adds objects to the scene after everything else
};

/// Builds the menu scene into the scene being loaded.
void BuildMainMenu(const MainMenuParts& parts = {});
