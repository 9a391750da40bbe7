/*
 * Maps a grid of buttons onto the game's settings: a press or an arrow key is resolved to a row,
 * the row's value is changed through GameSettings or Window sizes, and the texts are read back
 * afterwards. Start attaches the handlers, Show works out again which rows appear, and Update lets
 * the base menu run first and then corrects the focus. No setting is cached here, so a change made
 * elsewhere appears at the next refresh. OnGUI draws the backdrop, the row names and the volume
 * bars around the buttons.
 */
#include "SettingsMenu.h"

#include <algorithm>

#include "GUI/ButtonNew.h"
#include "GameSettings.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Window.h"
#include "gui/GUI.h"
#include "input/Input.h"

namespace {
const Color kInk{0.16f, 0.12f, 0.1f, 1};
const Color kTitle{0.45f, 0.2f, 0.05f, 1};

const char* OnOff(bool on) {
    return on ? "开" : "关";
}

// The volumes, the window size and Controls are left out: they need a direction or open a page, so
// Step must not flip them.
bool IsToggle(int row) {
    return row == SettingsMenu::DisplayMode || row == SettingsMenu::VSync ||
           row == SettingsMenu::Quality || row == SettingsMenu::TouchControls;
}

void Flip(int row) {
    switch (row) {
        case SettingsMenu::DisplayMode:
            GameSettings::SetFullscreen(!Window::IsFullScreen());
            break;
        case SettingsMenu::VSync:
            // Any stored value other than 1 counts as off and is switched on; ValueText makes the
            // same test, so text and action agree.
            GameSettings::SetVSync(GameSettings::GetInt(GameSettings::VSync) != 1);
            break;
        case SettingsMenu::Quality:
            // Only two levels are offered: 2 goes to 1, and any other level goes to 2.
            GameSettings::SetQuality(GameSettings::Quality() == 2 ? 1 : 2);
            break;
        case SettingsMenu::TouchControls:
            GameSettings::SetTouchControls(!GameSettings::TouchControlsShown());
            break;
        default:
            break;
    }
}

// Callers check for a volume row first, because every row except MusicVolume yields the effects
// key.
const std::string& VolumeKey(int row) {
    return row == SettingsMenu::MusicVolume ? GameSettings::MusicVolume
                                            : GameSettings::EffectsVolume;
}

void SetVolume(int row, int percent) {
    if (row == SettingsMenu::MusicVolume)
        GameSettings::SetMusicVolume(percent);
    else
        GameSettings::SetEffectsVolume(percent);
}
}  // namespace

const char* SettingsMenu::Label(int row) {
    switch (row) {
        case MusicVolume:
            return "音乐音量";
        case EffectsVolume:
            return "音效音量";
        case DisplayMode:
            return "显示模式";
        case WindowSize:
            return "窗口大小";
        case VSync:
            return "垂直同步";
        case Quality:
            return "画质";
        case TouchControls:
            return "触屏按键";
        case Controls:
            return "键盘和手柄";
        default:
            return "";
    }
}

std::string SettingsMenu::ValueText(int row) const {
    switch (row) {
        case MusicVolume:
        case EffectsVolume:
            return std::to_string(GameSettings::GetInt(VolumeKey(row))) + "%";
        case DisplayMode:
            return Window::IsFullScreen() ? "全屏" : "窗口";
        case WindowSize: {
            // The leading :: is needed: inside the class, WindowSize names the row and hides the
            // type.
            const ::WindowSize s = Window::Size();
            return std::to_string(s.width) + " × " + std::to_string(s.height);
        }
        case VSync:
            return OnOff(GameSettings::GetInt(GameSettings::VSync) == 1);
        case Quality:
            return GameSettings::Quality() == 2 ? "高" : "普通";
        case TouchControls:
            return GameSettings::TouchControlsShown() ? "显示" : "隐藏";
        case Controls:
            return "按键设置";
        default:
            return "";
    }
}

void SettingsMenu::Start() {
    HideOnFirstRun();
    if (ButtonNew* back = ButtonAt(kBack)) back->ButtonClicked.Add([this] { Close(); });
    // Each handler captures its row by value, so it keeps its own number after the loop has moved
    // on.
    for (int row = 0; row < RowCount; ++row) {
        if (ButtonNew* b = ButtonAt(ValueButton(row)))
            b->ButtonClicked.Add([this, row] { Advance(row); });
        if (ButtonNew* b = ButtonAt(LessButton(row)))
            b->ButtonClicked.Add([this, row] { Step(row, -1); });
        if (ButtonNew* b = ButtonAt(MoreButton(row)))
            b->ButtonClicked.Add([this, row] { Step(row, 1); });
    }
    ShowRows();
    RefreshTexts();
}

