// CupTeamsMenu: the last step of a new cup (menu index 7) — the other participants; accepting
// draws the first level and creates the cup.
#pragma once
#include <vector>

#include "GUI/Menu.h"

struct GUISkin;
class Texture2D;

/// Button roles: 0 back to the player's team, 1 accept (AcceptTeams), 2 free coins, 3-12 the
/// team buttons of teams 0-9 (TeamButtons). The player's own team cannot be clicked off or on.
class CupTeamsMenu : public Menu {
public:
    std::vector<int> Teams;  ///< the participants' team indices, element 0 the player's
    int teamNum = 0;         ///< participants to choose, the player's team included
    Texture2D* SelectBack = nullptr;
    Texture2D* DeselectBack = nullptr;
    Texture2D* PlayerSelectBack = nullptr;
    std::vector<Ref<ButtonNew>> TeamButtons;  ///< one per team index 0-9
    /// Chosen team indices in order of choosing, the player's first: the participant numbering.
    std::vector<int> SelectedTeams;
    Texture2D* Text1 = nullptr;       ///< the title art
    Texture2D* ChosenMark = nullptr;  ///< the tick on a chosen rival's corner
    GUISkin* Skin = nullptr;

    static constexpr int kFirstTeamButton = 3;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// Reads the cup size and the player's team, starts the list with it and lays the grid out.
    void Show() override;
    /// With exactly teamNum teams chosen: SaveSettings, then the bracket. Otherwise nothing.
    void AcceptTeams();
    /// Creates the cup: the participants, the first level drawn by lot, "CupLevel", "HaveCup";
    /// all in one flush, so a cup exists whole or not at all.
    void SaveSettings();
    void SeenVideo();
    /// The counter: "chosen / teamNum".
    std::string CounterText() const;
};
