/*
 * Carries a knockout cup from level to level and paints it as a bracket. Showing the screen loads
 * the cup from PlayerPrefs, settles a match played since the last visit, then fills the flags of
 * the levels reached; the next-match button stores the coming pairing for the match options. The
 * bracket holds participant numbers, not team indices: 0 is the player, and TeamOf turns a number
 * into a team.
 */
#include "CupGraphMenu.h"

#include "Cup/CupScreens.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "SavedState.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

void CupGraphMenu::Start() {
    HideOnFirstRun();
    if (ButtonNew* back = ButtonAt(0)) {
        back->ButtonClicked.Add([] {
            if (Menu* main = CupScreens::MenuAt(CupScreens::kMainMenu)) main->Show();
        });
        back->ButtonClicked.Add([this] { Disable(); });
    }
    if (ButtonNew* next = ButtonAt(1)) {
        next->ButtonClicked.Add([this] { FindNextMatchs(); });
        next->ButtonClicked.Add([this] { Disable(); });
    }
}

// An unwritten position also reads as 0, the player's number, so ask only for levels the cup has
// reached.
int CupGraphMenu::GraphAt(int level, int p) {
    return PlayerPrefs::GetInt(SavedState::CupGraph(level, p), 0);
}

int CupGraphMenu::TeamOf(int k) const {
    return k >= 0 && k < int(Teams.size()) ? Teams[size_t(k)] : -1;
}

void CupGraphMenu::ReadCup() {
    CupLevel = SavedState::GetInt(SavedState::CupLevel);
    // No cup yet reads as none; a damaged count as the larger cup.
    teamNum = SavedState::GetInt(SavedState::CupTeamNum) == 0
                  ? 0
                  : SavedState::GetOneOf(SavedState::CupTeamNum, {4, 8}, 8);
    Teams.assign(size_t(teamNum), 0);
    for (int k = 0; k < teamNum; ++k)
        Teams[size_t(k)] = SavedState::GetIndex(SavedState::CupTeam(k), SavedState::kTeamCount);
}

void CupGraphMenu::Show() {
    Menu::Show();
    ReadCup();
    for (ButtonNew* flag : FlagButtons) {
        if (!flag) continue;
        flag->Image = nullptr;
        flag->Backs.assign(1, TeamBack);
    }
    // A cup of four enters at level 2, so slots 0-7 stay blank.
    const int firstLevel = teamNum == 4 ? 2 : 1;
    // Needs the CupLevel that ReadCup loaded, and must precede the loop below so that a level
    // settled just now is painted in the same Show.
    FindWinners();
    for (int level = firstLevel; level <= CupLevel && level <= kFinished; ++level) {
        for (int p = 0; p < LevelTeamNum[size_t(level)]; ++p) {
            // Level 3, position 1 gives 12 + 1, slot 13.
            const int slot = LevelStarts[size_t(level)] + p;
            ButtonNew* flag = slot < int(FlagButtons.size()) ? FlagButtons[size_t(slot)] : nullptr;
            if (!flag) continue;
            const int k = GraphAt(level, p);
            flag->Image = CupScreens::LogoOf(TeamOf(k));
            if (k == 0) flag->Backs.assign(1, PlayerTeamBack);
        }
    }
}

