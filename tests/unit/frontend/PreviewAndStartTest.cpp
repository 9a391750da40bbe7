// The preview line-up behind the menus (built once per visit, re-dressed by the team screen), the
// start screen's fade-in and hand-over to build index 1, and the scene loader's orders.
#include "FrontEndFixture.h"
#include "GUI/TeamSelectMenu.h"
#include "GameSceneManager.h"
#include "Gameplay/Player.h"
#include "MyTools.h"
#include "Start/StartScene.h"
#include "StartMainUI.h"
#include "UIManager.h"
#include "gui/Button.h"
#include "gui/CanvasGroup.h"
#include "gui/VisualStateMachine.h"

namespace {
class PreviewAndStartFrontEndTest : public FrontEndTest {};
}  // namespace

namespace {

int PlayersInScene() {
    return int(FindObjectsOfType<Player>().size());
}

TEST_F(PreviewAndStartFrontEndTest,
       ThePreviewLineUpIsBuiltOncePerVisitAndTheTeamScreenRedressesIt) {
    Build();
    EXPECT_EQ(PlayersInScene(), 0) << "nothing is built before the quick match is opened";
    Press(0, 2);
    ASSERT_EQ(MainMenuControl::MenuControl->VisibleMenus(), std::vector<int>{1});
    EXPECT_EQ(PlayersInScene(), 7);
    const MainMenuControl& c = Control();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.PreviewTeam[size_t(i)], 0);
        EXPECT_EQ(c.PreviewTeam[size_t(3 + i)], 1);
        EXPECT_EQ(c.PreviewIndex[size_t(3 + i)], i);
        EXPECT_EQ(c.Players[size_t(i)]->ControlType, ControlTypes::None);
        EXPECT_TRUE(c.Players[size_t(i)]->ShowName);
        EXPECT_EQ(c.PreviewClip[size_t(i)], i == 0 ? "Figure1" : "Figure2");
    }
    EXPECT_FALSE(c.Players[6]->ShowName);
    EXPECT_EQ(ButtonOf(1, 8).Text, c.Players[0]->PlayerName + "\n" + c.Players[1]->PlayerName +
                                       "\n" + c.Players[2]->PlayerName);

    // Back and in again, and the lobby's Init on top: still the same seven.
    Press(1, 0);
    Press(0, 2);
    bool done = false;
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<TimeControl>()->StartCoroutine(Control().Init([&done] { done = true; }));
    EXPECT_FALSE(done) << "the completion comes one frame later";
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(PlayersInScene(), 7);

    // Re-dressing one side as another team changes its names, not the other side.
    const std::string second = c.Players[3]->PlayerName;
    Control().ChangePlayer(1, 2);
    EXPECT_EQ(c.PreviewTeam[0], 2);
    EXPECT_NE(c.Players[0]->PlayerName, ButtonOf(1, 8).Text.substr(0, 3));
    EXPECT_EQ(c.Players[3]->PlayerName, second);

    // A new visit of the scene builds its own line-up.
    Build();
    Press(0, 2);
    EXPECT_EQ(PlayersInScene(), 7);
}

