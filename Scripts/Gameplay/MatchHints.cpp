/*
 * Picks a one-line control hint from the match state and draws it low in the middle of the screen
 * on every GUI pass. HintFor only chooses the text and OnGUI only draws it; an empty text means
 * nothing is drawn.
 */
#include "MatchHints.h"

#include "ControlBindings.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/MatchGUI.h"
#include "core/Application.h"
#include "core/Screen.h"
#include "gui/GUI.h"

std::string MatchHints::HintFor(const GameControl& game) {
    using B = ControlBindings;
    if (game.Pause) return "";
    const bool touch = Application::platform() == RuntimePlatform::Android;
    switch (game.GameState) {
        case GameStates::Showoff:
        case GameStates::EnterField:
            return touch ? "点击屏幕跳过"
                         : "按 " + B::KeyLabel(BindAction::Confirm) + " 跳过 (手柄 " +
                               B::PadLabel(BindAction::Confirm) + ")";
        case GameStates::ReadyToStart:
        case GameStates::GoalKick: {
            // The null test comes first because a missing Team1 would otherwise equal a missing
            // OwnerTeam and bring up the hint.
            if (!game.Team1 || game.OwnerTeam != game.Team1) return "";
            const char* what = game.GameState == GameStates::ReadyToStart ? "开球" : "发球门球";
            if (touch) return std::string("点 传球 ") + what;
            return "按 " + B::KeyLabel(BindAction::Pass) + " (手柄 " +
                   B::PadLabel(BindAction::Pass) + ") " + what;
        }
        default:
            return "";
    }
}

void MatchHints::OnGUI() {
    const GameControl* game = GameControl::GeneralGameControl;
    if (!game) return;
    const std::string text = HintFor(*game);
    if (text.empty()) return;
    const float w = float(Screen::width), h = float(Screen::height);
    // The style is a copy, so the changes below do not reach the skin shared with the menus.
    GUIStyle style = GUI::CurrentSkin().label;
    if (MatchGUI* hud = MatchGUI::GeneralMatchGUI; hud && hud->skin) style = hud->skin->label;
    style.alignment = TextAnchor::MiddleCenter;
    style.wordWrap = false;
    style.normal.textColor = Color::white();
    const Rect r(0.2f * w, 0.86f * h, 0.6f * w, 0.06f * h);
    // The starting size follows the width, 42 px at 1920, and is then fitted to the rectangle for
    // longer texts.
    style.fontSize = int(0.022f * w);
    style.fontSize = style.FitFontSize(text, Vector2(r.width, r.height));
    // A soft shadow keeps it readable over the bright pitch lines.
    GUI::color = Color(0, 0, 0, 0.75f);
    GUI::Label(Rect(r.x + 2, r.y + 2, r.width, r.height), text, style);
    // The tint applies to later GUI calls too, so it goes back to white before the text itself is
    // drawn over its shadow.
    GUI::color = Color::white();
    GUI::Label(r, text, style);
}
