/*
 * Carries the behaviour shared by menu screens: showing and hiding, focus for keys and pad, links
 * between screens and a dump of what is visible. Show resets the focus and the input delay. Each
 * Update then repairs the focus, lets the keys move it or press a button, and last copies it to
 * the buttons' Focused flags for drawing.
 */
#include "Menu.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ControlBindings.h"
#include "GUI/ButtonNew.h"
#include "Gameplay/TimeControl.h"
#include "MyAds/GlobalDatas.h"
#include "audio/AudioSource.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "input/Input.h"

void Menu::Show() {
    // Set before the object is activated, so that a Start running afterwards finds it in
    // HideOnFirstRun and does not hide the menu again.
    shown_ = true;
    shownFor_ = 0;
    Focus = DefaultFocus;
    gameObject->SetActive(true);
    // The run-wide sound switch silences the menus too, as it does music and effects.
    if (!PlayShowSound || !MenuWoosh1 || !GlobalDatas::IsPlaySound) return;
    AudioSource* source = GetComponent<AudioSource>();
    // The source is added at the first sound and found again by later calls.
    if (!source) source = gameObject->AddComponent<AudioSource>();
    source->PlayOneShot(MenuWoosh1);
}

void Menu::Disable() {
    gameObject->SetActive(false);
}

// ---- Focus without a mouse -------------------------------------------------------------------

bool Menu::IsActiveButton(int index) const {
    const ButtonNew* b = ButtonAt(index);
    return b && b->isActiveAndEnabled() && !b->InActive;
}

void Menu::KeepFocusOnAnActiveButton() {
    if (IsActiveButton(Focus)) return;
    if (IsActiveButton(DefaultFocus)) {
        Focus = DefaultFocus;
        return;
    }
    Focus = -1;
    // The Focus < 0 test stops at the first hit, so the lowest active index wins; with no active
    // button the focus stays -1.
    for (int i = 0; i < int(Buttons.size()) && Focus < 0; ++i)
        if (IsActiveButton(i)) Focus = i;
}

void Menu::MoveFocus(int dx, int dy) {
    const ButtonNew* from = ButtonAt(Focus);
    // Without a focused button there is nothing to measure from, so this press only places the
    // focus.
    if (!from) return KeepFocusOnAnActiveButton();
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < int(Buttons.size()); ++i) {
        if (i == Focus || !IsActiveButton(i)) continue;
        const Vector2 d = Buttons[size_t(i)]->Position - from->Position;
        // Splits the offset into distance along the pressed direction and distance sideways.
        // Pressing right, a button 0.3 right and 0.1 down has along 0.3, across 0.1 and score 0.5,
        // so one 0.4 straight to the right, scoring 0.4, beats it.
        const float along = d.x * float(dx) + d.y * float(dy);
        const float across = std::fabs(d.x * float(dy)) + std::fabs(d.y * float(dx));
        if (along <= 1e-4f || across > along) continue;  // not within 45 degrees of that way
        // Straight ahead beats diagonal: a sideways step counts double.
        const float score = along + 2.0f * across;
        // The small margin treats scores that differ only by rounding as ties, which the lower
        // index keeps.
        if (best < 0 || score < bestScore - 1e-6f) {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0) Focus = best;
}

// Writes the flag on every button, which also clears the previous focus; in a menu that is not
// navigable all flags become false.
void Menu::MarkFocus() {
    for (int i = 0; i < int(Buttons.size()); ++i)
        if (ButtonNew* b = Buttons[size_t(i)]) b->Focused = Navigable && i == Focus;
}

void Menu::Update() {
    shownFor_ += TimeControl::Delta;
    // Done before the keys are read, as the focused button may have been hidden or locked since
    // the last frame.
    if (Navigable) KeepFocusOnAnActiveButton();
    if (shownFor_ >= InputDelay) {
        using B = ControlBindings;
        // Back wins over the other keys in the same frame. If BackButton is -1 or inactive, a
        // navigable menu goes on to the focus keys.
        if (B::MenuBackPressed(Navigable) && IsActiveButton(BackButton)) {
            ButtonAt(BackButton)->Press();
        } else if (Navigable) {
            if (B::Pressed(BindAction::Left)) MoveFocus(-1, 0);
            if (B::Pressed(BindAction::Right)) MoveFocus(1, 0);
            if (B::Pressed(BindAction::Up)) MoveFocus(0, -1);
            if (B::Pressed(BindAction::Down)) MoveFocus(0, 1);
            // Comes after the moves, so a direction and confirm in one frame press the newly
            // focused button.
            if (B::MenuConfirmPressed() && IsActiveButton(Focus)) ButtonAt(Focus)->Press();
        }
    }
    MarkFocus();
}

std::string Menu::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. On failure the
    // raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void Menu::HideOnFirstRun() {
    if (!shown_) Disable();
}

ButtonNew* Menu::ButtonAt(int index) const {
    return index >= 0 && index < int(Buttons.size()) ? Buttons[index] : nullptr;
}

// The callbacks keep plain pointers to target and this menu, so both must outlive the button's
// use. A null target leaves a button that only hides this menu.
void Menu::AddMoveTo(int index, Menu* target) {
    ButtonNew* button = ButtonAt(index);
    if (!button) return;
    if (target) button->ButtonClicked.Add([target] { target->Show(); });
    button->ButtonClicked.Add([this] { Disable(); });
}

void Menu::LoadSceneOrQuit(const std::string& name) {
    if (SceneManager::BuildIndexOf(name) >= 0) {
        SceneManager::LoadScene(name);
        return;
    }
    Log::Info("Scene \"", name, "\" is not in this build; ending the program");
    Application::Quit(0);
}

namespace {
// Scale 100 keeps two decimals and 1e4 four: 12.346 becomes 1234.6, then 1235, then 12.35.
double Round(float v, double scale = 100.0) {
    return std::round(double(v) * scale) / scale;
}
}  // namespace

nlohmann::json Menu::DumpVisible() {
    nlohmann::json menus = nlohmann::json::array();
    for (Menu* menu : FindObjectsOfType<Menu>()) {
        if (!menu->isActiveAndEnabled()) continue;
        nlohmann::json buttons = nlohmann::json::array();
        for (size_t i = 0; i < menu->Buttons.size(); ++i) {
            const ButtonNew* b = menu->Buttons[i];
            if (!b || !b->isActiveAndEnabled()) continue;  // hidden: nothing to click
            const Rect r = b->HitRect();
            // The index is the position in Buttons, so hidden buttons leave gaps and the numbers
            // still suit ButtonAt.
            buttons.push_back(
                {{"index", int(i)},
                 {"State", ToString(b->State)},
                 {"OverallSize", Round(b->OverallSize, 1e4)},
                 {"InActive", b->InActive},
                 {"Text", b->Text},
                 {"Clicked", b->Clicked},
                 {"Focused", b->Focused},
                 {"rect", {Round(r.x), Round(r.y), Round(r.width), Round(r.height)}}});
        }
        menus.push_back({{"class", menu->ClassName()}, {"buttons", buttons}});
    }
    return menus;
}
