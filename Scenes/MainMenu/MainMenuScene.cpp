// The menu scene: the world services every front-end screen relies on (balance, fader, loaders),
// the lobby and classroom from Lobby.h, the stage where the preview line-up stands, and the
// front-end menus laid out from content/menus_mainmenu.json as MainMenuControl.Menus 0-10.
#include "MainMenuScene.h"

#include "AudioManager.h"
#include "Common/CupBuilder.h"
#include "Common/MenuBuilder.h"
#include "Common/SettingsBuilder.h"
#include "Common/SharedTemplates.h"
#include "Common/StoreBuilder.h"
#include "Content/LenientJson.h"
#include "Content/SchoolyardConfig.h"
#include "GUI/FreeCoins.h"
#include "GUI/GameLogoMenu.h"
#include "GUI/MainMenu.h"
#include "GUI/MainMenuControl.h"
#include "GUI/MatchOptionMenu.h"
#include "GUI/MenuControl.h"
#include "GUI/OptionMenu.h"
#include "GUI/ProductsMenu.h"
#include "GUI/SettingsMenu.h"
#include "GUI/StoreMenu.h"
#include "GUI/TeamSelectMenu.h"
#include "GameSceneManager.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "Lobby.h"
#include "Match/PlayerTemplates.h"
#include "Match/Schoolyard.h"
#include "MyTools.h"
#include "SavedState.h"
#include "core/Engine.h"
#include "gui/GUI.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderSettings.h"

