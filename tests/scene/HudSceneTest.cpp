// The match's heads-up display and the human's two input devices, run whole by the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"

namespace {
using nlohmann::json;

// Runs the program headless on the Gameplay scene with a fixed seed and checks the on-screen
// labels, joystick, fade and input that it reports as JSON. A test joins lines from Dump, Key and
// Touch into a script and hands it to Run, which parses the program's output into dumps. At then
// picks a dump by frame and Shows searches its labels, so Run has to come first. One test drives
// the match by keyboard, the other by touch with the platform set to android.
struct HudRun {
    TempDir dir;
    ProgramResult result;
    std::vector<json> dumps;

    void Run(const std::string& script, int frames, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Gameplay",
                                         "--frames",
                                         std::to_string(frames),
                                         "--seed",
                                         "3",
                                         "--script",
                                         dir.Write("s.jsonl", script),
                                         "--data-dir",
                                         dir / "data"};
        // Extra arguments go after the fixed ones, which is how the touch test adds its platform.
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunProgram(args);
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    // The reference points into dumps, so another Run, which appends there, may invalidate it.
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        // Static, because the function returns a reference that must outlive the call; ADD_FAILURE
        // records the miss without ending the function.
        static const json none;
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
    // Compares the whole label text, so a search for "花" is not satisfied by the label "小红花队".
    static bool Shows(const json& dump, const std::string& text) {
        for (const json& label : dump["gui"])
            if (label["text"] == text) return true;
        return false;
    }
};

std::string Dump(int frame) {
    return "{\"frame\": " + std::to_string(frame) + ", \"dump\": true}\n";
}
// Writes a single key change; a press needs a second call with down false to release it.
std::string Key(int frame, const char* key, bool down) {
    return "{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key +
           "\", \"down\": " + (down ? "true" : "false") + "}\n";
}
// x and y are fractions of the screen, not pixels. The id ties the phases of one finger together,
// so two fingers can overlap in a script.
std::string Touch(int frame, int id, double x, double y, const char* phase) {
    std::ostringstream s;
    s << "{\"frame\": " << frame << ", \"touch\": {\"id\": " << id << ", \"x\": " << x
      << ", \"y\": " << y << ", \"phase\": \"" << phase << "\"}}\n";
    return s.str();
}

TEST(HudSceneTest, TeamNamesDuringTheIntroThenScoreBarAndAKeyboardKickOff) {
    HudRun run;
    run.Run(Dump(3) + Key(10, "Return", true) + Key(11, "Return", false) + Dump(12) +
                Key(20, "Z", true) + Dump(20) + Key(21, "Z", false) + Dump(90),
            90);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const json& intro = run.At(3);
    EXPECT_TRUE(HudRun::Shows(intro, "小红花队"));
    EXPECT_TRUE(HudRun::Shows(intro, "向日葵队"));
    EXPECT_FALSE(HudRun::Shows(intro, "0-0"));
    EXPECT_EQ(intro["joystick"]["visible"], false);
    EXPECT_EQ(intro["fade"]["state"], 1);

    const json& kickOff = run.At(12);
    ASSERT_EQ(kickOff["match"]["GameState"], "ReadyToStart");
    for (const char* text : {"0-0", "花", "葵", "3:00"})
        EXPECT_TRUE(HudRun::Shows(kickOff, text)) << text;
    EXPECT_FALSE(HudRun::Shows(kickOff, "小红花队"));
    EXPECT_EQ(kickOff["joystick"]["visible"], true);
    // The skip restarted the fade at half an alpha per second, two frames ago.
    EXPECT_EQ(kickOff["fade"]["state"], 1);
    // Frames 10, 11 and 12 each take off 0.5 / 60, leaving 0.975. The tolerance is far smaller
    // than one frame's step of about 0.0083, so being a frame out fails.
    EXPECT_NEAR(kickOff["fade"]["alpha"].get<double>(), 1.0 - 3 * 0.5 / 60, 1e-4);

    const json& press = run.At(20);
    EXPECT_EQ(press["input"]["ButtonPressed"], json::array({true, false, false, false}));
    EXPECT_EQ(press["input"]["ButtonDown"], json::array({true, false, false, false}));
    EXPECT_EQ(run.At(90)["match"]["GameState"], "Play") << "Z takes the kick-off as a plain pass";
}

TEST(HudSceneTest, OnThePhoneTheStickSteersAndTheButtonsPress) {
    HudRun run;
    std::string script =
        Touch(5, 0, 0.5, 0.5, "began") + Touch(7, 0, 0.5, 0.5, "ended");  // skips the intro
    // Finger 0 stays down from here on, so the button press by finger 1 at frame 14 happens while
    // the stick is still held.
    script += Touch(10, 0, 0.1, 0.8, "began") + Touch(12, 0, 0.2, 0.8, "moved") + Dump(12);
    script += Touch(14, 1, 0.745, 0.84, "began") + Dump(14) + Dump(15) +
              Touch(16, 1, 0.745, 0.84, "ended");
    script += Dump(90);
    run.Run(script, 90, {"--platform", "android"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const json& steering = run.At(12);
    EXPECT_EQ(steering["joystick"]["isTouching"], true);
    EXPECT_EQ(steering["joystick"]["touchId"], 0);
    // The finger moved from 0.1 to 0.2 of a 1280-pixel width, which is 128 pixels; over 216 that
    // gives about 0.593. Its height did not change, hence the zero below.
    EXPECT_NEAR(steering["joystick"]["StickOffset"][0].get<double>(), 128.0 / 216.0, 1e-4);
    EXPECT_NEAR(steering["joystick"]["StickOffset"][1].get<double>(), 0.0, 1e-6);
    EXPECT_EQ(steering["input"]["MoveDirection"], json::array({1.0, 0.0, 0.0}))
        << "any deflection is full speed";

    const json& pressed = run.At(14);
    EXPECT_EQ(pressed["joystick"]["buttons"]["ButtonA"]["Pressed"], true);
    EXPECT_EQ(pressed["input"]["ButtonPressed"], json::array({true, false, false, false}));
    // Pressed lasts for the first frame only, while Hold stays on until the finger lifts at frame
    // 16.
    const json& held = run.At(15);
    EXPECT_EQ(held["joystick"]["buttons"]["ButtonA"]["Pressed"], false);
    EXPECT_EQ(held["joystick"]["buttons"]["ButtonA"]["Hold"], true);
    EXPECT_EQ(run.At(90)["match"]["GameState"], "Play") << "the pass button takes the kick-off";
}

}  // namespace
