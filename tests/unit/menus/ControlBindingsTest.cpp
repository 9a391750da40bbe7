// The key and pad bindings: the original controls as defaults, clashes swapped or refused, the
// store read with checks and written on change, and what the match and the menus see.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ControlBindings.h"
#include "input/Input.h"
#include "prefs/PlayerPrefs.h"

namespace {
using A = BindAction;
using B = ControlBindings;

class ControlBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        B::Load();
        Input::Reset();
    }
    void TearDown() override { SetUp(); }

    static void Key(KeyCode k, bool down) {
        Input::QueueKey(k, down);
        Input::BeginFrame();
    }
    static void Pad(PadButton b, bool down) {
        Input::QueuePadButton(b, down);
        Input::BeginFrame();
    }
};

TEST_F(ControlBindingsTest, DefaultsAreTheOriginalControlsAndNothingIsStored) {
    const struct {
        A action;
        const char* key;
        const char* pad;
    } defaults[] = {
        {A::Up, "Up", "dpup"},         {A::Down, "Down", "dpdown"},
        {A::Left, "Left", "dpleft"},   {A::Right, "Right", "dpright"},
        {A::Pass, "Z", "a"},           {A::Dribble, "X", "x"},
        {A::Shoot, "C", "b"},          {A::Sprint, "D", "rightshoulder"},
        {A::Pause, "Escape", "start"}, {A::Confirm, "Return", "back"},
        {A::Back, "Escape", "b"},
    };
    const nlohmann::json dump = B::Dump();
    ASSERT_EQ(dump.size(), std::size(defaults));
    for (const auto& d : defaults) {
        SCOPED_TRACE(B::ActionName(d.action));
        EXPECT_EQ(dump[B::ActionName(d.action)]["key"], d.key);
        EXPECT_EQ(dump[B::ActionName(d.action)]["pad"], d.pad);
        EXPECT_FALSE(PlayerPrefs::HasKey(B::StoreKey(d.action, false)));
    }
    // The defaults themselves double nothing.
    for (int a = 0; a < kBindActionCount; ++a)
        for (int b = 0; b < kBindActionCount; ++b) {
            if (!B::Clash(A(a), A(b))) continue;
            EXPECT_NE(B::Key(A(a)), B::Key(A(b))) << B::ActionName(A(a)) << B::ActionName(A(b));
            EXPECT_NE(B::Pad(A(a)), B::Pad(A(b))) << B::ActionName(A(a)) << B::ActionName(A(b));
        }
}

