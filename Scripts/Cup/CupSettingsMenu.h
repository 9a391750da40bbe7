// CupSettingsMenu: the first step of a new cup (menu index 6) — 4 or 8 teams.
#pragma once
#include <array>

#include "GUI/Menu.h"

struct GUISkin;
class Texture2D;

/// Button roles: 0 back to the cup's entry, 1 toggles between 4 and 8 teams and shows the
/// matching art, 2 free coins, 3 accept (SaveSettings, then the player's team).
class CupSettingsMenu : public Menu {
public:
    std::array<int, 2> TeamNums{4, 8};         ///< the offered numbers of teams
    int SelectedTeamNum = 0;                   ///< index into TeamNums; kept while the scene lives
    std::array<Texture2D*, 2> TeamNumTexts{};  ///< the art of the two counts
    int CupModel = 0;                          ///< stored with the settings, never read back
    GUISkin* Skin = nullptr;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// Writes "CupTeamNum", "CupModel" and "CupEnable" = 1, then flushes.
    void SaveSettings();
    void SeenVideo();
};
