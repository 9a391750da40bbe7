#pragma once
// UIManager: the school lobby's controller. It answers the lobby's buttons, keeps the outfit
// lock markers current, gates the way out of the classroom on the outfit colour, opens the
// front end's team selection and walks the character through the classroom.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GUI/Menu.h"
#include "core/Coroutine.h"
#include "core/Math.h"
#include "core/Object.h"

class Animator;
class Camera;
class CharacterController;
class GameObject;
class Text;
class VisualStateMachine;

class UIManager : public Menu {
public:
    UIManager() { Instance = this; }
    ~UIManager() override;

    static inline UIManager* Instance = nullptr;
    bool isOneInit = false;  ///< the first quick-match request started the front end's Init
    Ref<Camera> playerCamera;
    Ref<GameObject> teamMenuUI;  ///< shown together with the team-selection menu
    Ref<VisualStateMachine> stateMachine;
    Ref<GameObject> contrlPlayer;  ///< the walking character's root, once in the classroom
    Ref<CharacterController> controller;
    Ref<Animator> myanimator;
    Vector3 cameraOffset{0, 7.92f, -8.58f};  ///< camera from the character, world axes
    /// Near the door (the character's z from doorViewFrom to doorViewTo) the camera comes down
    /// and in to this offset, looking at doorLook above and ahead of the character: the door
    /// fills the picture instead of the tops of the walls.
    Vector3 doorCameraOffset{-1.8f, 3.6f, -4.6f};
    Vector3 doorLook{0.2f, 1.1f, 1.2f};
    float doorViewFrom = 4.0f, doorViewTo = 8.5f;
    /// The trailing camera's x stays within this, so by a side wall it looks at the wall's face
    /// rather than down over its top.
    float cameraMinX = -3.5f, cameraMaxX = 3.5f;
    bool isOnclikSelectBoyAndGril = false;  ///< the toggle last wrote "女生"
    Ref<GameObject> startPanel;             ///< carries a fade group and a clip animation
    Ref<Menu> settingsMenu;  ///< the settings screen: while it is up its own focus takes the keys

    // Paths below this object.
    static constexpr const char* kLockBoy = "快速比赛菜单/xx1";
    static constexpr const char* kLockGirl = "快速比赛菜单/xx2";
    static constexpr const char* kGoalLabel = "快速比赛菜单/我的进球数/Text";
    static constexpr const char* kToggleLabel = "快速比赛菜单/用男孩女孩/Text";
    static constexpr const char* kTips = "信息提示";
    /// The lobby's states in which a front-end screen covers it and every panel is hidden.
    static constexpr const char* kFrontEndState = "主菜单";
    static constexpr const char* kTeamSelectState = "选择球队";
    static const std::set<std::string>& FrontEndStates();
    static constexpr const char* kGateMessage = "我还没有获取衣服颜色！请选择作弊获取！";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateMyCointGoalsScored();
    void ShowXXBtns(bool request);
    void ShowMyTips(const std::string& str);
    void OnClickBtnSelectBoyAndGril();
    void OnClickGirlNext();
    void OnClickGirlLastStep();
    void OnClickBoyNext();
    void OnClickBoyLastStep();
    void OnClickStartGameControlPlayer();
    void EnterClassRoomInit();
    void MoveChar();
    void OnClcikNextSceneUI();
    void OnClickBtnFastRace();
    void OnClickReturnMain();
    void OnEnterStartPanel();
    void OnClickStartGame();
    void OnClickBtnGameCheating();
    void OnClickSupportingauthor();
    void LoadRewardVideoAd();

    /// The handler names the lobby's state graph may bind to its state events.
    static const std::vector<std::string>& StateEvents();
    /// The word the toggle wrote last in this visit, or "" before its first press.
    const std::string& ToggleWord() const { return toggleWord_; }

private:
    bool door_ = false;  // the camera turned toward the door last frame
    void BindStateEvents();
    /// Without a front end (test scenes) the team menu still opens one frame later.
    static Coroutine OneFrameLater(std::function<void()> done);
    void StepOutfits(const char* tag, bool next);
    void RefreshLock(const char* path, int colour);
    void Fire(const char* trigger);
    GameObject* Child(const char* path) const;
    Text* Label(const char* path) const;

    std::string toggleWord_;
    int focusSource_ = 0;
    bool menuWasUp_ = false;
    bool rewardsBound_ = false;  ///< the reward buttons got their listeners in this visit
};
