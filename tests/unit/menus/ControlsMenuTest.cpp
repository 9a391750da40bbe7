// The controls page: choosing a row with the keys, the pad or the mouse, the next press binding
// it, Escape, a click or waiting cancelling, clashes and refusals shown, restore and close.
#include "Common/ControlsMenuBuilder.h"
#include "ControlBindings.h"
#include "GUI/ControlsMenu.h"
#include "MenusFixture.h"

namespace {
using A = BindAction;
using B = ControlBindings;

// Drives the built controls page with simulated input, a frame at a time, and reads the outcome
// from the page, the bindings and the stored settings. Choosing a row sets Listening to that row's
// action, and the next press, a cancel or the time limit sets it back to A::Count, which stands
// for no row. A test must therefore wait for Listening before it sends the press to bind. The
// bindings are static and outlive the scene, so they are loaded afresh around each test.
class ControlsMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        B::Load();
        LoadScene("Controls", [&] {
            CreateTimeControl();
            page = BuildControlsMenu();
            closed = std::make_shared<int>(0);
            // The listener holds its own share of the counter, so counting stays valid whichever
            // of the page and the fixture goes first.
            page->Closed.Add([c = closed] { ++*c; });
        });
        Frames(30);  // past the page's input delay
    }
    void TearDown() override {
        MenusTest::TearDown();
        B::Load();
    }

    ButtonNew& Row(A a) const { return *page->Buttons[size_t(ControlsMenu::kFirstRow + int(a))]; }
    bool WaitFor(A a) {
        // FramesUntil gives the number of frames it ran, and a result above the limit means the
        // condition never held.
        return FramesUntil([&] { return page->Listening == a; }, 60) <= 60;
    }
    // The release is only queued here. The caller has to run a frame before the next tap, or the
    // button has not yet gone up.
    void PadTap(PadButton b) {
        Input::QueuePadButton(b, true);
        Frames(1);
        Input::QueuePadButton(b, false);
    }
    /// Focus on `a`'s row with the down key from the top, then confirm with `confirm`.
    void ChooseWithKeys(A a, KeyCode confirm = KeyCode::Return) {
        while (page->Focus > ControlsMenu::kFirstRow) Tap(KeyCode::UpArrow), Frames(1);
        // The focus is at the first row by now, wherever an earlier binding left it, so the
        // action's own number is the count of presses needed.
        for (int i = 0; i < int(a); ++i) Tap(KeyCode::DownArrow), Frames(1);
        ASSERT_EQ(page->Focus, ControlsMenu::kFirstRow + int(a));
        Tap(confirm);
        ASSERT_TRUE(WaitFor(a));
    }

    ControlsMenu* page = nullptr;
    std::shared_ptr<int> closed;
};

TEST_F(ControlsMenuTest, TheNextKeyAfterChoosingARowBindsIt) {
    ASSERT_EQ(page->Focus, ControlsMenu::kFirstRow);
    ChooseWithKeys(A::Shoot);
    EXPECT_EQ(page->Message, "请按下新的按键");
    // These frames keep the confirming Return apart from the key that is to be bound.
    Frames(2);
    Tap(KeyCode::V);
    Frames(1);
    EXPECT_EQ(page->Listening, A::Count);
    EXPECT_EQ(B::Key(A::Shoot), KeyCode::V);
    EXPECT_EQ(PlayerPrefs::GetString("Settings.Bind.Shoot.Key"), "V");
    EXPECT_NE(page->Message.find("V"), std::string::npos) << page->Message;
    EXPECT_EQ(page->Focus, ControlsMenu::kFirstRow + int(A::Shoot)) << "the press moved nothing";

    // Another action's key swaps, and the page marks the other row.
    ChooseWithKeys(A::Shoot);
    Frames(2);
    Tap(KeyCode::Z);
    Frames(1);
    // Z belonged to Pass, which receives the V that Shoot took in the first part, so this step
    // depends on the one before.
    EXPECT_EQ(B::Key(A::Shoot), KeyCode::Z);
    EXPECT_EQ(B::Key(A::Pass), KeyCode::V);
    EXPECT_EQ(page->Marked, A::Pass);
    EXPECT_NE(page->Message.find(B::ActionLabel(A::Pass)), std::string::npos) << page->Message;
    // The mark's time is in seconds, turned into frames at 60 a second with five to spare.
    Frames(int(ControlsMenu::kMarkTime * 60) + 5);
    EXPECT_EQ(page->Marked, A::Count) << "the mark fades";

    // A reserved key is refused with its reason, and nothing changes.
    ChooseWithKeys(A::Sprint);
    Frames(2);
    Tap(KeyCode::F12);
    Frames(1);
    EXPECT_EQ(B::Key(A::Sprint), KeyCode::D);
    EXPECT_NE(page->Message.find("截图"), std::string::npos) << page->Message;
}

