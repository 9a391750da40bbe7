// The road from a rewarded video to a match played with its power-up, through the whole program
// from the lobby of the menu scene: the rewards panel opened, the lightning video watched to its
// end, the menus' quick match, the loading screen with its splash, the human team's shots in the
// match that follows, and the way back to the lobby, where the same reward-ad manager still runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"

namespace {
using nlohmann::json;

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
std::string Click(int frame, std::pair<double, double> at) {
    auto m = [&](int f, bool down) {
        return Line(
            {{"frame", f},
             {"mouse", {{"x", at.first}, {"y", at.second}, {"button", 0}, {"down", down}}}});
    };
    return m(frame, true) + m(frame + 1, false);
}
std::string Key(int frame, const char* key) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + 1}, {"key", key}, {"down", false}});
}

// Where the script clicks, in fractions of the screen; the dumps confirm each one lies on the
// element it is meant for.
const std::pair<double, double> kCheat{0.9, 0.3};        // the start panel's 作弊
const std::pair<double, double> kLightning{0.5, 0.354};  // the panel's second reward button
const std::pair<double, double> kTipsOk{0.5, 0.574};     // 确定 of the message panel
const std::pair<double, double> kPanelBack{0.5, 0.825};  // 返回 of the rewards panel
const std::pair<double, double> kMainMenu{0.105, 0.24};  // the start panel's 主菜单

/// True when the `ui` element at `path` covers the point `at` of a 1280 x 720 screen.
::testing::AssertionResult Covers(const json& dump, const std::string& path,
                                  std::pair<double, double> at) {
    for (const json& e : dump["ui"])
        if (e["path"] == path) {
            const json& r = e["rect"];
            const double x = at.first * 1280, y = at.second * 720;
            if (x >= r[0].get<double>() && x <= r[0].get<double>() + r[2].get<double>() &&
                y >= r[1].get<double>() && y <= r[1].get<double>() + r[3].get<double>())
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << path << " is at " << r.dump();
        }
    return ::testing::AssertionFailure() << "no ui element " << path;
}

/// True when a retained button that can be pressed is on screen at `path`.
bool PressableButton(const json& dump, const std::string& path) {
    for (const json& e : dump["ui"])
        if (e["path"] == path) return e["type"] == "Button" && e["interactable"] == true;
    return false;
}

