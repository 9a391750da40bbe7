// Authored menu layouts: the shipped file reads cleanly, and each kind of fault names its place
// and leaves the built-in value standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/MenuBuilder.h"

namespace {
using menus::ButtonLayout;
using menus::MenuLayout;
using menus::MenuLayouts;

// Feeds JSON text to ParseMenuLayouts along with a set of starting layouts, then checks the merged
// layouts and the list of problems. The starting set supplies the values that the text leaves out
// and also decides which menu names are accepted. The one built here holds a single menu with one
// button, whose values differ from each other so that a lost or overwritten field shows up.
MenuLayouts BuiltIn() {
    ButtonLayout b;
    b.Position = {0.5f, 0.5f};
    b.Scale = {0.2f, 0.1f};
    b.Text = "built-in";
    MenuLayout m;
    m.Buttons = {b};
    return {{"PauseMenu", m}};
}

TEST(MenuLayoutTest, TheShippedMatchLayoutReadsWithoutProblems) {
    std::ifstream in(std::filesystem::path(FC_SOURCE_CONTENT) / "menus_match.json");
    ASSERT_TRUE(in) << "content/menus_match.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    // The names must be listed even with empty layouts, since a menu missing from the starting set
    // is reported as a problem.
    MenuLayouts given = {{"InGameMenu", {}}, {"PauseMenu", {}}, {"MatchEndMenu", {}}};
    std::vector<std::string> problems;
    MenuLayouts read = menus::ParseMenuLayouts(text.str(), given, problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // One button per role: pause; resume, end and settings; exit, draw and collect.
    EXPECT_EQ(read["InGameMenu"].Buttons.size(), 1u);
    EXPECT_EQ(read["PauseMenu"].Buttons.size(), 3u);
    EXPECT_EQ(read["MatchEndMenu"].Buttons.size(), 3u);
    for (const char* menu : {"InGameMenu", "PauseMenu", "MatchEndMenu"}) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(read[menu].BackButton, 0) << "Escape presses every screen's first button";
        // The product is zero if either side is, so a button without width or height fails.
        for (const ButtonLayout& b : read[menu].Buttons) EXPECT_GT(b.Scale.x * b.Scale.y, 0.0f);
    }
    // The pause button leaves the arrows to the players; the result waits out a held key.
    EXPECT_FALSE(read["InGameMenu"].Navigable);
    EXPECT_TRUE(read["PauseMenu"].Navigable);
    EXPECT_EQ(read["MatchEndMenu"].InputDelay, 1.0f);
}

TEST(MenuLayoutTest, FieldsLeftOutKeepTheirValuesAndExtraButtonsAreAdded) {
    std::vector<std::string> problems;
    MenuLayouts read = menus::ParseMenuLayouts(
        R"({"PauseMenu": {"PlayShowSound": true, "buttons": [{"Text": "继续", "ClickOnGrow": true}, {"Scale": [0.1, 0.1]}]}})",
        BuiltIn(), problems);
    EXPECT_TRUE(problems.empty());
    const MenuLayout& m = read["PauseMenu"];
    EXPECT_TRUE(m.PlayShowSound);
    ASSERT_EQ(m.Buttons.size(), 2u);
    EXPECT_EQ(m.Buttons[0].Text, "继续");
    EXPECT_TRUE(m.Buttons[0].ClickOnGrow);
    // The text gives this button no position, so the one from BuiltIn remains although other
    // fields of the same button were replaced.
    EXPECT_EQ(m.Buttons[0].Position, Vector2(0.5f, 0.5f));
    EXPECT_EQ(m.Buttons[1].Scale, Vector2(0.1f, 0.1f));
    // The second button has no built-in counterpart, so its missing fields take ButtonLayout's own
    // defaults rather than values from the first button.
    EXPECT_EQ(m.Buttons[1].FontSize, 0.02f);
}

TEST(MenuLayoutTest, EachFaultNamesItsPlaceAndTheBuiltInValueStands) {
    struct Case {
        const char* text;
        const char* place;  // the message starts with it
    };
    // The faults go from the outside in: a wrong or cut-off document, an unknown menu, a wrong
    // menu type, an unknown field, then bad values inside a button.
    for (Case c :
         {Case{"[1, 2]", "the file"}, Case{"{\"PauseMenu\": ", "the file"},
          Case{R"({"ShopMenu": {}})", "ShopMenu"}, Case{R"({"PauseMenu": []})", "PauseMenu"},
          Case{R"({"PauseMenu": {"Colour": 1}})", "PauseMenu.Colour"},
          Case{R"({"PauseMenu": {"buttons": {}}})", "PauseMenu.buttons"},
          Case{R"({"PauseMenu": {"buttons": [{"Scale": [-0.1, 0.1]}]}})",
               "PauseMenu.buttons[0].Scale"},
          Case{R"({"PauseMenu": {"buttons": [{"Position": [0.5]}]}})",
               "PauseMenu.buttons[0].Position"},
          Case{R"({"PauseMenu": {"buttons": [{"Text": 5}]}})", "PauseMenu.buttons[0].Text"},
          Case{R"({"PauseMenu": {"buttons": [{"Backs": ["a", 2]}]}})",
               "PauseMenu.buttons[0].Backs"},
          Case{R"({"PauseMenu": {"buttons": [{"FontSize": -1}]}})",
               "PauseMenu.buttons[0].FontSize"},
          Case{R"({"PauseMenu": {"buttons": [{"ClickOnGrow": "yes"}]}})",
               "PauseMenu.buttons[0].ClickOnGrow"},
          Case{R"({"PauseMenu": {"buttons": ["button"]}})", "PauseMenu.buttons[0]"}}) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        MenuLayouts read = menus::ParseMenuLayouts(c.text, BuiltIn(), problems);
        // Exactly one message per fault: a bad value must not set off further complaints.
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test.
        EXPECT_EQ(problems[0].rfind(c.place, 0), 0u) << problems[0];
        const ButtonLayout& b = read["PauseMenu"].Buttons.at(0);
        EXPECT_EQ(b.Position, Vector2(0.5f, 0.5f));
        EXPECT_EQ(b.Scale, Vector2(0.2f, 0.1f));
        EXPECT_EQ(b.Text, "built-in");
        // One wrong element rejects the whole list: for ["a", 2] the valid "a" is not kept either.
        EXPECT_TRUE(b.Backs.empty());
        EXPECT_EQ(b.FontSize, 0.02f);
        EXPECT_FALSE(b.ClickOnGrow);
        // Uses count because indexing with the name would itself create the entry.
        EXPECT_EQ(read.count("ShopMenu"), 0u);
    }
}

}  // namespace
