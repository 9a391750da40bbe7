// The lobby graph's strict reader: the shipped file reads clean, and each kind of bad entry is
// reported by its place and left out while the good entries stay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Content/LobbyStates.h"
#include "UIManager.h"

namespace {
using lobby::ParseLobbyStates;

// Reads the graph from the source content folder. A file that cannot be opened gives an empty
// string and no error here, so a wrong path shows up only in the calling test's checks.
std::string Shipped() {
    std::ifstream in(std::string(FC_SOURCE_CONTENT) + "/lobby_states.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// States must match the built-in graph one by one and in the same order, so an edit to the states
// of one has to be made in the other. Transitions are compared by count and by the presence of
// four triggers.
TEST(LobbyStatesTest, TheShippedGraphReadsCleanAndMatchesTheBuiltInOne) {
    std::vector<std::string> problems;
    std::vector<std::string> events = UIManager::StateEvents();
    events.push_back("BackToPreviewStage");  // the scene's own event
    VisualStateGraph g = ParseLobbyStates(Shipped(), events, problems);
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    VisualStateGraph b = lobby::BuiltInLobbyStates();
    // Stops the test on a size mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(g.states.size(), b.states.size());
    for (size_t i = 0; i < g.states.size(); ++i) {
        EXPECT_EQ(g.states[i].name, b.states[i].name);
        EXPECT_EQ(g.states[i].show, b.states[i].show);
        EXPECT_EQ(g.states[i].hide, b.states[i].hide);
        EXPECT_EQ(g.states[i].events, b.states[i].events);
    }
    ASSERT_EQ(g.transitions.size(), b.transitions.size());
    for (const char* t : {"进入课堂", "下一个场景", "返回快速比赛菜单", "回开始页面"}) {
        bool found = false;
        for (const auto& tr : g.transitions) found = found || tr.trigger == t;
        EXPECT_TRUE(found) << t;
    }
}

// Each case holds one fault, so exactly one message is expected, and the counts tell how many
// valid states and transitions survive beside it.
TEST(LobbyStatesTest, BadEntriesAreNamedAndLeftOut) {
    // An unclosed object ending in a comma, which the cases using it complete. It declares P and
    // Q, so R is an unknown panel.
    const std::string head = R"({"panels": ["P", "Q"], )";
    const std::string good = R"({"name": "good", "show": ["P"]})";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // a part of the one message expected
        size_t states, transitions;
    };
    // Of two states with one name the first stays, hence 1. In the trigger case a missing "from"
    // means the same as "*", so the second transition clashes with the first and only the first is
    // kept.
    const Case cases[] = {
        {"not JSON", "{\"panels\": [", "the file: is not valid JSON", 0, 0},
        {"unknown top field", head + R"("states": [], "transitions": [], "extra": 1})",
         "the file: unknown field \"extra\"", 0, 0},
        {"missing list", head + R"("states": [)" + good + "]}",
         "the file: missing field \"transitions\"", 1, 0},
        {"panel outside the list",
         head + R"("states": [)" + good +
             R"(, {"name": "bad", "hide": ["R"]}], "transitions": []})",
         "states[1].hide[0]: panel \"R\" is not in \"panels\"", 1, 0},
        {"path climbing out", R"({"panels": ["../P"], "states": [], "transitions": []})",
         "panels[0]: must be an object path", 0, 0},
        {"duplicate state",
         head + R"("states": [)" + good + "," + good + R"(], "transitions": []})",
         "states[1].name: state \"good\" is defined twice", 1, 0},
        {"unknown event",
         head + R"("states": [{"name": "s", "events": ["Nope"]}], "transitions": []})",
         "states[0].events[0]: event \"Nope\" is not a lobby handler", 0, 0},
        {"shown and hidden",
         head + R"("states": [{"name": "s", "show": ["P"], "hide": ["P"]}], "transitions": []})",
         "states[0]: panel \"P\" is both shown and hidden", 0, 0},
        {"wrong kind", head + R"("states": [{"name": 3}], "transitions": []})",
         "states[0].name: expected a text, got 3", 0, 0},
        {"unknown target",
         head + R"("states": [)" + good + R"(], "transitions": [{"trigger": "t", "to": "x"}]})",
         "transitions[0].to: state \"x\" is not defined", 1, 0},
        {"trigger twice",
         head + R"("states": [)" + good +
             R"(], "transitions": [{"trigger": "t", "to": "good"}, {"trigger": "t", "from": "*", "to": "good"}]})",
         "transitions[1]: trigger \"t\" already leaves every state", 1, 1},
        {"unknown transition field",
         head + R"("states": [)" + good +
             R"(], "transitions": [{"trigger": "t", "to": "good", "when": 1}]})",
         "transitions[0]: unknown field \"when\"", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        VisualStateGraph g = ParseLobbyStates(c.text, UIManager::StateEvents(), problems);
        // The message is built only when the size is not 1, so a list that is not empty has at
        // least two entries here and index 1 is valid.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[1]);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(g.states.size(), c.states);
        EXPECT_EQ(g.transitions.size(), c.transitions);
    }
}

}  // namespace
