// The lobby in the whole program, driven by a script as a player would: the boy/girl toggle and
// the colour arrows by mouse, the classroom entered and walked to the door with the arrow keys,
// the start-match button clicked with Return.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
std::string Key(int frame, const char* key, bool down) {
    return Line({{"frame", frame}, {"key", key}, {"down", down}});
}
/// A left click at a point in pixels of the 1280 x 720 screen: down at `frame`, up one later.
std::string Click(int frame, double x, double y) {
    json at = {{"x", x / 1280.0}, {"y", y / 720.0}, {"button", 0}};
    json down = at, up = at;
    down["down"] = true;
    up["down"] = false;
    return Line({{"frame", frame}, {"mouse", down}}) + Line({{"frame", frame + 1}, {"mouse", up}});
}

struct LobbyRun {
    TempDir dir;
    std::vector<json> dumps;
    int exitCode = -1;

    void Run(const std::string& script, int frames) {
        ProgramResult r = RunProgram({"--headless", "--scene", "LobbyTest", "--frames",
                                      std::to_string(frames), "--seed", "3", "--script",
                                      dir.Write("s.jsonl", script), "--data-dir", dir / "data"});
        exitCode = r.exitCode;
        for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
};

/// Centre of the `ui` element at `path`, or of the lobby's animated button `index`.
std::pair<double, double> UiCentre(const json& dump, const std::string& path) {
    for (const json& e : dump["ui"])
        if (e["path"] == path) {
            const json& r = e["rect"];
            return {r[0].get<double>() + r[2].get<double>() / 2,
                    r[1].get<double>() + r[3].get<double>() / 2};
        }
    ADD_FAILURE() << "no ui element " << path;
    return {0, 0};
}
std::pair<double, double> ButtonCentre(const json& dump, int index) {
    for (const json& m : dump["menus"])
        if (m["class"] == "UIManager")
            for (const json& b : m["buttons"])
                if (b["index"] == index) {
                    const json& r = b["rect"];
                    return {r[0].get<double>() + r[2].get<double>() / 2,
                            r[1].get<double>() + r[3].get<double>() / 2};
                }
    ADD_FAILURE() << "no lobby button " << index;
    return {0, 0};
}

TEST(LobbySceneTest, ToggleArrowsClassroomDoorAndStartButton) {
    // First a look at where the buttons are.
    LobbyRun look;
    look.Run(Dump(3), 3);
    ASSERT_EQ(look.exitCode, 0);
    const json& first = look.At(3);
    EXPECT_EQ(first["lobby"]["state"], "开始页面");
    EXPECT_EQ(first["lobby"]["toggle"], nullptr);
    EXPECT_EQ(first["lobby"]["startButton"], false);
    EXPECT_EQ(first["lobby"]["goalLabel"], "0");
    EXPECT_EQ(first["globals"]["IsPlaySound"], true);
    auto [tx, ty] = UiCentre(first, "大厅/Canvas/快速比赛菜单/用男孩女孩");
    auto [bx, by] = ButtonCentre(first, 2);  // boy, next colour
    auto [gx, gy] = ButtonCentre(first, 1);  // girl, previous colour

    std::string s;
    s += Click(10, tx, ty) + Dump(12);  // 女生
    s += Click(14, tx, ty) + Dump(16);  // 男生
    s += Click(20, bx, by) + Dump(40);  // boy colour 1: locked
    s += Click(44, gx, gy) + Dump(64);  // girl colour 5: locked
    s += Click(70, bx, by) + Click(90, bx, by) + Click(110, bx, by) + Click(130, bx, by);
    s += Dump(150);  // boy back at 0
    // Return presses the focused button: the start panel gives it to 进入课堂.
    s += Key(160, "Return", true) + Key(161, "Return", false) + Dump(185);
    // Walk right along the back of the room, then up the aisle by the door.
    s += Key(190, "Right", true) + Dump(227) + Key(228, "Right", false);
    s += Key(230, "Up", true) + Dump(270) + Dump(335) + Key(345, "Up", false) + Dump(346);
    // The start button takes the focus when it appears; the girl's colour is still locked.
    s += Key(350, "Return", true) + Key(351, "Return", false) + Dump(353);
    LobbyRun run;
    run.Run(s, 360);
    ASSERT_EQ(run.exitCode, 0);

    EXPECT_EQ(run.At(12)["lobby"]["toggle"], "女生");
    EXPECT_EQ(run.At(12)["prefs"]["SelectBoyAndGril"], "女生");
    EXPECT_EQ(run.At(16)["lobby"]["toggle"], "男生");
    EXPECT_EQ(run.At(40)["globals"]["currentBoyColorID"], 1);
    EXPECT_EQ(run.At(40)["lobby"]["locks"], json({{"xx1", true}, {"xx2", false}}));
    EXPECT_EQ(run.At(64)["globals"]["currentGirlColorID"], 5);
    EXPECT_EQ(run.At(64)["lobby"]["locks"], json({{"xx1", true}, {"xx2", true}}));
    EXPECT_EQ(run.At(150)["globals"]["currentBoyColorID"], 0);
    EXPECT_EQ(run.At(150)["lobby"]["locks"]["xx1"], false);

    const json& room = run.At(185)["lobby"];
    EXPECT_EQ(room["state"], "课堂");
    EXPECT_EQ(room["lastTrigger"], "进入课堂");
    EXPECT_EQ(room["character"]["active"], "boy");
    EXPECT_EQ(room["character"]["clip"], "待机01");
    EXPECT_EQ(run.At(185)["audio"]["music"]["index"], 1);

    const json& walked = run.At(227)["lobby"]["character"];
    EXPECT_GT(walked["position"][0].get<double>(), 5.5);
    EXPECT_EQ(walked["clip"], "跑1");
    EXPECT_GT(walked["forward"][0].get<double>(), 0.9);
    EXPECT_EQ(run.At(227)["lobby"]["startButton"], false);

    EXPECT_EQ(run.At(270)["lobby"]["startButton"], false);  // still among the desks
    EXPECT_EQ(run.At(335)["lobby"]["startButton"], true);
    EXPECT_EQ(run.At(346)["lobby"]["character"]["clip"], "待机01");
    EXPECT_GT(run.At(346)["lobby"]["character"]["forward"][2].get<double>(), 0.9);

    const json& gate = run.At(353)["lobby"];
    EXPECT_EQ(gate["state"], "课堂");
    EXPECT_EQ(gate["message"], "我还没有获取衣服颜色！请选择作弊获取！");
}

}  // namespace
