/*
 * Sets up a match by letting the player step through choices, then stores them and loads the next
 * scene. Start wires the navigation once, Show rereads the stored state, Update advances a choice
 * when its button fires, and OnGUI draws the captions and the cup pairing around the buttons.
 * Length, ball and court stay in fields until StartGame writes them, while level, players and
 * replay are written on each click. Cup decides which stored teams are read and rules out a second
 * person.
 */
#include "MatchOptionMenu.h"

#include <algorithm>

#include "GUI/ButtonNew.h"
#include "GUI/FreeCoins.h"
#include "GUI/FrontEnd.h"
#include "GUI/MainMenuControl.h"
#include "GUI/TeamSelectMenu.h"
#include "Gameplay/AIParams.h"
#include "Gameplay/PlayerCreator.h"
#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

namespace {
using frontend::Fired;
using frontend::MenuAt;
// The list skips 4, so a button at that index is hidden. A button with a new role must have its
// index added here to stay visible.
constexpr int kRoles[] = {0,
                          1,
                          2,
                          3,
                          5,
                          6,
                          7,
                          MatchOptionMenu::kLevelButton,
                          MatchOptionMenu::kPlayersButton,
                          MatchOptionMenu::kReplayButton};

}  // namespace

bool MatchOptionMenu::BallOwned(int ball) {
    return ball == 0 || SavedState::GetFlag(SavedState::BallsEnable(ball));
}

bool MatchOptionMenu::CourtOwned(int court) {
    return court == 0 || SavedState::GetFlag(SavedState::CourtsEnable(court));
}

// Level 1 and any value outside 0 to 2 read as normal.
const char* MatchOptionMenu::LevelText(int level) {
    switch (level) {
        case 0:
            return "难度：简单";
        case 2:
            return "难度：困难";
        default:
            return "难度：普通";
    }
}

const char* MatchOptionMenu::PlayersText(int players) {
    return players == 2 ? "1P vs 2P" : "1P vs 电脑";
}

const char* MatchOptionMenu::ReplayText(bool on) {
    return on ? "进球回放：开" : "进球回放：关";
}

// An index without a picture gives null, so a list shorter than its choices is not read out of
// bounds.
Texture2D* MatchOptionMenu::At(const std::vector<Texture2D*>& images, int i) {
    return i >= 0 && i < int(images.size()) ? images[size_t(i)] : nullptr;
}

void MatchOptionMenu::Start() {
    HideOnFirstRun();
    frontend::HideUnusedButtons(*this, kRoles);
    if (ButtonNew* back = ButtonAt(0)) {
        back->ButtonClicked.Add([this] { CheckReturn(); });
        // One step back: the team choice (whose own back reaches the lobby).
        back->ButtonClicked.Add([] {
            if (Menu* teams = MenuAt(1)) teams->Show();
        });
        back->ButtonClicked.Add([this] { Disable(); });
    }
    if (ButtonNew* start = ButtonAt(1)) start->ButtonClicked.Add([this] { StartGame(); });
    // MenuAt(2) is evaluated once, here, while the back button looks up its menu at each click. If
    // it is null at this point, the store button only hides this screen.
    AddMoveTo(6, MenuAt(2));
    // Show does not touch TimeNum, so the length survives leaving and reopening the screen, and
    // its picture needs setting only here and on a click.
    if (ButtonNew* length = ButtonAt(2)) length->Image = At(TimeImages, TimeNum);
}

void MatchOptionMenu::Show() {
    Menu::Show();
    // Read first, because it selects which pair of team keys the next two lines use.
    Cup = SavedState::GetFlag(SavedState::CupGameEnable);
    Team1 = SavedState::GetInt(Cup ? SavedState::CupGameTeam1 : SavedState::Team1Num);
    Team2 = SavedState::GetInt(Cup ? SavedState::CupGameTeam2 : SavedState::Team2Num);
    // Ball 0 and court 0 count as owned without a purchase, so each showing begins on a permitted
    // choice.
    BallNum = 0;
    CourtNum = 0;
    if (ButtonNew* ball = ButtonAt(5)) ball->Image = At(BallImages, BallNum);
    if (ButtonNew* court = ButtonAt(3)) court->Image = At(CourtImages, CourtNum);
    Level = int(StoredDifficulty());
    Players = SavedState::GetOneOf(SavedState::MatchPlayers, {1, 2}, 1);
    Replay = SavedState::GetInt(SavedState::ReplayEnable) != 0;
    // Must follow the reads above: which buttons are visible depends on Cup and Players.
    ShowChoices();
}

