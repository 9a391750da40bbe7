// CupScreens: what the cup's menu screens share — moving between the front end's screens, the
// free-coin button without a daily limit, the team logos and the grid of team buttons.
#pragma once
#include <vector>

#include "core/Object.h"

class ButtonNew;
class Menu;
class Texture2D;
struct GUISkin;

namespace CupScreens {
/// Front-end menu indices of the cup's screens and of the two screens they lead to.
inline constexpr int kMainMenu = 0, kMatchOptions = 3, kLoad = 5, kSettings = 6, kTeams = 7,
                     kGraph = 8, kPlayerTeam = 9;

/// MainMenuControl.Menus[index], or null when the scene has no switcher or no such screen.
Menu* MenuAt(int index);
/// Button `button` of `from` leads to front-end screen `target`: its Show, then from's Disable.
/// The target is looked up at the press, so the switcher may be filled after the wiring.
void AddGoTo(Menu& from, int button, int target);
/// Whether button `index` of `menu` fired this frame (a switched-off button's stale flag does not
/// count).
bool Pressed(const Menu& menu, int index);
/// The free coins of one press: on Android only with a network, through `seenVideo`; elsewhere
/// 15 coins at once. Saved at once either way.
void FreeCoinsPressed(void (*seenVideo)(Menu&), Menu& menu);
/// LogoImage of catalogue team `team`, or null without a catalogue or such a team.
Texture2D* LogoOf(int team);
/// Starts a cup screen's GUI pass: layer 15, the shared skin (else `fallback`), label font size
/// `fontSize` of W truncated, middle-centre alignment.
void BeginGUI(GUISkin* fallback, float fontSize);
/// Lays the ten team buttons out in two rows of five, each on `back` with its team's logo.
void LayOutTeamGrid(const std::vector<Ref<ButtonNew>>& buttons, Texture2D* back);
}  // namespace CupScreens
