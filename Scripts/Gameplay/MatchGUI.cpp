#include "MatchGUI.h"

#include <cmath>

#include "Gameplay/GameControl.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/TeamControl.h"
#include "core/Screen.h"
#include "gui/GUI.h"

std::string MatchGUI::ClockText(float matchTime) {
    const int minutes = int(matchTime / 60.0f);
    const int seconds = int(std::fmod(matchTime, 60.0f));
    return std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

std::string MatchGUI::ScoreText(int team1Score, int team2Score) {
    return std::to_string(team2Score) + "-" + std::to_string(team1Score);
}

void MatchGUI::OnGUI() {
    const GameControl* game = GameControl::GeneralGameControl;
    if (!game) return;
    const float w = float(Screen::width), h = float(Screen::height);
    if (skin) {
        GUI::skin = skin;
        skin->label.fontSize = int(0.035f * w);  // stays on the shared skin: the menus read it
    }
    const GUIStyle& label = GUI::CurrentSkin().label;

    switch (game->GameState) {
        case GameStates::ReadyToStart:
        case GameStates::Play:
        case GameStates::GoalKick: {
            const int score1 = game->Team1 ? game->Team1->Score : 0;
            const int score2 = game->Team2 ? game->Team2->Score : 0;
            GUI::DrawTexture(Rect(0.01f * w, -0.05f * h, 0.2f * w, 0.15f * h), ScoreBack1);
            // A two-digit score is wider than its rectangle at the skin's size: only it shrinks,
            // in a copy, so the size left on the shared skin stays what the menus expect.
            const Rect scoreRect(0.06f * w, 0.01f * h, 0.1f * w, 0.08f * h);
            const std::string score = ScoreText(score1, score2);
            GUIStyle scoreStyle = label;
            scoreStyle.fontSize =
                label.FitFontSize(score, Vector2(scoreRect.width, scoreRect.height));
            GUI::Label(scoreRect, score, scoreStyle);
            // The marks' 50 px is for a large screen; on a small one it would run into the score,
            // so it shrinks to what fits the mark's rectangle.
            const Rect left(0.03f * w, 0.01f * h, 0.04f * w, 0.06f * h);
            const Rect right(0.15f * w, 0.01f * h, 0.04f * w, 0.06f * h);
            GUIStyle mark = label;
            mark.fontSize = 50;
            mark.fontSize = mark.FitFontSize("花", Vector2(left.width, left.height));
            GUI::Label(left, "花", mark);
            GUI::Label(right, "葵", mark);
            GUI::DrawTexture(Rect(0.8f * w, -0.05f * h, 0.12f * w, 0.15f * h), ScoreBack1);
            GUI::Label(Rect(0.8f * w, 0.01f * h, 0.12f * w, 0.08f * h), ClockText(game->MatchTime),
                       label);
            break;
        }
        case GameStates::Showoff:
        case GameStates::EnterField: {
            if (game->Pause) break;
            GUIStyle names = label;
            names.normal.textColor = Color::white();
            GUI::Label(Rect(0.2f * w, 0.4f * h, 0.3f * w, 0.8f * h), "小红花队", names);
            GUI::Label(Rect(0.5f * w, 0.4f * h, 0.3f * w, 0.8f * h), "向日葵队", names);
            break;
        }
        case GameStates::Goal:
            if (game->Replay && game->Replay->playing()) {
                // The replay mark, top left, where the score sits during play.
                const Rect markRect(0.03f * w, 0.03f * h, 0.14f * w, 0.08f * h);
                GUI::color = Color(0.8f, 0.1f, 0.1f, 0.85f);
                GUI::DrawTexture(markRect, GUI::WhiteTexture());
                GUI::color = Color::white();
                GUIStyle mark = label;
                mark.alignment = TextAnchor::MiddleCenter;
                mark.normal.textColor = Color::white();
                mark.fontSize = mark.FitFontSize("回放", Vector2(markRect.width, markRect.height));
                GUI::Label(markRect, "回放", mark);
            }
            break;
        default:
            break;  // outs and the end show nothing
    }
}
