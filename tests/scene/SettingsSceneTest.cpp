// The settings screen in the whole program: set with the keys alone and found as set at the next
// launch on the same data folder; opened from the pause menu, which keeps its buttons, and from the
// lobby's settings panel, which steps aside while it is up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

// dump() without an indent keeps the object on one line, which the script needs: one JSON object
// per line.
std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
// A whole press: down on `frame`, up on the next. Presses of the same key must therefore start at
// least two frames apart, or the release of one falls on the press of the next.
std::string Key(int frame, const char* key) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + 1}, {"key", key}, {"down", false}});
}
// x and y are fractions of the screen, not pixels, so 0.5 is the middle whatever the window size;
// the release lands on the same spot one frame later.
std::string Click(int frame, double x, double y) {
    return Line(
               {{"frame", frame}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", true}}}}) +
           Line({{"frame", frame + 1},
                 {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", false}}}});
}

// At() hands out references into `dumps`, so the Launched object must outlive them; the tests keep
// it in a local for that reason. The fallback object is static so that its reference stays valid
// as well.
struct Launched {
    std::vector<json> dumps;
    ProgramResult result;
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
};

// The data folder is the same for each launch from one TempDir, which is how a second launch finds
// what the first one saved. A test that needs default settings must bring its own TempDir, and two
// launches in one test should use different script names.
Launched Launch(TempDir& dir, const std::string& name, const std::string& scene,
                const std::string& script, int frames, const std::vector<std::string>& extra = {}) {
    Launched run;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     scene,
                                     "--frames",
                                     std::to_string(frames),
                                     "--seed",
                                     "7",
                                     "--script",
                                     dir.Write(name, script),
                                     "--data-dir",
                                     dir / "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    run.result = RunProgram(args);
    for (const std::string& line : run.result.lines()) run.dumps.push_back(json::parse(line));
    return run;
}

/// The visible menus' classes.
std::vector<std::string> Menus(const json& dump) {
    std::vector<std::string> v;
    for (const json& m : dump["menus"]) v.push_back(m["class"]);
    return v;
}
// The pointer leads into `dump`, so it must not be kept longer than the dump itself. It is null
// when the menu is not visible, and the tests use that to check that a screen has closed.
const json* MenuOf(const json& dump, const std::string& cls) {
    for (const json& m : dump["menus"])
        if (m["class"] == cls) return &m;
    return nullptr;
}
/// Button `index`'s text in menu `cls`, or "" when it is not shown.
std::string TextOf(const json& dump, const std::string& cls, int index) {
    // Looks for the button's own index field, not its place in the array, so the answer doesn't
    // depend on which other buttons are listed.
    if (const json* m = MenuOf(dump, cls))
        for (const json& b : (*m)["buttons"])
            if (b["index"] == index) return b["Text"];
    return "";
}
bool UiHas(const json& dump, const std::string& path) {
    for (const json& e : dump["ui"])
        if (e["path"] == path) return true;
    return false;
}

// The SettingsTest panel's 更多设置 button.
constexpr double kMoreX = 0.5, kMoreY = 0.759;

// Two launches on one folder: the first changes the rows and checks that they act at once, the
// second checks that the values come back, both in the stored settings and on the screen.
TEST(SettingsSceneTest, SettingsChosenWithTheKeysAreFoundAsSetAtTheNextLaunch) {
    TempDir dir;
    // Rows from the top: music, effects, display mode, window size, vsync, quality, on-screen
    // controls, the controls page's entry; Left and Right step the focused row, Return moves it on.
    std::string keys = Click(5, kMoreX, kMoreY);
    // The click at 5 is released at 6, so the keys start with a few frames to spare for the screen
    // to open.
    int f = 10;
    // Three Lefts take the music from 100 to 70 and two take the effects from 100 to 80, ten a
    // step. The eight Downs visit the seven rows below the music and then leave the last one,
    // which puts the focus on the back button. Adding or moving a row shifts each key after it.
    for (const char* k :
         {"Left", "Left", "Left", "Down", "Left", "Left", "Down", "Right", "Down", "Left", "Down",
          "Return", "Down", "Right", "Down", "Right", "Down", "Down"}) {
        keys += Key(f, k);
        f += 2;
    }
    // The last key goes down at frame 44, so the dump at 60 sees the finished choices while the
    // screen is still open; Escape comes after it because the later dump must show the screen
    // gone.
    keys += Dump(60) + Key(62, "Escape") + Dump(80);
    const Launched first = Launch(dir, "first.jsonl", "SettingsTest", keys, 81);
    ASSERT_EQ(first.result.exitCode, 0) << first.result.err;
    const json& set = first.At(60);
    EXPECT_EQ(Menus(set), std::vector<std::string>{"SettingsMenu"});
    EXPECT_EQ(set["settings"]["Settings.MusicVolume"], 70);
    // The setting is kept as a whole percentage while the audio group takes a fraction: 70 becomes
    // 0.7.
    EXPECT_EQ(set["audioSources"]["groupVolumes"]["music"], 0.7) << "applied at once";
    EXPECT_EQ(set["settings"]["window"]["fullScreen"], true) << "asked of the window headless";
    const json& focus = MenuOf(set, "SettingsMenu")->at("buttons");
    EXPECT_EQ(focus[0]["Focused"], true) << "past the last row the back button";
    const json& closed = first.At(80);
    EXPECT_TRUE(Menus(closed).empty()) << "Escape closed the screen";
    EXPECT_TRUE(UiHas(closed, "Canvas/设置面板/设置游戏配置/设置游戏配置/更多设置"))
        << "and the panel that opened it is back";

    // The dump at frame 2 comes before the click that opens the screen, so the values it shows
    // were loaded and applied at launch, not by opening the settings.
    const Launched second = Launch(dir, "second.jsonl", "SettingsTest",
                                   Dump(2) + Click(5, kMoreX, kMoreY) + Dump(10), 11);
    ASSERT_EQ(second.result.exitCode, 0) << second.result.err;
    const json& s = second.At(2)["settings"];
    EXPECT_EQ(s["Settings.MusicVolume"], 70);
    EXPECT_EQ(s["Settings.EffectsVolume"], 80);
    EXPECT_EQ(s["Settings.Fullscreen"], 1);
    EXPECT_EQ(s["Settings.WindowWidth"], 1024);
    EXPECT_EQ(s["Settings.WindowHeight"], 768);
    EXPECT_EQ(s["Settings.VSync"], 0);
    EXPECT_EQ(s["Settings.TouchControls"], 0);
    EXPECT_EQ(s["Settings.WindowX"], nullptr) << "headless has no place to keep";
    EXPECT_EQ(second.At(2)["prefs"]["GameSettingsQuiet"], 2);
    EXPECT_EQ(second.At(2)["audioSources"]["groupVolumes"],
              (json{{"music", 0.7}, {"effects", 0.8}}));
    EXPECT_EQ(s["window"]["fullScreen"], true);
    EXPECT_EQ(s["window"]["size"], json::array({1024, 768}));
    EXPECT_EQ(s["window"]["vsync"], false);
    const json& shown = second.At(10);
    // A row's value sits at index 1 + 3 × row, counting the music as row 0: vsync is row 4, hence
    // 13, and the on-screen controls are row 6, hence 19. A row inserted above moves the indices
    // below it by three.
    const std::pair<int, const char*> texts[] = {{1, "70%"},         {4, "80%"}, {7, "全屏"},
                                                 {10, "1024 × 768"}, {13, "关"}, {16, "高"},
                                                 {19, "隐藏"}};
    for (auto [index, text] : texts) EXPECT_EQ(TextOf(shown, "SettingsMenu", index), text);
}

TEST(SettingsSceneTest, ThePauseMenuKeepsItsButtonsAndItsSettingsReturnToItStillPaused) {
    // Paused by Escape at 100 (fires at 109); Right reaches 设置, whose press by Return at 120
    // fires 15 paused frames later; the settings' Escape at 145 fires at 160.
    const std::string kickOff = Key(5, "Return") +
                                Line({{"frame", 60}, {"key", "Z"}, {"down", true}}) +
                                Line({{"frame", 64}, {"key", "Z"}, {"down", false}});
    TempDir dir;
    // Each dump stands a few frames after the press it waits for has fired: 112 after 109, 140
    // after 135 and 165 after 160. A longer press animation would need all later frames moved.
    const Launched run =
        Launch(dir, "pause.jsonl", "Gameplay",
               kickOff + Key(100, "Escape") + Dump(112) + Key(115, "Right") + Dump(117) +
                   Key(120, "Return") + Dump(140) + Key(145, "Escape") + Dump(165),
               166);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& paused = run.At(112);
    ASSERT_EQ(Menus(paused), std::vector<std::string>{"PauseMenu"});
    EXPECT_EQ(TextOf(paused, "PauseMenu", 0), "继续比赛");
    EXPECT_EQ(TextOf(paused, "PauseMenu", 1), "退出比赛");
    EXPECT_EQ(TextOf(paused, "PauseMenu", 2), "设置") << "added after the existing buttons";
    // One Right goes from the first button to the third, not to the second.
    EXPECT_EQ(MenuOf(run.At(117), "PauseMenu")->at("buttons")[2]["Focused"], true);

    const json& settings = run.At(140);
    EXPECT_EQ(Menus(settings), std::vector<std::string>{"SettingsMenu"});
    EXPECT_EQ(settings["timeScale"], 0.0);
    // The clock reads the same 28 frames later, so opening the settings did not let the match run
    // on.
    EXPECT_EQ(settings["match"]["MatchTime"], paused["match"]["MatchTime"]);
    EXPECT_EQ(TextOf(settings, "SettingsMenu", 22), "按键设置") << "the controls page, here too";

    // Escape closes just the settings: the pause menu returns as the one visible menu, and neither
    // the time scale nor the match's own pause flag has been released.
    const json& back = run.At(165);
    EXPECT_EQ(Menus(back), std::vector<std::string>{"PauseMenu"});
    EXPECT_EQ(back["timeScale"], 0.0) << "still paused";
    EXPECT_EQ(back["match"]["Pause"], true);
}

TEST(SettingsSceneTest, OnAndroidTapsReachTheScreenFromThePauseAndStepARow) {
    // A tap lasts two frames, from "began" to "ended", with the same touch id and the same point.
    auto tap = [](int frame, double x, double y) {
        auto touch = [&](int f, const char* phase) {
            return Line(
                {{"frame", f}, {"touch", {{"id", 0}, {"x", x}, {"y", y}, {"phase", phase}}}});
        };
        return touch(frame, "began") + touch(frame + 2, "ended");
    };
    // The pause button, then 设置 once paused, then the music row's "<" once the screen is up.
    const std::string kickOff = Key(5, "Return") +
                                Line({{"frame", 60}, {"key", "Z"}, {"down", true}}) +
                                Line({{"frame", 64}, {"key", "Z"}, {"down", false}});
    TempDir dir;
    // Each tap needs the screen the previous one opened: pause at 100, the settings button at 115,
    // the music row at 145. Tapping sooner would land on whatever was still showing.
    const Launched run = Launch(dir, "tap.jsonl", "Gameplay",
                                kickOff + tap(100, 0.96, 0.075) + tap(115, 0.82, 0.82) + Dump(140) +
                                    tap(145, 0.5, 0.21) + Dump(170),
                                171, {"--platform", "android"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(Menus(run.At(140)), std::vector<std::string>{"SettingsMenu"});
    // One step down from 100, the same ten that a Left key takes.
    EXPECT_EQ(run.At(170)["settings"]["Settings.MusicVolume"], 90);
}

TEST(SettingsSceneTest, TheLobbysSettingsPanelStepsAsideForTheScreenAndComesBack) {
    // 设置 on the start panel, then the panel's 更多设置; the screen's keys are its own.
    TempDir dir;
    // The lobby is dumped in three states: panel open at 60, settings screen over it at 90, panel
    // again at 115. The Down at 80 is there to show which of the two gets the keys.
    const Launched run = Launch(dir, "lobby.jsonl", "MainMenu",
                                Click(40, 0.9, 0.2) + Dump(60) + Click(70, 0.5, 0.656) +
                                    Key(80, "Down") + Dump(90) + Key(95, "Escape") + Dump(115),
                                116);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string more = "大厅/Canvas/设置面板/更多设置";
    EXPECT_TRUE(UiHas(run.At(60), more));
    const json& up = run.At(90);
    EXPECT_NE(MenuOf(up, "SettingsMenu"), nullptr);
    EXPECT_FALSE(UiHas(up, more)) << "no lobby button takes clicks under the screen";
    // Position 4 is the value of row 1, by the same 1 + 3 × row count; one Down from the music row
    // reaches it.
    EXPECT_EQ(MenuOf(up, "SettingsMenu")->at("buttons")[4]["Focused"], true)
        << "Down moved the screen's focus to the effects volume";
    const json& back = run.At(115);
    EXPECT_EQ(MenuOf(back, "SettingsMenu"), nullptr);
    EXPECT_TRUE(UiHas(back, more));
}
}  // namespace
