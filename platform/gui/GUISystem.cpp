/*
 * Turns mouse and touch input into presses and releases, and collects one frame's GUI drawing.
 * BeginFrame gives each event to the retained elements and keeps finished presses in releases_,
 * where the immediate GUI looks them up through ClickedIn later in the frame. BeginGUI opens a
 * pass, the Record functions append commands that point at ranges of quads_, and EndGUI puts the
 * retained UI and then the sorted commands into the Overlay. BeginFrame therefore has to come
 * before the pass, and BeginGUI before anything is recorded.
 */
#include "GUISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Font.h"
#include "TextLayout.h"
#include "core/Screen.h"
#include "input/Input.h"

namespace {
// Living systems in order of creation. Destroying the newest makes the one before it current
// again.
std::vector<GUISystem*>& Live() {
    static std::vector<GUISystem*> v;
    return v;
}
constexpr int kMousePointer = -1;

// Works in double so the dump prints short numbers: 33.333332f becomes 33.33 instead of carrying a
// float's trailing digits.
double Round2(float v) {
    return std::round(double(v) * 100.0) / 100.0;
}
}  // namespace

GUISystem::GUISystem() {
    Live().push_back(this);
}
GUISystem::~GUISystem() {
    std::erase(Live(), this);
}

GUISystem* GUISystem::Current() {
    return Live().empty() ? nullptr : Live().back();
}

// ---------------------------------------------------------------------------------------------
// Pointer input: the mouse's left button (unless it already stands in for finger 0) and touches.

