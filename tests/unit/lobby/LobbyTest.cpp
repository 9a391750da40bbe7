// The lobby controller's rules: the toggle, the outfit arrows and lock markers, the outfit gate,
// the team-selection request, the door and the classroom walk.
#include <algorithm>

#include "BoyItem.h"
#include "GUI/MainMenuControl.h"
#include "GirlItem.h"
#include "LobbyFixture.h"
#include "MyPlayerMoveController.h"
#include "anim/Animator.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Texture2D.h"

namespace {

TEST_F(LobbyTest, StartsOnTheStartPanelWithTheStoredGoalCount) {
    PlayerPrefs::SetInt("myCointGoalsScored", 17);
    GlobalDatas::myCointGoalsScored = 3;  // a stale run value does not win over the store
    LoadLobby();
    EXPECT_EQ(State(), "开始页面");
    EXPECT_EQ(TextAt(UIManager::kGoalLabel), "17");
    EXPECT_EQ(GlobalDatas::myCointGoalsScored, 17);
    EXPECT_TRUE(Shown("快速比赛菜单"));
    EXPECT_FALSE(Shown("课堂界面"));
    EXPECT_FALSE(Shown("开始比赛按钮"));
}

TEST_F(LobbyTest, TogglesFirstPressWritesGirlWhateverWasStored) {
    for (const char* stored : {"男生", "女生"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString("SelectBoyAndGril", stored);
        UIManager* ui = LoadLobby();
        EXPECT_EQ(ui->ToggleWord(), "");
        ui->OnClickBtnSelectBoyAndGril();
        EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril"), "女生");
        EXPECT_EQ(TextAt(UIManager::kToggleLabel), "女生");
        ui->OnClickBtnSelectBoyAndGril();
        EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril"), "男生");
        EXPECT_EQ(TextAt(UIManager::kToggleLabel), "男生");
    }
}

TEST_F(LobbyTest, OutfitGate) {
    struct Case {
        int boy, girl;
        bool reward;
        bool passes;
    };
    const Case cases[] = {{0, 0, false, true},
                          {0, 2, false, false},  // fails even with the boy chosen
                          {3, 0, false, false},
                          {4, 5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boy << "/" << c.girl << " reward " << c.reward);
        UIManager* ui = LoadLobby();
        ui->stateMachine->SetTrigger("进入课堂");
        ASSERT_EQ(State(), "课堂");
        GlobalDatas::currentBoyColorID = c.boy;
        GlobalDatas::currentGirlColorID = c.girl;
        GlobalDatas::isShowCharacterColor = c.reward;
        ui->OnClcikNextSceneUI();
        EXPECT_EQ(State(), c.passes ? "快速比赛" : "课堂");
        EXPECT_EQ(Shown(UIManager::kTips), !c.passes);
        if (!c.passes) {
            EXPECT_EQ(TextAt("信息提示/Text"), UIManager::kGateMessage);
        }
        GlobalDatas::ResetForNewRun();
    }
}

TEST_F(LobbyTest, ArrowsWrapTheColourAndRefreshOnlyTheirOwnMarker) {
    UIManager* ui = LoadLobby();
    BoyItem* boy = GameObject::Find("展示男孩")->GetComponent<BoyItem>();
    ASSERT_NE(boy, nullptr);
    auto texture = [](CharacterOutfit* o) { return o->characterMaterial->material()->mainTexture; };
    EXPECT_EQ(texture(boy), Resources::Load<Texture2D>("Textures/Characters/bodyblue"));

    // Previous from 0 wraps to the last colour; the boy's marker shows, the girl's stays as is.
    At(UIManager::kLockGirl)->SetActive(true);
    ui->OnClickBoyLastStep();
    EXPECT_EQ(GlobalDatas::currentBoyColorID, 4);
    EXPECT_EQ(texture(boy), Resources::Load<Texture2D>("Textures/Characters/bodyred"));
    EXPECT_TRUE(At(UIManager::kLockBoy)->activeSelf());
    EXPECT_TRUE(At(UIManager::kLockGirl)->activeSelf());
    ui->OnClickBoyNext();  // 4 -> 0: the free colour hides the marker
    EXPECT_EQ(GlobalDatas::currentBoyColorID, 0);
    EXPECT_FALSE(At(UIManager::kLockBoy)->activeSelf());
    EXPECT_TRUE(At(UIManager::kLockGirl)->activeSelf());

    // The girl: 0 -> 5 -> 0, refreshing only xx2.
    At(UIManager::kLockBoy)->SetActive(true);
    ui->OnClickGirlLastStep();
    EXPECT_EQ(GlobalDatas::currentGirlColorID, 5);
    ui->OnClickGirlNext();
    EXPECT_EQ(GlobalDatas::currentGirlColorID, 0);
    EXPECT_FALSE(At(UIManager::kLockGirl)->activeSelf());
    EXPECT_TRUE(At(UIManager::kLockBoy)->activeSelf());

    // With the colour reward no colour shows a marker.
    GlobalDatas::isShowCharacterColor = true;
    ui->OnClickGirlNext();
    EXPECT_EQ(GlobalDatas::currentGirlColorID, 1);
    EXPECT_FALSE(At(UIManager::kLockGirl)->activeSelf());
}

TEST_F(LobbyTest, OutfitStartsWithTheSharedColourAndStepsEvenWithoutTextures) {
    GlobalDatas::currentGirlColorID = 3;
    LoadScene("Outfit", [] {
        GameObject* go = GameObject::Create("girl");
        go->AddComponent<MeshRenderer>(nullptr, Material::Create());
        go->AddComponent<GirlItem>()->characterMaterial = go->GetComponent<MeshRenderer>();
    });
    Frames(1);
    auto* girl = FindObjectOfType<GirlItem>();
    EXPECT_EQ(girl->characterMaterial->material()->mainTexture,
              Resources::Load<Texture2D>("Textures/Characters/girlpp"));
    girl->textureNames[1] = "no-such-texture";
    girl->UpdateCharacterTextureNext();  // the cursor started at 0, not at the shared 3
    EXPECT_EQ(GlobalDatas::currentGirlColorID, 1);
    EXPECT_EQ(girl->characterMaterial->material()->mainTexture, nullptr);
}

TEST_F(LobbyTest, FirstQuickMatchRequestOpensTheTeamMenuOneFrameLater) {
    Menu* team = nullptr;
    UIManager* ui = LoadLobby([&team] {
        auto* control = GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
        GameObject* a = GameObject::Create("MainMenu");
        GameObject* b = GameObject::Create("TeamSelectMenu");
        control->Menus = {a->AddComponent<Menu>(), b->AddComponent<Menu>()};
        b->SetActive(false);
        team = control->Menus[1];
    });
    ui->OnClickBtnFastRace();
    EXPECT_FALSE(team->gameObject->activeSelf());
    EXPECT_FALSE(Shown("TeamMenu"));
    Frames(1);
    EXPECT_TRUE(team->gameObject->activeSelf());
    EXPECT_TRUE(Shown("TeamMenu"));
    team->Disable();
    ui->OnClickBtnFastRace();  // later requests: at once
    EXPECT_TRUE(team->gameObject->activeSelf());

    // Returning opens it and fires the trigger in the same call.
    team->Disable();
    ui->OnClickReturnMain();
    EXPECT_TRUE(team->gameObject->activeSelf());
    EXPECT_EQ(ui->stateMachine->lastTrigger(), "返回快速比赛菜单");
}

TEST_F(LobbyTest, DoorShowsOneStartButtonAndOtherTriggersNothing) {
    LoadLobby();
    auto* mover = FindObjectOfType<MyPlayerMoveController>();
    GameObject* window = GameObject::Create("window");
    mover->OnTriggerEnter(*window->AddComponent<BoxCollider>());
    EXPECT_FALSE(Shown("开始比赛按钮"));
    GameObject* door = GameObject::Find("door");
    ASSERT_NE(door, nullptr);
    for (int i = 0; i < 2; ++i) mover->OnTriggerEnter(*door->GetComponent<BoxCollider>());
    EXPECT_TRUE(Shown("开始比赛按钮"));
    int buttons = 0;
    for (Transform* t : UIManager::Instance->transform->children())
        buttons += t->gameObject->name == "开始比赛按钮";
    EXPECT_EQ(buttons, 1);
}

TEST_F(LobbyTest, ClassroomWalkRunsTurnsAndTrailsTheCamera) {
    PlayerPrefs::SetString("SelectBoyAndGril", "女生");
    UIManager* ui = LoadLobby();
    Transform* cam = ui->playerCamera->transform;
    const Vector3 authored = cam->position();
    Input::QueueKey(KeyCode::RightArrow, true);
    Frames(10);
    EXPECT_EQ(cam->position(), authored);  // before the classroom the stick does nothing
    Input::QueueKey(KeyCode::RightArrow, false);
    Frames(1);

    ui->OnClickStartGameControlPlayer();
    EXPECT_EQ(State(), "课堂");
    GameObject* root = ui->contrlPlayer.get();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->transform->Find("girl")->gameObject->activeSelf());
    EXPECT_FALSE(root->transform->Find("boy")->gameObject->activeSelf());
    const Vector3 start = root->transform->position();
    Input::QueueKey(KeyCode::RightArrow, true);
    Frames(30);  // half a second
    EXPECT_NEAR(root->transform->position().x - start.x, 5.0f, 0.2f);
    EXPECT_NEAR(root->transform->position().z, start.z, 1e-3f);
    EXPECT_GT(root->transform->forward().x, 0.99f);
    EXPECT_EQ(ui->myanimator->GetCurrentStateName(), "跑1");
    Input::QueueKey(KeyCode::RightArrow, false);
    Frames(1);
    EXPECT_EQ(ui->myanimator->GetCurrentStateName(), "待机01");
    EXPECT_GT(root->transform->forward().x, 0.99f);  // keeps its facing
    Frames(120);
    // By the side wall the camera trails at its offset with its x kept inside the room.
    Vector3 trail = root->transform->position() + ui->cameraOffset;
    trail.x = std::min(trail.x, ui->cameraMaxX);
    EXPECT_LT(trail.x, root->transform->position().x);
    EXPECT_LT(Vec::Distance(cam->position(), trail), 0.01f);

    // At the door it comes down and in, and looks at the doorway over the character.
    const Vector3 away = root->transform->position();
    root->transform->SetPosition({5.6f, 0, 9.0f});
    Frames(120);
    Vector3 door = root->transform->position() + ui->doorCameraOffset;
    door.x = std::clamp(door.x, ui->cameraMinX, ui->cameraMaxX);
    EXPECT_LT(Vec::Distance(cam->position(), door), 0.01f);
    const Vector3 look =
        Vec::Normalize(root->transform->position() + ui->doorLook - cam->position());
    EXPECT_GT(Vec::Dot(cam->forward(), look), 0.999f);
    // Walked away again, it looks along its trailing offset once more.
    root->transform->SetPosition(away);
    Frames(120);
    EXPECT_GT(Vec::Dot(cam->forward(), Vec::Normalize(-ui->cameraOffset)), 0.999f);

    // Back on the start panel the walker leaves the room and the camera shows the stage again;
    // entering once more walks from the start.
    ui->OnEnterStartPanel();
    EXPECT_EQ(State(), "开始页面");
    EXPECT_EQ(ui->contrlPlayer.get(), nullptr);
    EXPECT_EQ(cam->position(), authored);
    EXPECT_FALSE(root->transform->Find("girl")->gameObject->activeSelf());
    ui->OnClickStartGameControlPlayer();
    Input::QueueKey(KeyCode::UpArrow, true);
    Frames(30);
    Input::QueueKey(KeyCode::UpArrow, false);
    EXPECT_NEAR(root->transform->position().x, start.x, 1e-3f);
    EXPECT_NEAR(root->transform->position().z - start.z, 5.0f, 0.2f);
}

}  // namespace
