// MatchEndMenu: the result screen, with the bonus draw and its collection.
#pragma once
#include "GUI/Menu.h"

class GameControl;
class Texture2D;
struct GUIStyle;

/// Menu 2 of the match, shown by GameControl when the match ends. Button 0 leaves for the main
/// menu; button 1 draws a bonus of 10-99 coins (again and again) and shows it on button 2;
/// button 2 collects it when the network is reachable, after which both are inactive. Showing
/// the screen after a won cup final pays a final bonus of 400.
class MatchEndMenu : public Menu {
public:
    Texture2D* TeamBar = nullptr;  ///< the band behind the two logos and the score
    int CupLevel = 0;              ///< "CupLevel" as read when the screen was shown
    int x = 0;                     ///< coins, the bonus last drawn by button 1
    bool isoneBgsound = false;     ///< the end music has been started

    static constexpr int kFinalBonus = 400;  ///< coins for winning the cup final

    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// Shows the screen; pays the final bonus after a won cup final.
    void Show() override;
    /// Leaves for the main menu.
    void ExitMatch();
    /// Pays the drawn bonus and locks buttons 1 and 2.
    void SeenVideo();

private:
    void PayFinalBonus();
    void DrawResult(const GameControl& game, const GUIStyle& label);
    /// The match's numbers in a band over the logos, the computer's left and the human's right,
    /// and the player's lifetime record at the foot of the screen.
    void DrawStats(const GameControl& game, const GUIStyle& label);
};