TEST_F(ControlBindingsTest, AClashSwapsOrIsRefusedAndNeverDoublesAKey) {
    const struct {
        const char* what;
        A action;
        KeyCode key;
        BindOutcome::Result result;
        A other;  ///< Swapped: who took the old key
    } cases[] = {
        {"a free key", A::Shoot, KeyCode::V, BindOutcome::Bound, A::Count},
        {"its own key", A::Shoot, KeyCode::C, BindOutcome::Unchanged, A::Count},
        {"pass's key", A::Shoot, KeyCode::Z, BindOutcome::Swapped, A::Pass},
        {"sprint's key", A::Dribble, KeyCode::D, BindOutcome::Swapped, A::Sprint},
        // Confirm and pass both confirm in menus, and confirm means nothing in play.
        {"pass's key on confirm", A::Confirm, KeyCode::Z, BindOutcome::Bound, A::Count},
        // Back means nothing in play; dribble means nothing in menus.
        {"dribble's key on back", A::Back, KeyCode::X, BindOutcome::Bound, A::Count},
        // Confirm and shoot mean confirm and back in menus.
        {"shoot's key on confirm", A::Confirm, KeyCode::C, BindOutcome::Swapped, A::Shoot},
        // Up clashes with pause in play and with back in menus: both take the arrow.
        {"Escape on up", A::Up, KeyCode::Escape, BindOutcome::Swapped, A::Pause},
        // Back would take the up arrow from up, which would give Escape to up, where pause has it.
        {"the up arrow on back", A::Back, KeyCode::UpArrow, BindOutcome::Refused, A::Count},
        {"the screenshot key", A::Shoot, KeyCode::F12, BindOutcome::Refused, A::Count},
        {"full screen", A::Pause, KeyCode::F11, BindOutcome::Refused, A::Count},
        {"the second player's shoot", A::Shoot, KeyCode::P, BindOutcome::Refused, A::Count},
        {"no key", A::Shoot, KeyCode::None, BindOutcome::Refused, A::Count},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        B::RestoreDefaults();
        const Binding before = B::Get(c.action);
        const KeyCode otherBefore = c.other == A::Count ? KeyCode::None : B::Key(c.other);
        const BindOutcome out = B::SetKey(c.action, c.key);
        EXPECT_EQ(out.result, c.result);
        if (c.result == BindOutcome::Refused) {
            EXPECT_FALSE(out.reason.empty());
            EXPECT_EQ(B::Key(c.action), before.key) << "a refusal changes nothing";
        } else {
            EXPECT_EQ(B::Key(c.action), c.key);
        }
        if (c.result == BindOutcome::Swapped) {
            EXPECT_EQ(out.other, c.other);
            EXPECT_EQ(B::Key(c.other), before.key) << "the other action takes the old key";
            EXPECT_NE(otherBefore, before.key);
        }
        for (int a = 0; a < kBindActionCount; ++a)
            for (int b = a + 1; b < kBindActionCount; ++b)
                if (B::Clash(A(a), A(b))) {
                    EXPECT_NE(B::Key(A(a)), B::Key(A(b)))
                        << B::ActionName(A(a)) << " and " << B::ActionName(A(b)) << " doubled";
                }
    }
    // Pad buttons follow the same rules; the pad's home button stays the system's.
    B::RestoreDefaults();
    EXPECT_EQ(B::SetPad(A::Sprint, PadButton::A).result, BindOutcome::Swapped);
    EXPECT_EQ(B::Pad(A::Pass), PadButton::RightShoulder);
    EXPECT_EQ(B::Pad(A::Confirm), PadButton::Back) << "confirm keeps its own button";
    EXPECT_EQ(B::SetPad(A::Sprint, PadButton::Guide).result, BindOutcome::Refused);
    EXPECT_EQ(B::SetPad(A::Sprint, PadButton::RightTrigger).result, BindOutcome::Bound);
}

TEST_F(ControlBindingsTest, ChangesAreStoredAndComeBackAtTheNextStart) {
    B::SetKey(A::Shoot, KeyCode::Z);  // swapped: both are written
    B::SetPad(A::Sprint, PadButton::LeftTrigger);
    EXPECT_EQ(PlayerPrefs::GetString("Settings.Bind.Shoot.Key"), "Z");
    EXPECT_EQ(PlayerPrefs::GetString("Settings.Bind.Pass.Key"), "C");
    EXPECT_EQ(PlayerPrefs::GetString("Settings.Bind.Sprint.Pad"), "lefttrigger");
    EXPECT_FALSE(PlayerPrefs::HasKey("Settings.Bind.Dribble.Key")) << "unchanged, unwritten";
    const nlohmann::json before = B::Dump();
    B::Load();  // read afresh from the defaults and the store, as at a start
    EXPECT_EQ(B::Dump(), before);

    // A cycle of three comes back exactly, though loading applies it one action at a time.
    B::RestoreDefaults();
    B::SetKey(A::Pass, KeyCode::X);
    B::SetKey(A::Dribble, KeyCode::C);
    ASSERT_EQ(B::Key(A::Shoot), KeyCode::Z);
    const nlohmann::json cycle = B::Dump();
    B::Load();
    EXPECT_EQ(B::Dump(), cycle);

    B::RestoreDefaults();
    for (int a = 0; a < kBindActionCount; ++a) {
        EXPECT_FALSE(PlayerPrefs::HasKey(B::StoreKey(A(a), false)));
        EXPECT_FALSE(PlayerPrefs::HasKey(B::StoreKey(A(a), true)));
    }
}

