// The retained UI half of the GUI system: the canvas trees are walked in draw order (canvases by
// sortingOrder, then parents before children, siblings in order), which is also the order of
// hit testing from the top down.
#include <algorithm>

#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "Font.h"
#include "GUISystem.h"
#include "Image.h"
#include "RectTransform.h"
#include "Slider.h"
#include "Text.h"
#include "TextLayout.h"
#include "UIFocus.h"
#include "VirtualJoystick.h"
#include "core/Screen.h"
#include "render/Texture2D.h"

namespace {
// The search starts at the parent, so a canvas doesn't count itself. False marks a root canvas,
// which BuildTree walks on its own; a nested one is reached through its outer canvas.
bool HasCanvasAbove(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (p->gameObject->GetComponent<Canvas>()) return true;
    return false;
}

/// The nearest enabled Button or Slider at or above `go`: it receives the press.
Component* Handler(GameObject* go) {
    // Climbs from the hit element, so a press on a button's label reaches the button. Disabled
    // controls are passed over in favour of one further up, and the climb ends once the root
    // canvas itself has been checked.
    for (Transform* t = go->transform; t; t = t->parent()) {
        for (auto& c : t->gameObject->components()) {
            if (!c->enabled) continue;
            if (dynamic_cast<Button*>(c.get()) || dynamic_cast<Slider*>(c.get())) return c.get();
        }
        if (t->gameObject->GetComponent<Canvas>() && !HasCanvasAbove(t)) break;
    }
    return nullptr;
}

// Not limited to 0..1; SetNormalizedValue clamps it. For a slider at x = 100 and 200 wide, p.x =
// 150 gives 0.25 and p.x = 350 gives 1.25, which ends up as 1.
float SliderFraction(const Rect& r, Vector2 p) {
    return r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The tree

const GUISystem::UIParts& GUISystem::PartsOf(GameObject* go) {
    // A new object gets an empty entry here. References to unordered_map elements survive later
    // insertions, which is why nodes can keep pointers to them during the walk.
    UIParts& p = parts_[go->GetInstanceID()];
    p.seen = generation_;
    const auto& comps = go->components();
    bool same = p.ids.size() == comps.size();
    // Comparing ids as well as the count catches a component that was replaced by another while
    // the number stayed the same.
    for (size_t i = 0; same && i < comps.size(); ++i) same = p.ids[i] == comps[i]->GetInstanceID();
    if (same) return p;
    // The reset also wipes `seen`, so it has to be stamped again or the clean-up in BuildTree
    // could drop an entry still in use.
    p = UIParts{};
    p.seen = generation_;
    for (auto& c : comps) {
        Component* raw = c.get();
        p.ids.push_back(raw->GetInstanceID());
        // Of several rectangles, controls, groups or scopes on one object the first counts,
        // whereas every Image and Text is kept and drawn.
        if (auto* r = dynamic_cast<RectTransform*>(raw)) {
            if (!p.rect) p.rect = r;
        } else if (auto* im = dynamic_cast<Image*>(raw)) {
            p.graphics.push_back({im, im, nullptr});
        } else if (auto* tx = dynamic_cast<Text*>(raw)) {
            p.graphics.push_back({tx, nullptr, tx});
        } else if (auto* b = dynamic_cast<Button*>(raw)) {
            if (!p.button) p.button = b;
        } else if (auto* s = dynamic_cast<Slider*>(raw)) {
            if (!p.slider) p.slider = s;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(raw)) {
            if (!p.group) p.group = cg;
        } else if (auto* fs = dynamic_cast<FocusScope*>(raw)) {
            if (!p.scope) p.scope = fs;
        }
    }
    return p;
}

void GUISystem::BuildTree() {
    nodes_.clear();
    treeDirty_ = false;
    // Raised before the walk so that PartsOf stamps each visited entry with the new number. The
    // clean-up at the end then removes only entries with an older stamp, which no node points to.
    // With 10 nodes it waits until parts_ holds more than 84 entries, so briefly hidden objects
    // keep theirs.
    ++generation_;
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::Enabled())
        if (c->isActiveAndEnabled() && !c->gameObject->destroyQueued() &&
            !HasCanvasAbove(c->transform))
            roots.push_back(c);
    // Ascending sortingOrder; among equals the canvas created first draws first.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    const Rect screen(0, 0, float(Screen::width), float(Screen::height));
    for (Canvas* c : roots) Walk(c->transform, screen, 1.0f, true, c->scaleFactor(), true);
    // Forget objects that were not seen for a while (destroyed, or long inactive).
    if (parts_.size() > 2 * nodes_.size() + 64)
        std::erase_if(parts_, [this](const auto& e) { return e.second.seen != generation_; });
}

void GUISystem::Walk(Transform* t, Rect parent, float alpha, bool blocks, float scale, bool root) {
    GameObject* go = t->gameObject;
    // Returning here drops the whole subtree, so hidden elements and their children are neither
    // drawn nor hit.
    if (!go->activeInHierarchy() || go->destroyQueued()) return;
    const UIParts& parts = PartsOf(go);
    Rect r = parent;
    // The root canvas keeps the full screen even if it has a RectTransform of its own.
    if (!root && parts.rect) r = parts.rect->Resolve(parent, scale);
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if
    // it ignores its parents. Blocking works alike: a group that turns it off does so for
    // everything below, unless a deeper group ignores its parents and blocks again.
    if (CanvasGroup* g = parts.group; g && g->enabled) {
        float a = std::clamp(g->alpha, 0.0f, 1.0f);
        alpha = g->ignoreParentGroups ? a : alpha * a;
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    }
    if (parts.slider) parts.slider->UpdateVisuals();  // children place themselves by it
    // Added before the children, so that drawing forwards puts them on top and hit testing
    // backwards finds them first.
    nodes_.push_back({go, &parts, r, alpha, scale, blocks});
    for (Transform* child : t->children()) Walk(child, r, alpha, blocks, scale, false);
}

// A linear search of the last built tree. Null means the object wasn't walked, for instance
// because it was inactive, so callers have to check.
const GUISystem::UINode* GUISystem::NodeOf(const GameObject* go) const {
    for (const UINode& n : nodes_)
        if (n.go == go) return &n;
    return nullptr;
}

void GUISystem::DrawRetained(std::vector<GUILabelRecord>& labels) {
    for (const UINode& n : nodes_) {
        // Fully transparent nodes are skipped only for drawing; they remain in nodes_, and the hit
        // test in PressRetained doesn't look at alpha.
        if (n.alpha <= 0.0f || n.parts->graphics.empty()) continue;
        Color tint = Color::white();
        // The button's state colour tints the graphics on its own object, not those of its
        // children.
        if (Button* b = n.parts->button; b && b->enabled) tint = b->StateColor();
        tint.a *= n.alpha;
        for (const UIParts::Drawn& d : n.parts->graphics) {
            if (!d.graphic->enabled) continue;
            if (d.image)
                DrawImage(*d.image, n.rect, tint);
            else if (DrawText(*d.text, n.rect, n.scale, tint))
                labels.push_back({d.text->text, n.rect, true});
        }
    }
}

void GUISystem::DrawImage(const Image& im, const Rect& rect, const Color& tint) {
    OverlayQuad q;
    q.rect = rect;
    q.texture = im.sprite;
    q.color = MulColor(im.color, tint);
    if (q.color.a <= 0.0f) return;
    // The height checks keep both divisions below from dividing by zero.
    if (im.preserveAspect && im.sprite && im.sprite->height() > 0 && rect.height > 0) {
        float aspect = float(im.sprite->width()) / float(im.sprite->height());
        // A 200x100 sprite in a 100x100 rectangle has aspect 2 > 1, so it keeps the full width,
        // becomes 50 high and moves down by 25. A 100x200 sprite keeps the height, becomes 50 wide
        // and moves right by 25.
        if (aspect > rect.width / rect.height) {
            float h = rect.width / aspect;
            q.rect = Rect(rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h);
        } else {
            float w = rect.height * aspect;
            q.rect = Rect(rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height);
        }
    }
    Overlay::Add(q);
}

bool GUISystem::DrawText(const Text& tx, const Rect& rect, float scale, const Color& tint) {
    TextParams p;
    p.font = tx.font ? tx.font : &Font::Default();
    // Cut to whole pixels and kept at 1 or more: size 15 at scale 1.5 gives 22, and a tiny scale
    // can't bring it to 0.
    p.size = std::max(1, int(float(tx.fontSize) * scale));
    p.alignment = tx.alignment;
    p.wordWrap = tx.wordWrap;
    p.color = MulColor(tx.color, tint);
    // False tells DrawRetained that nothing was drawn, so no label is recorded for this text.
    if (tx.text.empty() || p.color.a <= 0.0f) return false;
    // The scratch list is shared by all texts; without clearing it, the previous text's quads
    // would be added again.
    retainedQuads_.clear();
    LayoutText(tx.text, rect, p, retainedQuads_);
    for (const OverlayQuad& q : retainedQuads_) Overlay::Add(q);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Presses: the topmost hit element's nearest Button or Slider takes the pointer; presses that
// hit no retained element may start a joystick drag.

void GUISystem::PressRetained(int pointer, Vector2 p) {
    ReleaseRetained(pointer, p, true);  // a pointer pressing again lets go of what it held
    // Built at most once for several presses in a frame, unless a control changed something in
    // between.
    if (treeDirty_) BuildTree();
    // A press lands on an element with a visible raycast target or a control.
    auto isTarget = [](const UIParts& parts) {
        if ((parts.button && parts.button->enabled) || (parts.slider && parts.slider->enabled))
            return true;
        for (const UIParts::Drawn& d : parts.graphics)
            if (d.graphic->enabled && d.graphic->raycastTarget) return true;
        return false;
    };
    // Backwards through the draw order, so the topmost element comes first. One that doesn't
    // block, isn't under the pointer or has neither a raycast target nor an enabled control lets
    // the press through to what lies below.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocks || !it->rect.Contains(p) || !isTarget(*it->parts)) continue;
        Component* h = Handler(it->go);
        if (auto* b = dynamic_cast<Button*>(h)) {
            if (b->IsInteractable()) b->pressed_ = true;
            captures_.push_back({pointer, Ref<Component>(b), Capture::ButtonPress});
        } else if (auto* s = dynamic_cast<Slider*>(h)) {
            if (s->IsInteractable()) {
                // Measured against the slider's own rectangle, as the element hit may be a child
                // such as its handle.
                if (const UINode* n = NodeOf(s->gameObject))
                    s->SetNormalizedValue(SliderFraction(n->rect, p));
                captures_.push_back({pointer, Ref<Component>(s), Capture::SliderDrag});
                // The new value moved the fill and handle and may have run listeners, so the
                // rectangles in nodes_ can be out of date.
                treeDirty_ = true;
            }
        }
        return;  // the element under the pointer takes the press even without a handler
    }
    // Reached only when no retained element took the press. A joystick already being dragged is
    // skipped, so a second finger can't take it over.
    for (VirtualJoystick* j : VirtualJoystick::Enabled()) {
        if (j->isActiveAndEnabled() && !j->dragging() && j->Contains(p)) {
            j->BeginDrag(pointer, p);
            captures_.push_back({pointer, Ref<Component>(j), Capture::Joystick});
            return;
        }
    }
}

void GUISystem::DragRetained(int pointer, Vector2 p) {
    for (Capture& c : captures_) {
        if (c.pointer != pointer) continue;
        if (treeDirty_ && c.kind == Capture::SliderDrag) BuildTree();
        if (c.kind == Capture::SliderDrag) {
            auto* s = dynamic_cast<Slider*>(c.target.get());
            // The pointer may have left the slider: the drag goes on, and the value stops at the
            // end of the range.
            if (s && s->IsInteractable())
                if (const UINode* n = NodeOf(s->gameObject)) {
                    s->SetNormalizedValue(SliderFraction(n->rect, p));
                    treeDirty_ = true;
                }
        } else if (c.kind == Capture::Joystick) {
            // The joystick must still belong to this pointer; otherwise an old capture could steer
            // a drag that another finger has begun since.
            if (auto* j = dynamic_cast<VirtualJoystick*>(c.target.get());
                j && j->pointer() == pointer)
                j->Drag(p);
        }
    }
}

void GUISystem::ReleaseRetained(int pointer, Vector2 p, bool cancel) {
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [pointer](const Capture& c) { return c.pointer == pointer; });
    if (it == captures_.end()) return;
    // Copied and removed before Click runs, since its listeners may change captures_ and leave
    // `it` dangling.
    Capture c = *it;
    captures_.erase(it);
    if (c.kind == Capture::ButtonPress) {
        auto* b = dynamic_cast<Button*>(c.target.get());
        if (!b) return;
        // Done before the cancel check, so that a cancelled press doesn't leave the button looking
        // pressed.
        b->pressed_ = false;
        if (cancel) return;
        if (treeDirty_) BuildTree();
        const UINode* n = NodeOf(b->gameObject);
        // Clicks only if the pointer is let go over the button's current rectangle; sliding off
        // first abandons the press. A slider needs no branch here, as its value was already set
        // while dragging.
        if (n && n->rect.Contains(p) && b->Click()) treeDirty_ = true;
    } else if (c.kind == Capture::Joystick) {
        if (auto* j = dynamic_cast<VirtualJoystick*>(c.target.get()); j && j->pointer() == pointer)
            j->EndDrag();
    }
}