void GUISystem::BeginFrame() {
    // A release counts for one frame only; kept longer, it would click the same immediate button
    // again in the next pass.
    releases_.clear();
    treeDirty_ =
        true;  // Update may have moved things since the last pass; built on the first press
    const float h = float(Screen::height);
    // Input has y growing upwards and the GUI has it growing downwards: with a height of 1080, y =
    // 1000 becomes 80.
    auto gui = [h](Vector2 p) { return Vector2(p.x, h - p.y); };
    if (!Input::mouseAsTouch()) {
        Vector2 m = gui(Input::mousePosition());
        // Down, move, up is the order needed when a click starts and ends within one frame,
        // because PointerUp looks for the press that PointerDown stored.
        bool down = Input::GetMouseButtonDown(0);
        if (down) PointerDown(kMousePointer, m);
        if (Input::GetMouseButton(0) && !down) PointerMove(kMousePointer, m);
        if (Input::GetMouseButtonUp(0)) PointerUp(kMousePointer, m, false);
    }
    for (const Touch& t : Input::touches()) {
        Vector2 p = gui(t.position);
        // This iterator is used by the erase calls below, so the Began case, whose push_back may
        // invalidate it, must not use it afterwards.
        auto known = std::find(knownTouches_.begin(), knownTouches_.end(), t.fingerId);
        bool isKnown = known != knownTouches_.end();
        switch (t.phase) {
            case TouchPhase::Began:
                if (!isKnown) knownTouches_.push_back(t.fingerId);
                PointerDown(t.fingerId, p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (isKnown) PointerMove(t.fingerId, p);
                break;
            case TouchPhase::Ended:
                if (!isKnown) PointerDown(t.fingerId, p);  // began and ended within one frame
                PointerUp(t.fingerId, p, false);
                if (isKnown) knownTouches_.erase(known);
                break;
            case TouchPhase::Canceled:
                if (isKnown) {
                    PointerUp(t.fingerId, p, true);
                    knownTouches_.erase(known);
                }
                break;
        }
    }
    // Fingers that vanished without an end (input reset) are forgotten.
    auto present = [](int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                return true;
        return false;
    };
    // The index advances only past fingers that stay, since erasing moves the next one into slot
    // i. The position given to PointerUp doesn't matter: a cancelled press records no release and
    // clicks nothing.
    for (size_t i = 0; i < knownTouches_.size();) {
        int id = knownTouches_[i];
        if (present(id)) {
            ++i;
            continue;
        }
        PointerUp(id, Vector2(0, 0), true);
        knownTouches_.erase(knownTouches_.begin() + std::ptrdiff_t(i));
    }
    UpdateFocus();
}

void GUISystem::PointerDown(int pointer, Vector2 p) {
    // Keeps at most one entry per pointer, so a second press without a release replaces the old
    // starting point.
    std::erase_if(pressAt_, [pointer](auto& e) { return e.first == pointer; });
    pressAt_.push_back({pointer, p});
    // The press is stored above even under an active modal layer, because the layer's own
    // ModalClickedIn depends on it; only the retained UI is kept out.
    if (!(modal_ && modal_->ModalActive())) PressRetained(pointer, p);
}

void GUISystem::PointerMove(int pointer, Vector2 p) {
    DragRetained(pointer, p);
}

void GUISystem::PointerUp(int pointer, Vector2 p, bool cancel) {
    auto it = std::find_if(pressAt_.begin(), pressAt_.end(),
                           [pointer](auto& e) { return e.first == pointer; });
    if (it != pressAt_.end()) {
        // Start and end are stored together, as a click needs both. A cancelled press is dropped
        // here and so can't click.
        if (!cancel) releases_.push_back({it->second, p});
        pressAt_.erase(it);
    }
    // A press that began before a modal layer came up ends beneath it without clicking.
    ReleaseRetained(pointer, p, cancel || (modal_ && modal_->ModalActive()));
}

bool GUISystem::ClickedIn(const Rect& rect) const {
    if (modal_ && modal_->ModalActive() && !inModal_) return false;
    return ModalClickedIn(rect);
}

// Both points must lie inside, so sliding onto or off a button doesn't click it. The release isn't
// used up: two overlapping rectangles that ask in the same frame both get true.
bool GUISystem::ModalClickedIn(const Rect& rect) const {
    for (const Release& r : releases_)
        if (rect.Contains(r.press) && rect.Contains(r.release)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The immediate GUI pass

void GUISystem::BeginGUI() {
    // labels_ is left alone here, so labels() and Dump() still describe the previous pass until
    // EndGUI replaces it.
    commands_.clear();
    quads_.clear();
    pendingLabels_.clear();
    Overlay::Clear();  // this frame's GUI replaces whatever an unpresented frame left
    GUI::color = Color::white();
    GUI::depth = 0;
    GUI::skin = &GUISkin::Default();
    recording_ = true;
}

// GUI's colour, depth and skin are shared by all components; without this reset, one component's
// changes would carry over into the next one's OnGUI.
void GUISystem::BeforeOnGUI(Component&) {
    GUI::color = Color::white();
    GUI::depth = 0;
    GUI::skin = &GUISkin::Default();
}

void GUISystem::RecordTexture(const Rect& rect, const Texture2D* texture, const Rect& uv,
                              const Color& color) {
    if (color.a <= 0.0f) return;
    // Must come before the push_back below, while quads_.size() is still the index the new quad
    // will get.
    commands_.push_back({GUI::depth, uint32_t(quads_.size()), 1, -1});
    OverlayQuad q;
    q.rect = rect;
    q.texture = texture;
    q.uv = uv;
    q.color = color;
    quads_.push_back(q);
}

void GUISystem::RecordText(const Rect& rect, const std::string& text, const GUIStyle& style,
                           const Color& color) {
    if (color.a <= 0.0f || text.empty()) return;
    // Taken before the layout so the command's range can be found by subtraction: with 4 quads
    // before and 9 after, it starts at 4 and holds 5. A text that yields no quads still gets a
    // command, which carries its label into labels_.
    uint32_t first = uint32_t(quads_.size());
    TextParams p;
    p.font = &FontOf(style);
    p.size = style.EffectiveFontSize();
    p.alignment = style.alignment;
    p.wordWrap = style.wordWrap;
    p.clip = style.clipping == TextClipping::Clip;
    p.padding = style.padding;
    p.color = color;
    LayoutText(text, rect, p, quads_);
    pendingLabels_.push_back({text, rect, false});
    commands_.push_back(
        {GUI::depth, first, uint32_t(quads_.size()) - first, int32_t(pendingLabels_.size()) - 1});
}

void GUISystem::EndGUI() {
    if (modal_ && modal_->ModalActive()) {
        // Lowest depth: sorted after everything the scene drew, so it covers it.
        inModal_ = true;
        GUI::skin = nullptr;
        GUI::color = Color::white();
        GUI::depth = std::numeric_limits<int>::min();
        modal_->OnModalGUI();
        inModal_ = false;
    }
    // The modal layer draws through the same Record functions, so recording ends only after it is
    // done.
    recording_ = false;
    labels_.clear();
    std::vector<GUILabelRecord> retainedLabels;
    // Rebuilt whatever treeDirty_ says, because the OnGUI calls may have moved or destroyed
    // elements since the last build.
    BuildTree();
    DrawRetained(retainedLabels);  // below the immediate GUI
    DrawFocus();

    // Higher depth first, call order within a depth; most passes are already in order.
    auto deeperFirst = [](const Command& a, const Command& b) { return a.depth > b.depth; };
    if (!std::is_sorted(commands_.begin(), commands_.end(), deeperFirst))
        std::stable_sort(commands_.begin(), commands_.end(), deeperFirst);
    // Sorting moved only the commands; their indices still point into the untouched quads_ and
    // pendingLabels_. Each label belongs to exactly one command, so it can be moved out.
    for (const Command& c : commands_) {
        for (uint32_t i = 0; i < c.quadCount; ++i) Overlay::Add(quads_[c.firstQuad + i]);
        if (c.label >= 0) labels_.push_back(std::move(pendingLabels_[size_t(c.label)]));
    }
    for (auto& l : retainedLabels) labels_.push_back(std::move(l));
}

void GUISystem::SceneUnloaded(Scene&) {
    // Nodes hold raw object pointers that must not outlive the scene. parts_ can stay, since
    // PartsOf compares instance ids before it reuses an entry.
    nodes_.clear();
    captures_.clear();
}

nlohmann::json GUISystem::Dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const GUILabelRecord& l : labels_) {
        nlohmann::json e = {
            {"text", l.text},
            {"rect",
             {Round2(l.rect.x), Round2(l.rect.y), Round2(l.rect.width), Round2(l.rect.height)}}};
        // The key is written only for retained texts; immediate labels have no "retained" entry at
        // all.
        if (l.retained) e["retained"] = true;
        out.push_back(std::move(e));
    }
    return out;
}
