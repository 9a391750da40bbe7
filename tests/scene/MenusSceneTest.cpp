// The match's menus in the whole program: pausing by Escape, a click or a tap, the pause screen
// animating while the match stands still, and leaving the match from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"

namespace {
using nlohmann::json;

/// Skips the intro at frame 5 and kicks off at frame 60; the clock runs from about frame 86.
const char* kKickOff =
    "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
    "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
    "{\"frame\": 60, \"key\": \"Z\", \"down\": true}\n"
    "{\"frame\": 64, \"key\": \"Z\", \"down\": false}\n";

struct MenuRun {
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
                                         "7",
                                         "--script",
                                         dir.Write("s.jsonl", script),
                                         "--data-dir",
                                         dir / "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunProgram(args);
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    const json* Find(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return &d;
        return nullptr;
    }
    const json& At(int frame) const {
        if (const json* d = Find(frame)) return *d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
};

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
std::string Key(int frame, const char* key, bool down) {
    return Line({{"frame", frame}, {"key", key}, {"down", down}});
}
std::string Mouse(int frame, double x, double y, bool down) {
    return Line({{"frame", frame}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", down}}}});
}

/// The class of the only visible menu; the whole list when there is not exactly one.
std::string OnlyMenu(const json& dump) {
    const json& menus = dump["menus"];
    return menus.size() == 1 ? menus[0]["class"].get<std::string>() : menus.dump();
}

TEST(MenusSceneTest, EscapePausesAndThePauseScreenAnimatesWhileTheMatchStandsStill) {
    // Escape at 100 fires the pause button at 109; the resume click at 141 fires at 156 (15
    // frames at the paused step of 0.01).
    MenuRun run;
    run.Run(std::string(kKickOff) + Key(100, "Escape", true) + Key(101, "Escape", false) +
                Dump(99) + Dump(110) + Dump(140) + Mouse(141, 0.5, 0.66, true) +
                Mouse(142, 0.5, 0.66, false) + Dump(148) + Dump(157) + Dump(170),
            171);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& playing = run.At(99);
    EXPECT_EQ(playing["match"]["GameState"], "Play");
    EXPECT_EQ(OnlyMenu(playing), "InGameMenu");

    const json& paused = run.At(110);
    EXPECT_EQ(OnlyMenu(paused), "PauseMenu");
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["match"]["Pause"], true);
    const json& resume = paused["menus"][0]["buttons"][0];
    const json& rect = resume["rect"];
    EXPECT_NEAR((rect[0].get<double>() + rect[2].get<double>() / 2) / 1280, 0.5, 1e-3);
    EXPECT_NEAR((rect[1].get<double>() + rect[3].get<double>() / 2) / 720, 0.66, 1e-3);
    EXPECT_EQ(run.At(140)["match"]["MatchTime"], paused["match"]["MatchTime"])
        << "the clock stands still";

    const json& pressing = run.At(148);
    EXPECT_EQ(pressing["timeScale"], 0.0);
    EXPECT_EQ(pressing["menus"][0]["buttons"][0]["State"], "Shrink");
    EXPECT_NEAR(pressing["menus"][0]["buttons"][0]["OverallSize"].get<double>(), 0.93, 1e-4);
    EXPECT_EQ(pressing["match"]["MatchTime"], paused["match"]["MatchTime"]);

    const json& resumed = run.At(157);
    EXPECT_EQ(OnlyMenu(resumed), "InGameMenu");
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["match"]["Pause"], false);
    EXPECT_EQ(resumed["menus"][0]["buttons"][0]["State"], "Grow")
        << "hidden halfway through its press";
    EXPECT_LT(run.At(170)["match"]["MatchTime"].get<double>(),
              paused["match"]["MatchTime"].get<double>());
}

TEST(MenusSceneTest, OnAndroidATapOnThePauseButtonPauses) {
    MenuRun run;
    auto touch = [](int frame, const char* phase) {
        return Line({{"frame", frame},
                     {"touch", {{"id", 0}, {"x", 0.96}, {"y", 0.075}, {"phase", phase}}}});
    };
    run.Run(
        std::string(kKickOff) + touch(100, "began") + touch(102, "ended") + Dump(108) + Dump(110),
        111, {"--platform", "android"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(OnlyMenu(run.At(108)), "InGameMenu");
    EXPECT_EQ(OnlyMenu(run.At(110)), "PauseMenu");
    EXPECT_EQ(run.At(110)["timeScale"], 0.0);
}

TEST(MenusSceneTest, EndingTheMatchFromThePauseScreenLandsInTheMenuSceneWithTimeRunning) {
    // Paused at 109; the end-match click at 120 fires at 135.
    MenuRun run;
    run.Run(std::string(kKickOff) + Key(100, "Escape", true) + Key(101, "Escape", false) +
                Mouse(120, 0.5, 0.82, true) + Mouse(121, 0.5, 0.82, false) + Dump(134) + Dump(140),
            300);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(OnlyMenu(run.At(134)), "PauseMenu");
    const json& after = run.At(140);
    EXPECT_EQ(after["scene"], "MainMenu");
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_EQ(run.dumps.back()["frame"], 140) << "the program goes on after the match";
}

TEST(MenusSceneTest, WithTheKeysAlonePauseThenStepDownToEndTheMatch) {
    // Paused at 109 (Escape at 100, 9 frames of press); Down moves the focus to 退出比赛, whose
    // press by Return at 125 fires 15 paused frames later.
    MenuRun run;
    run.Run(std::string(kKickOff) + Key(100, "Escape", true) + Key(101, "Escape", false) +
                Dump(112) + Key(115, "Down", true) + Key(116, "Down", false) + Dump(118) +
                Key(125, "Return", true) + Key(126, "Return", false) + Dump(139) + Dump(145),
            300);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& paused = run.At(112);
    ASSERT_EQ(OnlyMenu(paused), "PauseMenu");
    EXPECT_EQ(paused["menus"][0]["buttons"][0]["Focused"], true) << "继续比赛 is focused first";
    EXPECT_EQ(run.At(118)["menus"][0]["buttons"][1]["Focused"], true);
    EXPECT_EQ(OnlyMenu(run.At(139)), "PauseMenu");
    if (const json* after = run.Find(145))
        EXPECT_EQ((*after)["scene"], "MainMenu");
    else  // until the menu scene is built, leaving the match ends the program
        EXPECT_NE(run.result.err.find("\"MainMenu\" is not in this build"), std::string::npos)
            << run.result.err;
}

TEST(MenusSceneTest, AtTheEndTheResultScreenDrawsABonusThatNeedsTheNetwork) {
    // Play is kept going by a pass every two seconds until the clock has run out.
    const int end = 15000;  // 180 s of play plus the intro and the restarts, with room to spare
    std::string script = kKickOff;
    // The clock runs out near frame 14000 with this seed; the taps stop before, because Z (the
    // pad's A) on the result screen presses its focused button, 返回.
    for (int f = 800; f < 13800; f += 120) script += Key(f, "Z", true) + Key(f + 2, "Z", false);
    script += Dump(end) + Mouse(end + 1, 0.34, 0.66, true) + Mouse(end + 2, 0.34, 0.66, false) +
              Dump(end + 12) + Mouse(end + 30, 0.66, 0.66, true) +
              Mouse(end + 31, 0.66, 0.66, false) + Dump(end + 45) + Key(end + 50, "Escape", true) +
              Key(end + 51, "Escape", false) + Dump(end + 70);
    MenuRun run;
    run.Run(script, end + 200, {"--offline"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& shown = run.At(end);
    ASSERT_EQ(shown["match"]["GameState"], "End");
    EXPECT_EQ(OnlyMenu(shown), "MatchEndMenu");
    EXPECT_EQ(shown["menus"][0]["buttons"].size(), 3u);
    EXPECT_EQ(shown["audio"]["music"]["index"], 0) << "the end music";
    EXPECT_EQ(shown["audio"]["music"]["loop"], true);
    const std::string score = std::to_string(shown["match"]["Team2"]["Score"].get<int>()) + " - " +
                              std::to_string(shown["match"]["Team1"]["Score"].get<int>());
    bool scoreShown = false;
    for (const json& label : shown["gui"]) scoreShown = scoreShown || label["text"] == score;
    EXPECT_TRUE(scoreShown) << "no label " << score;

    const json& drawn = run.At(end + 12);
    const std::string bonus = drawn["menus"][0]["buttons"][2]["Text"];
    EXPECT_GE(std::stoi(bonus), 10);
    EXPECT_LE(std::stoi(bonus), 99);
    const json& offline = run.At(end + 45);
    EXPECT_EQ(offline["coins"], shown["coins"]) << "nothing is collected without network";
    EXPECT_EQ(offline["menus"][0]["buttons"][2]["InActive"], false);
    EXPECT_EQ(run.At(end + 70)["scene"], "MainMenu") << "Escape pressed the exit button";
}

}  // namespace