TEST(LoadingSceneTest, LightningFromTheLobbysRewardsPanelThroughTheSplashToAShotAndBack) {
    // Frames: the panel opens at 30 and asks for a video, which is ready 0.5 s later; the
    // lightning button at 120 plays it for 10 s and it closes itself. Then the message is
    // closed, the panel left, and the lobby's 主菜单, the quick match, the team acceptance and
    // the start pressed as a player would. The bot plays the human side; its first lightning
    // shot comes well before the pause at kPause, after which the match is ended from the pause
    // screen and the panel opened once more in the lobby it returns to.
    constexpr int kStart = 908, kPause = kStart + 7000, kEnd = kPause + 170;
    const std::string panel = "大厅/Canvas/作弊面板/";
    std::string script = Line({{"frame", 1}, {"ads", {{"outcome", "complete"}}}}) +
                         Click(30, kCheat) + Dump(100) + Click(120, kLightning) + Dump(130) +
                         Dump(740) + Click(750, kTipsOk) + Click(770, kPanelBack) + Dump(780) +
                         Click(790, kMainMenu) + Click(808, {0.36, 0.56}) +
                         Click(848, {0.88, 0.92}) + Click(kStart, {0.5, 0.87});
    for (int f = kStart + 5; f < kPause; f += 5) script += Dump(f);
    // The second visit's video is left running: only its start is looked at.
    script += Line({{"frame", kStart + 100}, {"ads", {{"outcome", "manual"}}}});
    script += Key(kPause, "Escape") + Click(kPause + 20, {0.5, 0.82}) + Dump(kPause + 40) +
              Click(kPause + 60, kCheat) + Click(kPause + 150, kLightning) + Dump(kEnd);
    TempDir dir;
    const ProgramResult r = RunProgram(
        {"--headless", "--scene", "MainMenu", "--frames", std::to_string(kEnd), "--seed", "3",
         "--autoplay", "--script", dir.Write("s.jsonl", script), "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<int, json> at;
    for (const std::string& line : r.lines()) {
        json j = json::parse(line);
        at[j["frame"].get<int>()] = j;
    }

    // The rewards panel: open, its six buttons there, a video ready before the press.
    const json& open = at[100];
    EXPECT_EQ(open["lobby"]["state"], "作弊");
    for (const char* name : {"Clothingcolor", "AddPowerLightning", "AddPowerFallenleaves",
                             "AddPowersnow", "AddPowerTornado", "author"})
        EXPECT_TRUE(PressableButton(open, panel + name)) << name;
    EXPECT_TRUE(Covers(open, panel + "AddPowerLightning", kLightning));
    EXPECT_TRUE(Covers(open, panel + "返回", kPanelBack));
    EXPECT_EQ(open["ads"]["rewardLoaded"], true);
    EXPECT_EQ(at[130]["ads"]["showing"], "reward");
    EXPECT_EQ(at[130]["ads"]["pendingReward"], "AddPowerLightning");

    // Watched to the end: the flag, the message in the lobby's message panel, no lock markers.
    const json& done = at[740];
    EXPECT_EQ(done["ads"]["showing"], nullptr);
    EXPECT_EQ(done["ads"]["lastMessage"], "成功获取奖励！");
    EXPECT_EQ(done["lobby"]["message"], "成功获取奖励！");
    EXPECT_EQ(done["lobby"]["locks"], json({{"xx1", false}, {"xx2", false}}));
    EXPECT_EQ(done["globals"]["AddPowerLightning"], true);
    EXPECT_TRUE(Covers(done, "大厅/Canvas/信息提示/确定", kTipsOk));
    EXPECT_EQ(at[780]["lobby"]["state"], "开始页面");
    EXPECT_EQ(at[780]["lobby"]["message"], nullptr);

    // The loading scene: the bar fills, a second later the splash, three seconds later the
    // match. Walk the dumps to find each moment.
    int loading = 0, full = 0, splash = 0, match = 0, lightningShot = 0, otherEffect = 0;
    for (int f = kStart + 5; f < kPause; f += 5) {
        const json& d = at[f];
        const std::string scene = d["scene"];
        if (scene == "Loading") {
            if (!loading) loading = f;
            if (!full && d["loading"]["slider"] == 1.0) full = f;
            if (!splash && d["loading"]["splashShown"] == true) {
                splash = f;
                EXPECT_EQ(d["ads"]["showing"], "splash");
            }
            EXPECT_FALSE(d["loading"]["activated"] == true && !splash);
        } else if (scene == "Gameplay") {
            if (!match) match = f;
            EXPECT_EQ(d["globals"]["AddPowerLightning"], true) << "the reward outlives the loads";
            const json& effect = d["ball"]["effect"];
            if (effect == "lightning" && !lightningShot) {
                lightningShot = f;
                // The shot that lit it was the human side's.
                const json& kicker = d["ball"]["lastPlayer"];
                ASSERT_TRUE(kicker.is_array()) << d["ball"].dump();
                const char* team = kicker[0] == 1 ? "Team1" : "Team2";
                EXPECT_EQ(d["match"][team]["ControlType"], "Player");
            }
            if (!effect.is_null() && effect != "lightning") ++otherEffect;
        }
    }
    ASSERT_GT(loading, 0) << "start loads the loading scene";
    EXPECT_LE(loading, kStart + 30);
    ASSERT_GT(full, 0);
    ASSERT_GT(splash, 0);
    EXPECT_NEAR(splash - full, 60, 10) << "a second of full bar";
    ASSERT_GT(match, 0);
    EXPECT_NEAR(match - splash, 180, 10) << "the match three seconds after the splash";
    EXPECT_GT(lightningShot, 0) << "a human shot with the lightning power-up";
    EXPECT_EQ(otherEffect, 0);

    // Back in the lobby: the reward is still there and the surviving manager serves the new
    // lobby's panel; the lobby's own copy of the manager removed itself.
    const json& back = at[kPause + 40];
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(back["lobby"]["state"], "开始页面");
    EXPECT_EQ(back["globals"]["AddPowerLightning"], true);
    const json& again = at[kEnd];
    EXPECT_EQ(again["lobby"]["state"], "作弊");
    EXPECT_EQ(again["ads"]["showing"], "reward");
    EXPECT_EQ(again["ads"]["initialized"], true);

    // The human's shots are logged with their power; the service was initialised once.
    std::ifstream log(std::filesystem::path(dir / "data") / "flowercup.log");
    std::stringstream all;
    all << log.rdbuf();
    const std::string text = all.str();
    EXPECT_NE(text.find("我踢球力量"), std::string::npos);
    EXPECT_NE(text.find("加载进度：100%"), std::string::npos);
    auto count = [&text](const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Ads: initialisation complete"), 1);
    EXPECT_EQ(count("this scene's copy removes itself"), 1);
}

}  // namespace
