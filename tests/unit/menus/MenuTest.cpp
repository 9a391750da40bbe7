// The menu base: showing and hiding with the buttons, the show sound, navigation, leaving for
// another scene and the state dump.
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "render/Texture2D.h"

namespace {

/// Counts the show sounds started since the last frame began.
int Whooshes() {
    int n = 0;
    for (const AudioPlay& p : AudioLog::lastFrame()) n += p.clip == "MenuWoosh1" ? 1 : 0;
    return n;
}

/// A menu that starts hidden, as most screens do.
struct StartsHidden : Menu {
    void Start() override { HideOnFirstRun(); }
};

/// Logs its Show and Disable calls into a shared list.
struct Recorder : Menu {
    // Not owned. It must be set before the first Show or Disable, as both write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void Show() override {
        // Logged before the base call, so the list gives the order in which the calls began.
        log->push_back("show " + gameObject->name);
        Menu::Show();
    }
    void Disable() override {
        log->push_back("disable " + gameObject->name);
        Menu::Disable();
    }
};

class MenuTest : public MenusTest {
protected:
    // Half a second of silence. The name has to match the one Whooshes looks for.
    AudioClip woosh{"MenuWoosh1", 8000, 1, std::vector<int16_t>(4000, 0)};
};

TEST_F(MenuTest, ShowPlaysTheWhooshOnEveryCallWhenAsked) {
    struct Case {
        const char* name;
        bool playShowSound, soundSwitch;
        int sounds;  // over two calls, the second while the menu is visible
    };
    for (Case c : {Case{"asked", true, true, 2}, Case{"not asked", false, true, 0},
                   Case{"sound off", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        Menu* menu = nullptr;
        LoadScene("Sound", [&] {
            menu = MenuWithButton("Menu");
            menu->PlayShowSound = c.playShowSound;
            menu->MenuWoosh1 = &woosh;
        });
        GlobalDatas::IsPlaySound = c.soundSwitch;
        Frames(1);
        // Clears the log by hand, so only the two Show calls below are counted. No frame may run
        // between them and the count, since it would empty the log again.
        AudioLog::BeginFrame();
        menu->Show();
        menu->Show();
        EXPECT_EQ(Whooshes(), c.sounds);
        if (c.sounds) {
            // Guarded by the count, because with no sounds expected there is no first entry to
            // read.
            EXPECT_EQ(AudioLog::lastFrame()[0].source, "Menu") << "played on the menu's own object";
        }
    }
}

TEST_F(MenuTest, AHiddenMenuStopsAndHidesItsButtons) {
    Menu* menu = nullptr;
    Texture2D back(2, 2);
    LoadScene("Hide", [&] {
        CreateTimeControl();
        menu = MenuWithButton("Menu");
        // A texture of its own lets the loop below tell whether the hidden button is still being
        // drawn.
        menu->Buttons[0]->Backs = {&back};
    });
    Frames(1);
    ButtonNew* b = menu->Buttons[0];
    Click(*b);
    // Stops partway through the shrink, which takes nine frames after the press frame.
    Frames(3);
    menu->Disable();
    const float size = b->OverallSize;
    // Long enough for the press to finish if the button were still running, so an unchanged size
    // and state show that it stopped.
    Frames(30);
    EXPECT_EQ(b->State, ButtonStates::Shrink);
    EXPECT_EQ(b->OverallSize, size);
    for (const OverlayQuad& q : Overlay::Quads()) EXPECT_NE(q.texture, &back);
    EXPECT_TRUE(Menu::DumpVisible().empty());
}

TEST_F(MenuTest, AScreenThatStartsHiddenStaysUpWhenShownBeforeItFirstRan) {
    for (bool shownEarly : {false, true}) {
        SCOPED_TRACE(shownEarly ? "shown in the first frame" : "left alone");
        StartsHidden* menu = nullptr;
        LoadScene("Early", [&] { menu = MenuWithButton<StartsHidden>("Menu"); });
        // Called after the scene is loaded but before its first frame, so Start has yet to run and
        // its HideOnFirstRun must not undo this.
        if (shownEarly) menu->Show();
        Frames(2);
        EXPECT_EQ(menu->gameObject->activeSelf(), shownEarly);
    }
}

TEST_F(MenuTest, MovingToAnotherMenuShowsItFirstThenHidesTheFirst) {
    std::vector<std::string> log;
    Recorder *a = nullptr, *b = nullptr;
    LoadScene("Move", [&] {
        CreateTimeControl();
        a = MenuWithButton<Recorder>("A");
        b = MenuWithButton<Recorder>("B");
        b->gameObject->SetActive(false);
        // Both menus share one list, which is what makes the order between them visible.
        a->log = b->log = &log;
        a->AddMoveTo(0, b);
    });
    Frames(1);
    Click(*a->Buttons[0]);
    // With the press frame inside Click, this is exactly the moment the button fires.
    Frames(9);
    // Showing before hiding means there is no point in the move at which neither menu is up.
    EXPECT_EQ(log, (std::vector<std::string>{"show B", "disable A"}));
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_TRUE(b->gameObject->activeSelf());
}

TEST_F(MenuTest, LeavingForASceneNotInTheBuildEndsTheProgramCleanly) {
    for (bool haveScene : {false, true}) {
        SCOPED_TRACE(haveScene ? "MainMenu built" : "no MainMenu yet");
        // The first pass ends with a quit request, which would otherwise still be set when the
        // second pass expects none.
        Engine::Get().Reset();
        SceneManager::ClearBuild();
        if (haveScene) SceneManager::AddToBuild("MainMenu", [] { GameObject::Create("Lobby"); });
        LoadScene("Match", [] {});
        Menu::LoadSceneOrQuit("MainMenu");
        Frames(1);
        EXPECT_EQ(Engine::Get().quitRequested, !haveScene);
        EXPECT_EQ(Engine::Get().exitCode, 0);
        // When the program is told to quit, no scene change takes place and the match scene stays
        // active.
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), haveScene ? "MainMenu" : "Match");
    }
}

