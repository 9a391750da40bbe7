// TeamSelectMenu: the two sides of a quick match, with their logos, names and dressed previews.
#pragma once
#include "GUI/Menu.h"

/// Buttons: 0 back to the lobby, 1 accept (Menus[3]), 6 and 7 the logos of Team1 and Team2,
/// 8 and 9 the player names of the two sides, 11 daily free coins. Indices without a role are
/// hidden.
class TeamSelectMenu : public Menu {
public:
    int Team1 = 0;  ///< the human side
    int Team2 = 1;  ///< the computer side

    /// How the back button reaches the lobby's start panel: the lobby sets it to a function that
    /// calls UIManager::Instance->OnEnterStartPanel(). Without a lobby the back button shows the
    /// main menu instead, and the match options' back button the team choice.
    static inline void (*EnterStartPanel)() = nullptr;

    void Start() override;
    void Show() override;
    void Update() override;

    void SaveSelectedTeams();
    void OnClickBtnFastRacePanel();
    void SeenVideo();
    void TimeCalculation();
};
