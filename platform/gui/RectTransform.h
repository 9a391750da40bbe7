#pragma once
// Placement of a retained UI element inside its parent's rectangle (or the screen), top-left
// origin.
#include "core/Component.h"
#include "core/Math.h"

class GameObject;

/// The rectangle of a UI element: two anchor corners as fractions of the parent's rectangle, each
/// moved by a pixel offset. Anchors (0,0)-(1,1) with zero offsets fill the parent.
/// Elements without a RectTransform fill their parent.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0, 0};  ///< top-left corner, fractions of the parent's width and height
    Vector2 anchorMax{1, 1};  ///< bottom-right corner, fractions
    Vector2 offsetMin{0, 0};  ///< px (canvas units), added to the top-left corner
    Vector2 offsetMax{0, 0};  ///< px (canvas units), added to the bottom-right corner

    /// This element's rectangle inside `parent`; `scale` converts canvas units to pixels.
    Rect Resolve(const Rect& parent, float scale = 1.0f) const;
    /// This element's rectangle on the screen now, px.
    Rect PixelRect() const;

    /// Places the element at `fractions` (x, y, width, height) of its parent, with no offsets.
    void SetFractions(const Rect& fractions);
    /// Places the element at a fixed rectangle in canvas units from the parent's top-left corner.
    void SetPixels(const Rect& rect);

    /// The on-screen rectangle of any object: its RectTransform's, else its parent's; the screen
    /// for a canvas or an object outside any.
    static Rect PixelRectOf(const GameObject* go);
};
