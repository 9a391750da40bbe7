/*
 * Runs the screen after a match: it draws the result and statistics, pays a bonus for a won cup
 * final, and offers a random coin prize. Show checks for the final and pays through PayFinalBonus.
 * Update lets button 1 roll a prize into x, and button 2 collects it through SeenVideo. OnGUI
 * picks the label style and draws only once the match state is End. Team1 is the human side and
 * Team2 the computer, which stands on the left throughout.
 */
#include "MatchEndMenu.h"

#include <algorithm>
#include <string>

#include "AudioManager.h"
#include "GUI/ButtonNew.h"
#include "GUI/MatchLogos.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchGUI.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "gui/GUI.h"

namespace {
constexpr int kFinalLevel = 3;  // "CupLevel" of the final

/// The connectivity test of the menus; the match scene has no main menu to ask.
bool NetworkReachable() {
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld)
        return world->CheckInternet();
    return Application::internetReachability() != NetworkReachability::NotReachable;
}
// The statistics table's band at the top: its text never under 13 px, so it stays readable in
// a small window, and clear of the screen's top edge.
struct StatsBand {
    float top, rowH;
    int fontSize;
    // Four rows, because the seven statistics are split into columns of four and three.
    float bottom() const { return top + 4 * rowH; }
};
// Shared by the table and the logos so that both agree on where the table ends. For H = 720 and a
// 44 px label the text is 19 px, rows are 30.24 px and the band ends near 146 px. For H = 360 and
// a 22 px label the text is held at 13 px, so the text sets the row height: 16.25 px instead of
// 15.12.
StatsBand StatsLayout(float H, int labelFontSize) {
    StatsBand b;
    b.fontSize = std::max(13, int(0.45f * float(labelFontSize)));
    b.top = 0.035f * H;
    b.rowH = std::max(0.042f * H, 1.25f * float(b.fontSize));
    return b;
}
}  // namespace

void MatchEndMenu::Start() {
    HideOnFirstRun();
    if (ButtonNew* exit = ButtonAt(0)) {
        exit->ButtonClicked.Add([this] { ExitMatch(); });
        exit->ButtonClicked.Add([this] { Disable(); });
    }
}

void MatchEndMenu::Show() {
    Menu::Show();
    // Read on each show, so the test below uses the saved level of the moment.
    CupLevel = SavedState::GetInt(SavedState::CupLevel);
    const GameControl* game = GameControl::GeneralGameControl;
    if (CupLevel == kFinalLevel && game && game->IsCupGame && game->Team1 && game->Team2 &&
        game->Team2->Score < game->Team1->Score)
        PayFinalBonus();
}

// Needs a live GeneralGameControl, which it uses without a test; Show has checked it. The
// celebration comes before the world test because it does not depend on the coin balance.
void MatchEndMenu::PayFinalBonus() {
    const GameControl* game = GameControl::GeneralGameControl;
    if (game->CelebrateParticle) game->CelebrateParticle->SetActive(true);
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world) return;
    if (game->GameBall) world->CreateScorePoint(game->GameBall->transform->position(), kFinalBonus);
    world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, kFinalBonus);
    world->SaveStoreData();
}

void MatchEndMenu::Update() {
    Menu::Update();
    ButtonNew* draw = ButtonAt(1);
    ButtonNew* collect = ButtonAt(2);
    if (draw && draw->Clicked) {
        // The amount stays in x until it is collected, and another click on button 1 replaces it.
        // Button 2 shows it as its text.
        x = Random::Range(10, 100);
        if (collect) collect->Text = std::to_string(x);
    }
    // Without a connection the click is dropped and the amount in x is kept for another try.
    if (collect && collect->Clicked && NetworkReachable()) SeenVideo();
}

// Adds the rolled amount to the balance and saves it, then marks both the roll and the collect
// button InActive. The buttons are marked even when there is no world object to pay into.
void MatchEndMenu::SeenVideo() {
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld) {
        world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, x);
        world->SaveStoreData();
    }
    if (ButtonNew* draw = ButtonAt(1)) draw->InActive = true;
    if (ButtonNew* collect = ButtonAt(2)) collect->InActive = true;
}

void MatchEndMenu::ExitMatch() {
    LoadSceneOrQuit("MainMenu");
}

void MatchEndMenu::OnGUI() {
    const int fontSize = int(0.035f * float(Screen::width));
    // The size stays on the HUD's shared skin. Without one the default skin is left alone and a
    // copy of its label draws the score.
    GUIStyle label;
    if (MatchGUI* hud = MatchGUI::GeneralMatchGUI; hud && hud->skin) {
        GUI::skin = hud->skin;
        hud->skin->label.fontSize = fontSize;
        // Copied after the size is set, so the copy has it too. The alignment is whatever the
        // HUD's skin uses; only the fallback below forces centring.
        label = hud->skin->label;
    } else {
        label = GUI::CurrentSkin().label;
        label.fontSize = fontSize;
        label.alignment = TextAnchor::MiddleCenter;
    }
    const GameControl* game = GameControl::GeneralGameControl;
    if (game && game->GameState == GameStates::End) DrawResult(*game, label);
}