TEST_F(PreviewAndStartFrontEndTest, EscapeLeavesTheTeamScreenForTheMainMenuWithoutSaving) {
    Build(false);
    Press(0, 2);
    Tap(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(MainMenuControl::MenuControl->VisibleMenus(), std::vector<int>{0});
    EXPECT_FALSE(PlayerPrefs::HasKey("Team1Num"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CupGameEnable"));
}

TEST_F(PreviewAndStartFrontEndTest, WithALobbyTheBackButtonsLeaveTheWayToItsStartPanel) {
    static int entered = 0;
    entered = 0;
    TeamSelectMenu::EnterStartPanel = [] { ++entered; };
    Build(false);
    Press(0, 2);
    Press(1, 0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(MainMenuControl::MenuControl->VisibleMenus(), std::vector<int>{})
        << "the lobby's panel shows instead of a menu";
    MenuAt(3).Show();
    Frames(1);
    Press(3, 0);
    EXPECT_EQ(MainMenuControl::MenuControl->VisibleMenus(), std::vector<int>{1})
        << "the match options go one step back, to the team choice";
}

TEST_F(PreviewAndStartFrontEndTest,
       InTheGamesSceneTheLobbyComesFirstAndTakesBackWhatTheFrontEndCloses) {
    BuildWithLobby();
    UIManager* ui = UIManager::Instance;
    ASSERT_TRUE(ui);
    const VisualStateMachine& sm = *ui->stateMachine;
    EXPECT_EQ(Control().VisibleMenus(), std::vector<int>{}) << "no menu over the lobby";
    EXPECT_EQ(sm.currentState(), "开始页面");
    EXPECT_TRUE(TeamSelectMenu::EnterStartPanel) << "the team screen's way back is the lobby's";

    // The quick match: the team screen one frame after the line-up, every lobby panel but the
    // team band hidden, the line-up standing.
    ui->OnClickReturnMain();
    Frames(2);
    EXPECT_EQ(Control().VisibleMenus(), std::vector<int>{1});
    EXPECT_EQ(sm.currentState(), "选择球队");
    EXPECT_EQ(sm.VisiblePanels(), std::vector<std::string>{"Canvas/TeamMenu"});
    EXPECT_EQ(PlayersInScene(), 7);

    // Entering the classroom destroys what is tagged "Player"; the line-up is not, so the next
    // visit of the team screen still has all seven.
    ui->EnterClassRoomInit();
    Frames(1);
    for (Player* p : Control().Players) EXPECT_TRUE(p && p->alive());

    // A front-end screen that closes with no way back of its own: the start panel returns, and
    // the line-up leaves the view with the team screen.
    MenuAt(1).Disable();
    Frames(2);
    EXPECT_EQ(sm.currentState(), "开始页面");
    EXPECT_EQ(sm.lastTrigger(), "回开始页面");
    EXPECT_EQ(PlayersInScene(), 0);
    ui->OnClickReturnMain();
    Frames(1);
    EXPECT_EQ(Control().VisibleMenus(), std::vector<int>{1}) << "at once on the second request";
    EXPECT_EQ(PlayersInScene(), 7);
}

class PreviewAndStartStartScreenTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        for (const char* name : {"Loading", "MainMenu", "Gameplay"})
            SceneManager::AddToBuild(name, [] {});
        LoadScene("Start", BuildStart);
    }
    static StartMainUI& Ui() { return *FindObjectsOfType<StartMainUI>().front(); }
};

TEST_F(PreviewAndStartStartScreenTest,
       FadesInFromTwoSecondsOverFiveAndItsButtonLoadsBuildIndexOne) {
    Frames(1);
    StartMainUI& ui = Ui();
    EXPECT_FALSE(ui.startMainUIGo->activeSelf());
    Frames(118);  // 1.98 s
    EXPECT_FALSE(ui.startMainUIGo->activeSelf());
    Frames(3);
    ASSERT_TRUE(ui.startMainUIGo->activeSelf());
    EXPECT_LT(ui.startGameUICanvasGroup->alpha, 0.02f);
    Frames(150);  // halfway through the fade
    EXPECT_NEAR(ui.startGameUICanvasGroup->alpha, 0.5f, 0.02f);
    Frames(160);
    EXPECT_EQ(ui.startGameUICanvasGroup->alpha, 1.0f);

    Tap(KeyCode::Return);  // the keyboard presses the start button
    EXPECT_TRUE(ui.Started());
    EXPECT_EQ(ui.startGameUICanvasGroup->alpha, 0.0f);
    Frames(58);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start") << "a second's wait first";
    Frames(8);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_NE(MyTools::Instance(), nullptr) << "the utility outlives the start screen";
}

TEST_F(PreviewAndStartStartScreenTest,
       TheSceneLoaderReachesScenesByNameIndexOrderAndWrapsAtTheEnd) {
    Frames(1);
    // The build here: 0 Loading, 1 MainMenu, 2 Gameplay, 3 Start; a tool scene stays outside.
    SceneManager::AddOutsideBuild("Tool", [] {});
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::BuildIndexOf("Tool"), 4) << "loadable after the build's scenes";
    EXPECT_EQ(GameSceneManager::NextIndex(3, 4), 0) << "the last scene is followed by scene 0";

    auto loadWith = [&](auto load) {
        GameSceneManager* loader = GameSceneManager::Instance;
        std::vector<float> progress;
        load(*loader, [&progress](float p) { progress.push_back(p); });
        Frames(6);
        return progress;
    };
    std::vector<float> progress =
        loadWith([](GameSceneManager& m, auto cb) { m.LoadNextScene(cb); });
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading") << "wrapped from Start";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LT(progress[i], 0.9f);

    struct Case {
        GameScenes scene;
        const char* name;
    };
    for (const Case& c :
         {Case{GameScenes::MainMenu, "MainMenu"}, Case{GameScenes::GamePlay, "Gameplay"},
          Case{GameScenes::Loading, "Loading"}}) {
        GameObject::Create("Loader")->AddComponent<GameSceneManager>();
        loadWith([&](GameSceneManager& m, auto cb) { m.LoadScene(c.scene, cb); });
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.name);
    }
    GameObject::Create("Loader")->AddComponent<GameSceneManager>();
    loadWith([](GameSceneManager& m, auto cb) { m.LoadSceneByName("Tool", cb); });
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Tool");
    EXPECT_TRUE(MyTools::IsCurrentScene("Tool"));
    EXPECT_FALSE(MyTools::IsCurrentScene("tool"));
}

TEST(PreviewAndStartMyToolsTest, LerpValueWithNoDurationGivesOneAtOnce) {
    // A zero duration: one value, 1, in the frame it starts.
    std::vector<float> values;
    Coroutine zero = MyTools::LerpValue(0.0f, [&](float v) { values.push_back(v); });
    auto h = zero.release();
    h.resume();
    EXPECT_EQ(values, std::vector<float>{1.0f});
    h.destroy();
}

}  // namespace
