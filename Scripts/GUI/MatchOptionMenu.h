// MatchOptionMenu: the match options (length, ball, court) and the start of a match.
#pragma once
#include <vector>

#include "GUI/Menu.h"

class Texture2D;

/// Buttons: 0 back, 1 start the match, 2 the match length, 3 the court, 5 the ball, 6 the store
/// (Menus[2]), 7 free coins without a daily limit. Indices without a role are hidden.
class MatchOptionMenu : public Menu {
public:
    int Team1 = 0;
    int Team2 = 1;
    std::vector<Texture2D*> TimeImages;   ///< art of the lengths, in the order of Times
    int TimeNum = 0;                      ///< index into Times
    std::vector<int> Times{3, 5, 10};     ///< match lengths, minutes
    int BallNum = 0;                      ///< 0-6
    int CourtNum = 0;                     ///< 0-5
    Texture2D* CupImage = nullptr;        ///< the cup badge
    bool Cup = false;                     ///< the match being set up is a cup match
    std::vector<Texture2D*> BallImages;   ///< pictures of the balls 0-6
    std::vector<Texture2D*> CourtImages;  ///< pictures of the courts 0-5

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

private:
    void DrawCaptions();
    static Texture2D* At(const std::vector<Texture2D*>& images, int i);
};
