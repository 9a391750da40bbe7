#pragma once
// The match's menu screens; tests build them alone.

/// Creates the pause button, the pause screen and the result screen from
/// content/menus_match.json under a "MatchMenus" object. Once the scene is awake they are the
/// HUD's MatchGUI.Menus 0, 1 and 2 (a bare MatchGUI is created when the scene has none).
void BuildMatchMenus();
