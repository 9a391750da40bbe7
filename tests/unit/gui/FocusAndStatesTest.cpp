// Keyboard and gamepad focus of the retained UI, the `ui` dump, and the visual state machine.
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "gui/UIFocus.h"
#include "gui/VirtualJoystick.h"
#include "gui/VisualStateMachine.h"

namespace {
// Drives keyboard focus and a trigger-driven panel switcher through small scenes built in code,
// advancing frames by hand and reading back what had focus, what was clicked and what was visible.
// Each focus test fills a fresh canvas through Build, steps a frame so that focus settles, then
// sends keys through Tap. Buttons append their own name to a shared click list, so one vector
// shows both which button fired and in what order. The later fixture does the same with events:
// its handlers log into a list whose order proves when state changes and queued triggers take
// effect.
class FocusAndStatesFocusTest : public GuiTest {
protected:
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;

    Button* Add(const std::string& name, const Rect& r, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvas)->transform);
        go->AddComponent<RectTransform>()->SetFractions(r);
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // The build callback is captured by reference, as are the locals inside the tests' lambdas, so
    // this relies on LoadScene running it before Build returns. The canvas is created first
    // because Add falls back to it as parent.
    void Build(std::function<void()> build) {
        LoadScene("UI", [&] {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            build();
        });
    }
    // Press and release each get their own frame, so two taps of the same key count as two
    // presses. A check after Tap therefore sees the state two frames later.
    void Tap(KeyCode k) {
        Input::QueueKey(k, true);
        Frames(1);
        Input::QueueKey(k, false);
        Frames(1);
    }
    static std::string Focused() {
        Button* b = UIFocus::FocusedButton();
        return b ? b->gameObject->name : "";
    }
};

// A grid:  A  B  C
//             D
TEST_F(FocusAndStatesFocusTest, ArrowsMoveByGeometryAndReturnClicks) {
    Build([&] {
        Add("C", Rect(0.7f, 0.1f, 0.2f, 0.1f));
        Add("A", Rect(0.1f, 0.1f, 0.2f, 0.1f));
        Add("B", Rect(0.4f, 0.1f, 0.2f, 0.1f));
        // D is shifted off B's column on purpose: its centre is at x 0.55, against 0.2, 0.5 and
        // 0.8 for A, B and C. Down from B must still find it, and Up from it must pick B, the
        // nearest.
        Add("D", Rect(0.45f, 0.5f, 0.2f, 0.1f));
    });
    Frames(1);
    EXPECT_EQ(Focused(), "A");  // reading order, not creation order
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "B");
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "D");
    Tap(KeyCode::DownArrow);  // nothing below: stays
    EXPECT_EQ(Focused(), "D");
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "B");
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Return);
    Tap(KeyCode::Z);  // the pad's A
    EXPECT_EQ(clicks, (std::vector<std::string>{"C", "C"}));
}

