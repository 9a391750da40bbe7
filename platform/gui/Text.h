#pragma once
#include <string>

#include "GUI.h"
#include "Graphic.h"

class Font;

/// A text label of the retained UI.
class Text : public Graphic {
public:
    Text() { color = Color::black(); }
    std::string text;   ///< UTF-8
    int fontSize = 14;  ///< px (canvas units)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;  ///< break lines to the rectangle's width
    Font* font = nullptr;  ///< null = the default font
};