TEST_F(ControlBindingsTest, BadStoredNamesFallBackToTheDefaults) {
    const struct {
        const char* key;
        nlohmann::json value;
        A action;
        bool pad;
        const char* kept;
    } cases[] = {
        {"Settings.Bind.Shoot.Key", "Banana", A::Shoot, false, "C"},
        {"Settings.Bind.Shoot.Key", "", A::Shoot, false, "C"},
        {"Settings.Bind.Shoot.Key", 7, A::Shoot, false, "C"},  // another type
        {"Settings.Bind.Shoot.Key", "F12", A::Shoot, false, "C"},
        {"Settings.Bind.Shoot.Key", "c", A::Shoot, false, "C"},  // names are exact
        {"Settings.Bind.Shoot.Pad", "B", A::Shoot, true, "b"},
        {"Settings.Bind.Shoot.Pad", "guide", A::Shoot, true, "b"},
        {"Settings.Bind.Sprint.Pad", "lefttrigger", A::Sprint, true, "lefttrigger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        PlayerPrefs::DeleteAll();
        if (c.value.is_string())
            PlayerPrefs::SetString(c.key, c.value.get<std::string>());
        else
            PlayerPrefs::SetInt(c.key, c.value.get<int>());
        B::Load();
        EXPECT_EQ(B::Dump()[B::ActionName(c.action)][c.pad ? "pad" : "key"], c.kept);
    }
    // A hand-edited store that gives two actions one key: the later one gives way, nothing doubles.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("Settings.Bind.Pass.Key", "V");
    PlayerPrefs::SetString("Settings.Bind.Shoot.Key", "V");
    B::Load();
    EXPECT_NE(B::Key(A::Pass), B::Key(A::Shoot));
    EXPECT_TRUE(B::Key(A::Pass) == KeyCode::V || B::Key(A::Shoot) == KeyCode::V);
}

TEST_F(ControlBindingsTest, TheGameSeesTheBoundKeysAndButtonsOnly) {
    B::SetKey(A::Shoot, KeyCode::V);
    B::SetPad(A::Shoot, PadButton::Y);
    Key(KeyCode::C, true);
    EXPECT_FALSE(B::Held(A::Shoot)) << "the old key no longer shoots";
    Key(KeyCode::C, false);
    Key(KeyCode::V, true);
    EXPECT_TRUE(B::Pressed(A::Shoot));
    EXPECT_TRUE(B::MenuBackPressed(true)) << "shoot goes back in a navigable menu";
    EXPECT_FALSE(B::MenuBackPressed(false)) << "not in a menu shown during play";
    Key(KeyCode::V, false);
    Pad(PadButton::Y, true);
    EXPECT_TRUE(B::Held(A::Shoot));
    Pad(PadButton::Y, false);

    // The run keys make the axes; the stick wins where it is pushed further.
    B::SetKey(A::Left, KeyCode::A);
    Key(KeyCode::A, true);
    EXPECT_EQ(B::Horizontal(), -1.0f);
    Input::SetGamepadAxes(0.0f, 0.4f);
    EXPECT_EQ(B::Vertical(), 0.4f);
    Key(KeyCode::A, false);
    Key(KeyCode::LeftArrow, true);
    EXPECT_EQ(B::Horizontal(), 0.0f) << "the arrow was given up";
    Input::SetGamepadAxes(0.0f, 0.0f);

    // The hints name what is bound, the pad's as the connected pad prints it.
    EXPECT_EQ(B::KeyLabel(A::Shoot), "V");
    EXPECT_EQ(B::KeyLabel(A::Confirm), "回车");
    Input::SetPad(PadLayout::PlayStation4, "Wireless Controller");
    EXPECT_EQ(B::PadLabel(A::Shoot), "△");
    Input::SetPad(PadLayout::Generic, "");
}

TEST_F(ControlBindingsTest, ThePadsYSprintsAsOfOldUntilSprintOrYIsRebound) {
    Pad(PadButton::Y, true);
    EXPECT_TRUE(B::Pressed(A::Sprint));
    EXPECT_TRUE(B::Held(A::Sprint));
    Pad(PadButton::Y, false);

    B::SetPad(A::Sprint, PadButton::LeftShoulder);
    Pad(PadButton::Y, true);
    EXPECT_FALSE(B::Held(A::Sprint)) << "sprint has a button of the player's choosing";
    Pad(PadButton::Y, false);

    B::RestoreDefaults();
    B::SetPad(A::Dribble, PadButton::Y);
    Pad(PadButton::Y, true);
    EXPECT_TRUE(B::Held(A::Dribble));
    EXPECT_FALSE(B::Held(A::Sprint)) << "Y was given to another action";
    Pad(PadButton::Y, false);
}
}  // namespace