// The rows are worked out again here, so an OpenControls assigned after Start takes effect at the
// next showing.
void SettingsMenu::Show() {
    Menu::Show();
    ShowRows();
    RefreshTexts();
}

void SettingsMenu::Close() {
    Disable();
    if (OnClose) OnClose();
}

bool SettingsMenu::RowShown(int row) const {
    return row != Controls || bool(OpenControls);
}

void SettingsMenu::ShowRows() {
    for (int row = 0; row < RowCount; ++row) {
        // Controls has no value to step, so its "<" and ">" stay hidden even while its value
        // button is shown.
        const bool steps = RowShown(row) && row != Controls;
        if (ButtonNew* b = ButtonAt(ValueButton(row))) b->gameObject->SetActive(RowShown(row));
        if (ButtonNew* b = ButtonAt(LessButton(row))) b->gameObject->SetActive(steps);
        if (ButtonNew* b = ButtonAt(MoreButton(row))) b->gameObject->SetActive(steps);
    }
}

void SettingsMenu::RefreshTexts() {
    for (int row = 0; row < RowCount; ++row)
        if (ButtonNew* b = ButtonAt(ValueButton(row))) b->Text = ValueText(row);
}

void SettingsMenu::StepWindowSize(int direction, bool wrap) {
    const std::vector<::WindowSize> sizes = Window::DisplaySizes();
    if (sizes.empty()) return;
    const auto at = std::find(sizes.begin(), sizes.end(), Window::Size());
    // A window size missing from the list counts as entry 0, so a step on goes to entry 1.
    int i = at == sizes.end() ? 0 : int(at - sizes.begin());
    i += direction;
    const int n = int(sizes.size());
    // With n = 4, wrapping turns -1 into 3 and 4 into 0, while clamping gives 0 and 3. The extra +
    // n is needed because % keeps the sign of a negative index.
    i = wrap ? (i % n + n) % n : std::clamp(i, 0, n - 1);
    GameSettings::SetWindowSize(sizes[size_t(i)].width, sizes[size_t(i)].height);
}

void SettingsMenu::Step(int row, int direction) {
    if (row == MusicVolume || row == EffectsVolume) {
        const int v = GameSettings::GetInt(VolumeKey(row));
        // The clamp keeps the percentage in range: 95 stepped on gives 105 and is stored as 100.
        SetVolume(row, std::clamp(v + direction * kVolumeStep, 0, 100));
    } else if (row == WindowSize) {
        StepWindowSize(direction, false);
    } else if (IsToggle(row)) {
        // The direction is ignored for a two-state row, so Left and Right both flip it.
        Flip(row);
    }
    RefreshTexts();
}

void SettingsMenu::Advance(int row) {
    if (row == MusicVolume || row == EffectsVolume) {
        const int v = GameSettings::GetInt(VolumeKey(row));
        // 95 goes to 100 first, and only a press at 100 starts again from 0, so full volume is not
        // skipped.
        SetVolume(row, v >= 100 ? 0 : std::min(100, v + kVolumeStep));
    } else if (row == WindowSize) {
        StepWindowSize(1, true);
    } else if (row == Controls) {
        if (OpenControls) OpenControls();
    } else {
        Flip(row);
    }
    RefreshTexts();
}

// Lists the active value buttons from top to bottom, then the back button, and moves one place
// along that list, so hidden rows are passed over. A focus on a row's "<" or ">" is first moved to
// its value: button 8 belongs to row 2, whose value is button 7.
int SettingsMenu::NextFocus(int from, int direction) const {
    std::vector<int> order;
    for (int row = 0; row < RowCount; ++row)
        if (IsActiveButton(ValueButton(row))) order.push_back(ValueButton(row));
    if (IsActiveButton(kBack)) order.push_back(kBack);
    if (order.empty()) return from;
    const int row = RowOf(from);
    const int anchor = row >= 0 ? ValueButton(row) : from;
    const auto at = std::find(order.begin(), order.end(), anchor);
    // When the starting button is not in the list, for example because its row is hidden, the
    // focus goes to the first entry.
    if (at == order.end()) return order.front();
    // The ends do not wrap: Up on the first entry and Down on the last leave the focus where it
    // is.
    const int i = std::clamp(int(at - order.begin()) + direction, 0, int(order.size()) - 1);
    return order[size_t(i)];
}

