#pragma once
// The immediate-mode GUI: components call GUI::Label, GUI::DrawTexture ... from OnGUI; the calls
// are recorded and drawn after the pass, sorted by GUI::depth (higher depth first, lower on top).
// Rectangles are pixels with the origin at the top left and y downwards.
#include <string>

#include "core/Math.h"

class Texture2D;
class Font;

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How DrawTexture fits an image whose aspect differs from the rectangle's.
enum class ScaleMode {
    StretchToFill,  ///< fill the rectangle, distorting the image
    ScaleAndCrop,   ///< fill the rectangle keeping the aspect; the overflow is cut off
    ScaleToFit      ///< whole image inside the rectangle keeping the aspect, centred
};

/// What happens to text that does not fit its rectangle.
enum class TextClipping { Overflow, Clip };

/// Space kept free inside a style's rectangle, in pixels.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - float(left + right),
                r.height - float(top + bottom)};
    }
};

/// Look of a style in one state (only the normal state is used).
struct GUIStyleState {
    const Texture2D* background = nullptr;  ///< drawn stretched over the rectangle; null = none
    Color textColor = Color::white();       ///< multiplied by GUI::color
};

/// Text and an optional image to show in a control.
struct GUIContent {
    std::string text;                  ///< UTF-8
    const Texture2D* image = nullptr;  ///< drawn fitted into the rectangle, under the text
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t) {}
    explicit GUIContent(const Texture2D* img) : image(img) {}
};

/// How a control draws: font size, alignment, colours. A plain value: copy it to vary one field.
struct GUIStyle {
    GUIStyleState normal;
    int fontSize = 0;  ///< px (pixels per em); 0 = the skin's fontSize
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;  ///< break lines at spaces and between CJK characters
    TextClipping clipping = TextClipping::Overflow;
    RectOffset padding;    ///< px, keeps text away from the edges
    Font* font = nullptr;  ///< null = the skin's font, else the default font

    /// Size of `content` in this style without word wrap (lines break only at '\n'), px.
    Vector2 CalcSize(const GUIContent& content) const;
    /// Height of `content` wrapped to `width` when wordWrap is on, px.
    float CalcHeight(const GUIContent& content, float width) const;
    /// The font size, at most this style's, at which `content` fits a box of `size` px on one
    /// line (never below 1): for fixed sizes that must not spill out of their rectangle.
    int FitFontSize(const GUIContent& content, Vector2 size) const;
    /// The font size this style uses under the current skin, px.
    int EffectiveFontSize() const;
};

/// A set of styles and a font, shared by the components that use it.
struct GUISkin {
    GUIStyle label;        ///< GUI::Label
    GUIStyle button;       ///< GUI::Button
    GUIStyle box;          ///< GUI::Box
    Font* font = nullptr;  ///< null = the default font (--font or the CJK font found at start)
    int fontSize = 14;     ///< px, for styles whose fontSize is 0

    /// The built-in skin every OnGUI starts with. Changes to it persist, as they do to any skin.
    static GUISkin& Default();
};

/// The immediate-mode GUI. Calls outside a GUI pass draw nothing.
class GUI {
public:
    /// Current skin; every component's OnGUI starts with &GUISkin::Default(), so `GUI::skin->label`
    /// is always usable. Setting it to null also means the default skin.
    static inline GUISkin* skin = nullptr;
    /// Tint multiplied into every colour drawn; every component's OnGUI starts with white.
    static inline Color color = Color::white();
    /// Drawing layer: higher depths are drawn first, lower ones on top. Every OnGUI starts at 0.
    static inline int depth = 0;

    /// The skin in use: `skin`, or the default skin when it is null.
    static GUISkin& CurrentSkin() { return skin ? *skin : GUISkin::Default(); }

    /// Draws `texture` into `rect`; a null texture draws nothing. Blending is always alpha
    /// blending; `alphaBlend` is accepted for familiarity. `imageAspect` (w/h) 0 = the texture's
    /// own.
    static void DrawTexture(const Rect& rect, const Texture2D* texture,
                            ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0.0f);
    /// A plain white texture: DrawTexture with it and a tint fills a rectangle with that colour.
    static const Texture2D* WhiteTexture();
    /// Draws the part `uv` of `texture` (0,0 = top-left of the image) stretched into `rect`.
    static void DrawTextureWithTexCoords(const Rect& rect, const Texture2D* texture,
                                         const Rect& uv);

    /// Text (or GUIContent) in the skin's label style, or in `style`.
    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);

    static void Box(const Rect& rect, const std::string& text);
    static void Box(const Rect& rect, const std::string& text, const GUIStyle& style);

    /// Draws a button; true in the frame a press that began inside `rect` is released inside it
    /// (left mouse button, or a touch).
    static bool Button(const Rect& rect, const std::string& text);
    static bool Button(const Rect& rect, const std::string& text, const GUIStyle& style);
};
