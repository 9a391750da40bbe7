#pragma once
// The cup's five screens, for the menu scene (menu indices 5-9) and the CupTest scene.
#include <array>

class Menu;
class Transform;

/// Creates, under `parent`, the cup's screens laid out from content/menus_cup.json and returns
/// them in menu-index order 5-9: CupLoadMenu, CupSettingsMenu, CupTeamsMenu, CupGraphMenu,
/// CupPlayerTeamMenu. Each hides itself when it first runs unless it was shown before, and
/// moves to the other screens through MainMenuControl.Menus, looked up at each press.
std::array<Menu*, 5> BuildCupMenus(Transform* parent = nullptr);

/// Where the bracket's flag button `slot` (0-14) sits, fractions of W and H; the line graphic
/// Textures/Cup/lines is painted for these places.
struct CupSlotPlace {
    float x, y;
};
CupSlotPlace CupFlagPlace(int slot);