TEST_F(FocusAndStatesFocusTest, HiddenOrLockedButtonsAreSkippedAndEscapePressesTheTopPanelsBack) {
    GameObject* panel = nullptr;
    Button* back = nullptr;
    Build([&] {
        Add("Under", Rect(0.1f, 0.8f, 0.2f, 0.1f));
        // Sits on the same row directly right of Under, so it would be the natural target of the
        // right arrow if it could take focus.
        Add("Locked", Rect(0.4f, 0.8f, 0.2f, 0.1f))->interactable = false;
        panel = GameObject::Create("Panel", canvas->transform);
        panel->AddComponent<RectTransform>()->SetFractions(Rect(0.3f, 0.2f, 0.4f, 0.4f));
        Button* ok = Add("OK", Rect(0.1f, 0.1f, 0.3f, 0.3f), panel);
        back = Add("Back", Rect(0.6f, 0.1f, 0.3f, 0.3f), panel);
        FocusScope* s = panel->AddComponent<FocusScope>();
        s->backButton = back;
        s->firstSelected = ok;
        // Starts hidden so that focus first lands on Under; showing it later is what tests the
        // hand-over.
        panel->SetActive(false);
    });
    Frames(1);
    EXPECT_EQ(Focused(), "Under");
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Under");  // the locked one takes no focus
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Focused(), "OK");  // an appearing panel hands the focus to its first button
    Tap(KeyCode::Escape);
    Tap(KeyCode::C);  // the pad's B
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
    panel->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "Under");
    Tap(KeyCode::Escape);  // no panel declares a back button now
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusAndStatesFocusTest, KeyboardJoystickKeepsTheArrowsAndDisabledFocusIgnoresKeys) {
    GameObject* stick = nullptr;
    Build([&] {
        Add("A", Rect(0.1f, 0.1f, 0.2f, 0.1f));
        Add("B", Rect(0.4f, 0.1f, 0.2f, 0.1f));
        stick = GameObject::Create("Stick");
        stick->AddComponent<VirtualJoystick>();
    });
    Frames(1);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "A");
    // With the stick gone, only the disabled switch can be holding the arrows back in the next
    // checks.
    stick->SetActive(false);
    UIFocus::SetEnabled(false);
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::Return);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(clicks.empty());
    UIFocus::SetEnabled(true);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusAndStatesFocusTest, SourcesJoinTheOrderAndTheUiDumpListsVisibleElements) {
    int pressed = 0;
    Build([&] {
        Add("A", Rect(0.1f, 0.1f, 0.2f, 0.1f));
        GameObject* label = GameObject::Create("Label", canvas->transform);
        label->AddComponent<RectTransform>()->SetFractions(Rect(0.5f, 0.5f, 0.25f, 0.1f));
        label->AddComponent<Text>()->text = "你好";
        GameObject* hidden = GameObject::Create("Hidden", canvas->transform);
        hidden->AddComponent<Image>();
        hidden->SetActive(false);
    });
    // Source rectangles are in pixels: 640, 72 puts this item on A's row, to its right, where the
    // right arrow finds it. The callback holds a reference to the local counter, so the source
    // must be removed before the test ends.
    int id = UIFocus::AddSource([&pressed](std::vector<FocusItem>& out) {
        out.push_back({42, Rect(640, 72, 256, 72), [&pressed] { ++pressed; }});
    });
    Frames(1);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(UIFocus::FocusedItem(), 42u);
    Tap(KeyCode::Return);
    EXPECT_EQ(pressed, 1);
    UIFocus::RemoveSource(id);
    Frames(1);
    EXPECT_EQ(Focused(), "A");

    nlohmann::json ui = GUISystem::Current()->DumpRetained();
    // The canvas and the inactive Hidden add no entries, and A counts once although it carries
    // both an Image and a Button.
    ASSERT_EQ(ui.size(), 2u);
    EXPECT_EQ(ui[0]["path"], "Canvas/A");
    EXPECT_EQ(ui[0]["type"], "Button");
    EXPECT_EQ(ui[0]["interactable"], true);
    // Fractions times a 1280 by 720 screen: 0.1 and 0.2 of the width give 128 and 256, 0.1 of the
    // height gives 72.
    EXPECT_EQ(ui[0]["rect"], nlohmann::json({128, 72, 256, 72}));
    EXPECT_EQ(ui[1]["path"], "Canvas/Label");
    EXPECT_EQ(ui[1]["type"], "Text");
    EXPECT_EQ(ui[1]["text"], "你好");
}

// ---- The visual state machine -------------------------------------------------------------------

class FocusAndStatesStatesTest : public GuiTest {
protected:
    VisualStateMachine* sm = nullptr;
    std::vector<std::string> events;

    void Build() {
        LoadScene("States", [&] {
            GameObject* root = GameObject::Create("Root");
            for (const char* p : {"A", "B"}) GameObject::Create(p, root->transform);
            GameObject::Create("Inner", root->transform->Find("B"));
            auto g = std::make_shared<VisualStateGraph>();
            g->panels = {"A", "B", "B/Inner"};
            // Each state lists its name, the panels it shows, those it hides and the events it
            // fires. Panels it doesn't mention stay as they were.
            g->states = {{"one", {"A"}, {"B"}, {}},
                         {"two", {"B"}, {"A"}, {"Entered", "Chain"}},
                         {"three", {"A"}, {"B/Inner"}, {"Entered"}}};
            // Trigger, source state, target state; an empty source matches every state.
            g->transitions = {{"go", "one", "two"}, {"next", "two", "three"}, {"home", "", "one"}};
            sm = root->AddComponent<VisualStateMachine>();
            sm->graph = g;
            // Logs the state seen from inside the event, which proves the switch happens before
            // the events fire.
            sm->BindEvent("Entered", [this] { events.push_back(sm->currentState()); });
            sm->BindEvent("Chain", [this] {
                events.push_back("chain");
                sm->SetTrigger("next");  // runs after this event returns
                events.push_back("chain done");
            });
        });
    }
};

TEST_F(FocusAndStatesStatesTest, TriggersSwitchPanelsAndFireEventsInOrder) {
    Build();
    Frames(1);
    EXPECT_EQ(sm->currentState(), "one");
    EXPECT_EQ(sm->VisiblePanels(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(sm->SetTrigger("next"));  // no transition from "one"
    EXPECT_EQ(sm->lastTrigger(), "");
    EXPECT_TRUE(sm->SetTrigger("go"));
    // The nested trigger waits until "Chain" has finished, hence "chain done" before "three", yet
    // it is handled before the outer SetTrigger returns, so no frame is needed here.
    EXPECT_EQ(events, (std::vector<std::string>{"two", "chain", "chain done", "three"}));
    EXPECT_EQ(sm->currentState(), "three");
    EXPECT_EQ(sm->lastTrigger(), "next");
    // "three" never mentions B, so B stays visible from "two" while its child is hidden.
    EXPECT_EQ(sm->VisiblePanels(), (std::vector<std::string>{"A", "B"}));  // Inner hidden
    EXPECT_TRUE(sm->SetTrigger("home"));                                   // from any state
    EXPECT_EQ(sm->currentState(), "one");
}

}  // namespace
