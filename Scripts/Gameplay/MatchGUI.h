// MatchGUI: the match's heads-up display (score bar, clock, team names) and its in-match menus.
#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Prefab.h"

class Menu;
struct GUISkin;
class Texture2D;

/// The match's heads-up display with its in-match menus. Every GUI pass lays it out from the
/// screen size: score bar and clock while the ball is in play or about to be, the two team names
/// during the intro.
class MatchGUI : public Component {
public:
    MatchGUI() { GeneralMatchGUI = this; }
    ~MatchGUI() override {
        if (GeneralMatchGUI == this) GeneralMatchGUI = nullptr;
    }

    static inline MatchGUI* GeneralMatchGUI = nullptr;
    GUISkin* skin = nullptr;          ///< shared with the in-match menus; null = the default skin
    Texture2D* ScoreBack1 = nullptr;  ///< background of the score bar and of the clock
    std::vector<const Prefab*> MatchTexts;  ///< 0 after every goal, 2 before another cup period
    std::vector<Menu*> Menus;               ///< 0 in-match menu, 1 pause menu, 2 match-end menu

    void CreateText(int num) {
        if (num >= 0 && num < int(MatchTexts.size()) && MatchTexts[num])
            Instantiate(MatchTexts[num]);
    }

    void OnGUI() override;

    /// "m:ss" of the clock: whole minutes without a leading zero, whole seconds with one.
    static std::string ClockText(float matchTime);
    /// Team 2's score first: "0-2" when team 1 leads by two.
    static std::string ScoreText(int team1Score, int team2Score);
};
