/*
 * Collects the player's rivals and turns the selection into a new cup. Show seeds SelectedTeams
 * with the player's team, Update adds and removes rivals, and accepting a full list stores the
 * teams, a shuffled first level and the starting level before the bracket opens. The player's team
 * stays at the front of the list throughout, because a place in the list becomes the participant
 * number and 0 means the player.
 */
#include "CupTeamsMenu.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "Cup/CupScreens.h"
#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "SavedState.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

void CupTeamsMenu::Start() {
    HideOnFirstRun();
    CupScreens::AddGoTo(*this, 0, CupScreens::kPlayerTeam);
    if (ButtonNew* accept = ButtonAt(1)) accept->ButtonClicked.Add([this] { AcceptTeams(); });
}

void CupTeamsMenu::Show() {
    Menu::Show();
    // Limited to 4 or 8, so Teams is never empty below and Teams[0] exists.
    teamNum = SavedState::GetOneOf(SavedState::CupTeamNum, {4, 8}, 8);
    SelectedTeams.clear();
    Teams.assign(size_t(teamNum), 0);
    Teams[0] = SavedState::GetIndex(SavedState::CupPlayerTeam, SavedState::kTeamCount);
    SelectedTeams.push_back(Teams[0]);
    CupScreens::LayOutTeamGrid(TeamButtons, DeselectBack);
    if (Teams[0] < int(TeamButtons.size()))
        if (ButtonNew* own = TeamButtons[size_t(Teams[0])]) own->Backs.assign(1, PlayerSelectBack);
}

void CupTeamsMenu::Update() {
    Menu::Update();
    if (CupScreens::Pressed(*this, 2))
        CupScreens::FreeCoinsPressed([](Menu& m) { static_cast<CupTeamsMenu&>(m).SeenVideo(); },
                                     *this);
    // Teams is empty until the first Show, and the loop below reads Teams[0].
    if (Teams.empty()) return;
    for (int i = 0; i < int(TeamButtons.size()); ++i) {
        ButtonNew* b = TeamButtons[size_t(i)];
        if (i == Teams[0] || !b || !b->Clicked) continue;
        auto at = std::find(SelectedTeams.begin(), SelectedTeams.end(), i);
        if (at == SelectedTeams.end()) {
            // With the list full, a click on another team does nothing until a rival is taken out.
            if (int(SelectedTeams.size()) < teamNum) {
                SelectedTeams.push_back(i);
                b->Backs.assign(1, SelectBack);
            }
        } else if (at != SelectedTeams.begin()) {
            SelectedTeams.erase(at);
            b->Backs.assign(1, DeselectBack);
        }
    }
}

void CupTeamsMenu::AcceptTeams() {
    // The count includes the player's team: a cup of four needs exactly three rivals.
    if (int(SelectedTeams.size()) != teamNum) return;
    SaveSettings();
    if (Menu* graph = CupScreens::MenuAt(CupScreens::kGraph)) graph->Show();
    Disable();
}

void CupTeamsMenu::SaveSettings() {
    Teams = SelectedTeams;
    const int n = int(Teams.size());
    for (int k = 0; k < n; ++k) PlayerPrefs::SetInt(SavedState::CupTeam(k), Teams[size_t(k)]);
    // Every position swaps with one drawn from the whole list.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // The shuffle moves participant numbers, not teams. An order of 2, 0, 3, 1 pairs the player
    // with participant 2, and 3 with 1.
    for (int i = 0; i < n; ++i) std::swap(order[size_t(i)], order[size_t(Random::Range(0, n))]);
    // Must agree with the first level CupGraphMenu::Show paints: a cup of four skips level 1.
    const int level = n == 4 ? 2 : 1;
    for (int i = 0; i < n; ++i)
        PlayerPrefs::SetInt(SavedState::CupGraph(level, i), order[size_t(i)]);
    PlayerPrefs::SetInt(SavedState::CupLevel, level);
    PlayerPrefs::SetInt(SavedState::HaveCup, 1);
    PlayerPrefs::Save();
}

void CupTeamsMenu::SeenVideo() {
    FreeCoins::GrantUnlimited();
}

std::string CupTeamsMenu::CounterText() const {
    return std::to_string(SelectedTeams.size()) + " / " + std::to_string(teamNum);
}

void CupTeamsMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    CupScreens::BeginGUI(Skin, 0.05f);
    GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    GUI::DrawTexture(Rect(0.2f * W, 0.12f * H, 0.6f * W, 0.3f * H), Text1, ScaleMode::ScaleToFit);
    // A green tick on each chosen rival's top-right corner (the player's team has its gold card).
    if (ChosenMark)
        for (size_t k = 1; k < SelectedTeams.size(); ++k) {
            const int t = SelectedTeams[k];
            if (t < 0 || t >= int(TeamButtons.size()) || !TeamButtons[size_t(t)]) continue;
            const Rect r = TeamButtons[size_t(t)]->HitRect();
            // For a button 100 high the tick is 45 square and starts 31.5 left of the right edge
            // and 13.5 above the top, so it overhangs the corner by 13.5 both ways.
            const float s = r.height * 0.45f;
            GUI::color = Color(0.3f, 0.8f, 0.3f, 1);
            GUI::DrawTexture(Rect(r.x + r.width - s * 0.7f, r.y - s * 0.3f, s, s), ChosenMark,
                             ScaleMode::ScaleToFit);
            // The colour tints whatever is drawn next, so it is put back before the next tick or
            // label.
            GUI::color = Color::white();
        }
    // The count of chosen teams under the grid, above the accept button.
    const std::string counter = "已选 " + CounterText();
    const Rect at(0.3f * W, 0.66f * H, 0.4f * W, 0.12f * H);
    GUI::color = Color(0, 0, 0, 1);
    // The black copy, offset by 3, is drawn first so that the white text lies over it as over a
    // shadow.
    GUI::Label(Rect(at.x + 3, at.y + 3, at.width, at.height), counter);
    GUI::color = Color::white();
    GUI::Label(at, counter);
}