void MatchOptionMenu::ShowChoices() {
    if (ButtonNew* players = ButtonAt(kPlayersButton)) {
        players->Text = PlayersText(Players);
        players->gameObject->SetActive(!Cup);
    }
    if (ButtonNew* level = ButtonAt(kLevelButton)) {
        level->Text = LevelText(Level);
        // TwoPeople is false in a cup even when Players is 2, so a cup match keeps its level
        // button whatever was stored for ordinary matches.
        level->gameObject->SetActive(!TwoPeople());
    }
    if (ButtonNew* replay = ButtonAt(kReplayButton)) replay->Text = ReplayText(Replay);
}

void MatchOptionMenu::Update() {
    Menu::Update();  // the keyboard and pad focus
    if (ButtonNew* coins = ButtonAt(7); Fired(coins)) {
        if (Application::platform() != RuntimePlatform::Android) FreeCoins::GrantUnlimited();
    }
    if (ButtonNew* length = ButtonAt(2); Fired(length)) {
        // With three lengths the index runs 0, 1, 2 and back to 0.
        TimeNum = TimeNum + 1 >= int(Times.size()) ? 0 : TimeNum + 1;
        length->Image = At(TimeImages, TimeNum);
    }
    if (ButtonNew* ball = ButtonAt(5); Fired(ball)) {
        // Steps at least once, then on past balls that are not owned. Ball 0 is always owned, so
        // the loop ends: with only 0 and 3 owned, a click on 0 gives 3, and the next passes 4 to 6
        // and wraps to 0.
        do BallNum = BallNum + 1 >= SavedState::kBallCount ? 0 : BallNum + 1;
        while (!BallOwned(BallNum));
        ball->Image = At(BallImages, BallNum);
    }
    if (ButtonNew* court = ButtonAt(3); Fired(court)) {
        // Works as for the balls; with no court bought it goes all the way round and lands on 0
        // again.
        do CourtNum = CourtNum + 1 >= SavedState::kCourtCount ? 0 : CourtNum + 1;
        while (!CourtOwned(CourtNum));
        court->Image = At(CourtImages, CourtNum);
    }
    // The three choices are kept as they change, so leaving the screen keeps them too.
    if (Fired(ButtonAt(kLevelButton))) {
        // Cycles easy, normal, hard: from 2, (2 + 1) % 3 gives 0.
        Level = (Level + 1) % 3;
        PlayerPrefs::SetInt(SavedState::MatchDifficulty, Level);
        ShowChoices();
    }
    if (Fired(ButtonAt(kPlayersButton))) {
        Players = Players == 2 ? 1 : 2;
        PlayerPrefs::SetInt(SavedState::MatchPlayers, Players);
        // Refreshes more than this button's text, since the level button appears or disappears
        // with the number of players.
        ShowChoices();
    }
    if (Fired(ButtonAt(kReplayButton))) {
        Replay = !Replay;
        PlayerPrefs::SetInt(SavedState::ReplayEnable, Replay ? 1 : 0);
        ShowChoices();
    }
}

void MatchOptionMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    if (Cup) {
        GUI::DrawTexture(Rect(0.42f * W, 0.02f * H, 0.16f * W, 0.20f * H), CupImage);
        DrawCupMatch();
    }
    DrawCaptions();
    MainMenuControl* control = MainMenuControl::MenuControl;
    if (control && control->skin) {
        // This changes the shared skin itself, whereas the captions above use a copy of its label
        // style. Labels drawn later with this skin take the size and alignment set here.
        GUI::skin = control->skin;
        control->skin->label.fontSize = int(0.03f * W);
        control->skin->label.alignment = TextAnchor::MiddleLeft;
    }
}