TEST_F(ControlsMenuTest, EscapeAClickOrWaitingCancelWithoutLeavingThePage) {
    ChooseWithKeys(A::Pause);
    Frames(2);
    Tap(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(page->Listening, A::Count);
    // Pause is bound to Escape by default, so this would hold even if the press had been bound.
    // The message below is what tells a cancel from a binding.
    EXPECT_EQ(B::Key(A::Pause), KeyCode::Escape);
    EXPECT_EQ(page->Message, "已取消，按键未改变");
    Frames(30);
    EXPECT_TRUE(page->gameObject->activeSelf()) << "Escape cancelled; it did not go back";
    EXPECT_EQ(*closed, 0);

    // The mouse chooses a row; a click away cancels.
    Click(Row(A::Dribble));
    ASSERT_TRUE(WaitFor(A::Dribble));
    Frames(2);
    Click(Vector2(20, 20));
    Frames(1);
    EXPECT_EQ(page->Listening, A::Count);

    ChooseWithKeys(A::Dribble);
    // No input is sent, so only the time limit can end the listening, and X, the default, must
    // remain.
    Frames(int(ControlsMenu::kListenTime * 60) + 2);
    EXPECT_EQ(page->Listening, A::Count);
    EXPECT_EQ(B::Key(A::Dribble), KeyCode::X);
}

TEST_F(ControlsMenuTest, APadChoosesARowAndItsNextButtonBindsThePad) {
    // The pad's D-pad moves the focus and A chooses, as on every menu.
    for (int i = 0; i < int(A::Sprint); ++i) PadTap(PadButton::DPadDown), Frames(1);
    ASSERT_EQ(page->Focus, ControlsMenu::kFirstRow + int(A::Sprint));
    PadTap(PadButton::A);
    ASSERT_TRUE(WaitFor(A::Sprint));
    Frames(2);
    PadTap(PadButton::RightTrigger);
    Frames(1);
    EXPECT_EQ(B::Pad(A::Sprint), PadButton::RightTrigger);
    EXPECT_EQ(B::Key(A::Sprint), KeyCode::D) << "a pad press leaves the key alone";
    EXPECT_EQ(PlayerPrefs::GetString("Settings.Bind.Sprint.Pad"), "righttrigger");
}

TEST_F(ControlsMenuTest, ThePadColumnUsesTheConnectedPadsOwnNames) {
    // Looks for an exact text among the labels the interface has drawn, so a frame must run after
    // a change before asking.
    const auto shows = [&](const std::string& text) {
        for (const GUILabelRecord& l : gui.labels())
            if (l.text == text) return true;
        return false;
    };
    Frames(1);
    EXPECT_TRUE(shows("未连接手柄：手柄一栏显示通用按钮名"));
    EXPECT_TRUE(shows("RB")) << "sprint on the generic layout";
    Input::SetPad(PadLayout::PlayStation4, "PS4 Controller");
    Frames(1);
    EXPECT_TRUE(shows("手柄：PS4 Controller"));
    for (const char* label : {"×", "○", "R1", "Options", "Share"})
        EXPECT_TRUE(shows(label)) << label;
    EXPECT_FALSE(shows("RB"));
    // The pad layout is global input state, so it is put back for whatever runs next.
    Input::SetPad(PadLayout::Generic, "");
}

TEST_F(ControlsMenuTest, RestoreDefaultsAndBackClosesThePage) {
    B::SetKey(A::Shoot, KeyCode::V);
    Click(*page->Buttons[1]);
    FramesUntil([&] { return B::Key(A::Shoot) == KeyCode::C; });
    EXPECT_EQ(B::Key(A::Shoot), KeyCode::C);
    EXPECT_EQ(page->Message, "已恢复默认按键");
    // Restoring removes the stored key instead of writing the default into it.
    EXPECT_FALSE(PlayerPrefs::HasKey("Settings.Bind.Shoot.Key"));

    Tap(KeyCode::Escape);
    FramesUntil([&] { return *closed > 0; });
    EXPECT_EQ(*closed, 1);
    EXPECT_FALSE(page->gameObject->activeSelf());
}
}  // namespace
