#pragma once
// Line breaking and glyph placement shared by the immediate GUI and the retained Text.
#include <string_view>
#include <vector>

#include "GUI.h"
#include "render/Overlay.h"

class Font;

struct TextParams {
    Font* font = nullptr;  ///< required
    int size = 14;         ///< px
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool clip = false;             ///< cut glyphs at the rectangle's edges
    RectOffset padding;            ///< px
    Color color = Color::white();  ///< already tinted
};

/// The font a style draws with: its own, the current skin's, else the default font.
Font& FontOf(const GUIStyle& style);

inline Color MulColor(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// Appends one quad per visible glyph of `text` laid out inside `rect`.
void LayoutText(std::string_view text, const Rect& rect, const TextParams& p,
                std::vector<OverlayQuad>& out);

/// Width of the widest line and height of all lines; `wrapWidth` <= 0 breaks only at '\n'.
Vector2 MeasureText(std::string_view text, Font& font, int size, float wrapWidth);
