/*
 * Turns authored layouts into live menu objects. FillMenu copies the menu's settings, then creates
 * a child object per layout entry and has ApplyLayout fill its button. Pictures that can't be
 * found become null, so a missing file doesn't stop the build.
 */
#include "MenuBuilder.h"

#include "GUI/ButtonNew.h"
#include "GUI/Menu.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "gui/GUI.h"
#include "render/Texture2D.h"

namespace menus {

Texture2D* LoadTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Resources::FindFile(path, {".png"}).empty()) {
        Log::Warning("Menu texture '", path, "' was not generated; drawn as nothing");
        return nullptr;
    }
    return Resources::Load<Texture2D>(path);
}

AudioClip* ShowSound() {
    const std::string path = "Sounds/MenuWoosh1";
    // Looks for the file first, so a missing sound gives null, here without a warning.
    return Resources::FindFile(path, {".wav"}).empty() ? nullptr : Resources::Load<AudioClip>(path);
}

GUISkin* ButtonSkin() {
    static GUISkin skin = [] {
        GUISkin s;
        s.label.alignment = TextAnchor::MiddleCenter;
        s.label.wordWrap = false;
        s.label.normal.textColor = Color::white();
        return s;
    }();
    return &skin;
}

void ApplyLayout(ButtonNew& button, const ButtonLayout& layout, GUISkin* skin) {
    button.Skin = skin;
    button.Position = layout.Position;
    button.Origin = layout.Origin;
    button.Scale = layout.Scale;
    button.ImageSize = layout.ImageSize;
    // Cleared so that a second layout replaces the first. A picture that is missing still adds a
    // null entry, which keeps the later ones at their authored index.
    button.Backs.clear();
    for (const std::string& path : layout.Backs) button.Backs.push_back(LoadTexture(path));
    button.Image = LoadTexture(layout.Image);
    button.Image2 = LoadTexture(layout.Image2);
    button.Text = layout.Text;
    button.FontSize = layout.FontSize;
    button.ClickOnGrow = layout.ClickOnGrow;
}

void FillMenu(Menu& menu, const MenuLayout& layout, GUISkin* skin) {
    menu.PlayShowSound = layout.PlayShowSound;
    menu.Navigable = layout.Navigable;
    menu.BackButton = layout.BackButton;
    menu.DefaultFocus = layout.DefaultFocus;
    menu.InputDelay = layout.InputDelay;
    menu.MenuBack = LoadTexture(layout.MenuBack);
    menu.Back1 = LoadTexture(layout.Back1);
    menu.MenuWoosh1 = ShowSound();
    // Menus without a show sound get no audio source.
    if (layout.PlayShowSound) menu.gameObject->AddComponent<AudioSource>();
    // Buttons are appended in layout order, so BackButton and DefaultFocus, which are layout
    // indices, match menu.Buttons as long as that list starts empty. Children are named after the
    // menu, such as "CupLoadMenuButton0".
    for (size_t i = 0; i < layout.Buttons.size(); ++i) {
        GameObject* go = GameObject::Create(menu.gameObject->name + "Button" + std::to_string(i),
                                            menu.transform);
        auto* button = go->AddComponent<ButtonNew>();
        ApplyLayout(*button, layout.Buttons[i], skin);
        menu.Buttons.push_back(button);
    }
}

}  // namespace menus
