// The road of a quick match through the whole program, and the daily free-coin limit over the
// turn of the year on a fixed clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

struct ProgramRun {
    TempDir dir;
    ProgramResult result;
    std::vector<json> dumps;

    void Go(const std::string& script, int frames, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {
            "--headless", "--frames", std::to_string(frames),       "--seed",
            "7",          "--script", dir.Write("s.jsonl", script), "--data-dir",
            dir / "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunProgram(args);
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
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
std::string Key(int frame, const char* key) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + 1}, {"key", key}, {"down", false}});
}
std::string Click(int frame, double x, double y) {
    auto at = [&](int f, bool down) {
        return Line({{"frame", f}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", down}}}});
    };
    return at(frame, true) + at(frame + 1, false);
}

/// The centre of button `index` of the only visible menu, as fractions of the 1280 x 720 screen.
std::pair<double, double> CentreOf(const json& dump, int index) {
    for (const json& b : dump["menus"][0]["buttons"])
        if (b["index"] == index) {
            const json& r = b["rect"];
            return {(r[0].get<double>() + r[2].get<double>() / 2) / 1280,
                    (r[1].get<double>() + r[3].get<double>() / 2) / 720};
        }
    ADD_FAILURE() << "no button " << index << " in " << dump["menus"].dump();
    return {0, 0};
}

TEST(FrontEndSceneTest, StartScreenToAMatchAndBackWithTheMatchsCoinsInTheBalance) {
    // The bot plays the human side once the match is on; it stands still in the menus. Return
    // at 130 starts from the start screen (shown from 2 s); a second later the menu scene loads.
    // Quick match (main-menu button 2), accept the teams, start: the loading scene, then the
    // match from about frame 580, which ends well before 16000, and Escape presses the result
    // screen's exit.
    const std::string script = Dump(100) + Key(130, "Return") + Dump(200) + Click(210, 0.36, 0.56) +
                               Dump(240) + Click(250, 0.88, 0.92) + Dump(280) +
                               Click(300, 0.5, 0.87) + Dump(320) + Dump(620) + Dump(16000) +
                               Key(16010, "Escape") + Dump(16100);
    ProgramRun run;
    run.Go(script, 16100, {"--autoplay"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    EXPECT_EQ(run.At(100)["scene"], "Start");
    const json& menu = run.At(200);
    ASSERT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["frontend"]["menus"], json::array({0}));
    EXPECT_EQ(CentreOf(menu, 2).first, 0.36);

    const json& teams = run.At(240);
    EXPECT_EQ(teams["frontend"]["menus"], json::array({1}));
    EXPECT_EQ(teams["frontend"]["teamSelect"], (json{{"Team1", 0}, {"Team2", 1}}));
    EXPECT_EQ(teams["frontend"]["preview"].size(), 7u);

    const json& options = run.At(280);
    EXPECT_EQ(options["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(options["prefs"]["Team2Num"], 1);
    EXPECT_EQ(options["prefs"]["CupGameEnable"], 0);

    // Start loads the loading scene, which hands over to the match after its bar and splash.
    EXPECT_EQ(run.At(320)["scene"], "Loading");
    const json& match = run.At(620);
    ASSERT_EQ(match["scene"], "Gameplay");
    EXPECT_EQ(match["prefs"]["MatchTime"], 3);
    EXPECT_EQ(match["prefs"]["BallNum"], 0);
    EXPECT_EQ(match["prefs"]["CourtNum"], 0);

    const json& end = run.At(16000);
    ASSERT_EQ(end["match"]["GameState"], "End");
    const int coins = end["coins"].get<int>();
    EXPECT_GT(coins, 0) << "the bot's shots, dribbles and goals pay";

    const json& back = run.At(16100);
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(back["coins"], coins);
    EXPECT_EQ(back["prefs"]["PlayerAllCoin"], coins);
    EXPECT_EQ(back["frontend"]["menus"], json::array({0}));
}

TEST(FrontEndSceneTest, TheFreeCoinLockSetOnNewYearsEveOpensAtMidnight) {
    // 23:58:30 on 31 December with six grants already taken: the seventh locks the button with
    // the countdown; 90 s later it is 1 January and the button is open again with a fresh count.
    const std::string script =
        Line({{"frame", 1}, {"prefs", {{"VideoCountSeen", 6}, {"PlayerAllCoin", 10}}}}) +
        Click(30, 0.84, 0.075) + Dump(60) + Dump(5500);
    ProgramRun run;
    run.Go(script, 5500, {"--scene", "MainMenu", "--clock", "2026-12-31T23:58:30"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto button9 = [](const json& d) {
        for (const json& b : d["menus"][0]["buttons"])
            if (b["index"] == 9) return b;
        return json();
    };
    const json& locked = run.At(60);
    EXPECT_EQ(locked["coins"], 25);
    EXPECT_EQ(locked["prefs"]["LastDayVideoSeen"], 365);
    EXPECT_EQ(button9(locked)["InActive"], true);
    EXPECT_EQ(button9(locked)["Text"], "2mins  and 0hours");

    const json& open = run.At(5500);
    EXPECT_EQ(button9(open)["InActive"], false);
    EXPECT_EQ(button9(open)["Text"], "15 Free Coins");
    EXPECT_EQ(open["prefs"]["VideoCountSeen"], 0);
}

}  // namespace