void MatchEndMenu::DrawResult(const GameControl& game, const GUIStyle& label) {
    const float W = float(Screen::width), H = float(Screen::height);
    // OnGUI runs again and again while the result is up; the flag keeps the music from being
    // requested on each pass. It is set even if no AudioManager exists.
    if (!isoneBgsound) {
        if (AudioManager* audio = AudioManager::Instance) audio->PlayMusic(0, true);
        isoneBgsound = true;
    }
    GUI::DrawTexture(Rect(0, 0.35f * H, W, 0.1f * H), TeamBar);
    // The logos end at half the height and begin below the statistics table.
    const float logoTop = std::max(0.2f * H, StatsLayout(H, label.fontSize).bottom() + 0.015f * H);
    const Rect left(0.2f * W, logoTop, 0.2f * W, 0.5f * H - logoTop);
    GUI::DrawTexture(left, MatchLogos::Computer(), ScaleMode::ScaleToFit);
    GUI::DrawTexture(Rect(0.6f * W, left.y, left.width, left.height), MatchLogos::Human(),
                     ScaleMode::ScaleToFit);
    // The computer's score first, under its logo on the left.
    const int computer = game.Team2 ? game.Team2->Score : 0;
    const int human = game.Team1 ? game.Team1->Score : 0;
    GUI::Label(Rect(0.4f * W, 0.35f * H, 0.2f * W, 0.1f * H),
               std::to_string(computer) + " - " + std::to_string(human), label);
    DrawStats(game, label);
}

void MatchEndMenu::DrawStats(const GameControl& game, const GUIStyle& label) {
    const float W = float(Screen::width), H = float(Screen::height);
    const MatchStats& st = game.Stats;
    // Index 0 is the human side here and in PossessionPercent, so the left column reads index 1.
    const TeamStats& human = st.teams[0];
    const TeamStats& computer = st.teams[1];
    struct Row {
        const char* name;
        std::string left, right;  // computer, human
    };
    auto n = [](int v) { return std::to_string(v); };
    const Row rows[] = {
        {"进球", n(computer.goals), n(human.goals)},
        {"射门", n(computer.shots), n(human.shots)},
        {"射正", n(computer.shotsOnTarget), n(human.shotsOnTarget)},
        {"控球率", n(st.PossessionPercent(1)) + "%", n(st.PossessionPercent(0)) + "%"},
        {"传球", n(computer.passes), n(human.passes)},
        {"传球成功", n(computer.passesCompleted), n(human.passesCompleted)},
        {"抢断成功", n(computer.tacklesWon), n(human.tacklesWon)},
    };
    // Two columns of rows in the band above the logos.
    const StatsBand band = StatsLayout(H, label.fontSize);
    const float top = band.top, rowH = band.rowH, colW = 0.4f * W;
    // GUI::color tints whatever is drawn after it, so the caller's colour is kept and put back
    // once the dark panel is down.
    const Color keep = GUI::color;
    GUI::color = Color(0, 0, 0, 0.55f);
    GUI::DrawTexture(Rect(0.08f * W, top - 0.01f * H, 0.84f * W, 4 * rowH + 0.02f * H),
                     GUI::WhiteTexture());
    GUI::color = keep;
    GUIStyle cell = label;
    cell.fontSize = band.fontSize;
    cell.alignment = TextAnchor::MiddleCenter;
    const int count = int(sizeof(rows) / sizeof(rows[0]));
    for (int i = 0; i < count; ++i) {
        // The first four rows start at 0.10 W and the rest at 0.52 W. Row i = 5 goes to the right
        // column, second line. Each row splits its 0.4 W into a quarter for the computer, a half
        // for the name and a quarter for the human: 100, 200 and 100 px at W = 1000.
        const float x = i < 4 ? 0.08f * W + 0.02f * W : 0.52f * W;
        const float y = top + float(i % 4) * rowH;
        GUI::Label(Rect(x, y, 0.25f * colW, rowH), rows[i].left, cell);
        GUI::Label(Rect(x + 0.25f * colW, y, 0.5f * colW, rowH), rows[i].name, cell);
        GUI::Label(Rect(x + 0.75f * colW, y, 0.25f * colW, rowH), rows[i].right, cell);
    }
    // These career totals come from SavedState, not from the statistics of this match.
    const std::string record = "生涯  " + n(SavedState::GetInt(SavedState::RecordMatches)) +
                               " 场  " + n(SavedState::GetInt(SavedState::RecordWins)) + " 胜  " +
                               n(SavedState::GetInt(SavedState::RecordDraws)) + " 平  " +
                               n(SavedState::GetInt(SavedState::RecordLosses)) + " 负  进球 " +
                               n(SavedState::GetInt(SavedState::RecordGoalsFor)) + "  失球 " +
                               n(SavedState::GetInt(SavedState::RecordGoalsAgainst));
    GUIStyle foot = cell;
    foot.fontSize = cell.fontSize;
    // The box is the size of the one the label is drawn in below, so the two must change together.
    foot.fontSize = foot.FitFontSize(GUIContent(record), Vector2(0.9f * W, 0.06f * H));
    // On the same dark band as the table: the pitch's white lines run behind it.
    const float textW = foot.CalcSize(GUIContent(record)).x;
    GUI::color = Color(0, 0, 0, 0.45f);
    GUI::DrawTexture(
        Rect(0.5f * W - 0.5f * textW - 0.02f * W, 0.925f * H, textW + 0.04f * W, 0.05f * H),
        GUI::WhiteTexture());
    GUI::color = keep;
    GUI::Label(Rect(0.05f * W, 0.92f * H, 0.9f * W, 0.06f * H), record, foot);
}
