/*
 * Computes on-screen rectangles of UI elements by climbing to the root canvas, or to the topmost
 * object, and resolving each RectTransform on the way back down.
 */
#include "RectTransform.h"

#include "Canvas.h"
#include "core/GameObject.h"
#include "core/Screen.h"

namespace {
bool HasCanvasAbove(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (p->gameObject->GetComponent<Canvas>()) return true;
    return false;
}

Rect Compute(const Transform* t, float& scale) {
    const Rect screen(0, 0, float(Screen::width), float(Screen::height));
    const GameObject* go = t->gameObject;
    // Only the outermost canvas covers the screen and sets the scale; a nested one is placed like
    // any other element.
    if (const Canvas* c = go->GetComponent<Canvas>(); c && !HasCanvasAbove(t)) {
        scale = c->scaleFactor();
        return screen;
    }
    if (!t->parent()) {
        scale = 1.0f;
        return screen;
    }
    // The recursion fills in `scale` at the top, so it must run before Resolve uses it.
    Rect parent = Compute(t->parent(), scale);
    const RectTransform* rt = go->GetComponent<RectTransform>();
    return rt ? rt->Resolve(parent, scale) : parent;
}
}  // namespace

Rect RectTransform::Resolve(const Rect& parent, float scale) const {
    // With parent.x 100, width 400, anchor 0.5, offset 10 and scale 2, x0 = 100 + 200 + 20 = 320.
    float x0 = parent.x + anchorMin.x * parent.width + offsetMin.x * scale;
    float y0 = parent.y + anchorMin.y * parent.height + offsetMin.y * scale;
    float x1 = parent.x + anchorMax.x * parent.width + offsetMax.x * scale;
    float y1 = parent.y + anchorMax.y * parent.height + offsetMax.y * scale;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::PixelRect() const {
    return PixelRectOf(gameObject);
}

void RectTransform::SetFractions(const Rect& f) {
    anchorMin = {f.x, f.y};
    anchorMax = {f.x + f.width, f.y + f.height};
    offsetMin = offsetMax = {0, 0};
}

void RectTransform::SetPixels(const Rect& r) {
    // Equal anchors make the size independent of the parent's.
    anchorMin = anchorMax = {0, 0};
    offsetMin = {r.x, r.y};
    offsetMax = {r.x + r.width, r.y + r.height};
}

Rect RectTransform::PixelRectOf(const GameObject* go) {
    if (!go) return Rect(0, 0, float(Screen::width), float(Screen::height));
    float scale = 1.0f;
    return Compute(go->transform, scale);
}
