// The lobby's retained UI: the canvas with the lobby controller and its panels, driven by the
// visual state machine read from content/lobby_states.json.
#include "Lobby.h"

#include <functional>

#include "Common/MenuBuilder.h"
#include "Common/SettingsBuilder.h"
#include "Content/LobbyStates.h"
#include "GUI/ButtonNew.h"
#include "GUI/FrontEnd.h"
#include "GUI/SettingsMenu.h"
#include "GameSettingsUI.h"
#include "Gameplay/TimeControl.h"
#include "LobbyParts.h"
#include "MyAds/GlobalDatas.h"
#include "MyPlayerMoveController.h"
#include "MyTips.h"
#include "SavedState.h"
#include "ToCheatPanel.h"
#include "UIManager.h"
#include "anim/Animation.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Transform.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/GUI.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "gui/UIFocus.h"
#include "gui/VirtualJoystick.h"
#include "gui/VisualStateMachine.h"
#include "prefs/PlayerPrefs.h"
#include "render/Camera.h"
#include "render/Texture2D.h"

namespace lobby {

GameObject* LobbyRoot() {
    if (GameObject* root = GameObject::Find(kRootName)) return root;
    return GameObject::Create(kRootName);
}

Texture2D* OptionalTexture(const std::string& path) {
    return path.empty() || Resources::FindFile(path, {".png"}).empty()
               ? nullptr
               : Resources::Load<Texture2D>(path);
}

}  // namespace lobby

namespace {
using lobby::OptionalTexture;

// Colours of the match's menus: warm cream panels with orange rims, blue buttons, dark ink.
const Color kInk{0.16f, 0.12f, 0.1f, 1};
const Color kCream{1.0f, 0.97f, 0.9f, 1};
const Color kOrange{1.0f, 0.6f, 0.2f, 1};

GameObject* UI(const std::string& name, Transform* parent, const Rect& fractions) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->SetFractions(fractions);
    return go;
}

