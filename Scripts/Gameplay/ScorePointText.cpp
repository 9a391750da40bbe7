/*
 * Counts a coin label down for one second of game time and draws it until then. Update lowers
 * deltaY from its starting 0 and, once it reaches -1, pays Score into the shared balance and
 * saves; OnGUI uses the same deltaY to shift the text on screen.
 */
#include "ScorePointText.h"

#include <string>

#include "Gameplay/GeneralGUIControl.h"
#include "GeneralWorldControl.h"
#include "core/Engine.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

void ScorePointText::Update() {
    deltaY -= Time::deltaTime;
    if (deltaY <= -1.0f && !credited) {
        credited = true;  // Destroy takes effect at the end of the frame: credit exactly once
        Destroy(gameObject);
        // Without a world the label still goes, and nothing is credited.
        if (auto* world = GeneralWorldControl::GeneralWorld) {
            world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, Score);
            world->SaveStoreData();
        }
    }
}

void ScorePointText::OnGUI() {
    if (GeneralGUIControl* shared = GeneralGUIControl::GeneralGUI; shared && shared->skin)
        GUI::skin = shared->skin;
    Vector3 s;
    if (!GeneralGUIControl::MainCameraScreenPoint(transform->position(), s)) return;
    const float w = float(Screen::width), h = float(Screen::height);
    GUIStyle style = GUI::CurrentSkin().label;
    style.fontSize = int(0.025f * w);
    style.alignment = TextAnchor::MiddleCenter;
    // Screen y grows upwards and GUI y downwards, hence h - s.y: with h 1000 and s.y 300 the text
    // sits near 700.
    const float y = deltaY + h - s.y;
    std::string text = "+";
    text += std::to_string(Score);
    GUI::color = Color::black();  // a shadow two pixels down and right
    GUI::Label(Rect(s.x - 0.06f * w + 2, y - 0.08f * h + 2, 0.12f * w + 4, 0.08f * h + 4), text,
               style);
    GUI::color = Color::white();
    GUI::Label(Rect(s.x - 0.06f * w, y - 0.08f * h, 0.12f * w + 4, 0.08f * h + 4), text, style);
    GUI::color = Color::white();
}