// PlayedCupMatch lets each result count once: it is cleared as a level is settled, so showing the
// bracket again advances nothing.
void CupGraphMenu::FindWinners() {
    Eliminate = false;
    if (PlayerPrefs::GetInt(SavedState::PlayedCupMatch, 0) != 1) return;
    ButtonNew* next = ButtonAt(1);
    // Every level decided here is written in one flush at the end: a crash part-way through a
    // cascade after a defeat would otherwise leave a cup that no match can continue.
    do {
        const int L = CupLevel;
        if (L < 1 || L >= kFinished) {
            // Only a result arriving for a finished (or damaged) cup: it has nothing to decide.
            if (L != kFinished) Log::Warning("Cup result for level ", L, " ignored");
            PlayerPrefs::SetInt(SavedState::PlayedCupMatch, 0);
            break;
        }
        std::vector<int> winners(size_t(LevelTeamNum[size_t(L) + 1]), 0);
        for (int j = 0; j < int(winners.size()); ++j) {
            // Neighbours meet, and pair j feeds position j of the next level: at level 1,
            // positions 2 and 3 play for position 1 of level 2.
            const int a = GraphAt(L, 2 * j), b = GraphAt(L, 2 * j + 1);
            int winner;
            if (a != 0 && b != 0) {
                winner = Random::Range(0, 2) == 0 ? a : b;
            } else if (PlayerPrefs::GetInt(SavedState::CupPlayedGameWinner, 0) == 1) {
                winner = 0;
            } else {
                // Any stored result other than 1, a missing one included, is a defeat, and the
                // opponent goes through. With 0 gone from the bracket, further passes of the loop
                // decide by lot alone.
                Eliminate = true;
                if (next) next->Image = ContTextImage1;
                winner = a != 0 ? a : b;
            }
            winners[size_t(j)] = winner;
        }
        for (int j = 0; j < int(winners.size()); ++j)
            PlayerPrefs::SetInt(SavedState::CupGraph(L + 1, j), winners[size_t(j)]);
        // A defeat at level 2 settles levels 2 and 3 and stops with CupLevel 4; a win settles one
        // level and leaves the loop.
        CupLevel = L + 1;
        if (CupLevel == kFinished && next) next->Image = ContTextImage1;
        PlayerPrefs::SetInt(SavedState::CupLevel, CupLevel);
        PlayerPrefs::SetInt(SavedState::PlayedCupMatch, 0);
    } while (Eliminate && CupLevel != kFinished);
    PlayerPrefs::Save();
}

int CupGraphMenu::OpponentOfPlayer() const {
    if (CupLevel < 1 || CupLevel >= kFinished) return -1;
    for (int j = 0; j < LevelTeamNum[size_t(CupLevel)] / 2; ++j) {
        const int a = GraphAt(CupLevel, 2 * j), b = GraphAt(CupLevel, 2 * j + 1);
        if (a == 0 || b == 0) return a == 0 ? b : a;
    }
    return -1;
}

// Works on CupLevel and Teams as last loaded; before the first ReadCup, CupLevel is 0 and the
// answer is empty.
std::optional<std::array<int, 2>> CupGraphMenu::NextMatch() const {
    const int opponent = OpponentOfPlayer();
    if (opponent < 0) return std::nullopt;
    return std::array<int, 2>{TeamOf(0), TeamOf(opponent)};
}

void CupGraphMenu::FindNextMatchs() {
    if (CupLevel == kFinished) {
        if (Menu* main = CupScreens::MenuAt(CupScreens::kMainMenu)) main->Show();
        Disable();
        PlayerPrefs::Save();
        return;
    }
    const int opponent = OpponentOfPlayer();
    if (opponent >= 0) {
        // Team indices, not participant numbers, go to the match, and they are set before the
        // options screen is shown.
        PlayerPrefs::SetInt(SavedState::CupGameTeam1, TeamOf(0));
        PlayerPrefs::SetInt(SavedState::CupGameTeam2, TeamOf(opponent));
        PlayerPrefs::SetInt(SavedState::CupGameEnable, 1);
        if (Menu* options = CupScreens::MenuAt(CupScreens::kMatchOptions)) options->Show();
        Disable();
    }
    PlayerPrefs::Save();
}

void CupGraphMenu::Update() {
    Menu::Update();
    // The callback is a plain function pointer, so the lambda cannot capture this; the cast back
    // holds because *this is the menu passed along.
    if (CupScreens::Pressed(*this, 2))
        CupScreens::FreeCoinsPressed([](Menu& m) { static_cast<CupGraphMenu&>(m).SeenVideo(); },
                                     *this);
}

void CupGraphMenu::SeenVideo() {
    FreeCoins::GrantUnlimited();
}

void CupGraphMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    CupScreens::BeginGUI(Skin, 0.03f);
    GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    GUI::DrawTexture(Rect(0, 0, W, H), GraphLines);
}
