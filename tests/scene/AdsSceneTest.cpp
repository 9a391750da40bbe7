// The rewards panel in the whole program, headless: the harness chooses how each video ends
// (watched, skipped, load error) and the "ads" dump follows the flow; the account's key reaches
// no output at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

const char* kKey = "Zq7XkP2mW9rT4vB8nL3cY6hJ1sD5fG0aQe7RtUiOpAsDfGhJkLzXcVbNm1234567";
const char* kClient = "k3j9x0q2w8e7r6t5y4";

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
std::string Outcome(int frame, const char* outcome) {
    return Line({{"frame", frame}, {"ads", {{"outcome", outcome}}}});
}
/// A click at the centre of the panel's button `index` (0-5, rows of three).
std::string ClickButton(int frame, int index) {
    double x = 0.1 + 0.8 * (0.06 + 0.3 * (index % 3) + 0.135);
    const int row = index / 3;
    double y = 0.06 + 0.88 * (0.18 + 0.2 * row + 0.08);
    return Line(
               {{"frame", frame}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", true}}}}) +
           Line({{"frame", frame + 1},
                 {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", false}}}});
}

struct AdsRun {
    TempDir dir;
    ProgramResult result;
    std::vector<json> dumps;
    std::string scene = "AdsTest";

    void Run(const std::string& script, int frames) {
        std::filesystem::create_directories(dir.path / "data");
        dir.Write("data/ads.json",
                  std::string(R"({"appId": "5123456", "mediaKey": ")") + kKey +
                      R"(", "clientId": ")" + kClient +
                      R"(", "userId": "24680", "rewardVideo": {"slotId": "9876543"},
                                          "splash": {"slotId": "9876544"}})");
        result = RunProgram({"--headless", "--scene", scene, "--frames", std::to_string(frames),
                             "--seed", "3", "--script", dir.Write("s.jsonl", script), "--data-dir",
                             dir / "data"});
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none = json::object();
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
    bool HasLabel(int frame, const std::string& text) const {
        for (const json& l : At(frame)["gui"])
            if (l["text"] == text) return true;
        return false;
    }
    std::string AllOutput() const {
        return result.out + result.err + ReadWhole(dir / "data/flowercup.log");
    }
};

/// A left click at a point in fractions of the screen: down at `frame`, up one frame later.
std::string Click(int frame, double x, double y) {
    auto at = [&](int f, bool down) {
        return Line({{"frame", f}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", down}}}});
    };
    return at(frame, true) + at(frame + 1, false);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

bool InLog(const json& ads, const char* callback) {
    for (const json& c : ads["log"])
        if (c == callback) return true;
    return false;
}

// Start-up: the manager initialises at frame 1, asks for its first loads at 3 s (frame ~181)
// and they arrive 0.5 s later.

TEST(AdsSceneTest, LightningWatchedToTheEnd) {
    AdsRun run;
    run.Run(Outcome(1, "complete") + Dump(170) + Dump(230) + ClickButton(240, 1) + Dump(250) +
                Dump(850) + Dump(860),
            861);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& before = run.At(170)["ads"];
    EXPECT_EQ(before["initialized"], true);
    EXPECT_EQ(before["rewardLoaded"], false);
    EXPECT_EQ(before["showing"], nullptr);
    EXPECT_EQ(before["countdown"], nullptr);
    EXPECT_EQ(before["lastMessage"], nullptr);
    const json& ready = run.At(230)["ads"];
    EXPECT_EQ(ready["rewardLoaded"], true);
    EXPECT_EQ(ready["splashLoaded"], true);

    const json& showing = run.At(250)["ads"];
    EXPECT_EQ(showing["showing"], "reward");
    EXPECT_NEAR(showing["countdown"].get<double>(), 10.0 - 9.0 / 60.0, 0.02);
    EXPECT_EQ(showing["pendingReward"], "AddPowerLightning");
    EXPECT_TRUE(InLog(showing, "OnAdShow"));
    EXPECT_TRUE(run.HasLabel(250, "闪电球：射门力量大增！"));  // the showcase's caption
    EXPECT_TRUE(run.HasLabel(250, "男锁"));

    const json& done = run.At(860)["ads"];
    EXPECT_EQ(done["showing"], nullptr);
    EXPECT_EQ(done["lastMessage"], "成功获取奖励！");
    EXPECT_TRUE(InLog(done, "OnVideoComplete"));
    EXPECT_TRUE(InLog(done, "OnRewardVerify"));
    EXPECT_TRUE(InLog(done, "OnAdClose"));
    EXPECT_TRUE(run.HasLabel(860, "AddPowerLightning"));  // the panel's list of earned flags
    EXPECT_FALSE(run.HasLabel(860, "男锁"));
    EXPECT_FALSE(run.HasLabel(860, "女锁"));
}

TEST(AdsSceneTest, SkippedVideoGivesTheSkipMessageAndNoReward) {
    AdsRun run;
    run.Run(Outcome(1, "skip") + ClickButton(240, 3) + Dump(500) + Dump(560), 561);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(500)["ads"]["showing"], "reward");  // skip is active after 5 s
    const json& ads = run.At(560)["ads"];
    EXPECT_EQ(ads["showing"], nullptr);
    EXPECT_EQ(ads["lastMessage"], "很可惜奖励广告不能强行跳过！等待出X关闭广告！");
    EXPECT_EQ(ads["pendingReward"], "AddPowersnow");
    EXPECT_TRUE(InLog(ads, "OnSkippedVideo"));
    EXPECT_TRUE(run.HasLabel(560, "（尚无奖励）"));
    EXPECT_TRUE(run.HasLabel(560, "男锁"));  // the lock markers stay
}

TEST(AdsSceneTest, LoadErrorShowsNothing) {
    AdsRun run;
    run.Run(
        Line({{"frame", 1},
              {"ads", {{"outcome", "loadError"}, {"code", 40005}, {"message", "slot closed"}}}}) +
            ClickButton(240, 0) + Dump(250),
        251);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& ads = run.At(250)["ads"];
    EXPECT_EQ(ads["rewardLoaded"], false);
    EXPECT_EQ(ads["splashLoaded"], false);
    EXPECT_EQ(ads["showing"], nullptr);
    EXPECT_EQ(ads["pendingReward"], "Clothingcolor");
    EXPECT_EQ(ads["lastMessage"], nullptr);
    EXPECT_TRUE(InLog(ads, "OnError"));
    EXPECT_TRUE(InLog(ads, "OnVideoError"));
    EXPECT_NE(run.result.err.find("OnError 40005 slot closed"), std::string::npos);
}

TEST(AdsSceneTest, AccountKeyAndIdsReachNoOutput) {
    AdsRun run;
    run.Run(Outcome(1, "complete") + ClickButton(240, 5) + Dump(250) + Dump(900), 901);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::string all = run.AllOutput();
    EXPECT_EQ(all.find(kKey), std::string::npos);
    EXPECT_EQ(all.find(kClient), std::string::npos);
    EXPECT_NE(all.find("media key ****** (64 characters)"), std::string::npos);
    for (const char* id : {"5123456", "9876543", "9876544", "24680"})
        EXPECT_EQ(run.result.out.find(id), std::string::npos) << id;  // the dumps
}

TEST(AdsSceneTest, TheLobbysRewardButtonsInTheMenuScene) {
    // In the lobby of "MainMenu": both outfit arrows step to a locked colour (10, 40), so both
    // lock markers show; then a reward is asked for at 240, once the start-up video is there.
    // The rewards panel is opened twice before its press (its buttons are bound once per visit:
    // one press, one video).
    struct Case {
        const char* name;
        bool throughPanel;  ///< the panel's button; else the start panel's 支持作者
        double y;           ///< of the button pressed
        const char* outcome;
        const char* flag;  ///< the `globals` flag set, or null
        const char* message;
        bool locksAfter;
    };
    const Case cases[] = {
        {"AddPowersnow", true, 0.53, "complete", "AddPowersnow", "成功获取奖励！", false},
        {"AddPowersnow", true, 0.53, "skip", nullptr,
         "很可惜奖励广告不能强行跳过！等待出X关闭广告！", true},
        {"author", false, 0.08, "complete", nullptr, "成功获取奖励！", false},
    };
    const char* flags[] = {"isShowCharacterColor", "AddPowerLightning", "AddPowerFallenleaves",
                           "AddPowersnow", "AddPowerTornado"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.outcome);
        std::string script =
            Outcome(1, c.outcome) + Click(10, 0.425, 0.42) + Click(40, 0.87, 0.42) + Dump(65);
        if (c.throughPanel)
            script += Click(70, 0.9, 0.3) + Click(85, 0.5, 0.825) + Click(95, 0.9, 0.3);
        script += Click(240, c.throughPanel ? 0.5 : 0.9, c.y) + Dump(250) + Dump(870);
        AdsRun run;
        run.scene = "MainMenu";
        run.Run(script, 871);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(run.At(65)["lobby"]["locks"], json({{"xx1", true}, {"xx2", true}}));
        const json& showing = run.At(250);
        EXPECT_EQ(showing["ads"]["showing"], "reward");
        EXPECT_EQ(showing["ads"]["pendingReward"], c.name);
        EXPECT_EQ(showing["lobby"]["state"], c.throughPanel ? "作弊" : "开始页面");

        const json& after = run.At(870);
        EXPECT_EQ(after["ads"]["showing"], nullptr);
        EXPECT_EQ(after["lobby"]["message"], c.message);
        const bool locks = c.locksAfter;
        EXPECT_EQ(after["lobby"]["locks"], json({{"xx1", locks}, {"xx2", locks}}));
        for (const char* flag : flags)
            EXPECT_EQ(after["globals"][flag], c.flag && std::string(c.flag) == flag) << flag;
        EXPECT_EQ(Count(ReadWhole(run.dir / "data/flowercup.log"),
                        std::string("Reward video for ") + c.name),
                  1)
            << "one press, one video";
    }
}

TEST(AdsSceneTest, TheLobbysRewardsPanelWithTheKeysAlone) {
    // From the start panel's focus the arrows reach 作弊 (Up, Up, Right, Up) and Return opens
    // the panel with its first reward focused; Down, and Return once the video is there,
    // plays lightning. Return closes the message, the keys are back on the reward asked for,
    // and Escape leaves the panel.
    auto key = [](int frame, const char* k) {
        return Line({{"frame", frame}, {"key", k}, {"down", true}}) +
               Line({{"frame", frame + 1}, {"key", k}, {"down", false}});
    };
    auto focused = [](const json& dump) {
        for (const json& e : dump["ui"])
            if (e.value("focused", false)) return e["path"].get<std::string>();
        return std::string("none");
    };
    std::string script = Outcome(1, "complete");
    int f = 10;
    for (const char* k : {"Up", "Up", "Right", "Up", "Return"}) {
        script += key(f, k);
        f += 10;
    }
    script += Dump(60) + key(70, "Down") + key(240, "Return") + Dump(250) + Dump(870) +
              key(880, "Return") + Dump(890) + key(900, "Escape") + Dump(910);
    AdsRun run;
    run.scene = "MainMenu";
    run.Run(script, 911);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string panel = "大厅/Canvas/作弊面板/";
    EXPECT_EQ(run.At(60)["lobby"]["state"], "作弊");
    EXPECT_EQ(focused(run.At(60)), panel + "Clothingcolor");
    EXPECT_EQ(run.At(250)["ads"]["showing"], "reward");
    EXPECT_EQ(run.At(250)["ads"]["pendingReward"], "AddPowerLightning");
    EXPECT_EQ(run.At(870)["lobby"]["message"], "成功获取奖励！");
    EXPECT_EQ(focused(run.At(870)), "大厅/Canvas/信息提示/确定");
    EXPECT_EQ(run.At(890)["lobby"]["message"], nullptr);
    EXPECT_EQ(focused(run.At(890)), panel + "AddPowerLightning");
    EXPECT_EQ(run.At(910)["lobby"]["state"], "开始页面");
    EXPECT_EQ(run.At(910)["globals"]["AddPowerLightning"], true);
}

TEST(AdsSceneTest, BadAdsLineIsRefusedBeforeAnythingRuns) {
    AdsRun run;
    run.Run(Line({{"frame", 1}, {"ads", {{"outcome", "watch"}}}}), 5);
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_NE(run.result.err.find("unknown outcome"), std::string::npos) << run.result.err;
    EXPECT_TRUE(run.result.out.empty());
}

}  // namespace
