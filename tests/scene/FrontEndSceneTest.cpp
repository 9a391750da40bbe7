// The road of a quick match through the whole program as a player walks it — start screen,
// lobby, classroom, door, team selection, match options, a match and back — with the mouse and
// with the keyboard alone; and the daily free-coin limit over the turn of the year.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

constexpr double kW = 1280, kH = 720;

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
/// A key held from `frame` for `frames` frames.
std::string Key(int frame, const char* key, int frames = 1) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + frames}, {"key", key}, {"down", false}});
}
/// A left click at a point in pixels: down at `frame`, up one frame later.
std::string Click(int frame, std::pair<double, double> at) {
    auto m = [&](int f, bool down) {
        return Line(
            {{"frame", f},
             {"mouse",
              {{"x", at.first / kW}, {"y", at.second / kH}, {"button", 0}, {"down", down}}}});
    };
    return m(frame, true) + m(frame + 1, false);
}

std::pair<double, double> Centre(const json& rect) {
    return {rect[0].get<double>() + rect[2].get<double>() / 2,
            rect[1].get<double>() + rect[3].get<double>() / 2};
}

/// The retained-UI element at `path` (the `ui` section).
json UiElement(const json& dump, const std::string& path) {
    for (const json& e : dump["ui"])
        if (e["path"] == path) return e;
    ADD_FAILURE() << "no ui element " << path;
    return json::object();
}
std::pair<double, double> UiCentre(const json& dump, const std::string& path) {
    const json e = UiElement(dump, path);
    return e.contains("rect") ? Centre(e["rect"]) : std::pair<double, double>{0, 0};
}

/// Button `index` of the visible menu of class `menu` (the `menus` section).
json MenuButton(const json& dump, const std::string& menu, int index) {
    for (const json& m : dump["menus"])
        if (m["class"] == menu)
            for (const json& b : m["buttons"])
                if (b["index"] == index) return b;
    ADD_FAILURE() << "no button " << index << " of " << menu << " in " << dump["menus"].dump();
    return json::object();
}
std::pair<double, double> ButtonCentre(const json& dump, const std::string& menu, int index) {
    const json b = MenuButton(dump, menu, index);
    return b.contains("rect") ? Centre(b["rect"]) : std::pair<double, double>{0, 0};
}

/// A run of the whole program from the start screen. The script grows step by step: `Look`
/// runs what is written so far up to a dump, so the next step can aim at what that dump shows;
/// `Go` runs the finished script once, and its dumps are the ones checked.
struct Road {
    std::string script;
    std::vector<std::string> extra;

    json Look(int frame) {
        TempDir dir;
        ProgramResult r = Run(dir, script + Dump(frame), frame);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : r.lines()) {
            json d = json::parse(line);
            if (d["frame"] == frame) return d;
        }
        ADD_FAILURE() << "no dump at frame " << frame;
        return json::object();
    }

    std::vector<json> dumps;
    void Go(int frames) {
        TempDir dir;
        ProgramResult r = Run(dir, script, frames);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }

private:
    ProgramResult Run(TempDir& dir, const std::string& s, int frames) {
        std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(frames),  "--seed",
            "7",          "--script", dir.Write("s.jsonl", s), "--data-dir",
            dir / "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(args);
    }
};

constexpr const char* kPanel = "大厅/Canvas/快速比赛菜单/";
// The match options start at 590; the loading scene fills its bar, shows its splash for 3 s and
// hands over to the match at about frame 900. A three-minute match from there is over by this.
constexpr int kLoading = 640, kMatch = 950;
constexpr int kMatchEnd = 16900;