namespace {
using menus::ButtonLayout;
using menus::MenuLayout;
using menus::MenuLayouts;

// ---- Layouts ------------------------------------------------------------------------------------

/// The menus in their index order, by the name their layout has in the content file.
constexpr const char* kMenuNames[] = {"MainMenu",          "TeamSelectMenu", "StoreMenu",
                                      "MatchOptionMenu",   "OptionMenu",     "CupLoadMenu",
                                      "CupSettingsMenu",   "CupTeamsMenu",   "CupGraphMenu",
                                      "CupPlayerTeamMenu", "ProductsMenu"};
constexpr int kMenuCount = int(std::size(kMenuNames));

ButtonLayout Plain(Vector2 position, std::string text) {
    ButtonLayout b;
    b.Position = position;
    b.Scale = {0.22f, 0.11f};
    b.Backs = {"Textures/UI/button"};
    b.Text = std::move(text);
    b.FontSize = 0.026f;
    return b;
}

/// A slot that exists for the numbering only.
ButtonLayout Unused() {
    return ButtonLayout{};
}

/// What stands when the content file is missing or leaves something out: every screen has its
/// buttons at their indices, in a plain column.
MenuLayouts BuiltInLayout() {
    MenuLayouts l;
    MenuLayout main;
    main.Back1 = "Textures/UI/back1";
    main.Buttons.assign(15, Unused());
    main.BackButton = 14;
    main.DefaultFocus = 2;
    main.InputDelay = 0.2f;
    main.Buttons[0] = Plain({0.64f, 0.5f}, "杯赛");
    main.Buttons[2] = Plain({0.36f, 0.5f}, "快速比赛");
    main.Buttons[3] = Plain({0.93f, 0.92f}, "退出");
    main.Buttons[4] = Plain({0.36f, 0.66f}, "商店");
    main.Buttons[5] = Plain({0.64f, 0.66f}, "设置");
    main.Buttons[7] = Plain({0.36f, 0.82f}, "更多游戏");
    main.Buttons[9] = Plain({0.85f, 0.08f}, FreeCoins::kOpenText);
    main.Buttons[12] = Plain({0.64f, 0.5f}, "解锁杯赛");
    main.Buttons[13] = Plain({0.64f, 0.82f}, "评价游戏");
    main.Buttons[14] = Plain({0.1f, 0.93f}, "返回大厅");
    l["MainMenu"] = main;

    MenuLayout teams;
    teams.Buttons.assign(12, Unused());
    teams.DefaultFocus = 1;  // Return goes on
    teams.Buttons[0] = Plain({0.12f, 0.9f}, "返回");
    teams.Buttons[1] = Plain({0.88f, 0.9f}, "确定");
    teams.Buttons[6] = Plain({0.2f, 0.24f}, "");
    teams.Buttons[7] = Plain({0.8f, 0.24f}, "");
    teams.Buttons[8] = Plain({0.2f, 0.56f}, "");
    teams.Buttons[9] = Plain({0.8f, 0.56f}, "");
    teams.Buttons[11] = Plain({0.5f, 0.92f}, FreeCoins::kOpenText);
    l["TeamSelectMenu"] = teams;

    MenuLayout options;
    options.Buttons.assign(11, Unused());
    options.Buttons[0] = Plain({0.12f, 0.9f}, "返回");
    options.BackButton = 0;
    options.DefaultFocus = 1;
    options.Buttons[1] = Plain({0.5f, 0.86f}, "开始比赛");
    options.Buttons[2] = Plain({0.25f, 0.42f}, "");
    options.Buttons[3] = Plain({0.75f, 0.42f}, "");
    options.Buttons[5] = Plain({0.5f, 0.42f}, "");
    options.Buttons[6] = Plain({0.88f, 0.9f}, "商店");
    options.Buttons[7] = Plain({0.88f, 0.08f}, "免费金币");
    options.Buttons[8] = Plain({0.25f, 0.745f}, "难度：普通");
    options.Buttons[9] = Plain({0.5f, 0.745f}, "1P vs 电脑");
    options.Buttons[10] = Plain({0.75f, 0.745f}, "进球回放：开");
    l["MatchOptionMenu"] = options;

    MenuLayout back;
    back.MenuBack = "Textures/UI/panel";
    back.Buttons = {Plain({0.5f, 0.78f}, "返回"), Plain({0.5f, 0.58f}, "打开设置")};
    back.BackButton = 0;    // Escape (a pad's B) goes back
    back.DefaultFocus = 1;  // Return opens the settings
    l["OptionMenu"] = back;

    MenuLayout products;
    products.MenuBack = "Textures/UI/menuback";
    products.Buttons = {Plain({0.12f, 0.9f}, "返回"), Plain({0.3f, 0.45f}, "花朵杯"),
                        Plain({0.7f, 0.45f}, "产品二"), Plain({0.3f, 0.65f}, "产品三"),
                        Plain({0.7f, 0.65f}, "产品四")};
    products.BackButton = 0;
    l["ProductsMenu"] = products;
    return l;
}

// ---- Settings -----------------------------------------------------------------------------------

/// The store-page links: settings, empty until the game has pages to point at.
struct StoreLinks {
    std::string game;
    std::string products[3];
};

StoreLinks LoadStoreLinks() {
    const nlohmann::json j =
        content::ReadObjectFile("store_links.json", "Store link", "no store pages are linked");
    StoreLinks links;
    content::Read(j, "game", links.game);
    content::Read(j, "product2", links.products[0]);
    content::Read(j, "product3", links.products[1]);
    content::Read(j, "product4", links.products[2]);
    return links;
}

// ---- The scene ----------------------------------------------------------------------------------

void BuildWorld(const MainMenuParts& parts) {
    if (parts.sound)
        CreateAudioManager();
    else
        GameObject::Create("AudioManager")
            ->AddComponent<AudioManager>()
            ->sfxClips.assign(5, nullptr);
    GameObject::Create("MyTools")->AddComponent<MyTools>();
    CreateAdsManager();  // the rewards panel's videos and the loading screen's splash
    GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
    GameObject::Create("GeneralWorldControl")->AddComponent<GeneralWorldControl>();
    GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    GameObject* fader = GameObject::Create("FadeSystem");
    fader->AddComponent<FadeSystem>()->Image = menus::LoadTexture("Textures/UI/fade");
}

Transform* Point(const std::string& name, Transform* parent, const Vector3& position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->SetPosition(position);
    // The figures face the camera, which looks along +z.
    go->transform->SetRotation(Quat::LookRotation(Vector3(0, 0, -1)));
    return go->transform;
}

/// The preview line-up's places: the first team on the left, the second on the right, the
/// single figure between them a little further back, all in front of the school.
struct Stage {
    Transform* figure = nullptr;
    Transform* team1[3] = {};
    Transform* team2[3] = {};
};

Stage BuildStage(const MainMenuParts& parts) {
    GameObject* points = GameObject::Create("PreviewPoints");
    Stage s;
    if (parts.classroom) {
        // In the classroom, in front of the first desks and of the camera's start (0, 3.2,
        // -4.55, 42.7 degrees down): the two sides left and right of the middle, between the
        // team screen's logos and above its names, the single figure behind them in the aisle.
        s.figure = Point("PlayerPoint0", points->transform, {0.0f, 0.0f, -0.3f});
        const float x[3] = {1.0f, 0.4f, 1.55f};
        const float z[3] = {-1.9f, -1.5f, -1.5f};
        for (int i = 0; i < 3; ++i) {
            s.team1[i] = Point("Team1PlayerPoint" + std::to_string(i), points->transform,
                               {-x[i], 0.0f, z[i]});
            s.team2[i] = Point("Team2PlayerPoint" + std::to_string(i), points->transform,
                               {x[i], 0.0f, z[i]});
        }
        return s;
    }
    if (parts.stage) {
        schoolyard::Config yard = schoolyard::LoadConfig();
        schoolyard::Build(yard);
    } else {
        RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.55f, 1);
    }
    s.figure = Point("PlayerPoint0", points->transform, {0.0f, 0.0f, 2.5f});
    const float x[3] = {2.6f, 1.7f, 3.5f};
    const float z[3] = {0.0f, 0.6f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        s.team1[i] =
            Point("Team1PlayerPoint" + std::to_string(i), points->transform, {-x[i], 0.0f, z[i]});
        s.team2[i] =
            Point("Team2PlayerPoint" + std::to_string(i), points->transform, {x[i], 0.0f, z[i]});
    }
    return s;
}

