// The cup's screens alone, with a stand-in main menu and match options around them, for
// screenshots and scripts: it opens on the cup's entry; the stand-in match options start the
// cup match in "Gameplay", whose result screen ends the program (this build has no "MainMenu").
#include <array>

#include "Common/CupBuilder.h"
#include "Common/MenuBuilder.h"
#include "Content/TeamCatalogue.h"
#include "GUI/ButtonNew.h"
#include "GUI/MainMenuControl.h"
#include "GUI/Menu.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "TestScenes.h"
#include "core/Engine.h"
#include "core/Screen.h"
#include "gui/GUI.h"
#include "render/Camera.h"

/// A screen with one button leading on: the stand-in main menu's cup button, or the stand-in
/// match options' start button. Its title says what it stands for.
class CupTestStandIn : public Menu {
public:
    const char* Title = "";
    void Start() override { HideOnFirstRun(); }
    void OnGUI() override {
        const float W = float(Screen::width), H = float(Screen::height);
        GUI::depth = 15;
        GUI::DrawTexture(Rect(0, 0, W, H), MenuBack);
        GUIStyle& label = GUI::CurrentSkin().label;
        label.fontSize = int(0.05f * W);
        label.alignment = TextAnchor::MiddleCenter;
        GUI::Label(Rect(0, 0.15f * H, W, 0.2f * H), Title);
    }
};

/// The front end's main menu as far as the cup needs it: its cup button.
class CupTestMainMenu : public CupTestStandIn {};
/// The match options as far as the cup needs them: the start of the match.
class CupTestMatchOptions : public CupTestStandIn {};

namespace {
template <class T>
T* StandIn(const char* name, const char* title, const char* text, Transform* parent) {
    menus::MenuLayout layout;
    layout.MenuBack = "Textures/UI/menuback";
    menus::ButtonLayout b;
    b.Position = {0.5f, 0.6f};
    b.Scale = {0.3f, 0.14f};
    b.Backs = {"Textures/UI/button"};
    b.Text = text;
    b.FontSize = 0.03f;
    layout.Buttons = {b};
    auto* menu = menus::BuildMenu<T>(name, layout, parent);
    menu->Title = title;
    return menu;
}

/// Opens the cup's entry once everything has started, as main-menu button 0 would.
class CupTestStart : public Component {
public:
    Menu* entry = nullptr;
    void Start() override {
        if (entry) entry->Show();
    }
};
}  // namespace

void BuildCupTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.12f, 0.16f, 1.0f);
    GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
    // The logos of the catalogue's teams, as the menu scene's creator holds them.
    auto* creator = GameObject::Create("PlayerCreator")->AddComponent<PlayerCreator>();
    for (const players::TeamDef& def : players::LoadTeamCatalogue()) {
        TeamProperties team;
        team.Name = def.name;
        team.LogoImage = menus::LoadTexture(def.logo);
        team.FlagImage = menus::LoadTexture(def.flag);
        creator->Teams.push_back(std::move(team));
    }
    auto* control = GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
    // The front end's shared skin: white labels, centred, no wrapping.
    static GUISkin skin = [] {
        GUISkin s;
        s.label.normal.textColor = Color::white();
        s.label.alignment = TextAnchor::MiddleCenter;
        s.label.wordWrap = false;
        return s;
    }();
    control->skin = &skin;
    GameObject* root = GameObject::Create("Menus");
    control->Menus.assign(10, nullptr);
    auto* main = StandIn<CupTestMainMenu>("CupTestMainMenu", "主菜单", "杯赛", root->transform);
    auto* options = StandIn<CupTestMatchOptions>("CupTestMatchOptions", "比赛设置", "开始比赛",
                                                 root->transform);
    control->Menus[0] = main;
    control->Menus[3] = options;
    const std::array<Menu*, 5> cup = BuildCupMenus(root->transform);
    for (int i = 0; i < 5; ++i) control->Menus[5 + size_t(i)] = cup[size_t(i)];
    main->AddMoveTo(0, cup[0]);
    if (ButtonNew* start = options->ButtonAt(0))
        start->ButtonClicked.Add([] { Menu::LoadSceneOrQuit("Gameplay"); });
    GameObject::Create("CupTestStart")->AddComponent<CupTestStart>()->entry = cup[0];
}