void SettingsMenu::Update() {
    // Saved before the base update, whose own arrow handling can change Focus.
    const int before = Focus;
    const bool left = Input::GetKeyDown(KeyCode::LeftArrow);
    const bool right = Input::GetKeyDown(KeyCode::RightArrow);
    const bool up = Input::GetKeyDown(KeyCode::UpArrow);
    const bool down = Input::GetKeyDown(KeyCode::DownArrow);
    // The base presses the focused button and the back button; its own arrow moves go by the
    // layout and would land on a row's "<" or ">", so the arrows are answered here instead.
    Menu::Update();
    // A press handled by the base may have closed this screen, and then the focus and the texts
    // are left alone.
    if (!gameObject->activeSelf()) return;
    if (Navigable && before >= 0 && (left || right || up || down)) {
        const int row = RowOf(before);
        // Undoes the base's move before the arrows are applied. Left or Right on a steppable row
        // takes precedence over Up and Down; elsewhere it does nothing, and Up and Down pressed
        // together cancel out.
        Focus = before;
        if ((left || right) && row >= 0 && row != Controls)
            Step(row, right ? 1 : -1);
        else if (up != down)
            Focus = NextFocus(before, up ? -1 : 1);
    }
    if (const int row = RowOf(Focus); row >= 0 && Focus != ValueButton(row))
        Focus = ValueButton(row);  // a focus never rests on an arrow button
    // The flags are written once the focus is final, which overrides marks set for an earlier
    // position. At most one button is lit, and none while Navigable is false.
    for (int i = 0; i < int(Buttons.size()); ++i)
        if (ButtonNew* b = Buttons[size_t(i)]) b->Focused = Navigable && i == Focus;
    RefreshTexts();  // F11 and a resized window show at once
}

void SettingsMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 11;
    // The tint turns the white texture into a dark veil over the screen behind; it is reset before
    // the panel, which would otherwise be darkened too.
    GUI::color = Color(0, 0, 0, 0.45f);
    GUI::DrawTexture(Rect(0, 0, W, H), GUI::WhiteTexture());
    GUI::color = Color::white();
    GUI::DrawTexture(Rect(0.2f * W, 0.03f * H, 0.6f * W, 0.94f * H), MenuBack);

    GUIStyle text = GUI::CurrentSkin().label;
    text.alignment = TextAnchor::MiddleCenter;
    text.wordWrap = false;
    text.fontSize = int(0.036f * W);
    text.normal.textColor = kTitle;
    GUI::Label(Rect(0.2f * W, 0.06f * H, 0.6f * W, 0.1f * H), "设置", text);

    text.alignment = TextAnchor::MiddleLeft;
    text.fontSize = int(0.021f * W);
    text.normal.textColor = kInk;
    for (int row = 0; row < RowCount; ++row) {
        const ButtonNew* value = ButtonAt(ValueButton(row));
        // The name follows its value button: a hidden row loses both, and the label is centred on
        // the button's height.
        if (!value || !value->isActiveAndEnabled()) continue;
        const float y = value->Position.y * H;
        GUI::Label(Rect(0.26f * W, y - 0.035f * H, 0.2f * W, 0.07f * H), Label(row), text);
        if (row == MusicVolume || row == EffectsVolume) {
            // The level as a bar along the foot of the value, over the button's layer.
            const Rect hit = value->HitRect();
            const Rect track(hit.x + 0.14f * hit.width, hit.y + 0.79f * hit.height,
                             0.72f * hit.width, 0.09f * hit.height);
            // A volume of 70 gives 0.7, so the bright bar covers 70 % of the track.
            const float level = float(GameSettings::GetInt(VolumeKey(row))) / 100.0f;
            GUI::depth = 9;
            GUI::color = Color(0.05f, 0.15f, 0.35f, 0.6f);
            GUI::DrawTexture(track, GUI::WhiteTexture());
            GUI::color = Color(1.0f, 0.8f, 0.25f, 1);
            GUI::DrawTexture(Rect(track.x, track.y, track.width * level, track.height),
                             GUI::WhiteTexture());
            // Colour and depth are put back because the next row's label is drawn with them.
            GUI::color = Color::white();
            GUI::depth = 11;
        }
    }
}
