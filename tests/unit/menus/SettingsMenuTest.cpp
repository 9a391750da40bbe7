// The settings screen: its rows walked and stepped with the keys, its arrows and values clicked,
// the 按键设置 entry that shows only with a controls page to open, and its way back.
#include <memory>

#include "Common/SettingsBuilder.h"
#include "GUI/SettingsMenu.h"
#include "GameSettings.h"
#include "MenusFixture.h"
#include "core/Window.h"

namespace {
using Row = SettingsMenu::Row;

class SettingsMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Window::Reset({1280, 720}, false, true);
        GameSettings::Reset();
    }
    void TearDown() override {
        MenusTest::TearDown();
        GameSettings::Reset();
        Window::Reset({1280, 720}, false, true);
    }
    void Build(std::function<void(SettingsMenu&)> setup = nullptr, bool withPage = false) {
        LoadScene("Settings", [&] {
            CreateTimeControl();
            menu = BuildSettingsMenu();
            menu->OnClose = [this] { ++closed; };
            // The screen on its own: the controls page the builder adds is tried below.
            if (!withPage) menu->OpenControls = nullptr;
            if (setup) setup(*menu);
        });
        Frames(1);
        menu->Show();
        Frames(1);
    }
    ButtonNew& At(int index) const { return *menu->ButtonAt(index); }
    /// Clicks the button and waits for it to fire and be back at rest (it ignores presses while
    /// it moves).
    void Press(int index) {
        auto fired = CountFirings(At(index));
        Click(At(index));
        ASSERT_LE(
            FramesUntil([&] { return *fired > 0 && At(index).State == ButtonStates::Normal; }), 40)
            << index;
    }
    int Music() const { return GameSettings::GetInt(GameSettings::MusicVolume); }

    SettingsMenu* menu = nullptr;
    int closed = 0;
};