/// The camera of the front end; the classroom may have brought its own "Main Camera".
void BuildCamera() {
    if (GameObject::Find("Main Camera")) return;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform->SetPositionAndRotation(
        {0.0f, 1.55f, -7.2f}, Quat::LookRotation(Vec::Normalize(Vector3(0, -0.08f, 1))));
    Camera* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = 45.0f;
    lens->clearFlags = CameraClearFlags::Skybox;
    lens->farClipPlane = 600.0f;
}

/// The front end's shared skin: the menu buttons' look, in an object of its own, since the
/// screens change its font size and alignment as they draw.
GUISkin* FrontEndSkin() {
    static GUISkin skin = *menus::ButtonSkin();
    return &skin;
}

template <class T>
T* MakeScreen(int index, const MenuLayouts& layouts, Transform* parent) {
    return menus::BuildMenu<T>(kMenuNames[index], layouts.at(kMenuNames[index]), parent,
                               FrontEndSkin());
}

void BuildFrontEnd(const MainMenuParts& parts, const Stage& stage) {
    const MenuLayouts layouts = menus::LoadMenuLayouts("menus_mainmenu.json", BuiltInLayout());
    const StoreLinks links = LoadStoreLinks();

    GameObject* root = GameObject::Create("MainMenuControl");
    auto* control = root->AddComponent<MainMenuControl>();
    control->skin = FrontEndSkin();
    control->Coin = menus::LoadTexture("Textures/UI/coin");
    control->PlayerPoints = {stage.figure};
    control->Team1PlayerPoints = {stage.team1[0], stage.team1[1], stage.team1[2]};
    control->Team2PlayerPoints = {stage.team2[0], stage.team2[1], stage.team2[2]};

    std::vector<Menu*> list(kMenuCount, nullptr);
    auto* main = MakeScreen<MainMenu>(0, layouts, root->transform);
    main->StoreLink = links.game;
    main->Title = menus::LoadTexture("Textures/UI/title");
    list[0] = main;
    list[1] = MakeScreen<TeamSelectMenu>(1, layouts, root->transform);
    auto* options = MakeScreen<MatchOptionMenu>(3, layouts, root->transform);
    for (const char* t : {"time3", "time5", "time10"})
        options->TimeImages.push_back(menus::LoadTexture(std::string("Textures/UI/") + t));
    for (int i = 0; i < SavedState::kBallCount; ++i)
        options->BallImages.push_back(
            menus::LoadTexture("Textures/Store/ball" + std::to_string(i)));
    for (int i = 0; i < SavedState::kCourtCount; ++i)
        options->CourtImages.push_back(
            menus::LoadTexture("Textures/Store/court" + std::to_string(i)));
    options->CupImage = menus::LoadTexture("Textures/UI/cup");
    list[3] = options;
    auto* optionScreen = MakeScreen<OptionMenu>(4, layouts, root->transform);
    list[4] = optionScreen;
    // The settings screen, opened from the options screen, which comes back when it closes.
    SettingsMenu* settings = BuildSettingsMenu(root->transform);
    settings->OnClose = [optionScreen] { optionScreen->Show(); };
    optionScreen->SettingsScreen = settings;
    control->SubScreens = {settings, settings->ControlsPage};
    list[2] = BuildStoreMenu(root->transform);
    const std::array<Menu*, 5> cup = BuildCupMenus(root->transform);
    for (size_t i = 0; i < cup.size(); ++i) list[5 + i] = cup[i];
    auto* products = MakeScreen<ProductsMenu>(10, layouts, root->transform);
    products->TeamLogo = menus::LoadTexture("Textures/UI/title");
    for (int i = 0; i < 3; ++i) products->Links[size_t(i)] = links.products[i];
    list[10] = products;
    control->Menus = list;

    root->AddComponent<MenuControl>();
    if (parts.logo) GameObject::Create("GameLogoMenu")->AddComponent<GameLogoMenu>();
}
}  // namespace

void BuildMainMenu(const MainMenuParts& parts) {
    BuildWorld(parts);
    if (parts.lobby) BuildLobby();
    if (parts.classroom) BuildClassroom();
    const Stage stage = BuildStage(parts);
    if (parts.players) players::BuildPlayerCreator();
    BuildCamera();
    BuildFrontEnd(parts, stage);
    if (parts.extra) parts.extra();
}
