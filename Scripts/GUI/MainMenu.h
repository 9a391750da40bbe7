// MainMenu: the front end's first screen (free coins, the cup and its unlock, quit, store page).
#pragma once
#include <string>

#include "GUI/Menu.h"

/// Buttons: 0 the cup (Menus[5]), 2 quick match (Menus[1]), 3 quit, 4 the store (Menus[2]),
/// 5 options (Menus[4]), 6 hidden, 7 the maker's other products (Menus[10]), 9 daily free coins,
/// 12 unlock the cup, 13 the game's store page, 14 back to the lobby's start panel (Escape).
/// Indices without a role are hidden.
class MainMenu : public Menu {
public:
    MainMenu() { MainMainMenu = this; }
    ~MainMenu() override {
        if (MainMainMenu == this) MainMainMenu = nullptr;
    }
    static inline MainMenu* MainMainMenu = nullptr;
    bool coinclick = false;      ///< SeenVideo is to grant free coins
    bool videoclick = false;     ///< SeenVideo is to unlock the cup
    std::string StoreLink;       ///< the game's store page (a setting; empty = none)
    Texture2D* Title = nullptr;  ///< the game's name over the buttons

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void SeenVideo();
    void VideoCompletelyShown();
    /// Hides button 12 and shows button 0 once the cup is unlocked, the other way round before.
    void CheckVideoShown();
    bool CheckInternet();
    void TimeCalculation();

    static constexpr int kCupUnlockCoins = 20;
};
