// ButtonNew: the self-contained animated button every menu screen is built from.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

struct GUISkin;
class Texture2D;

/// Animation state of a button. A button only moves among Normal, Shrink and Grow; the other
/// values exist for the numbering and are never entered.
enum class ButtonStates : int32_t {
    Normal = 0,
    Shrink = 1,
    Grow = 2,
    Hover = 3,
    Hold = 4,
    Click = 5,
};
const char* ToString(ButtonStates state);

/// A click callback: no parameters, no result.
using ButtonEvent = std::function<void()>;

/// An ordered list of click callbacks. Firing calls each in the order added; callbacks added or
/// removed while the list fires take effect from the next firing.
class ButtonEventList {
public:
    using Id = int;
    /// Appends a callback; the id removes it again.
    Id Add(ButtonEvent callback);
    Id operator+=(ButtonEvent callback) { return Add(std::move(callback)); }
    /// Removes the callback added under `id`; false when it is not in the list.
    bool Remove(Id id);
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    /// Calls every callback in order, synchronously.
    void Invoke() const;

private:
    struct Entry {
        Id id;
        ButtonEvent callback;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

/// A button that draws itself, detects its own press (one touch on Android, a mouse press
/// elsewhere), plays a shrink-and-grow animation on TimeControl::Delta — so it keeps moving while
/// the match is frozen — and fires its callbacks at the end of the shrink, or of the grow when
/// ClickOnGrow is set. Positions and sizes are fractions of the screen, top-left origin, y down.
class ButtonNew : public Component {
public:
    ButtonNew();

    GUISkin* Skin = nullptr;     ///< optional; its label style carries the text size
    Vector2 Position{0, 0};      ///< pivot on the screen, fractions of W and H
    Vector2 Origin{0.5f, 0.5f};  ///< pivot inside the button, fractions of its size
    Vector2 Scale{0, 0};         ///< size at rest, fractions of W and H
    /// Backgrounds; element 0 is drawn (menus swap it to mark selection).
    std::vector<Texture2D*> Backs;
    Texture2D* Image = nullptr;     ///< foreground picture
    Texture2D* Image2 = nullptr;    ///< drawn over Image in the same rectangle (store marks)
    std::string Text;               ///< label, UTF-8; empty draws none
    float FontSize = 0.02f;         ///< label size, fraction of W
    Vector2 ImageSize{1, 1};        ///< image size relative to the button's size
    float OverallSize = 1.0f;       ///< animation factor: 1 at rest, 0.85 fully pressed
    ButtonEventList ButtonClicked;  ///< click callbacks; starts with Test
    bool Hover = false;             ///< a press landed on the button this frame
    bool Clicked = false;           ///< the button fired this frame (until its next Update)
    ButtonStates State = ButtonStates::Normal;
    bool ClickOnGrow = false;  ///< fire at the end of the grow instead of the shrink
    bool InActive = false;     ///< animates but never fires; drawn darkened (kInactiveTint)
    /// Has its menu's keyboard and pad focus; drawn with a frame. Set by the menu every frame.
    bool Focused = false;

    /// An inactive button is tinted towards black, not blacked out: its art shows through dark
    /// and its label stays readable, so it reads as switched off rather than as a hole.
    static constexpr Color kInactiveTint{0.36f, 0.36f, 0.4f, 1.0f};
    static constexpr Color kInactiveTextTint{0.78f, 0.78f, 0.78f, 1.0f};

    void Update() override;
    void OnGUI() override;

    /// Presses the button in its next update as a touch or click would (keys, pad): the same
    /// animation, firing at the same point of it, ignored while it is still animating.
    void Press() { pressQueued_ = true; }
    /// Fires the callbacks at once: no animation, Clicked untouched. For other UI events.
    void OnClickNextGame();
    /// Hides the button's object.
    void Disable();
    /// Turns the button off and destroys its object.
    void DestroyUIElement();
    /// Does nothing; keeps the callback list from ever being empty.
    void Test() {}

    /// Hit rectangle in pixels (x, y = top-left, y down), at rest size: the press area does not
    /// shrink with the animation.
    Rect HitRect() const;

private:
    bool DetectPress() const;
    void DrawFocusFrame(const Rect& back) const;

    bool pressQueued_ = false;  // Press was called since the last update
    void Animate(float step);
    void Fire();
};
