// CupGraphMenu: the cup's bracket (menu index 8) — evaluates a played match when shown, draws
// the bracket as fifteen flag buttons over the line graphic, and leads to the next match.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "GUI/Menu.h"

struct GUISkin;
class Texture2D;

/// Button roles: 0 back to the main menu, 1 next match (or, once the cup is over, the main
/// menu), 2 free coins. The fifteen FlagButtons are the bracket's slots: 0-7 level 1 (eight
/// teams), 8-11 level 2, 12-13 the final, 14 the winner.
class CupGraphMenu : public Menu {
public:
    int teamNum = 0;         ///< participants, read when shown
    std::vector<int> Teams;  ///< each participant's team index, read when shown
    int CupLevel = 0;        ///< the level to play next, 4 once the cup is over
    std::array<int, 5> LevelTeamNum{0, 8, 4, 2, 1};
    std::array<int, 5> LevelStarts{0, 0, 8, 12, 14};
    Texture2D* PlayerTeamBack = nullptr;      ///< background of a flag button holding the player
    Texture2D* TeamBack = nullptr;            ///< background of any other flag button
    std::vector<Ref<ButtonNew>> FlagButtons;  ///< the 15 slots, laid out over GraphLines
    Texture2D* GraphLines = nullptr;          ///< the bracket lines, over the whole screen
    Texture2D* ContTextImage1 = nullptr;      ///< button 1's art once the player is out or won
    bool Eliminate = false;                   ///< the player has just lost
    GUISkin* Skin = nullptr;

    static constexpr int kFinished = 4;  ///< "CupLevel" of a finished cup

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// Reads the cup, evaluates a played match (FindWinners) and fills the flag buttons.
    void Show() override;
    /// Evaluates the current level once the player's match has been played: the player's pair
    /// by its result, the others by lot; after a defeat every later level too. One flush.
    void FindWinners();
    /// The next-match button: the main menu once the cup is over; else writes the player's next
    /// match and opens the match options.
    void FindNextMatchs();
    void SeenVideo();

    /// Participant at position `p` of level `level` as stored ("CupGraph" + level + p).
    static int GraphAt(int level, int p);
    /// The team indices of the player's pair at the current level (player first), or nothing
    /// when the cup is over or no pair holds the player.
    std::optional<std::array<int, 2>> NextMatch() const;
    /// Reads teamNum, Teams and CupLevel from the store.
    void ReadCup();

private:
    /// Team index of participant `k`; -1 for a participant the cup does not have.
    int TeamOf(int k) const;
    /// The participant that plays participant 0 in the current level, or -1.
    int OpponentOfPlayer() const;
};
