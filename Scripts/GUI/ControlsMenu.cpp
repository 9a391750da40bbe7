/*
 * Runs the rebinding page in two modes. Normally Update passes input to the base Menu; once Choose
 * has set Listening, it goes to Listen instead, which ends the wait through Apply or Cancel. Apply
 * hands the press to ControlBindings, and Report turns the outcome into Message and, after a swap,
 * a timed mark. OnGUI draws from that state and lays its texts over the row buttons, which draw
 * themselves.
 */
#include "ControlsMenu.h"

#include "Gameplay/TimeControl.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"

namespace {
// Columns of a row, fractions of the screen width: the action, its key, its pad button.
constexpr float kActionX = 0.27f, kKeyX = 0.52f, kPadX = 0.66f;
constexpr float kRowLeft = 0.15f, kRowRight = 0.85f;  // as the rows' buttons are laid out

std::string Quoted(BindAction a) {
    return std::string("「") + ControlBindings::ActionLabel(a) + "」";
}

// Works on a copy of the skin's label style, so the shared style keeps its own size and colour.
// The size is a fraction of the width: 0.02 at 1000 px gives 20.
GUIStyle TextStyle(float size, TextAnchor anchor, Color color) {
    GUIStyle s = GUI::CurrentSkin().label;
    s.fontSize = int(size * float(Screen::width));
    s.alignment = anchor;
    s.wordWrap = false;
    s.normal.textColor = color;
    return s;
}

// Text with a soft shadow, readable over the sky and the hills alike.
void Shadowed(const Rect& r, const std::string& text, const GUIStyle& style) {
    // Saved so that the text, and whatever the caller draws next, gets the tint that was set
    // before the shadow.
    const Color c = GUI::color;
    GUI::color = Color(0, 0, 0, 0.6f);
    GUI::Label(Rect(r.x + 2, r.y + 2, r.width, r.height), text, style);
    GUI::color = c;
    GUI::Label(r, text, style);
}
}  // namespace

void ControlsMenu::Start() {
    if (ButtonNew* back = ButtonAt(0))
        back->ButtonClicked.Add([this] {
            Disable();
            Closed.Invoke();
        });
    if (ButtonNew* restore = ButtonAt(1)) restore->ButtonClicked.Add([this] { RestoreDefaults(); });
    // i is captured by value, so each row keeps its own action: button 2 chooses action 0, button
    // 3 action 1. Rows without a button are skipped.
    for (int i = 0; i < kBindActionCount; ++i)
        if (ButtonNew* row = ButtonAt(kFirstRow + i))
            row->ButtonClicked.Add([this, i] { Choose(BindAction(i)); });
}

void ControlsMenu::Show() {
    Menu::Show();
    // A page closed during a wait or with a row still marked opens again in its plain state.
    Listening = Marked = BindAction::Count;
    Message.clear();
}

void ControlsMenu::Update() {
    if (Listening != BindAction::Count) {
        Listen();  // the menu's own keys wait: the next press is the new binding
    } else {
        Menu::Update();
    }
    Tick();
}

void ControlsMenu::Tick() {
    if (Marked == BindAction::Count) return;
    markFor_ += TimeControl::Delta;
    // The mark is only cleared here; the message about the swap stays until something replaces it.
    if (markFor_ >= kMarkTime) Marked = BindAction::Count;
}

void ControlsMenu::Choose(BindAction a) {
    if (a == BindAction::Count) return;
    Listening = a;
    // A new choice drops the old mark at once, so its highlight does not compete with the waiting
    // row.
    Marked = BindAction::Count;
    armed_ = false;
    listenFor_ = 0;
    Message = "请按下新的按键";
}

void ControlsMenu::Listen() {
    // The first call only arms and does not count its time, so the kListenTime wait starts with
    // the second call.
    if (!armed_) {
        armed_ = true;
        return;
    }
    listenFor_ += TimeControl::Delta;
    const bool pointer = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    bool touched = false;
    // Only a touch that begins now cancels; a finger still resting from choosing the row does not.
    for (const Touch& t : Input::touches()) touched = touched || t.phase == TouchPhase::Began;
    // Tested before any key is read, so Escape cannot be bound here, and a key pressed in the very
    // frame the time runs out is not taken.
    if (Input::GetKeyDown(KeyCode::Escape) || pointer || touched || listenFor_ >= kListenTime) {
        Cancel();
        return;
    }
    const KeyCode key = Input::keyDown();
    const PadButton pad = Input::padButtonDown();
    // With no press the wait simply goes on to the next update.
    if (key != KeyCode::None || pad != PadButton::None) Apply(key, pad);
}

void ControlsMenu::Apply(KeyCode key, PadButton pad) {
    const BindAction a = Listening;
    if (a == BindAction::Count) return;
    // Cleared whatever the outcome, so a refused press also ends the wait and the row has to be
    // chosen again.
    Listening = BindAction::Count;
    // When a key and a pad button arrive in the same frame, the key wins and the pad button is
    // ignored.
    if (key != KeyCode::None)
        Report(a, ControlBindings::SetKey(a, key), false, ControlBindings::KeyLabel(key));
    else
        Report(a, ControlBindings::SetPad(a, pad), true, Input::PadButtonLabel(pad));
}