Text* AddText(Transform* parent, const std::string& name, const Rect& where,
              const std::string& text, int size, const Color& color,
              TextAnchor anchor = TextAnchor::MiddleCenter) {
    Text* t = UI(name, parent, where)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = anchor;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Image* AddImage(Transform* parent, const std::string& name, const Rect& where,
                const std::string& texture, const Color& fallback) {
    Image* im = UI(name, parent, where)->AddComponent<Image>();
    im->sprite = OptionalTexture(texture);
    im->color = im->sprite ? Color::white() : fallback;
    return im;
}

/// A menu-style button: the match menus' button art with a white label in its child "Text".
Button* AddButton(Transform* parent, const std::string& name, const Rect& where,
                  const std::string& label, std::function<void()> onClick, int size = 30,
                  const std::string& art = "Textures/UI/button") {
    GameObject* go = UI(name, parent, where);
    Image* im = go->AddComponent<Image>();
    im->sprite = OptionalTexture(art);
    im->color = im->sprite ? Color::white() : Color(0.25f, 0.55f, 0.9f, 1);
    AddText(go->transform, "Text", Rect(0.05f, 0.05f, 0.9f, 0.8f), label, size, Color::white());
    Button* b = go->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    return b;
}

/// One of the controller's animated buttons, placed in fractions of the screen.
ButtonNew* AddAnimated(Transform* parent, const std::string& name, Vector2 position, Vector2 scale,
                       const std::string& text, const std::string& image = "",
                       const std::string& back = "Textures/UI/button") {
    GameObject* go = GameObject::Create(name, parent);
    ButtonNew* b = go->AddComponent<ButtonNew>();
    b->Skin = menus::ButtonSkin();
    b->Position = position;
    b->Scale = scale;
    if (Texture2D* t = OptionalTexture(back)) b->Backs.push_back(t);
    b->Image = OptionalTexture(image);
    b->ImageSize = {0.7f, 0.7f};
    b->Text = text;
    b->FontSize = 0.022f;
    return b;
}

/// A framed panel: the match menus' panel art stretched over `where`.
GameObject* Panel(Transform* parent, const std::string& name, const Rect& where) {
    GameObject* go = UI(name, parent, where);
    Image* im = go->AddComponent<Image>();
    im->sprite = OptionalTexture("Textures/UI/panel");
    im->color = im->sprite ? Color::white() : kCream;
    return go;
}

FocusScope* Scope(GameObject* go, Button* back, Button* first = nullptr) {
    FocusScope* s = go->AddComponent<FocusScope>();
    s->backButton = back;
    s->firstSelected = first;
    return s;
}

// ---- Panels ------------------------------------------------------------------------------------

/// The start panel: goals, the boy/girl toggle, both characters' colour arrows and lock markers.
void BuildQuickMatchPanel(Transform* canvas, UIManager& ui, VisualStateMachine& sm) {
    GameObject* panel = UI("快速比赛菜单", canvas, Rect(0, 0, 1, 1));
    panel->AddComponent<CanvasGroup>();
    panel->AddComponent<Animation>()->AddClip("大厅渐显", 0.5f);
    ui.startPanel = panel;
    Transform* p = panel->transform;

    // Title ribbon.
    GameObject* title = UI("标题", p, Rect(0.3f, 0.025f, 0.4f, 0.11f));
    Image* ribbon = title->AddComponent<Image>();
    ribbon->sprite = OptionalTexture("Textures/Lobby/ribbon");
    ribbon->color = ribbon->sprite ? Color::white() : kOrange;
    AddText(title->transform, "Text", Rect(0.1f, 0.08f, 0.8f, 0.7f), "花之杯 · 校园大厅", 34,
            Color::white());

    // Lifetime goals, top left.
    GameObject* goals = Panel(p, "我的进球数", Rect(0.02f, 0.03f, 0.17f, 0.15f));
    AddText(goals->transform, "标题", Rect(0.1f, 0.12f, 0.8f, 0.3f), "我的进球数", 22, kInk);
    AddText(goals->transform, "Text", Rect(0.1f, 0.42f, 0.8f, 0.45f), "0", 40,
            Color(0.85f, 0.3f, 0.1f, 1));

    // Name pills over the two preview characters (the chosen one in orange), and the lock
    // markers over their chests.
    Image* pills[2];
    const char* names[2] = {"男生", "女生"};
    const char* pillNames[2] = {"男生名牌", "女生名牌"};
    for (int i = 0; i < 2; ++i) {
        GameObject* pill = UI(pillNames[i], p, Rect(i == 0 ? 0.22f : 0.66f, 0.215f, 0.12f, 0.06f));
        pills[i] = pill->AddComponent<Image>();
        pills[i]->raycastTarget = false;
        AddText(pill->transform, "Text", Rect(0, 0, 1, 1), names[i], 26, Color::white());
    }
    auto markChosen = [pills] {
        const bool girl = SavedState::GetCharacter() != "男生";
        pills[0]->color = girl ? Color(0, 0, 0, 0.35f) : Color(1.0f, 0.55f, 0.1f, 0.95f);
        pills[1]->color = girl ? Color(1.0f, 0.4f, 0.6f, 0.95f) : Color(0, 0, 0, 0.35f);
    };
    markChosen();
    for (const char* name : {"xx1", "xx2"}) {
        const float x = name[2] == '1' ? 0.245f : 0.685f;
        Image* lock = AddImage(p, name, Rect(x, 0.37f, 0.07f, 0.125f), "Textures/UI/lock",
                               Color(0.2f, 0.2f, 0.2f, 0.8f));
        lock->preserveAspect = true;
        lock->raycastTarget = false;
        lock->gameObject->SetActive(false);
    }

    // The controller's seven animated buttons: colour arrows, classroom, (5 lives on the match
    // entrance panel), support.
    const Vector2 arrow{0.055f, 0.1f};
    ui.Buttons.resize(7);
    ui.Buttons[0] =
        AddAnimated(p, "女生下一个", {0.87f, 0.42f}, arrow, "", "Textures/Lobby/arrow_right", "");
    ui.Buttons[1] =
        AddAnimated(p, "女生上一个", {0.575f, 0.42f}, arrow, "", "Textures/Lobby/arrow_left", "");
    ui.Buttons[2] =
        AddAnimated(p, "男生下一个", {0.425f, 0.42f}, arrow, "", "Textures/Lobby/arrow_right", "");
    ui.Buttons[3] =
        AddAnimated(p, "男生上一个", {0.13f, 0.42f}, arrow, "", "Textures/Lobby/arrow_left", "");
    for (int i = 0; i < 4; ++i)
        if (!ui.Buttons[size_t(i)]->Image)
            ui.Buttons[size_t(i)]->Text.assign(1, i % 2 == 0 ? '>' : '<');
    ui.Buttons[4] = AddAnimated(p, "进入课堂", {0.5f, 0.88f}, {0.22f, 0.12f}, "进入课堂");
    ui.Buttons[4]->FontSize = 0.026f;
    ui.Buttons[6] = AddAnimated(p, "支持作者", {0.9f, 0.08f}, {0.15f, 0.09f}, "支持作者");

    // The boy/girl toggle: its label shows the stored choice until the first press.
    const std::string stored = SavedState::GetCharacter();
    AddButton(p, "用男孩女孩", Rect(0.41f, 0.7f, 0.18f, 0.09f), stored, [u = &ui, markChosen] {
        u->OnClickBtnSelectBoyAndGril();
        markChosen();
    });

    AddButton(
        p, "设置", Rect(0.83f, 0.16f, 0.14f, 0.08f), "设置",
        [m = &sm] { m->SetTrigger("打开设置"); }, 26);
    AddButton(
        p, "作弊", Rect(0.83f, 0.26f, 0.14f, 0.08f), "作弊",
        [m = &sm, u = &ui] {
            m->SetTrigger("打开作弊");
            u->OnClickBtnGameCheating();  // after the panel opened: its buttons are active
        },
        26);
    // Into the front end's main menu (the store, options and the cup live there); its back
    // button and Escape come back to this panel.
    AddButton(
        p, "主菜单", Rect(0.02f, 0.2f, 0.17f, 0.08f), "主菜单",
        [m = &sm] {
            Menu* main = frontend::MenuAt(0);
            if (!main) {
                Log::Warning("Lobby: this scene has no main menu to open");
                return;
            }
            m->SetTrigger("打开主菜单");
            main->Show();
        },
        26);
    FocusScope* scope = Scope(panel, nullptr);
    scope->firstItem = ui.Buttons[4]->GetInstanceID();
}

/// The classroom overlay: back button, hint and the walking joystick.
void BuildClassroomHud(Transform* canvas, UIManager& ui) {
    GameObject* hud = UI("课堂界面", canvas, Rect(0, 0, 1, 1));
    Button* back = AddButton(
        hud->transform, "返回", Rect(0.02f, 0.03f, 0.12f, 0.08f), "返回",
        [u = &ui] { u->OnEnterStartPanel(); }, 26);
    GameObject* hint = UI("提示", hud->transform, Rect(0.33f, 0.03f, 0.34f, 0.08f));
    Image* band = hint->AddComponent<Image>();
    band->color = Color(0, 0, 0, 0.35f);
    band->raycastTarget = false;
    AddText(hint->transform, "Text", Rect(0, 0, 1, 1), "走到教室门口，开始比赛！", 26,
            Color::white());
    GameObject* stick = GameObject::Create("摇杆", hud->transform);
    auto* joy = stick->AddComponent<VirtualJoystick>();
    joy->area = Rect(0.0f, 0.45f, 0.5f, 0.55f);
    joy->floating = false;
    joy->baseTexture = OptionalTexture("Textures/UI/joy_base");
    joy->knobTexture = OptionalTexture("Textures/UI/joy_knob");
    Scope(hud, back);
}

/// The start-match button the door reveals; a direct child of the canvas.
void BuildStartButton(Transform* canvas, UIManager& ui) {
    Button* start = AddButton(
        canvas, "开始比赛按钮", Rect(0.74f, 0.78f, 0.22f, 0.13f), "开始比赛",
        [u = &ui] { u->OnClcikNextSceneUI(); }, 34, "Textures/Lobby/button_go");
    Scope(start->gameObject, nullptr, start);
    start->gameObject->SetActive(false);
}

/// After the classroom: the quick-match entrance that opens the team selection.
void BuildMatchEntrance(Transform* canvas, UIManager& ui) {
    GameObject* panel = Panel(canvas, "比赛入口", Rect(0.32f, 0.2f, 0.36f, 0.6f));
    AddText(panel->transform, "标题", Rect(0.1f, 0.08f, 0.8f, 0.16f), "准备比赛", 36, kInk);
    AddText(panel->transform, "说明", Rect(0.1f, 0.26f, 0.8f, 0.1f), "三对三快速比赛", 24, kInk);
    AddText(panel->transform, "说明2", Rect(0.1f, 0.36f, 0.8f, 0.1f), "选球队、时长、足球和球场",
            22, kInk);
    ui.Buttons[5] =
        AddAnimated(panel->transform, "快速比赛", {0.5f, 0.58f}, {0.22f, 0.1f}, "快速比赛");
    Button* back = AddButton(
        panel->transform, "返回大厅", Rect(0.25f, 0.74f, 0.5f, 0.14f), "返回大厅",
        [u = &ui] { u->OnEnterStartPanel(); }, 26);
    FocusScope* s = Scope(panel, back);
    s->firstItem = ui.Buttons[5]->GetInstanceID();
}

/// The settings panel of GameSettingsUI: its label path is fixed by the component.
void BuildSettingsPanel(Transform* canvas, UIManager& ui) {
    GameObject* panel = Panel(canvas, "设置面板", Rect(0.3f, 0.16f, 0.4f, 0.68f));
    auto* settings = panel->AddComponent<GameSettingsUI>();
    AddText(panel->transform, "标题", Rect(0.1f, 0.06f, 0.8f, 0.12f), "设置", 36, kInk);
    GameObject* outer = UI("设置游戏配置", panel->transform, Rect(0, 0.18f, 1, 0.6f));
    GameObject* inner = UI("设置游戏配置", outer->transform, Rect(0, 0, 1, 1));
    AddText(inner->transform, "声音", Rect(0.1f, 0.05f, 0.35f, 0.22f), "声音", 28, kInk);
    AddButton(
        inner->transform, "声音开关", Rect(0.5f, 0.05f, 0.38f, 0.22f), "开",
        [settings] { settings->OnclickBtnSoundOpenAndClose(); }, 28);
    AddText(inner->transform, "画质", Rect(0.1f, 0.4f, 0.8f, 0.16f), "画质", 26, kInk);
    AddButton(
        inner->transform, "普通画质", Rect(0.08f, 0.6f, 0.4f, 0.22f), "普通",
        [settings] { settings->OnClickBtnnormalQuality(); }, 26);
    AddButton(
        inner->transform, "高画质", Rect(0.52f, 0.6f, 0.4f, 0.22f), "高",
        [settings] { settings->OnClickBtnHighQuality(); }, 26);
    Button* back = AddButton(
        panel->transform, "返回", Rect(0.3f, 0.8f, 0.4f, 0.12f), "返回",
        [u = &ui] { u->OnEnterStartPanel(); }, 26);
    Scope(panel, back);

    // The settings screen for everything else: the panel steps aside while it is up, so its
    // buttons take no clicks under it, and comes back when it closes.
    SettingsMenu* screen = BuildSettingsMenu(lobby::LobbyRoot()->transform);
    ui.settingsMenu = screen;
    screen->OnClose = [panel] { panel->SetActive(true); };
    AddButton(
        panel->transform, "更多设置", Rect(0.2f, 0.68f, 0.6f, 0.1f), "更多设置",
        [panel, screen] {
            screen->Show();
            panel->SetActive(false);
        },
        24);
}

/// One reward of the rewards panel: its button's object name is its reward type.
struct Reward {
    const char* type;
    const char* label;
    const char* icon;
    Color tint;        ///< of the icon: the white effect pictures stand out from the button
    bool (*earned)();  ///< null: a reward without a flag
};

const Reward kRewards[] = {
    {"Clothingcolor", "解锁全部衣服颜色", "Textures/UI/lock", Color::white(),
     [] { return GlobalDatas::isShowCharacterColor; }},
    {"AddPowerLightning", "闪电射门", "Textures/FX/lightning", Color(1.0f, 0.85f, 0.15f, 1),
     [] { return GlobalDatas::AddPowerLightning; }},
    {"AddPowerFallenleaves", "落叶射门", "Textures/FX/leaf", Color::white(),
     [] { return GlobalDatas::AddPowerFallenleaves; }},
    {"AddPowersnow", "雪花射门", "Textures/FX/snowflake", Color::white(),
     [] { return GlobalDatas::AddPowersnow; }},
    {"AddPowerTornado", "龙卷风射门", "Textures/FX/swirl", Color(0.25f, 0.3f, 0.4f, 1),
     [] { return GlobalDatas::AddPowerTornado; }},
    {"author", "支持作者", "Textures/FX/star", Color::white(), nullptr},
};

/// Ticks the rewards already earned in this run of the game.
class RewardMarks : public Component {
public:
    std::vector<std::pair<Ref<GameObject>, bool (*)()>> marks;
    void Update() override {
        for (auto& [mark, earned] : marks)
            if (GameObject* go = mark.get()) go->SetActive(earned());
    }
};

/// The rewards ("cheat") panel: a rewarded video for each of its six buttons. The cheat button
/// binds them once the panel is open (UIManager::OnClickBtnGameCheating); opening the panel asks
/// for a fresh video (ToCheatPanel).
void BuildRewardsPanel(Transform* canvas, UIManager& ui) {
    GameObject* panel = Panel(canvas, "作弊面板", Rect(0.3f, 0.06f, 0.4f, 0.88f));
    panel->AddComponent<ToCheatPanel>();
    auto* marks = panel->AddComponent<RewardMarks>();
    Transform* p = panel->transform;
    AddText(p, "标题", Rect(0.1f, 0.04f, 0.8f, 0.09f), "看视频领奖励", 34, kInk);
    AddText(p, "说明", Rect(0.08f, 0.13f, 0.84f, 0.05f), "看完整段视频即可获得，本次游戏内一直有效",
            18, Color(0.4f, 0.3f, 0.25f, 1));
    // The keys come back to the reward last asked for once its video and message have gone.
    FocusScope* scope = panel->AddComponent<FocusScope>();
    float y = 0.19f;
    for (const Reward& r : kRewards) {
        GameObject* go = UI(r.type, p, Rect(0.1f, y, 0.8f, 0.088f));
        Image* face = go->AddComponent<Image>();
        face->sprite = OptionalTexture("Textures/UI/button");
        face->color = face->sprite ? Color::white() : Color(0.25f, 0.55f, 0.9f, 1);
        Image* icon = AddImage(go->transform, "图标", Rect(0.05f, 0.12f, 0.12f, 0.76f), r.icon,
                               Color(1, 1, 1, 0));
        if (icon->sprite) icon->color = r.tint;
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        AddText(go->transform, "Text", Rect(0.2f, 0.05f, 0.62f, 0.8f), r.label, 24, Color::white());
        if (r.earned) {
            Image* tick = AddImage(go->transform, "已获得", Rect(0.84f, 0.14f, 0.12f, 0.72f),
                                   "Textures/UI/checked", Color(0.3f, 0.8f, 0.3f, 1));
            tick->preserveAspect = true;
            tick->raycastTarget = false;
            tick->gameObject->SetActive(r.earned());
            marks->marks.push_back({tick->gameObject, r.earned});
        }
        Button* b = go->AddComponent<Button>();
        b->onClick.AddListener([s = Ref<FocusScope>(scope), pressed = Ref<Button>(b)] {
            if (FocusScope* f = s.get()) f->firstSelected = pressed;
        });
        if (!scope->firstSelected) scope->firstSelected = b;
        y += 0.1f;
    }
    scope->backButton = AddButton(
        p, "返回", Rect(0.3f, 0.82f, 0.4f, 0.1f), "返回", [u = &ui] { u->OnEnterStartPanel(); },
        26);
}

/// The dimmed band shown with the team-selection menu; a message hides it.
void BuildTeamMenuBackdrop(Transform* canvas, UIManager& ui) {
    GameObject* team = UI("TeamMenu", canvas, Rect(0, 0, 1, 1));
    Image* dim = team->AddComponent<Image>();
    dim->color = Color(0.05f, 0.08f, 0.15f, 0.45f);
    dim->raycastTarget = false;
    team->SetActive(false);
    ui.teamMenuUI = team;
}

/// The message panel: a line of text and a button that closes it.
void BuildMessagePanel(Transform* canvas) {
    GameObject* tips = Panel(canvas, "信息提示", Rect(0.25f, 0.3f, 0.5f, 0.36f));
    AddText(tips->transform, "Text", Rect(0.06f, 0.12f, 0.88f, 0.45f), "", 26, kInk);
    tips->AddComponent<MyTips>();
    GameObject* go = tips;
    Button* ok = AddButton(
        tips->transform, "确定", Rect(0.32f, 0.64f, 0.36f, 0.24f), "确定",
        [go] { go->SetActive(false); }, 28);
    Scope(tips, ok, ok);
    tips->SetActive(false);
}

}  // namespace

