// Keyboard and gamepad focus of the retained UI, and the `ui` dump of what is on screen.
#include "UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Button.h"
#include "GUISystem.h"
#include "Image.h"
#include "Slider.h"
#include "Text.h"
#include "VirtualJoystick.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "render/Overlay.h"

namespace {
// Settings shared by all of the focus code. Ids come from a counter that only goes up, so a
// removed source's id is not handed out again.
struct FocusGlobals {
    bool enabled = true;
    int lastId = 0;
    std::vector<std::pair<int, UIFocus::Source>> sources;
};
// Built on first use, so it is ready even for a call made during static initialisation.
FocusGlobals& G() {
    static FocusGlobals g;
    return g;
}

Vector2 Centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

/// Reading order: rows from the top (centres within half a row count as one row), then left.
bool ReadsBefore(const Rect& a, const Rect& b) {
    Vector2 ca = Centre(a), cb = Centre(b);
    // Heights of 40 and 20 give a tolerance of 10, so centres at y 100 and 108 share a row and x
    // decides. The relation is not transitive, since small steps in y can add up to a new row; use
    // it to scan for a first element, not as a std::sort comparator.
    float row = 0.5f * std::min(a.height, b.height);
    if (std::fabs(ca.y - cb.y) > row) return ca.y < cb.y;
    return ca.x < cb.x;
}

/// The nearest target from `from` in direction `dir` (unit, screen axes, y down): it must lie
/// ahead, within about 60 degrees either side; distance along the way counts once, sideways twice.
int Nearest(const std::vector<Rect>& targets, const Rect& from, Vector2 dir) {
    const Vector2 c = Centre(from);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        Vector2 d = Centre(targets[i]) - c;
        // Projection onto dir, and below it the distance off that axis. For dir (1, 0), a target
        // offset by (100, 30) has along 100 and side 30, so it scores 160 and loses to one
        // straight ahead at 150.
        float along = d.x * dir.x + d.y * dir.y;
        float side = std::fabs(d.x * dir.y - d.y * dir.x);
        // The first test also drops the starting element itself, whose distance is 0.
        if (along <= 1.0f || side > along * 1.8f) continue;
        float score = along + 2.0f * side;
        // Strictly less, so on a tie the earlier target stays.
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

// Names from the root down, joined by slashes; each parent is put in front.
std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (const Transform* t = go->transform->parent(); t; t = t->parent())
        path.insert(0, t->gameObject->name + "/");
    return path;
}

// Rounds in double, so the dump shows 12.35 for 12.3456 and not the long tail of a float.
double Round2(float v) {
    return std::round(double(v) * 100.0) / 100.0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Public face

void UIFocus::SetEnabled(bool on) {
    G().enabled = on;
}
bool UIFocus::enabled() {
    return G().enabled;
}
int UIFocus::AddSource(Source source) {
    // The first id is 1, so 0 is never issued.
    G().sources.push_back({++G().lastId, std::move(source)});
    return G().lastId;
}
void UIFocus::RemoveSource(int id) {
    std::erase_if(G().sources, [id](const auto& s) { return s.first == id; });
}
Button* UIFocus::FocusedButton() {
    GUISystem* g = GUISystem::Current();
    return g && g->hasFocus_ ? g->focusButton_.get() : nullptr;
}
uint64_t UIFocus::FocusedItem() {
    GUISystem* g = GUISystem::Current();
    return g && g->hasFocus_ ? g->focusItem_ : 0;
}
Rect UIFocus::FocusedRect() {
    GUISystem* g = GUISystem::Current();
    return g && g->hasFocus_ ? g->focusRect_ : Rect();
}
// Only records the wish: the next UpdateFocus checks that the button is a target, falls back to
// another if it is not, and refreshes focusRect_. Null drops the focus until then.
void UIFocus::Focus(Button* button) {
    if (GUISystem* g = GUISystem::Current()) {
        g->focusButton_ = button;
        g->focusItem_ = 0;
        g->hasFocus_ = button != nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Per frame, after the pointers

void GUISystem::CollectFocusTargets(std::vector<FocusTarget>& out) {
    // The nodes must reflect the current hierarchy before their rectangles and alphas are read.
    if (treeDirty_) BuildTree();
    for (const UINode& n : nodes_) {
        Button* b = n.parts->button;
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        // Invisible, non-blocking or empty elements cannot take the focus, even if their button is
        // interactable.
        if (n.alpha <= 0.0f || !n.blocks || n.rect.width <= 0 || n.rect.height <= 0) continue;
        out.push_back({Ref<Button>(b), 0, n.rect, [b] { b->Click(); }});
    }
    std::vector<FocusItem> items;
    auto sources = G().sources;  // a source may add or remove sources
    for (auto& [id, source] : sources)
        if (source) source(items);
    // Id 0 means "no item" throughout the focus code, so such an entry could not be told from a
    // button. Source targets follow all retained buttons in the list, so buttons win ties in
    // Nearest.
    for (FocusItem& i : items)
        if (i.id != 0 && i.press) out.push_back({Ref<Button>(), i.id, i.rect, std::move(i.press)});
}

// Runs in a fixed order: collect the targets, settle which one holds the focus, then apply the
// keys to it. Indices are valid only for this call's target list; what lasts between frames is the
// button or item id.
void GUISystem::UpdateFocus() {
    std::vector<FocusTarget> targets;
    CollectFocusTargets(targets);
    // Matches by identity, since positions in the list change from frame to frame. A null button
    // and item 0 match nothing; -1 means the element is no longer a target.
    auto indexOf = [&](Button* b, uint64_t item) -> int {
        for (size_t i = 0; i < targets.size(); ++i)
            if ((b && targets[i].button.get() == b) || (item && targets[i].item == item))
                return int(i);
        return -1;
    };

    // A panel that has just appeared hands the focus to its first button; the topmost wins.
    std::vector<uint64_t> scopes;
    int appeared = -1;
    int topFirst = -1;  // the first button of the topmost visible panel that names one
    Button* back = nullptr;
    // Later nodes overwrite topFirst, appeared and back, so the last matching scope in node order
    // wins each role.
    for (const UINode& n : nodes_) {
        FocusScope* s = n.parts->scope;
        if (!s || !s->isActiveAndEnabled() || n.alpha <= 0.0f) continue;
        scopes.push_back(s->GetInstanceID());
        bool isNew = std::find(visibleScopes_.begin(), visibleScopes_.end(), s->GetInstanceID()) ==
                     visibleScopes_.end();
        if (s->firstSelected || s->firstItem) {
            int i = indexOf(s->firstSelected.get(), s->firstItem);
            if (i >= 0) {
                topFirst = i;
                if (isNew) appeared = i;
            }
        }
        // The back button has to be a target itself, so a hidden or disabled one leaves the role
        // to a scope found earlier.
        if (s->backButton && indexOf(s->backButton.get(), 0) >= 0) back = s->backButton.get();
    }
    // Replaced as a whole, so a panel that was hidden drops out and counts as new when it shows
    // again.
    visibleScopes_ = std::move(scopes);

    // Order of preference: the first button of a panel that has just appeared, the element already
    // focused, the topmost panel's first button, then reading order.
    int current = hasFocus_ ? indexOf(focusButton_.get(), focusItem_) : -1;
    if (appeared >= 0) current = appeared;
    if (current < 0) current = topFirst;
    if (current < 0 && !targets.empty()) {
        // Lost or never had it: the first button in reading order.
        current = 0;
        for (size_t i = 1; i < targets.size(); ++i)
            if (ReadsBefore(targets[i].rect, targets[size_t(current)].rect)) current = int(i);
    }
    // Sets all four focus fields together so they describe the same target; -1 clears them.
    auto take = [&](int i) {
        hasFocus_ = i >= 0;
        focusButton_ = i >= 0 ? targets[size_t(i)].button.get() : nullptr;
        focusItem_ = i >= 0 ? targets[size_t(i)].item : 0;
        focusRect_ = i >= 0 ? targets[size_t(i)].rect : Rect();
    };
    take(current);
    // Being switched off stops only the keys. The focus and the visible panels were still updated
    // above, so switching back on does not treat panels already open as new.
    if (!G().enabled || current < 0) {
        if (G().enabled && back && UIFocus::Pressed(UIFocus::Key::Back)) back->Click();
        return;
    }

    // Arrows steer a keyboard joystick when one is on screen; then they leave the focus alone.
    bool arrowsSteer = false;
    for (VirtualJoystick* j : VirtualJoystick::Enabled())
        if (j->isActiveAndEnabled() && j->useKeyboard) arrowsSteer = true;
    // Confirm and Back below still work while the arrows steer a joystick.
    if (!arrowsSteer) {
        std::vector<Rect> views;
        views.reserve(targets.size());
        for (const FocusTarget& t : targets) views.push_back(t.rect);
        // Screen y grows downwards, so Up is negative.
        const std::pair<UIFocus::Key, Vector2> keys[] = {{UIFocus::Key::Left, {-1, 0}},
                                                         {UIFocus::Key::Right, {1, 0}},
                                                         {UIFocus::Key::Up, {0, -1}},
                                                         {UIFocus::Key::Down, {0, 1}}};
        for (const auto& [key, dir] : keys)
            if (UIFocus::Pressed(key)) {
                // Starts from the current target, which an earlier key in this loop may have
                // moved: Left and Up in one frame go left, then up from there.
                int next = Nearest(views, targets[size_t(current)].rect, dir);
                if (next >= 0) take(current = next);
            }
    }
    // Acts on the target reached by this frame's arrows. When Confirm and Back arrive together,
    // only Confirm is handled.
    if (UIFocus::Pressed(UIFocus::Key::Confirm)) {
        auto press = targets[size_t(current)].press;
        press();
        // The click may have changed the hierarchy, so the tree is marked for rebuilding.
        treeDirty_ = true;
    } else if (back && UIFocus::Pressed(UIFocus::Key::Back)) {
        back->Click();
        treeDirty_ = true;
    }
}

void GUISystem::DrawFocus() {
    if (!G().enabled || !hasFocus_) return;
    // The retained button's rectangle as drawn this pass (it may have moved since the frame began).
    Rect r = focusRect_;
    if (Button* b = focusButton_.get()) {
        const UINode* n = NodeOf(b->gameObject);
        // A focused button that is gone from the tree or fully transparent gets no frame. Source
        // targets have no node and keep the rectangle from UpdateFocus.
        if (!n || n->alpha <= 0.0f) return;
        r = n->rect;
    }
    // Thickness grows with the shorter side but stays at 3 px up to 300 px, where 0.006 * (300 +
    // 200) = 3; a side of 400 gives 3.6.
    const float t = std::max(3.0f, 0.006f * float(std::min(r.width, r.height) + 200.0f));
    const float g = t;  // gap between the element and its frame
    // Grown by gap plus thickness on each side: with t = 3, a 100 x 40 button gets an outer frame
    // of 112 x 52.
    Rect outer(r.x - g - t, r.y - g - t, r.width + 2 * (g + t), r.height + 2 * (g + t));
    const Rect sides[] = {{outer.x, outer.y, outer.width, t},
                          {outer.x, outer.y + outer.height - t, outer.width, t},
                          {outer.x, outer.y + t, t, outer.height - 2 * t},
                          {outer.x + outer.width - t, outer.y + t, t, outer.height - 2 * t}};
    for (const Rect& s : sides) {
        OverlayQuad q;
        q.rect = s;
        q.color = UIFocus::frameColor;
        Overlay::Add(q);
    }
}

// ---------------------------------------------------------------------------------------------
// The `ui` dump

nlohmann::json GUISystem::DumpRetained() const {
    nlohmann::json out = nlohmann::json::array();
    for (const UINode& n : nodes_) {
        if (n.alpha <= 0.0f || !n.go->activeInHierarchy()) continue;
        const UIParts& p = *n.parts;
        // One entry per node at most: an enabled button wins over a slider, and both over plain
        // graphics. A node with none of these is skipped.
        const char* type = nullptr;
        bool interactable = false;
        nlohmann::json text = nullptr;
        if (p.button && p.button->enabled) {
            type = "Button";
            interactable = p.button->IsInteractable();
            // The label is the text component found on the button or among its children; without
            // an enabled one, the entry's text is JSON null.
            if (Text* t = n.go->GetComponentInChildren<Text>(); t && t->enabled) text = t->text;
        } else if (p.slider && p.slider->enabled) {
            type = "Slider";
            interactable = p.slider->IsInteractable();
        } else {
            // A text ends the search, while an image is only noted, so a node with both is
            // reported as Text.
            for (const UIParts::Drawn& d : p.graphics) {
                if (!d.graphic->enabled) continue;
                if (d.text) {
                    type = "Text";
                    text = d.text->text;
                    break;
                }
                if (!type) type = "Image";
            }
        }
        if (!type) continue;
        nlohmann::json e = {
            {"path", PathOf(n.go)},
            {"type", type},
            {"text", text},
            {"rect",
             {Round2(n.rect.x), Round2(n.rect.y), Round2(n.rect.width), Round2(n.rect.height)}},
            {"interactable", interactable}};
        // The key is present only on the focused button's entry, not false on the others.
        if (hasFocus_ && p.button && focusButton_.get() == p.button) e["focused"] = true;
        out.push_back(std::move(e));
    }
    return out;
}

bool UIFocus::Pressed(Key key) {
    // A game's own function replaces the defaults completely; they are not combined.
    if (Keys) return Keys(key);
    const auto down = [](KeyCode k, PadButton b) {
        return Input::GetKeyDown(k) || Input::GetPadButtonDown(b);
    };
    switch (key) {
        case Key::Left:
            return down(KeyCode::LeftArrow, PadButton::DPadLeft);
        case Key::Right:
            return down(KeyCode::RightArrow, PadButton::DPadRight);
        case Key::Up:
            return down(KeyCode::UpArrow, PadButton::DPadUp);
        case Key::Down:
            return down(KeyCode::DownArrow, PadButton::DPadDown);
        case Key::Confirm:
            return down(KeyCode::Return, PadButton::A) || Input::GetKeyDown(KeyCode::Z);
        case Key::Back:
            return down(KeyCode::Escape, PadButton::B) || Input::GetKeyDown(KeyCode::C);
    }
    // Reached only by a value outside the enumerators.
    return false;
}
