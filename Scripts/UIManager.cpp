/*
 * Runs the lobby: connects buttons, state-machine events and reward-ad hooks to handlers, and
 * walks the chosen character through the classroom. Handlers answer by setting triggers on the
 * state machine, opening front-end menus or calling the ad manager. Awake makes the connections,
 * EnterClassRoomInit supplies the root, controller and animator that MoveChar drives from Update,
 * and OnDestroy takes back the focus source and the start-panel hook. Labels and markers are
 * looked up by path at each use, so a missing one is skipped.
 */
#include "UIManager.h"

#include "AudioManager.h"
#include "BoyItem.h"
#include "GUI/ButtonNew.h"
#include "GUI/MainMenuControl.h"
#include "GUI/MatchOptionMenu.h"
#include "GUI/SettingsMenu.h"
#include "GUI/TeamSelectMenu.h"
#include "GirlItem.h"
#include "MyAds/GlobalDatas.h"
#include "MyAds/MyAdsManager.h"
#include "MyPlayerMoveController.h"
#include "MyTips.h"
#include "SavedState.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "gui/CanvasGroup.h"
#include "gui/Text.h"
#include "gui/UIFocus.h"
#include "gui/VirtualJoystick.h"
#include "gui/VisualStateMachine.h"
#include "physics/CharacterController.h"
#include "prefs/PlayerPrefs.h"
#include "render/Camera.h"

UIManager::~UIManager() {
    // A newer lobby may already have taken the slot in its Awake; then it is left alone.
    if (Instance == this) Instance = nullptr;
}

