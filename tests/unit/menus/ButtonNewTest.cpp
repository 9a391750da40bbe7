// The animated button: press detection on desktop and Android, the shrink-and-grow animation on
// TimeControl::Delta, when it fires, and what hiding it does.
#include <vector>

#include "Gameplay/GameControl.h"
#include "MenusFixture.h"

namespace {

// Drives a button through real frames and checks its cycle: a press starts a shrink from 1.0 to
// 0.85, a grow back follows, and the firing falls at the end of one of the two. OneButton builds
// the scene and runs a frame; each test then feeds input, steps frames and reads State,
// OverallSize, Clicked and a firing counter. The frame counts are exact, so an extra frame before
// a check changes its result. Counters and callbacks have to be attached before the click they are
// to observe.
class ButtonNewTest : public MenusTest {
protected:
    /// A scene with TimeControl and one menu holding one button; its first frame has run.
    ButtonNew* OneButton(std::function<void(ButtonNew&)> setup = nullptr) {
        // Setup runs while the scene is being built, so what it changes on the button is in place
        // before the first frame.
        LoadScene("Buttons", [&] {
            CreateTimeControl();
            menu = MenuWithButton("Menu");
            if (setup) setup(*menu->Buttons[0]);
        });
        Frames(1);
        return menu->Buttons[0];
    }
    // Set by OneButton and null until then; the ClickReader test builds its own scene and leaves
    // it null.
    Menu* menu = nullptr;
};

TEST_F(ButtonNewTest, FiresAfterTheShrinkOrAfterTheWholePress) {
    struct Case {
        bool clickOnGrow;
        int frames;  // after the press frame, at 60 frames per second
        ButtonStates stateAfter;
        float sizeAfter;
    };
    // Each phase covers 0.15 of size in 0.15 s, which is 9 frames at 60 per second. Firing on
    // shrink therefore leaves the button at 0.85 about to grow, while ClickOnGrow waits 9 + 9 = 18
    // frames and ends at rest.
    for (Case c :
         {Case{false, 9, ButtonStates::Grow, 0.85f}, Case{true, 18, ButtonStates::Normal, 1.0f}}) {
        SCOPED_TRACE(c.clickOnGrow ? "ClickOnGrow" : "fires on shrink");
        ButtonNew* b = OneButton([&](ButtonNew& b) { b.ClickOnGrow = c.clickOnGrow; });
        auto fired = CountFirings(*b);
        Click(*b);
        EXPECT_EQ(b->State, ButtonStates::Shrink);
        EXPECT_EQ(b->OverallSize, 1.0f) << "the press frame only starts the shrink";
        const int n = FramesUntil([&] { return *fired > 0; });
        EXPECT_EQ(n, c.frames);
        EXPECT_FLOAT_EQ(n * Time::kFrameSeconds, c.clickOnGrow ? 0.30f : 0.15f);
        EXPECT_TRUE(b->Clicked);
        EXPECT_EQ(b->State, c.stateAfter);
        EXPECT_EQ(b->OverallSize, c.sizeAfter);
        Frames(1);
        EXPECT_FALSE(b->Clicked) << "Clicked lasts until the button's next update";
    }
}

TEST_F(ButtonNewTest, InActiveButtonAnimatesButNeverFires) {
    ButtonNew* b = OneButton([](ButtonNew& b) { b.InActive = true; });
    // Counted before the test adds its own callback, so the 1 is what the button brings itself.
    const int before = int(b->ButtonClicked.Count());
    bool ran = false;
    b->ButtonClicked.Add([&] { ran = true; });
    Click(*b);
    float smallest = 1.0f;
    bool clicked = false;
    // Sampled every frame because both signs are brief: 0.85 is reached only at the turn, and
    // Clicked would be gone by the button's next update. The 18 frames cover the shrink and the
    // grow.
    for (int i = 0; i < 18; ++i) {
        Frames(1);
        smallest = std::min(smallest, b->OverallSize);
        clicked = clicked || b->Clicked;
    }
    EXPECT_EQ(before, 1) << "Test is always in the list";
    EXPECT_FALSE(ran);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(smallest, 0.85f);
    EXPECT_EQ(b->State, ButtonStates::Normal);
    EXPECT_EQ(b->OverallSize, 1.0f);
}

TEST_F(ButtonNewTest, OnAndroidAFingerRestingOnTheButtonFiresOncePerFullCycle) {
    Application::SetPlatform(RuntimePlatform::Android);
    ButtonNew* b = OneButton();
    auto fired = CountFirings(*b);
    const Vector2 p = Centre(*b);
    Input::QueueTouch(0, p.x, p.y, TouchPhase::Began);
    Frames(1);  // the press frame
    std::vector<int> firings;
    // The period is 9 + 9 + 1 = 19 frames, giving 9, 28 and 47; the next firing would come at 66,
    // past the end of the loop.
    for (int frame = 1; frame <= 57; ++frame) {
        const int seen = *fired;
        Frames(1);
        if (*fired != seen) firings.push_back(frame);
    }
    // 9 frames of shrink, 9 of grow, one at rest in which the finger presses again.
    EXPECT_EQ(firings, (std::vector<int>{9, 28, 47}));
}

TEST_F(ButtonNewTest, OnAndroidTwoTouchesOrAMouseClickPressNothing) {
    Application::SetPlatform(RuntimePlatform::Android);
    ButtonNew* b = OneButton();
    auto fired = CountFirings(*b);
    const Vector2 p = Centre(*b);
    Input::QueueTouch(0, p.x, p.y, TouchPhase::Began);
    Input::QueueTouch(1, p.x + 5, p.y, TouchPhase::Began);
    Frames(30);
    EXPECT_EQ(b->State, ButtonStates::Normal);
    // Both fingers are lifted and two frames run first, so that the mouse click is judged with no
    // touch left over.
    Input::QueueTouch(0, p.x, p.y, TouchPhase::Ended);
    Input::QueueTouch(1, p.x + 5, p.y, TouchPhase::Ended);
    Frames(2);
    Click(*b);  // the mouse is not a finger here (no touch emulation)
    Frames(30);
    EXPECT_EQ(*fired, 0);
    EXPECT_EQ(b->State, ButtonStates::Normal);
}

TEST_F(ButtonNewTest, OnDesktopOnlyTheFrameTheMouseButtonGoesDownCounts) {
    ButtonNew* b = OneButton();
    auto fired = CountFirings(*b);
    const Vector2 p = Centre(*b);
    Input::QueueMouseMove(p.x, p.y);
    Input::QueueMouseButton(0, true);
    // Long enough for three firings if holding counted as pressing, as it does for a finger on
    // Android.
    Frames(60);  // held over the button for a second
    EXPECT_EQ(*fired, 1);
    Input::QueueMouseButton(0, false);
    Frames(1);
    Click(*b);
    // Four of the nine shrink frames have run, so the next click lands mid-animation.
    Frames(4);
    Click(*b);  // during the shrink of the second press: ignored
    Frames(30);
    EXPECT_EQ(*fired, 2);
}

TEST_F(ButtonNewTest, WhileTheMatchIsPausedEachPhaseTakesFifteenFrames) {
    GameControl* game = nullptr;
    ButtonNew* b = OneButton([&](ButtonNew&) {
        game = GameObject::Create("GameControl")->AddComponent<GameControl>();
        game->enabled = false;  // only its pause switch is used here
    });
    game->PauseGame();
    ASSERT_EQ(Time::timeScale, 0.0f);
    auto fired = CountFirings(*b);
    Click(*b);
    // With time stopped, Delta is a fixed 0.01 per frame, so 0.15 of size takes 15 frames instead
    // of 9.
    EXPECT_EQ(FramesUntil([&] { return *fired > 0; }), 15);
    EXPECT_EQ(FramesUntil([&] { return b->State == ButtonStates::Normal; }), 15);
    EXPECT_EQ(TimeControl::Delta, 0.01f);
}

TEST_F(ButtonNewTest, AButtonHiddenByItsOwnClickFinishesGrowingWhenShownAgain) {
    ButtonNew* b = OneButton();
    menu->AddMoveTo(0, nullptr);  // the click hides the button's own menu
    auto fired = CountFirings(*b);
    Click(*b);
    Frames(9);
    ASSERT_EQ(*fired, 1);
    EXPECT_FALSE(menu->gameObject->activeSelf());
    Frames(30);
    EXPECT_EQ(b->State, ButtonStates::Grow) << "a hidden button keeps its state";
    EXPECT_EQ(b->OverallSize, 0.85f);

    menu->Show();
    Click(*b);  // still growing: ignored
    EXPECT_GT(b->OverallSize, 0.85f);
    // The ignored click's own frame already made one of the nine growing steps, which leaves
    // eight.
    EXPECT_EQ(FramesUntil([&] { return b->State == ButtonStates::Normal; }), 8);
    EXPECT_EQ(*fired, 1);
    Frames(1);
    Click(*b);
    Frames(9);
    EXPECT_EQ(*fired, 2);
}

TEST_F(ButtonNewTest, HitRectangleIsTheRestSizeAroundThePivotWithOnlyLeftAndTopEdgesInside) {
    // Pivot at the button's bottom-left corner: 320 x 72 px above and right of the screen centre.
    ButtonNew* b = OneButton([](ButtonNew& b) {
        b.Origin = {0, 1};
        b.Scale = {0.25f, 0.1f};
    });
    // On the 1280 x 720 screen the pivot is (640, 360) and the size 0.25 x 1280 by 0.1 x 720.
    // Origin (0, 1) puts the pivot at the bottom left, so the top is 360 - 72 = 288.
    EXPECT_EQ(b->HitRect(), Rect(640, 288, 320, 72));
    struct Case {
        Vector2 p;
        bool presses;
    };
    // The right edge is 640 + 320 = 960 and the bottom 288 + 72 = 360; points exactly on them
    // miss, while the corner (640, 288) hits.
    for (Case c :
         {Case{{640, 288}, true}, Case{{959.5f, 359.5f}, true}, Case{{960, 300}, false},
          Case{{700, 360}, false}, Case{{639.5f, 300}, false}, Case{{700, 287.5f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        Click(c.p);
        EXPECT_EQ(b->State == ButtonStates::Shrink, c.presses);
        // A press needs 18 frames to come back to rest; without the wait the next case would still
        // see the previous animation.
        Frames(20);
    }
    b->OverallSize = 0.9f;
    EXPECT_EQ(b->HitRect(), Rect(640, 288, 320, 72)) << "the press area does not shrink";
}

TEST_F(ButtonNewTest, CallbacksRunInOrderWithClickedAlreadySet) {
    ButtonNew* b = OneButton();
    std::vector<std::string> calls;
    b->ButtonClicked.Add([&] { calls.push_back(b->Clicked ? "a+" : "a"); });
    const auto second = b->ButtonClicked.Add([&] { calls.push_back("b"); });
    b->ButtonClicked.Add([&] {
        calls.push_back("c");
        b->ButtonClicked.Add([&] { calls.push_back("late"); });  // from the next firing on
    });
    Click(*b);
    Frames(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b", "c"}));

    EXPECT_TRUE(b->ButtonClicked.Remove(second));
    EXPECT_FALSE(b->ButtonClicked.Remove(second));
    Frames(20);  // back at rest, Clicked cleared
    calls.clear();
    b->OnClickNextGame();
    // "late" appears once although "c" has now added it twice: the copy added during this firing
    // waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "late"})) << "no Clicked without a press";
    EXPECT_EQ(b->State, ButtonStates::Normal) << "OnClickNextGame does not animate";
}

/// Reads its button's Clicked flag every frame, as menus do.
struct ClickReader : Menu {
    // Counts frames in which the flag was seen, so a flag that stayed up for two updates would
    // count twice.
    int seen = 0;
    void Update() override { seen += Buttons[0]->Clicked ? 1 : 0; }
};

TEST_F(ButtonNewTest, AMenuUpdatedBeforeItsButtonSeesClickedOncePerFiring) {
    ClickReader* reader = nullptr;
    LoadScene("Reader", [&] {
        CreateTimeControl();
        reader = MenuWithButton<ClickReader>("Reader");
    });
    Frames(1);
    Click(*reader->Buttons[0]);
    // Outlasts the 18-frame cycle, so the second click finds the button at rest.
    Frames(40);
    Click(*reader->Buttons[0]);
    Frames(40);
    EXPECT_EQ(reader->seen, 2);
}

TEST_F(ButtonNewTest, DestroyUIElementTurnsTheButtonOffAndRemovesIt) {
    ButtonNew* b = OneButton();
    b->DestroyUIElement();
    // Checked before the next frame, because the button is switched off at once but gone only
    // after that frame; b must not be used from then on.
    EXPECT_FALSE(b->enabled);
    Frames(1);
    EXPECT_EQ(menu->ButtonAt(0), nullptr) << "the menu's handle reads null once the button is gone";
    EXPECT_EQ(Menu::DumpVisible()[0]["buttons"].size(), 0u);
}

}  // namespace
