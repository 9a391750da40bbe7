// GameScenes: the scenes by build index, as GameSceneManager.LoadScene takes them.
#pragma once

/// Values are build indices (Scenes/Setup/BuildList.cpp keeps the build in this order).
enum class GameScenes : int { Loading = 0, MainMenu = 1, GamePlay = 2, Settings = 3 };
