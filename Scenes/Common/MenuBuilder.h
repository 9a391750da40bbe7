#pragma once
// Menu screens built from their authored layouts (see MenuLayouts.h).
#include <string>

#include "Content/MenuLayouts.h"
#include "core/GameObject.h"

class AudioClip;
class ButtonNew;
class Menu;
class Texture2D;
struct GUISkin;

namespace menus {

/// The texture at `path`, or null ("" or a missing file, the latter with a warning).
Texture2D* LoadTexture(const std::string& path);
/// The menus' show sound, Sounds/MenuWoosh1; null when it was not generated.
AudioClip* ShowSound();
/// The skin of the menu buttons: centred white labels, no wrapping.
GUISkin* ButtonSkin();

/// Sets a button's authored fields from `layout`.
void ApplyLayout(ButtonNew& button, const ButtonLayout& layout, GUISkin* skin);

/// Creates the menu's object `name` under `parent` with the menu component, its backgrounds and
/// show sound, and one child object per button, in index order.
template <class T>
T* BuildMenu(const std::string& name, const MenuLayout& layout, Transform* parent = nullptr,
             GUISkin* skin = ButtonSkin());

void FillMenu(Menu& menu, const MenuLayout& layout, GUISkin* skin);

template <class T>
T* BuildMenu(const std::string& name, const MenuLayout& layout, Transform* parent, GUISkin* skin) {
    GameObject* go = GameObject::Create(name, parent);
    T* menu = go->AddComponent<T>();
    FillMenu(*menu, layout, skin);
    return menu;
}

}  // namespace menus