void MatchOptionMenu::DrawCaptions() {
    // What each card chooses, over the card; a click steps it on.
    const float W = float(Screen::width), H = float(Screen::height);
    // A copy, so the sizes and colours set below do not leak into the shared skin.
    GUIStyle caption = GUI::CurrentSkin().label;
    caption.alignment = TextAnchor::MiddleCenter;
    caption.wordWrap = false;
    caption.fontSize = int(0.024f * W);
    caption.normal.textColor = Color::white();
    const std::pair<int, const char*> cards[] = {{2, "比赛时间"}, {5, "足球"}, {3, "球场"}};
    for (const auto& [index, text] : cards) {
        const ButtonNew* b = ButtonAt(index);
        if (!b || !b->isActiveAndEnabled()) continue;
        const Rect r = b->HitRect();
        // The caption ends 0.01 H above its card: it starts 0.07 H higher and is 0.06 H tall,
        // which at a height of 700 means 49 up, 42 tall and a gap of 7.
        GUI::Label(Rect(r.x, r.y - 0.07f * H, r.width, 0.06f * H), text, caption);
    }
    caption.fontSize = int(0.018f * W);
    GUI::Label(Rect(0, 0.645f * H, W, 0.04f * H), "点击卡片切换", caption);
    // Two people: the computer keeps only team 2's other players, at the normal level.
    if (const ButtonNew* level = ButtonAt(kLevelButton); level && TwoPeople()) {
        caption.fontSize = int(0.02f * W);
        caption.normal.textColor = Color(1, 1, 1, 0.8f);
        GUI::Label(level->HitRect(), "双人对战 · 普通难度", caption);
    }
    if (const ButtonNew* players = ButtonAt(kPlayersButton); players && Cup) {
        caption.fontSize = int(0.02f * W);
        caption.normal.textColor = Color(1, 1, 1, 0.8f);
        GUI::Label(players->HitRect(), "杯赛 · 1P vs 电脑", caption);
    }
}

void MatchOptionMenu::DrawCupMatch() {
    const PlayerCreator* creator = PlayerCreator::GeneralCreator;
    if (!creator) return;
    const float W = float(Screen::width), H = float(Screen::height);
    GUIStyle name = GUI::CurrentSkin().label;
    name.alignment = TextAnchor::MiddleCenter;
    name.wordWrap = false;
    name.fontSize = int(0.022f * W);
    name.normal.textColor = Color::white();
    // The player's team left of the badge, the opponent right of it, clear of the free coins.
    const std::pair<int, float> sides[] = {{Team1, 0.35f}, {Team2, 0.65f}};
    for (const auto& [team, centre] : sides) {
        // A number without a team record skips that side only; the other is still drawn.
        if (team < 0 || team >= int(creator->Teams.size())) continue;
        const TeamProperties& t = creator->Teams[size_t(team)];
        // The logo runs from 0.02 H to 0.15 H, ending just above the name strip at 0.152 H.
        const float logo = 0.13f * H, x = centre * W;
        GUI::DrawTexture(Rect(x - 0.5f * logo, 0.02f * H, logo, logo), t.LogoImage,
                         ScaleMode::ScaleToFit);
        // The name on a dark strip: the classroom behind it is light and busy.
        const Rect at(x - 0.075f * W, 0.152f * H, 0.15f * W, 0.048f * H);
        GUI::color = Color(0.1f, 0.05f, 0.0f, 0.45f);
        GUI::DrawTexture(at, GUI::WhiteTexture());
        // Back to white before the label, or the strip's dark, half transparent tint would colour
        // the name too.
        GUI::color = Color::white();
        GUI::Label(at, t.Name, name);
    }
}

void MatchOptionMenu::StartGame() {
    // The clamp allows indices 0 to 2, so Times must keep at least three entries. With the default
    // list, index 1 stores 5 minutes.
    PlayerPrefs::SetInt(SavedState::MatchTime, Times[size_t(std::clamp(TimeNum, 0, 2))]);
    PlayerPrefs::SetInt(SavedState::BallNum, BallNum);
    PlayerPrefs::SetInt(SavedState::CourtNum, CourtNum);
    // Written again although clicks store it, so that a level the player never touched is in the
    // store as well. The teams are not written, as this screen only reads them.
    PlayerPrefs::SetInt(SavedState::MatchDifficulty, Level);
    PlayerPrefs::SetInt(SavedState::ReplayEnable, Replay ? 1 : 0);
    // A cup match is played against the computer; the match takes two people over a cup.
    PlayerPrefs::SetInt(SavedState::MatchPlayers, Cup ? 1 : Players);
    PlayerPrefs::Save();
    // The loading scene prepares the match and shows the splash on the way.
    SceneManager::LoadScene("Loading");
}
