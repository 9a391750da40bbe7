// Menus without a mouse: the focus, its moves between active buttons, pressing with Return or
// the pad's A (Z), the back button on Escape or the pad's B (C), and the delay after showing.
#include <memory>
#include <vector>

#include "MenusFixture.h"

namespace {

class MenuFocusTest : public MenusTest {
protected:
    /// A menu laid out like the result screen: 0 at the bottom centre, 1 and 2 side by side above.
    void ThreeButtons(std::function<void(Menu&)> setup = nullptr) {
        LoadScene("Focus", [&] {
            CreateTimeControl();
            menu = MenuWithButton("Menu", {0.5f, 0.84f});
            for (Vector2 p : {Vector2(0.34f, 0.66f), Vector2(0.66f, 0.66f)}) {
                auto* b =
                    GameObject::Create("MenuButton", menu->transform)->AddComponent<ButtonNew>();
                b->Position = p;
                b->Scale = {0.2f, 0.1f};
                menu->Buttons.push_back(b);
            }
            menu->BackButton = 0;
            if (setup) setup(*menu);
        });
        Frames(1);
        fired.clear();
        for (int i = 0; i < 3; ++i) fired.push_back(CountFirings(*menu->Buttons[size_t(i)]));
    }
    std::vector<int> Firings() const {
        std::vector<int> v;
        for (const auto& f : fired) v.push_back(*f);
        return v;
    }
    Menu* menu = nullptr;
    std::vector<std::shared_ptr<int>> fired;
};

TEST_F(MenuFocusTest, ArrowsMoveTheFocusToTheNearestActiveButtonThatWay) {
    ThreeButtons();
    ASSERT_EQ(menu->Focus, 0);
    EXPECT_TRUE(menu->Buttons[0]->Focused);
    struct Step {
        KeyCode key;
        int focus;
    };
    // Up from the bottom goes to the nearer-indexed of two equal choices; nothing lies below.
    for (Step s :
         {Step{KeyCode::UpArrow, 1}, Step{KeyCode::RightArrow, 2}, Step{KeyCode::RightArrow, 2},
          Step{KeyCode::DownArrow, 0}, Step{KeyCode::DownArrow, 0}, Step{KeyCode::UpArrow, 1},
          Step{KeyCode::LeftArrow, 1}}) {
        Tap(s.key);
        EXPECT_EQ(menu->Focus, s.focus) << Input::KeyName(s.key);
    }
    EXPECT_TRUE(menu->Buttons[1]->Focused);
    EXPECT_FALSE(menu->Buttons[0]->Focused);
    // An inactive button is skipped, and a focused one that turns inactive gives the focus up.
    menu->Buttons[2]->InActive = true;
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(menu->Focus, 1);
    menu->Buttons[1]->InActive = true;
    Frames(1);
    EXPECT_EQ(menu->Focus, 0);
}

TEST_F(MenuFocusTest, ReturnOrThePadsAPressesTheFocusedButtonLikeAClick) {
    for (KeyCode confirm : {KeyCode::Return, KeyCode::Z}) {
        SCOPED_TRACE(Input::KeyName(confirm));
        ThreeButtons();
        Tap(KeyCode::UpArrow);
        Tap(confirm);
        ButtonNew& b = *menu->Buttons[1];
        EXPECT_EQ(b.State, ButtonStates::Shrink) << "the same animation as a click";
        const int n = FramesUntil([&] { return *fired[1] > 0; });
        EXPECT_EQ(n, 9) << "fires at the end of the shrink, as a click does";
        Frames(30);
        EXPECT_EQ(Firings(), (std::vector<int>{0, 1, 0}));
    }
}

TEST_F(MenuFocusTest, EscapeOrThePadsBPressesTheBackButtonWhereverTheFocusIs) {
    for (KeyCode back : {KeyCode::Escape, KeyCode::C}) {
        SCOPED_TRACE(Input::KeyName(back));
        ThreeButtons();
        Tap(KeyCode::UpArrow);
        Tap(back);
        Frames(30);
        EXPECT_EQ(Firings(), (std::vector<int>{1, 0, 0}));
    }
}

TEST_F(MenuFocusTest, AMenuThatIsNotNavigableLeavesTheKeysToTheMatch) {
    ThreeButtons([](Menu& m) { m.Navigable = false; });
    EXPECT_FALSE(menu->Buttons[0]->Focused) << "no focus frame";
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::Return, KeyCode::Z, KeyCode::C}) Tap(k);
    Frames(30);
    EXPECT_EQ(Firings(), (std::vector<int>{0, 0, 0}));
    Tap(KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(Firings(), (std::vector<int>{1, 0, 0})) << "Escape still presses the back button";
}

TEST_F(MenuFocusTest, KeysPressNothingUntilTheDelayAfterShowingHasPassed) {
    ThreeButtons([](Menu& m) { m.InputDelay = 1.0f; });
    menu->Show();
    Frames(50);
    Tap(KeyCode::Escape);
    Tap(KeyCode::Return);
    Frames(30);
    EXPECT_EQ(Firings(), (std::vector<int>{0, 0, 0})) << "0.8 s after showing";
    Frames(10);
    Tap(KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(Firings(), (std::vector<int>{1, 0, 0}));
    // A click is never held back.
    menu->Show();
    Click(*menu->Buttons[2]);
    Frames(30);
    EXPECT_EQ(Firings(), (std::vector<int>{1, 0, 1}));
}

}  // namespace