const std::vector<std::string>& UIManager::StateEvents() {
    static const std::vector<std::string> events = {
        "EnterClassRoomInit",         "OnClickBtnFastRace",
        "OnClickBtnSelectBoyAndGril", "OnClcikNextSceneUI",
        "OnClickStartGame",           "OnClickBtnGameCheating",
        "OnEnterStartPanel",          "OnClickStartGameControlPlayer"};
    return events;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UIManager::Awake() {
    Instance = this;
    // The position is the index given to ButtonAt, so this order must match the buttons: 0 and 1
    // step the girl's outfit, 2 and 3 the boy's, 4 to 6 are the walk, the return and the author's
    // video.
    const ButtonEvent handlers[] = {[this] { OnClickGirlNext(); },
                                    [this] { OnClickGirlLastStep(); },
                                    [this] { OnClickBoyNext(); },
                                    [this] { OnClickBoyLastStep(); },
                                    [this] { OnClickStartGameControlPlayer(); },
                                    [this] { OnClickReturnMain(); },
                                    [this] { OnClickSupportingauthor(); }};
    for (int i = 0; i < 7; ++i)
        if (ButtonNew* b = ButtonAt(i))
            b->ButtonClicked.Add(handlers[i]);
        else
            Log::Warning("UIManager: button ", i, " is missing; the lobby needs seven");
    BindStateEvents();
    // The reward-ad manager outlives this lobby; it reaches the message panel and the lock
    // markers through the lobby's slot, so a lobby that has gone is never touched.
    MyAdsManager::ShowTips = [](const std::string& text) {
        if (UIManager* ui = Instance; ui && ui->alive()) ui->ShowMyTips(text);
    };
    MyAdsManager::ShowXXBtns = [](bool show) {
        if (UIManager* ui = Instance; ui && ui->alive()) ui->ShowXXBtns(show);
    };
    // The front end's way back to the start panel (team selection, the main menu) comes here.
    TeamSelectMenu::EnterStartPanel = [] {
        if (UIManager* ui = Instance; ui && ui->alive()) ui->OnEnterStartPanel();
    };
    // The lobby's animated buttons take part in the keyboard and gamepad focus of its panels.
    focusSource_ = UIFocus::AddSource([this](std::vector<FocusItem>& out) {
        for (const Ref<ButtonNew>& ref : Buttons) {
            ButtonNew* b = ref.get();
            if (!b || !b->isActiveAndEnabled() || b->InActive) continue;
            out.push_back({b->GetInstanceID(), b->HitRect(), [b] {
                               if (b->State == ButtonStates::Normal)
                                   b->State = ButtonStates::Shrink;
                           }});
        }
    });
}

// The names are matched as strings, so their spelling must equal the events the machine raises.
// Without a machine nothing is bound.
void UIManager::BindStateEvents() {
    VisualStateMachine* sm = stateMachine.get();
    if (!sm) return;
    sm->BindEvent("EnterClassRoomInit", [this] { EnterClassRoomInit(); });
    sm->BindEvent("OnClickBtnFastRace", [this] { OnClickBtnFastRace(); });
    sm->BindEvent("OnClickBtnSelectBoyAndGril", [this] { OnClickBtnSelectBoyAndGril(); });
    sm->BindEvent("OnClcikNextSceneUI", [this] { OnClcikNextSceneUI(); });
    sm->BindEvent("OnClickStartGame", [this] { OnClickStartGame(); });
    sm->BindEvent("OnClickBtnGameCheating", [this] { OnClickBtnGameCheating(); });
    sm->BindEvent("OnEnterStartPanel", [this] { OnEnterStartPanel(); });
    sm->BindEvent("OnClickStartGameControlPlayer", [this] { OnClickStartGameControlPlayer(); });
}

void UIManager::Start() {
    if (!playerCamera) playerCamera = Camera::main();  // the classroom may have been built later
    GlobalDatas::myCointGoalsScored = PlayerPrefs::GetInt(SavedState::myCointGoalsScored, 0);
    // Otherwise the markers stay as they are here; RefreshLock sets them at the next colour step.
    if (GlobalDatas::isShowCharacterColor) ShowXXBtns(false);
    UpdateMyCointGoalsScored();
}

void UIManager::Update() {
    // While a front-end menu covers the lobby, its own focus answers the keys.
    const MainMenuControl* mc = MainMenuControl::MenuControl;
    const bool menuUp = mc && mc->AnyScreenUp(this);
    const auto up = [](const Ref<Menu>& m) { return m && m->gameObject->activeInHierarchy(); };
    const auto* screen = dynamic_cast<SettingsMenu*>(settingsMenu.get());
    const bool settingsUp = up(settingsMenu) || (screen && up(screen->ControlsPage));
    UIFocus::SetEnabled(!menuUp && !settingsUp);
    // Every front-end screen closed without a way back of its own: the start panel returns,
    // so the player never faces an empty classroom.
    if (menuWasUp_ && !menuUp && stateMachine &&
        FrontEndStates().count(stateMachine->currentState()))
        OnEnterStartPanel();
    // Stored after the test above, which needs the previous frame's value to catch the one frame
    // where the menus go from up to down.
    menuWasUp_ = menuUp;
    MoveChar();
}

const std::set<std::string>& UIManager::FrontEndStates() {
    static const std::set<std::string> states = {kFrontEndState, kTeamSelectState};
    return states;
}

void UIManager::OnDestroy() {
    // If a newer lobby holds the slot, the hook is that lobby's and must stay.
    if (Instance == this || !Instance) TeamSelectMenu::EnterStartPanel = nullptr;
    UIFocus::RemoveSource(focusSource_);
    // Focus is a shared switch that Update may have left off under a menu; it must not stay off
    // after the lobby.
    UIFocus::SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Labels, markers and messages

GameObject* UIManager::Child(const char* path) const {
    Transform* t = transform->Find(path);
    return t ? t->gameObject : nullptr;
}

Text* UIManager::Label(const char* path) const {
    GameObject* go = Child(path);
    return go ? go->GetComponent<Text>() : nullptr;
}

void UIManager::UpdateMyCointGoalsScored() {
    if (Text* t = Label(kGoalLabel)) t->text = std::to_string(GlobalDatas::myCointGoalsScored);
}

void UIManager::ShowXXBtns(bool request) {
    for (const char* path : {kLockBoy, kLockGirl})
        if (GameObject* go = Child(path)) go->SetActive(request);
}

void UIManager::ShowMyTips(const std::string& str) {
    GameObject* tips = Child(kTips);
    if (!tips) return;
    // Activated before strText is read, because MyTips sets that reference in its own Awake. Its
    // OnEnable also switches "TeamMenu" off.
    tips->SetActive(true);
    if (MyTips* t = tips->GetComponent<MyTips>(); t && t->strText) t->strText->text = str;
}

// ---------------------------------------------------------------------------------------------
// Boy or girl, and the outfit colours

void UIManager::OnClickBtnSelectBoyAndGril() {
    // The word follows the old flag: false stores "女生", true stores "男生". EnterClassRoomInit later
    // reads the stored word, not the flag.
    const bool old = isOnclikSelectBoyAndGril;
    isOnclikSelectBoyAndGril = !old;
    toggleWord_ = old ? "男生" : "女生";
    if (Text* t = Label(kToggleLabel)) t->text = toggleWord_;
    PlayerPrefs::SetString(SavedState::SelectBoyAndGril, toggleWord_);
}

void UIManager::StepOutfits(const char* tag, bool next) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
        if (auto* outfit = go->GetComponent<CharacterOutfit>()) {
            if (next)
                outfit->UpdateCharacterTextureNext();
            else
                outfit->UpdateCharacterTexturePrevious();
        }
}

// Colour 0 shows no marker; colour 2 shows it until isShowCharacterColor is set.
void UIManager::RefreshLock(const char* path, int colour) {
    if (GameObject* go = Child(path))
        go->SetActive(colour != 0 && !GlobalDatas::isShowCharacterColor);
}

void UIManager::OnClickGirlNext() {
    // The step comes first, so the marker is judged by the colour id as it stands afterwards.
    StepOutfits("Girls", true);
    RefreshLock(kLockGirl, GlobalDatas::currentGirlColorID);
}
void UIManager::OnClickGirlLastStep() {
    StepOutfits("Girls", false);
    RefreshLock(kLockGirl, GlobalDatas::currentGirlColorID);
}
void UIManager::OnClickBoyNext() {
    StepOutfits("Boys", true);
    RefreshLock(kLockBoy, GlobalDatas::currentBoyColorID);
}
void UIManager::OnClickBoyLastStep() {
    StepOutfits("Boys", false);
    RefreshLock(kLockBoy, GlobalDatas::currentBoyColorID);
}

// ---------------------------------------------------------------------------------------------
// Triggers and the way to a match

void UIManager::Fire(const char* trigger) {
    // Without a machine the trigger is dropped and the calling handler carries on with its other
    // work.
    if (VisualStateMachine* sm = stateMachine.get())
        sm->SetTrigger(trigger);
    else
        Log::Warning("UIManager: no state machine for the trigger '", trigger, "'");
}

void UIManager::OnClickStartGameControlPlayer() {
    Fire("进入课堂");
    if (AudioManager* a = AudioManager::Instance; a && a->alive()) a->PlayMusic(1, true);
}

void UIManager::OnClcikNextSceneUI() {
    // Both characters' colours count, not just the chosen one's: boy 0 and girl 3 bring the
    // message unless isShowCharacterColor is set.
    const bool free = GlobalDatas::currentBoyColorID == 0 && GlobalDatas::currentGirlColorID == 0;
    if (free || GlobalDatas::isShowCharacterColor)
        Fire("下一个场景");
    else
        ShowMyTips(kGateMessage);
}

void UIManager::OnClickBtnFastRace() {
    // Holds a Ref and checks it again, because a coroutine may call this after the lobby has gone.
    auto open = [self = Ref<UIManager>(this)] {
        UIManager* ui = self.get();
        if (!ui) return;
        if (MainMenuControl* mc = MainMenuControl::MenuControl; mc && mc->Menus.size() > 1) {
            if (Menu* team = mc->Menus[1]) team->Show();
        } else {
            Log::Warning("UIManager: this scene has no team-selection menu to open");
        }
        // Activated whether or not a team menu was found above.
        if (GameObject* panel = ui->teamMenuUI.get()) panel->SetActive(true);
    };
    if (isOneInit) {
        open();
        return;
    }
    // Set before the coroutine starts, so a second press during Init opens the menu directly
    // instead of initialising again.
    isOneInit = true;
    if (MainMenuControl* mc = MainMenuControl::MenuControl)
        StartCoroutine(mc->Init(open));
    else
        StartCoroutine(OneFrameLater(open));
}

// `done` is taken by value so that it lives in the coroutine frame across the wait; it is called
// unchecked and must be set.
Coroutine UIManager::OneFrameLater(std::function<void()> done) {
    co_await NextFrame{};
    done();
}

void UIManager::OnClickReturnMain() {
    OnClickBtnFastRace();
    Fire("返回快速比赛菜单");
}

void UIManager::OnEnterStartPanel() {
    Fire("回开始页面");
    if (GameObject* panel = startPanel.get()) {
        // Switched off first so that the animation cannot write over the full opacity set next.
        if (auto* anim = panel->GetComponent<Animation>()) anim->enabled = false;
        if (auto* group = panel->GetComponent<CanvasGroup>()) group->alpha = 1.0f;
    }
}

void UIManager::OnClickStartGame() {
    // An options menu found in the scene wins. The fallback needs at least four menus, and the
    // cast gives null when entry 3 is of another kind.
    MatchOptionMenu* options = FindObjectOfType<MatchOptionMenu>();
    if (!options)
        if (MainMenuControl* mc = MainMenuControl::MenuControl; mc && mc->Menus.size() > 3)
            options = dynamic_cast<MatchOptionMenu*>(mc->Menus[3]);
    if (options)
        options->StartGame();
    else
        Log::Warning("UIManager: no match-options menu in this scene to start the match");
}

namespace {
/// The reward-ad manager when one runs; otherwise says what was asked and gives null.
MyAdsManager* AdsManager(const char* what) {
    MyAdsManager* m = MyAdsManager::Instance;
    if (m && m->alive()) return m;
    Log::Warning("UIManager: no reward-ad manager in this run to ", what);
    return nullptr;
}
}  // namespace

void UIManager::OnClickBtnGameCheating() {
    // The reward buttons keep their listeners for the whole visit, and each binding adds one
    // more: a second binding would make one press ask for the video twice.
    if (rewardsBound_) return;
    if (MyAdsManager* m = AdsManager("bind the reward buttons")) {
        m->MyRebindButtonEvents();
        // Set only once a manager was found, so an earlier event without one leaves the binding to
        // be tried again.
        rewardsBound_ = true;
    }
}

void UIManager::OnClickSupportingauthor() {
    if (MyAdsManager* m = AdsManager("show the author's video")) m->ShowRewardVideoAd("author");
}

void UIManager::LoadRewardVideoAd() {
    if (MyAdsManager* m = AdsManager("load a rewarded video")) m->LoadMyRewardVideoAd();
}

// ---------------------------------------------------------------------------------------------
// The classroom walk

void UIManager::EnterClassRoomInit() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Player")) Destroy(go);
    const std::string stored = PlayerPrefs::GetString(SavedState::SelectBoyAndGril, "男生");
    // Only the exact word gives the boy, and a missing entry defaults to it; other stored text
    // gives the girl.
    const std::string type = stored == "男生" ? "boy" : "girl";
    MyPlayerMoveController* root = FindObjectOfType<MyPlayerMoveController>();
    if (!root) {
        Log::Warning("UIManager: the classroom has no character root");
        return;
    }
    // The returned name is also the child's name, which leads to the active figure's Animator.
    // MoveChar returns at once while contrlPlayer is empty.
    const std::string child = root->SetMycharacter(type);
    Transform* active = root->transform->Find(child);
    contrlPlayer = root->gameObject;
    controller = root->GetComponent<CharacterController>();
    myanimator = active ? active->gameObject->GetComponent<Animator>() : nullptr;
}

