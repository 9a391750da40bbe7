/*
 * Runs one on-screen button as a small state machine. Update turns a pointer press, a touch or a
 * queued Press into Hover, Animate moves OverallSize from 1 to 0.85 and back, and Fire calls the
 * callbacks at one end of that path. OnGUI only reads this state to draw. Hover and Clicked last
 * from one Update to the next, so code that polls them has to look in between.
 */
#include "ButtonNew.h"

#include <algorithm>

#include "GUI/MainMenuControl.h"
#include "Gameplay/TimeControl.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "input/Input.h"

namespace {
constexpr float kPressedSize = 0.85f;  // OverallSize when fully pressed
// Float steps drift: nine steps of 1/60 leave the size a hair above 0.85. A phase ends when it
// is this close to its end, so it lasts 0.15 s of steps (15 frames at the paused 0.01 step).
constexpr float kPhaseSlack = 1e-4f;
}  // namespace

const char* ToString(ButtonStates state) {
    switch (state) {
        case ButtonStates::Normal:
            return "Normal";
        case ButtonStates::Shrink:
            return "Shrink";
        case ButtonStates::Grow:
            return "Grow";
        case ButtonStates::Hover:
            return "Hover";
        case ButtonStates::Hold:
            return "Hold";
        case ButtonStates::Click:
            return "Click";
    }
    // Reached only by a value outside 0-5, such as one cast from a bad integer.
    return "?";
}

// ---- Callback list ---------------------------------------------------------------------------

ButtonEventList::Id ButtonEventList::Add(ButtonEvent callback) {
    // Ids count up and Clear leaves the counter alone, so an old id does not match a callback
    // added later.
    Id id = nextId_++;
    entries_.push_back({id, std::move(callback)});
    return id;
}

bool ButtonEventList::Remove(Id id) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void ButtonEventList::Invoke() const {
    // A callback may change this list (or destroy the button's menu): run the list as it was.
    const std::vector<Entry> snapshot = entries_;
    // An empty std::function throws when called, so empty entries are skipped.
    for (const Entry& e : snapshot)
        if (e.callback) e.callback();
}

// ---- Button ----------------------------------------------------------------------------------

ButtonNew::ButtonNew() {
    // Takes id 1, so Count() is already 1 before a menu adds its own callback.
    ButtonClicked.Add([this] { Test(); });
}

Rect ButtonNew::HitRect() const {
    const float W = float(Screen::width), H = float(Screen::height);
    // On a 1000x500 screen, Position (0.5, 0.5), Origin (0.5, 0.5) and Scale (0.2, 0.1) give x =
    // 500 - 100 = 400, y = 250 - 25 = 225 and a size of 200x50.
    return {Position.x * W - Origin.x * Scale.x * W, Position.y * H - Origin.y * Scale.y * H,
            Scale.x * W, Scale.y * H};
}

void ButtonNew::Update() {
    Hover = false;
    // Cleared before Animate, which may set it again in this same update.
    Clicked = false;
    Hover = DetectPress() || pressQueued_;
    // Cleared in any state, so a press queued during the animation is dropped rather than replayed
    // at rest.
    pressQueued_ = false;
    Animate(TimeControl::Delta);
}

// Android looks at a finger that is down, other platforms only at the frame the mouse button goes
// down. A second finger on the screen makes the touch count 2 and blocks the press.
bool ButtonNew::DetectPress() const {
    const float H = float(Screen::height);
    const Rect hit = HitRect();
    auto inside = [&](Vector2 p) { return hit.Contains({p.x, H - p.y}); };  // platform y is up
    if (Application::platform() == RuntimePlatform::Android) {
        // A resting finger presses again every time the button is back at rest.
        return Input::touchCount() == 1 && inside(Input::GetTouch(0).position);
    }
    return Input::GetMouseButtonDown(0) && inside(Input::mousePosition());
}

// The step in seconds is taken straight off the size, so 0.15 of size lasts 0.15 s each way. Hover
// is read only in Normal, and one call makes at most one state change.
void ButtonNew::Animate(float step) {
    switch (State) {
        case ButtonStates::Normal:
            if (Hover) State = ButtonStates::Shrink;
            break;
        case ButtonStates::Shrink:
            OverallSize -= step;
            if (OverallSize <= kPressedSize + kPhaseSlack) {
                // Snapping removes the overshoot of a long step: 1 - 0.5 = 0.5 becomes 0.85, so
                // the grow starts from the same size every time.
                OverallSize = kPressedSize;
                State = ButtonStates::Grow;
                // Fire comes after size and state are settled, so a callback that hides the button
                // leaves it ready to grow back from 0.85.
                if (!InActive && !ClickOnGrow) Fire();
            }
            break;
        case ButtonStates::Grow:
            OverallSize += step;
            if (OverallSize >= 1.0f - kPhaseSlack) {
                OverallSize = 1.0f;
                State = ButtonStates::Normal;
                if (!InActive && ClickOnGrow) Fire();
            }
            break;
        default:
            break;
    }
}

