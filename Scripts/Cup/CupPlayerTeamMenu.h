// CupPlayerTeamMenu: the second step of a new cup (menu index 9) — the player's team.
#pragma once
#include <vector>

#include "GUI/Menu.h"

struct GUISkin;
class Texture2D;

/// Button roles: 0 back to the settings, 1 accept (AcceptTeams), 2 free coins, 3-12 the team
/// buttons of teams 0-9 (TeamButtons). One team is chosen at a time.
class CupPlayerTeamMenu : public Menu {
public:
    Texture2D* SelectBack = nullptr;          ///< background of the chosen team's button
    Texture2D* DeselectBack = nullptr;        ///< background of the other team buttons
    std::vector<Ref<ButtonNew>> TeamButtons;  ///< one per team index 0-9
    int PlayerTeam = -1;                      ///< the chosen team, -1 for none
    Texture2D* Text1 = nullptr;               ///< the title art
    GUISkin* Skin = nullptr;

    static constexpr int kFirstTeamButton = 3;  ///< Buttons index of team button 0

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// The base Show; the team grid; no team chosen.
    void Show() override;
    /// With a team chosen: SaveSettings, then the participants screen. Otherwise nothing.
    void AcceptTeams();
    /// Writes "CupTeam0" and "CupPlayerTeam" = PlayerTeam, then flushes.
    void SaveSettings();
    void SeenVideo();
};