/// The checks both roads share, at the frames both scripts use.
void CheckTheRoad(const Road& road, int lobby, int room, int door, int teams, int options,
                  int match) {
    EXPECT_EQ(road.At(100)["scene"], "Start");

    const json& first = road.At(lobby);
    ASSERT_EQ(first["scene"], "MainMenu");
    EXPECT_EQ(first["lobby"]["state"], "开始页面") << "the lobby comes first";
    EXPECT_EQ(first["frontend"]["menus"], json::array()) << "no front-end menu over it";

    const json& inside = road.At(room)["lobby"];
    EXPECT_EQ(inside["state"], "课堂");
    EXPECT_EQ(inside["character"]["active"], "girl") << "the toggle's first press chose her";

    const json& atDoor = road.At(door)["lobby"];
    EXPECT_EQ(atDoor["startButton"], true);
    EXPECT_GT(atDoor["character"]["position"][2].get<double>(), 8.5) << "walked to the door";

    const json& t = road.At(teams);
    EXPECT_EQ(t["frontend"]["menus"], json::array({1}));
    EXPECT_EQ(t["lobby"]["state"], "选择球队");
    EXPECT_EQ(t["lobby"]["panels"], json::array({"Canvas/TeamMenu"})) << "lobby panels hidden";
    EXPECT_EQ(t["frontend"]["teamSelect"], (json{{"Team1", 0}, {"Team2", 1}}));
    EXPECT_EQ(t["frontend"]["preview"].size(), 7u);

    const json& o = road.At(options);
    EXPECT_EQ(o["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(o["prefs"]["Team1Num"], 0);
    EXPECT_EQ(o["prefs"]["Team2Num"], 1);
    EXPECT_EQ(o["prefs"]["CupGameEnable"], 0);

    EXPECT_EQ(road.At(kLoading)["scene"], "Loading");
    const json& m = road.At(match);
    ASSERT_EQ(m["scene"], "Gameplay");
    EXPECT_EQ(m["prefs"]["MatchTime"], 3);
    EXPECT_EQ(m["prefs"]["BallNum"], 0);
    EXPECT_EQ(m["prefs"]["CourtNum"], 0);
    EXPECT_EQ(m["prefs"]["SelectBoyAndGril"], "女生");

    const json& end = road.At(kMatchEnd);
    ASSERT_EQ(end["match"]["GameState"], "End");
    const int coins = end["coins"].get<int>();
    EXPECT_GT(coins, 0) << "the bot's shots, dribbles and goals pay";

    const json& back = road.At(kMatchEnd + 100);
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(back["coins"], coins);
    EXPECT_EQ(back["prefs"]["PlayerAllCoin"], coins);
    EXPECT_EQ(back["lobby"]["state"], "开始页面") << "back in the lobby";
    EXPECT_EQ(back["frontend"]["menus"], json::array());
}

TEST(FrontEndSceneTest, TheWholeRoadWithTheMouseFromTheStartScreenToAMatchAndBack) {
    // The bot plays the human side once the match is on (--autoplay); it stands still in the
    // menus. Return at 130 starts from the start screen (shown from 2 s); a second later the
    // menu scene loads with the lobby's start panel.
    Road road;
    road.extra = {"--autoplay"};
    road.script = Dump(100) + Key(130, "Return");
    const json lobby = road.Look(220);
    ASSERT_EQ(lobby["scene"], "MainMenu");

    // The boy/girl toggle (its first press: 女生), the girl's next colour (locked) and back.
    road.script += Dump(220) + Click(230, UiCentre(lobby, std::string(kPanel) + "用男孩女孩"));
    road.script += Click(250, ButtonCentre(lobby, "UIManager", 0)) + Dump(275);
    road.script += Click(280, ButtonCentre(lobby, "UIManager", 1)) + Dump(305);
    // Into the classroom, then right along the back and up the aisle to the door.
    road.script += Click(310, ButtonCentre(lobby, "UIManager", 4)) + Dump(335);
    road.script += Key(340, "Right", 38) + Key(380, "Up", 72);
    const json door = road.Look(455);
    road.script += Dump(455) + Click(460, UiCentre(door, "大厅/Canvas/开始比赛按钮"));
    // The quick-match panel: its button opens the team selection (one frame after the line-up).
    const json entrance = road.Look(480);
    road.script += Dump(480) + Click(490, ButtonCentre(entrance, "UIManager", 5));
    const json teams = road.Look(530);
    road.script += Dump(530) + Click(540, ButtonCentre(teams, "TeamSelectMenu", 1));
    const json options = road.Look(580);
    road.script += Dump(580) + Click(590, ButtonCentre(options, "MatchOptionMenu", 1));
    // The match, its end, and Escape on the result screen back to the menu scene.
    road.script += Dump(kLoading) + Dump(kMatch) + Dump(kMatchEnd) + Key(kMatchEnd + 10, "Escape") +
                   Dump(kMatchEnd + 100);
    road.Go(kMatchEnd + 100);

    EXPECT_EQ(road.At(220)["lobby"]["toggle"], nullptr);
    EXPECT_EQ(road.At(275)["globals"]["currentGirlColorID"], 1);
    EXPECT_EQ(road.At(275)["lobby"]["locks"], json({{"xx1", false}, {"xx2", true}}));
    EXPECT_EQ(road.At(305)["globals"]["currentGirlColorID"], 0);
    EXPECT_EQ(road.At(305)["lobby"]["toggle"], "女生");
    EXPECT_EQ(road.At(480)["lobby"]["state"], "快速比赛") << "the outfit gate passed";
    CheckTheRoad(road, 220, 335, 455, 530, 580, kMatch);
}

TEST(FrontEndSceneTest, TheWholeRoadWithTheKeyboardAlone) {
    // No mouse: arrows move the focus, Return presses, the arrow keys walk. On the start panel
    // the focus starts on 进入课堂; Up reaches the toggle, Up again the boy's colours — the
    // road goes straight on, the girl chosen by the toggle.
    Road road;
    road.extra = {"--autoplay"};
    road.script = Dump(100) + Key(130, "Return") + Dump(220);
    road.script += Key(230, "Up") + Key(240, "Return") + Key(260, "Down") + Key(270, "Return");
    road.script += Dump(335);
    road.script += Key(340, "Right", 38) + Key(380, "Up", 72) + Dump(455);
    road.script += Key(460, "Return") + Dump(480);  // the start button takes the focus
    road.script += Key(490, "Return");              // 快速比赛, focused on the panel
    road.script += Dump(530) + Key(540, "Return");  // the team screen's focus: accept
    road.script += Dump(580) + Key(590, "Return");  // the match options' focus: start
    road.script += Dump(kLoading) + Dump(kMatch) + Dump(kMatchEnd) + Key(kMatchEnd + 10, "Escape") +
                   Dump(kMatchEnd + 100);
    const json start = road.Look(235);
    EXPECT_EQ(UiElement(start, std::string(kPanel) + "用男孩女孩")["focused"], true)
        << "Up from 进入课堂 reaches the toggle";
    road.Go(kMatchEnd + 100);
    CheckTheRoad(road, 220, 335, 455, 530, 580, kMatch);
}

TEST(FrontEndSceneTest, TheLobbysMainMenuButtonAndTheWayBack) {
    // The start panel's 主菜单 opens the front end's main menu over a hidden lobby; Escape
    // there brings the start panel back, and so do the main menu's own back button and the
    // back button of the team screen reached from the main menu.
    Road road;
    road.extra = {"--scene", "MainMenu"};
    const json lobby = road.Look(5);
    const auto mainMenu = UiCentre(lobby, std::string(kPanel) + "主菜单");
    road.script = Click(10, mainMenu) + Dump(40) + Key(50, "Escape") + Dump(80);
    road.script += Click(90, mainMenu);
    const json menu = road.Look(120);
    road.script += Dump(120) + Click(130, ButtonCentre(menu, "MainMenu", 14)) + Dump(160);
    // The main menu's quick match, and the team screen's back: the start panel again.
    road.script += Click(170, mainMenu) + Click(200, ButtonCentre(menu, "MainMenu", 2));
    const json teams = road.Look(240);
    road.script += Dump(240) + Click(240, ButtonCentre(teams, "TeamSelectMenu", 0)) + Dump(280);
    road.Go(280);

    const json& up = road.At(40);
    EXPECT_EQ(up["frontend"]["menus"], json::array({0}));
    EXPECT_EQ(up["lobby"]["state"], "主菜单");
    EXPECT_EQ(up["lobby"]["panels"], json::array()) << "no lobby panel under the main menu";
    EXPECT_EQ(road.At(240)["frontend"]["menus"], json::array({1}));
    EXPECT_EQ(road.At(240)["lobby"]["panels"], json::array());
    for (const json& d : {road.At(80), road.At(160), road.At(280)}) {
        EXPECT_EQ(d["frontend"]["menus"], json::array());
        EXPECT_EQ(d["lobby"]["state"], "开始页面");
        EXPECT_EQ(d["lobby"]["lastTrigger"], "回开始页面");
    }
}

TEST(FrontEndSceneTest, TheFreeCoinLockSetOnNewYearsEveOpensAtMidnight) {
    // 23:58:30 on 31 December with six grants already taken: the seventh locks the button with
    // the countdown; 90 s later it is 1 January and the button is open again with a fresh count.
    Road road;
    road.extra = {"--scene", "MainMenu", "--clock", "2026-12-31T23:58:30"};
    const json lobby = road.Look(5);
    road.script = Line({{"frame", 1}, {"prefs", {{"VideoCountSeen", 6}, {"PlayerAllCoin", 10}}}}) +
                  Click(10, UiCentre(lobby, std::string(kPanel) + "主菜单"));
    const json menu = road.Look(30);
    road.script += Click(30, ButtonCentre(menu, "MainMenu", 9)) + Dump(60) + Dump(5500);
    road.Go(5500);

    const json& locked = road.At(60);
    EXPECT_EQ(locked["coins"], 25);
    EXPECT_EQ(locked["prefs"]["LastDayVideoSeen"], 365);
    EXPECT_EQ(MenuButton(locked, "MainMenu", 9)["InActive"], true);
    EXPECT_EQ(MenuButton(locked, "MainMenu", 9)["Text"], "2mins  and 0hours");

    const json& open = road.At(5500);
    EXPECT_EQ(MenuButton(open, "MainMenu", 9)["InActive"], false);
    EXPECT_EQ(MenuButton(open, "MainMenu", 9)["Text"], "15 Free Coins");
    EXPECT_EQ(open["prefs"]["VideoCountSeen"], 0);
}

}  // namespace