void UIManager::MoveChar() {
    GameObject* root = contrlPlayer.get();
    if (!root) return;
    const float dt = Time::deltaTime;
    // The factors 2 here and 5 in Move make an axis value of 1 worth 10 units a second: 0.2 units
    // in a 0.02 s frame.
    const float H = 2.0f * VirtualJoystick::GetAxis(0, "Horizontal");
    const float V = 2.0f * VirtualJoystick::GetAxis(0, "Vertical");
    const Vector3 move(H, 0, V);
    if (CharacterController* c = controller.get()) c->Move(Vector3(H * 5 * dt, 0, V * 5 * dt));
    if (Animator* a = myanimator.get()) a->Play(Vec::Magnitude(move) > 0 ? "跑1" : "待机01");
    // A near-zero vector has no direction for LookRotation, so the character keeps its last facing
    // when the stick is released.
    if (Vec::SqrMagnitude(move) >= 1e-10f) {
        Quaternion target = Quat::LookRotation(move, Vec::up);
        // Turns by a share of the remaining angle: a fifth at 0.02 s. The cap at 1 makes frames of
        // 0.1 s or longer land on the target instead of passing it.
        root->transform->SetRotation(
            Quat::Slerp(root->transform->rotation(), target, std::min(1.0f, dt * 10.0f)));
    }
    if (Camera* cam = playerCamera.get()) {
        Transform* ct = cam->transform;
        const Vector3 at = root->transform->position();
        // Runs from 0 to 1 as the character's z goes from doorViewFrom to doorViewTo, so the two
        // must differ.
        const float t = std::clamp((at.z - doorViewFrom) / (doorViewTo - doorViewFrom), 0.0f, 1.0f);
        // Smoothstep, level at both ends so the view eases in and out: t = 0.25 gives 0.0625 * 2.5
        // = 0.156, t = 0.5 gives 0.5.
        const float k = t * t * (3.0f - 2.0f * t);
        const Vector3 offset = Vec::Lerp(cameraOffset, doorCameraOffset, k);
        Vector3 goal = at + offset;
        goal.x = std::clamp(goal.x, cameraMinX, cameraMaxX);
        // Covers 16 % of the remaining way in a 0.02 s frame, and all of it from 0.125 s on.
        ct->SetPosition(Vec::Lerp(ct->position(), goal, std::clamp(dt * 8.0f, 0.0f, 1.0f)));
        // door_ grants one more turn after k falls back to 0, which restores the trailing view
        // exactly; after that the rotation is left alone until k rises again.
        if (k > 0.0f || door_) {
            // Away from the door the camera looks along its trailing offset, as authored.
            const Vector3 look = Vec::Lerp(-cameraOffset, at + doorLook - ct->position(), k);
            // The direction was measured from the camera's new position, so the move above must
            // come before this turn.
            ct->SetRotation(Quat::LookRotation(look, Vec::up));
            door_ = k > 0.0f;
        }
    }
}