TEST_F(MenuTest, DumpListsTheVisibleMenusWithTheirButtonsInIndexOrder) {
    LoadScene("Dump", [&] {
        CreateTimeControl();
        Menu* shown = MenuWithButton("Shown", {0.5f, 0.5f}, {0.25f, 0.1f});
        auto* second = GameObject::Create("Second", shown->transform)->AddComponent<ButtonNew>();
        second->Text = "继续";
        second->InActive = true;
        shown->Buttons.push_back(second);
        // Present in the scene but inactive, so the dump must list one menu rather than two.
        MenuWithButton("Hidden")->gameObject->SetActive(false);
    });
    Frames(1);
    const nlohmann::json dump = Menu::DumpVisible();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["class"], "Menu");
    const nlohmann::json& buttons = dump[0]["buttons"];
    ASSERT_EQ(buttons.size(), 2u);
    // Compares the whole object, so an added, missing or renamed field fails too. The rectangle
    // follows from the layout: 0.25 x 1280 is 320 wide and 0.1 x 720 is 72 high; centred on (640,
    // 360), its corner lies at (480, 324).
    EXPECT_EQ(buttons[0], (nlohmann::json{{"index", 0},
                                          {"State", "Normal"},
                                          {"OverallSize", 1.0},
                                          {"InActive", false},
                                          {"Focused", true},
                                          {"Text", ""},
                                          {"Clicked", false},
                                          {"rect", {480.0, 324.0, 320.0, 72.0}}}));
    EXPECT_EQ(buttons[1]["index"], 1);
    EXPECT_EQ(buttons[1]["Text"], "继续");
    EXPECT_EQ(buttons[1]["InActive"], true);
}

}  // namespace