void ControlsMenu::Report(BindAction a, const BindOutcome& out, bool pad,
                          const std::string& label) {
    const std::string kind = pad ? "手柄按钮" : "键盘按键";
    switch (out.result) {
        case BindOutcome::Unchanged:
            Message = Quoted(a) + "的" + kind + "仍是 " + label;
            break;
        case BindOutcome::Bound:
            Message = Quoted(a) + "的" + kind + "改为 " + label;
            break;
        case BindOutcome::Swapped: {
            // Read after the swap, so it names what the other action received: if this action had
            // J and takes K, the other now shows J.
            const std::string theirs =
                pad ? ControlBindings::PadLabel(out.other) : ControlBindings::KeyLabel(out.other);
            Message = Quoted(a) + "改为 " + label + "，" + Quoted(out.other) + "换为 " + theirs;
            Marked = out.other;
            // Tells OnGUI which of the marked row's two cells to draw in gold.
            markedPad_ = pad;
            markFor_ = 0;
            break;
        }
        case BindOutcome::Refused:
            Message = "不能使用 " + label + "：" + out.reason;
            break;
    }
}

// Nothing has to be undone: a wait changes no binding until Apply.
void ControlsMenu::Cancel() {
    Listening = BindAction::Count;
    Message = "已取消，按键未改变";
}

void ControlsMenu::RestoreDefaults() {
    ControlBindings::RestoreDefaults();
    // A wait or a mark refers to the bindings just replaced, so both end here.
    Listening = Marked = BindAction::Count;
    Message = "已恢复默认按键";
}

void ControlsMenu::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    GUI::depth = 11;  // under the rows (10)
    GUI::color = Color::white();
    if (MenuBack) GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
    Shadowed(Rect(0, 0.02f * H, W, 0.08f * H), "按键设置",
             TextStyle(0.036f, TextAnchor::MiddleCenter, Color::white()));
    // Looked up on every draw, so the line follows a pad being connected or removed.
    const std::string pad = Input::padName().empty() ? "未连接手柄：手柄一栏显示通用按钮名"
                                                     : "手柄：" + Input::padName();
    Shadowed(Rect(0, 0.1f * H, W, 0.04f * H), pad,
             TextStyle(0.016f, TextAnchor::MiddleCenter, Color::white()));

    // The header and the rows' texts sit over the row buttons.
    GUI::depth = 9;
    const Color gold(1.0f, 0.84f, 0.2f, 1.0f);
    const GUIStyle head = TextStyle(0.017f, TextAnchor::MiddleLeft, gold);
    const float headY = 0.15f * H, headH = 0.04f * H;
    if (RowBack) {
        GUI::color = Color(1, 1, 1, 0.85f);
        GUI::DrawTexture(Rect(kRowLeft * W, headY, (kRowRight - kRowLeft) * W, headH), RowBack);
        GUI::color = Color::white();
    }
    GUI::Label(Rect(kActionX * W, headY, 0.2f * W, headH), "动作", head);
    GUI::Label(Rect(kKeyX * W, headY, 0.12f * W, headH), "键盘", head);
    GUI::Label(Rect(kPadX * W, headY, 0.16f * W, headH), "手柄", head);

    for (int i = 0; i < kBindActionCount; ++i) {
        const ButtonNew* row = ButtonAt(kFirstRow + i);
        if (!row) continue;
        const auto a = BindAction(i);
        const Rect r = row->HitRect();
        // Waiting: the whole row in gold; swapped: the action and the cell that changed.
        const bool waiting = a == Listening, marked = a == Marked;
        // HitRect stays at rest size, so only the letters shrink with the press: at 1000 px wide,
        // from 17 to 14 (14.45 cut to an integer).
        const float size = 0.017f * row->OverallSize;
        const auto style = [&](bool lit) {
            return TextStyle(size, TextAnchor::MiddleLeft, lit ? gold : Color::white());
        };
        // At 1000 px wide the three cells span 270-510, 520-640 and 660-820, so they do not
        // overlap.
        GUI::Label(Rect(kActionX * W, r.y, 0.24f * W, r.height), ControlBindings::ActionLabel(a),
                   style(waiting || marked));
        GUI::Label(Rect(kKeyX * W, r.y, 0.12f * W, r.height),
                   waiting ? "…" : ControlBindings::KeyLabel(a),
                   style(waiting || (marked && !markedPad_)));
        GUI::Label(Rect(kPadX * W, r.y, 0.16f * W, r.height),
                   waiting ? "…" : ControlBindings::PadLabel(a),
                   style(waiting || (marked && markedPad_)));
    }

    // Choose sets a message, so a waiting row gets past this return and its hint below is drawn.
    if (Message.empty()) return;
    // On a dark band: the line runs over the bright hills.
    const Rect band(0.15f * W, 0.775f * H, 0.7f * W, 0.055f * H);
    GUI::color = Color(0, 0, 0, 0.55f);
    GUI::DrawTexture(band, GUI::WhiteTexture());
    GUI::color = Color::white();
    GUIStyle line = TextStyle(0.02f, TextAnchor::MiddleCenter,
                              Listening != BindAction::Count ? gold : Color::white());
    // Long messages, such as a swap naming two actions, are fitted to 96% of the band: 672 of 700
    // px on a 1000 px screen.
    line.fontSize = line.FitFontSize(Message, Vector2(band.width * 0.96f, band.height));
    GUI::Label(band, Message, line);
    if (Listening != BindAction::Count)
        Shadowed(Rect(0, band.y + band.height, W, 0.04f * H),
                 "为" + Quoted(Listening) + "按下键盘按键或手柄按钮，Esc 取消",
                 TextStyle(0.015f, TextAnchor::MiddleCenter, Color::white()));
}
