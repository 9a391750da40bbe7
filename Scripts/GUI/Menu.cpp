#include "Menu.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "GUI/ButtonNew.h"
#include "MyAds/GlobalDatas.h"
#include "audio/AudioSource.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

void Menu::Show() {
    shown_ = true;
    gameObject->SetActive(true);
    // The run-wide sound switch silences the menus too, as it does music and effects.
    if (!PlayShowSound || !MenuWoosh1 || !GlobalDatas::IsPlaySound) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = gameObject->AddComponent<AudioSource>();
    source->PlayOneShot(MenuWoosh1);
}

void Menu::Disable() {
    gameObject->SetActive(false);
}

std::string Menu::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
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
            buttons.push_back(
                {{"index", int(i)},
                 {"State", ToString(b->State)},
                 {"OverallSize", Round(b->OverallSize, 1e4)},
                 {"InActive", b->InActive},
                 {"Text", b->Text},
                 {"Clicked", b->Clicked},
                 {"rect", {Round(r.x), Round(r.y), Round(r.width), Round(r.height)}}});
        }
        menus.push_back({{"class", menu->ClassName()}, {"buttons", buttons}});
    }
    return menus;
}
