/*
 * Draws a line of text while PlayerPrefs reports a save problem. Text turns the problem into a
 * sentence and OnGUI asks for it on each call, so the line follows the store with no state of its
 * own.
 */
#include "SaveStatusLine.h"

#include "Gameplay/GeneralGUIControl.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "prefs/PlayerPrefs.h"

std::string SaveStatusLine::Text() {
    const char* why = nullptr;
    // A new PrefsProblem value needs a case here, since `why` must not be null when it is appended
    // below.
    switch (PlayerPrefs::SaveProblem()) {
        case PrefsProblem::None:
            return "";
        case PrefsProblem::ReadOnly:
            why = "存档是只读的";
            break;
        case PrefsProblem::NoPermission:
            why = "没有存档的读写权限";
            break;
        case PrefsProblem::DiskFull:
            why = "磁盘已满";
            break;
        case PrefsProblem::IoError:
            why = "磁盘读写出错";
            break;
        case PrefsProblem::Busy:
            why = "存档正被其他程序占用";
            break;
        case PrefsProblem::NotAFile:
            why = "存档的位置被文件夹占用";
            break;
        case PrefsProblem::NewerVersion:
            why = "存档来自更新版本的游戏";
            break;
    }
    return std::string("进度无法保存：") + why;
}

void SaveStatusLine::OnGUI() {
    const std::string text = Text();
    if (text.empty()) return;
    // Installed before the label style is copied from the current skin; the size and alignment
    // changes then stay in the copy.
    if (GeneralGUIControl* shared = GeneralGUIControl::GeneralGUI; shared && shared->skin)
        GUI::skin = shared->skin;
    const float w = float(Screen::width), h = float(Screen::height);
    GUIStyle style = GUI::CurrentSkin().label;
    // A width of 1920 gives int(34.56) = 34.
    style.fontSize = int(0.018f * w);
    style.alignment = TextAnchor::MiddleCenter;
    // Between the score bar and the clock, small, shadowed like the coin labels.
    const Rect line(0.25f * w, 0.015f * h, 0.5f * w, 0.05f * h);
    // The shadow is drawn first so the coloured text covers it; white is restored at the end for
    // later drawing.
    GUI::color = Color::black();
    GUI::Label(Rect(line.x + 2, line.y + 2, line.width, line.height), text, style);
    GUI::color = Color(1.0f, 0.92f, 0.6f, 1.0f);
    GUI::Label(line, text, style);
    GUI::color = Color::white();
}
