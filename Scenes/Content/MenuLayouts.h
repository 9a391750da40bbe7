#pragma once
// Menu layouts as authored: content/menus_*.json names each menu of a scene and lists its
// buttons in index order. A missing or damaged file, or a bad field, logs a message
// naming the place and the built-in layout stands for that value.
#include <map>
#include <string>
#include <vector>

#include "core/Math.h"

namespace menus {

/// One button as authored. Fractions of the screen, top-left origin.
struct ButtonLayout {
    Vector2 Position{0, 0};          ///< pivot, fractions of W and H
    Vector2 Origin{0.5f, 0.5f};      ///< pivot inside the button, fractions of its size
    Vector2 Scale{0, 0};             ///< size at rest, fractions of W and H, >= 0
    Vector2 ImageSize{1, 1};         ///< image size relative to the button, >= 0
    std::vector<std::string> Backs;  ///< texture paths; element 0 is drawn
    std::string Image, Image2;       ///< texture paths, "" = none
    std::string Text;                ///< UTF-8 label
    float FontSize = 0.02f;          ///< fraction of W, >= 0
    bool ClickOnGrow = false;
};

/// One menu screen as authored.
struct MenuLayout {
    bool PlayShowSound = false;
    std::string MenuBack, Back1;  ///< texture paths, "" = none
    std::string TeamBar;          ///< texture path, for the screens that draw the team band
    bool Navigable = true;        ///< keys and the pad move a focus (Menu::Navigable)
    int BackButton = -1;          ///< index Escape / the pad's B press; -1 none
    int DefaultFocus = 0;         ///< index focused when shown
    float InputDelay = 0;         ///< s after showing during which keys press nothing
    std::vector<ButtonLayout> Buttons;
};

using MenuLayouts = std::map<std::string, MenuLayout>;

/// Reads `text` (a JSON object keyed by menu name) over `layouts`: a listed menu's fields replace
/// the given ones, its buttons replace theirs index by index (fields left out keep their given
/// values; extra buttons are added). Every problem becomes one message in `problems`, and the
/// given value stands. Keys starting with "_" are comments.
MenuLayouts ParseMenuLayouts(const std::string& text, MenuLayouts layouts,
                             std::vector<std::string>& problems);

/// ParseMenuLayouts of the content file `file` (relative to Resources::Root()), logging each
/// problem as a warning. A missing file keeps `builtIn` with one warning.
MenuLayouts LoadMenuLayouts(const std::string& file, MenuLayouts builtIn);

}  // namespace menus
