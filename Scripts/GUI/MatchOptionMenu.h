// MatchOptionMenu: the match options (length, ball, court, the opponent's level, who plays team
// 2, goal replays) and the start of a match.
#pragma once
#include <vector>

#include "GUI/Menu.h"

class Texture2D;

/// Buttons: 0 back, 1 start the match, 2 the match length, 3 the court, 5 the ball, 6 the store
/// (Menus[2]), 7 free coins without a daily limit, 8 the computer's level (hidden with two
/// people), 9 "1P vs 电脑" / "1P vs 2P" (hidden in a cup), 10 goal replays on/off. Indices without
/// a role are hidden. The last three are kept in the store as they change and read back on every
/// Show.
class MatchOptionMenu : public Menu {
public:
    int Team1 = 0;
    int Team2 = 1;
    std::vector<Texture2D*> TimeImages;   ///< art of the lengths, in the order of Times
    int TimeNum = 0;                      ///< index into Times
    std::vector<int> Times{3, 5, 10};     ///< match lengths, minutes
    int BallNum = 0;                      ///< 0-6
    int CourtNum = 0;                     ///< 0-5
    Texture2D* CupImage = nullptr;        ///< the cup badge, between the cup match's two teams
    bool Cup = false;                     ///< the match being set up is a cup match
    std::vector<Texture2D*> BallImages;   ///< pictures of the balls 0-6
    std::vector<Texture2D*> CourtImages;  ///< pictures of the courts 0-5
    int Level = 1;                        ///< "MatchDifficulty": 0 easy, 1 normal, 2 hard
    int Players = 1;                      ///< "MatchPlayers": 1 against the computer, 2 two people
    bool Replay = true;                   ///< "ReplayEnable"

    void Start() override;
    void Show() override;
    void Update() override;
    void OnGUI() override;

    /// Writes the chosen options, flushes the store and loads the next scene of a match.
    void StartGame();
    void CheckReturn() {}
    void SeenVideo() {}

    /// Ball 0 and court 0 are always owned; the others once bought.
    static bool BallOwned(int ball);
    static bool CourtOwned(int court);

    static constexpr int kLevelButton = 8;
    static constexpr int kPlayersButton = 9;
    static constexpr int kReplayButton = 10;
    /// What the three choice buttons read.
    static const char* LevelText(int level);
    static const char* PlayersText(int players);
    static const char* ReplayText(bool on);

private:
    void DrawCaptions();
    /// In a cup: the match's two teams either side of the badge, each its logo over its name.
    void DrawCupMatch();
    /// Puts the three choices on their buttons; in a cup the players choice is hidden (a cup
    /// match is always against the computer) and with two people the level, which only the
    /// computer team plays by, gives way to a note.
    void ShowChoices();
    bool TwoPeople() const { return !Cup && Players == 2; }
    static Texture2D* At(const std::vector<Texture2D*>& images, int i);
};