void BuildLobby() {
    // The animated buttons move on TimeControl's frame time; the front end may have made one.
    if (!FindObjectOfType<TimeControl>())
        GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    GameObject* root = lobby::LobbyRoot();
    GameObject* canvasGo = GameObject::Create("Canvas", root->transform);
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->referenceHeight = 720.0f;
    canvas->sortingOrder = 10;
    auto* sm = root->AddComponent<VisualStateMachine>();
    std::vector<std::string> events = UIManager::StateEvents();
    events.push_back(lobby::kBackToStage);
    sm->graph = std::make_shared<const VisualStateGraph>(
        lobby::LoadLobbyStates(lobby::kStatesFile, events));
    auto* ui = canvasGo->AddComponent<UIManager>();
    ui->stateMachine = sm;
    ui->playerCamera = Camera::main();

    sm->BindEvent(lobby::kBackToStage, [u = ui] {
        u->contrlPlayer = nullptr;  // not in the classroom any more: the walk stops
        if (auto* walker = FindObjectOfType<MyPlayerMoveController>()) {
            walker->transform->SetPosition(lobby::kWalkerStart);
            walker->transform->SetRotation(Quat::identity);
            for (const char* child : {"boy", "girl"})
                if (Transform* t = walker->transform->Find(child)) t->gameObject->SetActive(false);
        }
        GameObject* mark = GameObject::Find(lobby::kCameraMark);
        if (Camera* cam = u->playerCamera.get(); cam && mark) {
            cam->transform->SetPosition(mark->transform->position());
            cam->transform->SetRotation(mark->transform->rotation());
        }
    });
    Transform* c = canvasGo->transform;
    BuildQuickMatchPanel(c, *ui, *sm);
    BuildClassroomHud(c, *ui);
    BuildMatchEntrance(c, *ui);
    BuildTeamMenuBackdrop(c, *ui);
    BuildSettingsPanel(c, *ui);
    BuildRewardsPanel(c, *ui);
    BuildStartButton(c, *ui);
    BuildMessagePanel(c);
    // Only the start panel shows before the state machine's first state takes over.
    for (const char* panel : {"课堂界面", "比赛入口", "设置面板", "作弊面板"})
        if (Transform* t = c->Find(panel)) t->gameObject->SetActive(false);
}
