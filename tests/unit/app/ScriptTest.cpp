// The automation script format: what is accepted and how errors name their line.
#include <gtest/gtest.h>

#include "app/Script.h"

namespace {
// Passes literal script texts, one JSON object per line, to ParseScript. The good text must come
// back as events ordered by frame, and each bad text must give a telling message and no events.
TEST(ScriptTest, ParsesEveryEventKind) {
    std::vector<ScriptEvent> ev;
    std::string err;
    // The text also holds a blank line, a CRLF ending and a last line without a newline. None of
    // these is an error or an event, so seven lines give six events.
    ASSERT_TRUE(ParseScript(
        "{\"frame\": 10, \"key\": \"Return\", \"down\": true}\n"
        "\n"
        "{\"frame\": 5, \"touch\": {\"id\": 0, \"x\": 0.2, \"y\": 0.8, \"phase\": \"began\"}}\r\n"
        "{\"frame\": 30, \"mouse\": {\"x\": 0.5, \"y\": 0.5, \"button\": 0, \"down\": true}}\n"
        "{\"frame\": 31, \"mouse\": {\"x\": 0.5, \"y\": 0.25}}\n"
        "{\"frame\": 40, \"dump\": true}\n"
        "{\"frame\": 50, \"quit\": true}",
        ev, err))
        << err;
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Touch) << "sorted by frame";
    EXPECT_EQ(ev[1].key, KeyCode::Return);
    // This is the mouse event of frame 31, which names no button; -1 marks that.
    EXPECT_EQ(ev[3].button, -1);
    EXPECT_EQ(ev[5].kind, ScriptEvent::Kind::Quit);
}

TEST(ScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        // A fragment the message must contain, so the rest of the wording stays free to change.
        const char* mention;
    };
    const Case cases[] = {
        {"{\"frame\": 1, \"dump\": true}\nnot json", "line 2"},
        {"{\"frame\": 0, \"dump\": true}", "line 1"},
        {"{\"frame\": 1.5, \"dump\": true}", "frame"},
        {"{\"frame\": 1, \"key\": \"Enter\", \"down\": true}", "key"},
        {"{\"frame\": 1, \"key\": \"A\"}", "down"},
        {"{\"frame\": 1, \"touch\": {\"id\": 0, \"x\": 1.5, \"y\": 0, \"phase\": \"began\"}}",
         "fraction"},
        {"{\"frame\": 1, \"touch\": {\"id\": 0, \"x\": 0, \"y\": 0, \"phase\": \"up\"}}", "phase"},
        {"{\"frame\": 1, \"mouse\": {\"x\": 0, \"y\": 0, \"button\": 3, \"down\": true}}",
         "button"},
        {"{\"frame\": 1, \"dump\": true, \"quit\": true}", "exactly one"},
        {"{\"frame\": 1, \"teleport\": true}", "unknown event"},
        {"[1, 2]", "object"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptEvent> ev;
        std::string err;
        EXPECT_FALSE(ParseScript(c.text, ev, err)) << c.text;
        EXPECT_NE(err.find(c.mention), std::string::npos) << c.text << " -> " << err;
        // The first case has a good line before the bad one, and even that event must not be
        // handed out.
        EXPECT_TRUE(ev.empty());
    }
}

}  // namespace