void ButtonNew::Fire() {
    // Set before the callbacks run, so they already see the flag.
    Clicked = true;
    ButtonClicked.Invoke();
}

void ButtonNew::OnGUI() {
    const float W = float(Screen::width), H = float(Screen::height);
    // ControlsMenu draws its background at 11 and its row texts at 9 around this value; changing
    // it reorders that page.
    GUI::depth = 10;
    if (Skin) {
        Skin->button.normal.textColor = Color::black();
        GUI::skin = Skin;
    }
    GUI::CurrentSkin().label.fontSize = int(OverallSize * FontSize * W);
    GUI::CurrentSkin().label.alignment = TextAnchor::MiddleCenter;
    if (MainMenuControl* menus = MainMenuControl::MenuControl) GUI::skin = menus->skin;
    GUI::CurrentSkin().label.fontSize = int(FontSize * W);

    // The drawn button shrinks towards and grows from its pivot.
    const float s = OverallSize;
    // The pivot stays put: a 200 px wide button with Origin.x 0.5 is 170 px wide at 0.85, and its
    // left edge moves in by 15 px.
    const float w = s * Scale.x * W, h = s * Scale.y * H;
    const Rect back(Position.x * W - w * Origin.x, Position.y * H - h * Origin.y, w, h);
    // Origin is scaled by ImageSize as well, so picture and button share the pivot: at Origin 0.5
    // and ImageSize 0.5, a 200 px button gets a 100 px picture starting 50 px left of the pivot.
    const Rect image(Position.x * W - w * Origin.x * ImageSize.x,
                     Position.y * H - h * Origin.y * ImageSize.y, w * ImageSize.x, h * ImageSize.y);

    // Drawn before the inactive tint is set, because the frame leaves GUI::color white.
    if (Focused) DrawFocusFrame(back);
    if (InActive) GUI::color = kInactiveTint;
    if (!Backs.empty() && Backs[0]) GUI::DrawTexture(back, Backs[0]);
    if (Image) GUI::DrawTexture(image, Image);
    if (Image2) GUI::DrawTexture(image, Image2);
    if (!Text.empty()) {
        const bool overImage = Image || Image2;
        if (InActive) GUI::color = kInactiveTextTint;
        GUI::Label(Rect(overImage ? image.x : back.x, overImage ? image.y : back.y, w, h), Text);
    }
    GUI::color = Color::black();
}

void ButtonNew::DrawFocusFrame(const Rect& back) const {
    // A gold frame a little outside the button, shrinking with it, so the focus reads at a glance.
    const Texture2D* white = GUI::WhiteTexture();
    const float H = float(Screen::height);
    // At a height of 1000 both are 8 px, so the frame reaches 16 px beyond the button; below 250
    // the 2 px minimum applies.
    const float gap = std::max(2.0f, 0.008f * H), t = std::max(2.0f, 0.008f * H);
    const Rect o(back.x - gap - t, back.y - gap - t, back.width + 2 * (gap + t),
                 back.height + 2 * (gap + t));
    GUI::color = Color(1.0f, 0.84f, 0.2f, 1.0f);
    GUI::DrawTexture(Rect(o.x, o.y, o.width, t), white);
    GUI::DrawTexture(Rect(o.x, o.y + o.height - t, o.width, t), white);
    // The side bars stop short of the top and bottom bars, so the corners are not drawn twice.
    GUI::DrawTexture(Rect(o.x, o.y + t, t, o.height - 2 * t), white);
    GUI::DrawTexture(Rect(o.x + o.width - t, o.y + t, t, o.height - 2 * t), white);
    GUI::color = Color::white();
}

// Also fires on an InActive button, since only Animate checks that flag.
void ButtonNew::OnClickNextGame() {
    ButtonClicked.Invoke();
}

void ButtonNew::Disable() {
    gameObject->SetActive(false);
}

void ButtonNew::DestroyUIElement() {
    enabled = false;
    Destroy(gameObject);
}
