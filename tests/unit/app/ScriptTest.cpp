// The automation script format: what is accepted and how errors name their line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {
TEST(ScriptTest, ParsesEveryEventKind) {
    std::vector<ScriptEvent> ev;
    std::string err;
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
    EXPECT_EQ(ev[3].button, -1);
    EXPECT_EQ(ev[5].kind, ScriptEvent::Kind::Quit);
}

TEST(ScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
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
        EXPECT_TRUE(ev.empty());
    }
}

TEST(CommandLineTest, AcceptsOptionsAndRejectsBadOnes) {
    AppOptions o;
    std::string err;
    std::vector<ExtraFlag> extra{{"autoplay", "bot"}};
    ASSERT_TRUE(
        ParseCommandLine({"--headless", "--frames", "600", "--seed=1", "--screen", "800x600",
                          "--platform", "android", "--clock", "2026-12-22T19:30:00", "--autoplay"},
                         extra, o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.screenW, 800);
    EXPECT_EQ(o.platform, "android");
    EXPECT_TRUE(o.flags["autoplay"]);
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--frames"},
                                               {"--frames", "-1"},
                                               {"--frames", "12x"},
                                               {"--screen", "100"},
                                               {"--screen", "10x10"},
                                               {"--platform", "ios"},
                                               {"--clock", "2026-02-30"},
                                               {"--headless=1"},
                                               {"--seed", "99999999999999999999999"},
                                               {"--screenshot", "a.png"}}) {
        AppOptions x;
        std::string e;
        EXPECT_FALSE(ParseCommandLine(bad, extra, x, e)) << bad[0];
        EXPECT_FALSE(e.empty());
    }
}
}  // namespace
