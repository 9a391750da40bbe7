// The road from a rewarded video to a match played with its power-up, through the whole program:
// the lightning video watched on the rewards panel, the menus' quick match, the loading screen
// with its splash, and the human team's shots in the match that follows.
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
std::string Click(int frame, double x, double y) {
    auto at = [&](int f, bool down) {
        return Line({{"frame", f}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", down}}}});
    };
    return at(frame, true) + at(frame + 1, false);
}

TEST(LoadingSceneTest, ALightningVideoWatchedThenAQuickMatchThroughTheSplashShootsLightning) {
    // Frames: the panel's first video is ready by 210 and the lightning button is pressed at
    // 240; the video plays 10 s and closes itself; at 960 the panel's "去比赛" opens the menu
    // scene, where the lobby's 主菜单 opens the main menu, whose quick match, team acceptance and
    // start follow as a player would press them. The
    // bot plays the human side once the match is on.
    constexpr int kStart = 1090, kEnd = kStart + 60 * 100;
    std::string script = Line({{"frame", 1}, {"ads", {{"outcome", "complete"}}}}) + Dump(230) +
                         Click(240, 0.496, 0.289) + Dump(300) + Dump(950) +
                         Click(960, 0.78, 0.878) + Click(972, 0.105, 0.24) +
                         Click(990, 0.36, 0.56) + Click(1030, 0.88, 0.92) +
                         Click(kStart, 0.5, 0.87);
    for (int f = kStart + 5; f <= kEnd; f += 5) script += Dump(f);
    TempDir dir;
    const ProgramResult r = RunProgram(
        {"--headless", "--scene", "AdsTest", "--frames", std::to_string(kEnd), "--seed", "3",
         "--autoplay", "--script", dir.Write("s.jsonl", script), "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<int, json> at;
    for (const std::string& line : r.lines()) {
        json j = json::parse(line);
        at[j["frame"].get<int>()] = j;
    }
    ASSERT_TRUE(at[230]["ads"]["rewardLoaded"]) << at[230]["ads"].dump();
    EXPECT_EQ(at[300]["ads"]["showing"], "reward");
    EXPECT_EQ(at[300]["ads"]["pendingReward"], "AddPowerLightning");
    EXPECT_EQ(at[950]["ads"]["showing"], nullptr);
    EXPECT_EQ(at[950]["ads"]["lastMessage"], "成功获取奖励！");
    EXPECT_EQ(at[950]["globals"]["AddPowerLightning"], true);

    // The loading scene: the bar fills, a second later the splash, three seconds later the
    // match. Walk the dumps to find each moment.
    int loading = 0, full = 0, splash = 0, match = 0, lightningShot = 0, otherEffect = 0;
    for (int f = kStart + 5; f <= kEnd; f += 5) {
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
            if (effect == "lightning" && !lightningShot) lightningShot = f;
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

    // The human's shots are logged with their power: the power-up's factor of 15 on (p + 1).
    std::ifstream log(std::filesystem::path(dir / "data") / "flowercup.log");
    std::stringstream all;
    all << log.rdbuf();
    EXPECT_NE(all.str().find("我踢球力量"), std::string::npos);
    EXPECT_NE(all.str().find("加载进度：100%"), std::string::npos);
}

}  // namespace