TEST_F(SettingsMenuTest, KeysWalkTheRowsInOrderStepTheFocusedOneAndNeverRestOnAnArrow) {
    Build();
    EXPECT_EQ(menu->Focus, SettingsMenu::ValueButton(Row::MusicVolume));
    // Down through every row shown (no controls page here: its row is hidden) to the back button,
    // and no further.
    const int order[] = {4, 7, 10, 13, 16, 19, SettingsMenu::kBack, SettingsMenu::kBack};
    for (int expected : order) {
        Tap(KeyCode::DownArrow);
        Frames(1);
        EXPECT_EQ(menu->Focus, expected);
        EXPECT_TRUE(At(expected).Focused);
    }
    Tap(KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(menu->Focus, SettingsMenu::ValueButton(Row::TouchControls));

    for (int i = 0; i < 6; ++i) Tap(KeyCode::UpArrow);
    Frames(1);
    ASSERT_EQ(menu->Focus, SettingsMenu::ValueButton(Row::MusicVolume));
    Tap(KeyCode::LeftArrow);
    Frames(1);
    EXPECT_EQ(Music(), 90);
    EXPECT_EQ(At(1).Text, "90%");
    EXPECT_EQ(menu->Focus, 1) << "the focus stays on the row, not on its \"<\"";
    EXPECT_FALSE(At(SettingsMenu::LessButton(Row::MusicVolume)).Focused);
    for (int i = 0; i < 3; ++i) Tap(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(Music(), 100) << "a volume stops at 100";

    // A toggle flips either way.
    for (int i = 0; i < 5; ++i) Tap(KeyCode::DownArrow);
    Frames(1);
    ASSERT_EQ(menu->Focus, SettingsMenu::ValueButton(Row::Quality));
    Tap(KeyCode::LeftArrow);
    Frames(1);
    EXPECT_EQ(GameSettings::Quality(), 2);
    EXPECT_EQ(At(16).Text, "高");
}

TEST_F(SettingsMenuTest, ArrowsAndValuesClickedStepTheRowsAndTheValuesGoRound) {
    Build();
    Press(SettingsMenu::MoreButton(Row::MusicVolume));
    EXPECT_EQ(Music(), 100);
    Press(SettingsMenu::LessButton(Row::MusicVolume));
    EXPECT_EQ(Music(), 90);
    Press(SettingsMenu::ValueButton(Row::MusicVolume));
    Press(SettingsMenu::ValueButton(Row::MusicVolume));
    EXPECT_EQ(Music(), 0) << "a press on the value goes round past 100";

    // The window sizes of the display: "<" stops at the smallest, the value goes round.
    const std::vector<WindowSize> sizes = Window::DisplaySizes();
    ASSERT_GE(sizes.size(), 3u);
    GameSettings::SetWindowSize(sizes.front().width, sizes.front().height);
    Press(SettingsMenu::LessButton(Row::WindowSize));
    EXPECT_EQ(Window::Size(), sizes.front());
    Press(SettingsMenu::MoreButton(Row::WindowSize));
    EXPECT_EQ(Window::Size(), sizes[1]);
    GameSettings::SetWindowSize(sizes.back().width, sizes.back().height);
    Press(SettingsMenu::ValueButton(Row::WindowSize));
    EXPECT_EQ(Window::Size(), sizes.front());
    EXPECT_EQ(At(SettingsMenu::ValueButton(Row::WindowSize)).Text,
              std::to_string(sizes.front().width) + " × " + std::to_string(sizes.front().height));

    Press(SettingsMenu::ValueButton(Row::DisplayMode));
    EXPECT_TRUE(Window::IsFullScreen());
    EXPECT_EQ(At(SettingsMenu::ValueButton(Row::DisplayMode)).Text, "全屏");
}

TEST_F(SettingsMenuTest, TheControlsEntryShowsOnlyWithAPageToOpenAndBackHandsOver) {
    Build();
    const int entry = SettingsMenu::ValueButton(Row::Controls);
    EXPECT_FALSE(menu->IsActiveButton(entry)) << "no controls page: no entry";

    int opened = 0;
    Build([&](SettingsMenu& m) { m.OpenControls = [&] { ++opened; }; });
    ASSERT_TRUE(menu->IsActiveButton(entry));
    EXPECT_EQ(At(entry).Text, "按键设置");
    EXPECT_FALSE(menu->IsActiveButton(SettingsMenu::LessButton(Row::Controls)));
    for (int i = 0; i < 7; ++i) Tap(KeyCode::DownArrow);
    Frames(1);
    ASSERT_EQ(menu->Focus, entry);
    Tap(KeyCode::LeftArrow);  // nothing to step
    Frames(1);
    EXPECT_EQ(menu->Focus, entry);
    Tap(KeyCode::Return);
    ASSERT_LE(FramesUntil([&] { return opened > 0; }), 30);

    Tap(KeyCode::Escape);
    ASSERT_LE(FramesUntil([&] { return closed > 0; }), 30);
    EXPECT_FALSE(menu->gameObject->activeSelf());
}

TEST_F(SettingsMenuTest, TheBuiltEntryOpensTheControlsPageInTheScreensPlaceAndItsBackReturns) {
    Build(nullptr, true);
    ASSERT_TRUE(menu->ControlsPage);
    EXPECT_FALSE(menu->ControlsPage->gameObject->activeSelf()) << "built hidden";
    Click(At(SettingsMenu::ValueButton(Row::Controls)));
    ASSERT_LE(FramesUntil([&] { return menu->ControlsPage->gameObject->activeSelf(); }), 40);
    EXPECT_FALSE(menu->gameObject->activeSelf());
    EXPECT_EQ(closed, 0) << "the screen stepped aside; it did not close";

    Frames(30);  // past the page's input delay
    Tap(KeyCode::Escape);
    ASSERT_LE(FramesUntil([&] { return menu->gameObject->activeSelf(); }), 30);
    EXPECT_FALSE(menu->ControlsPage->gameObject->activeSelf());
    EXPECT_EQ(closed, 0);
}
}  // namespace
