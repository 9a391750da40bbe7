// The store in the whole program: a purchase made by clicks in the "StoreTest" scene is in the
// dump, in the saved state and still there at the next launch; and in the menu scene, a ball
// bought from the lobby's main menu is offered by the match options, worn by the match ball
// and still owned at the next launch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayerRoad.h"
#include "RunProgram.h"

namespace {
using nlohmann::json;

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Click(int frame, double x, double y) {
    return Line(
               {{"frame", frame}, {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", true}}}}) +
           Line({{"frame", frame + 1},
                 {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", false}}}});
}

/// The dumps of one run of the store scene in `data`.
std::vector<json> RunStore(const TempDir& dir, const std::string& script, int frames) {
    ProgramResult r =
        RunProgram({"--headless", "--scene", "StoreTest", "--frames", std::to_string(frames),
                    "--script", dir.Write("s.jsonl", script), "--data-dir", dir / "data"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<json> dumps;
    for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(StoreSceneTest, AClickedPurchaseIsDumpedSavedAndKeptAtTheNextLaunch) {
    TempDir dir;
    // Next (0.71, 0.58) to ball 1, then buy (0.5, 0.9).
    auto first = RunStore(dir,
                          Line({{"frame", 1}, {"prefs", {{"PlayerAllCoin", 2500}}}}) +
                              Line({{"frame", 3}, {"dump", true}}) + Click(5, 0.71, 0.58) +
                              Click(30, 0.5, 0.9) + Line({{"frame", 55}, {"dump", true}}),
                          60);
    ASSERT_EQ(first.size(), 2u);
    const json& before = first[0];
    EXPECT_EQ(before["store"]["BallsEnable"],
              json({true, false, false, false, false, false, false}));
    EXPECT_EQ(before["store"]["CourtPrices"], json({200, 900, 1000, 1500, 1500, 2000}));
    EXPECT_EQ(before["store"]["giftCounter"], "3");
    EXPECT_EQ(before["store"]["giftGiven"], false);
    ASSERT_EQ(before["menus"].size(), 1u);
    EXPECT_EQ(before["menus"][0]["class"], "StoreMenu");
    EXPECT_EQ(before["menus"][0]["buttons"].size(), 10u)
        << "0-5 and 8-11: 6 and 7 have no role, 12 shows once the gift is given";
    EXPECT_EQ(before["menus"][0]["buttons"][6]["index"], 8);
    EXPECT_EQ(before["menus"][0]["buttons"][1]["InActive"], true) << "ball 0 is owned";

    const json& after = first[1];
    EXPECT_EQ(after["store"]["ItemNum"], 1);
    EXPECT_EQ(after["store"]["BallsEnable"][1], true);
    EXPECT_EQ(after["coins"], 500);
    EXPECT_EQ(after["prefs"]["PlayerAllCoin"], 500);
    EXPECT_EQ(after["prefs"]["BallsEnable1"], 1);
    EXPECT_EQ(after["menus"][0]["buttons"][1]["InActive"], true) << "bought: nothing left to buy";

    auto second = RunStore(dir, Line({{"frame", 2}, {"dump", true}}), 3);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["store"]["BallsEnable"][1], true);
    EXPECT_EQ(second[0]["coins"], 500);
}

TEST(StoreSceneTest, ABallBoughtFromTheLobbyIsPlayedWithAndStillOwnedAtTheNextLaunch) {
    using road::ButtonCentre;
    using road::Dump;
    using road::MenuButton;
    using road::Road;
    using road::UiCentre;
    Road r;
    r.args = {"--scene", "MainMenu"};
    r.script = road::Line({{"frame", 1}, {"prefs", {{"PlayerAllCoin", 2500}}}});
    const json lobby = r.Look(5);
    r.script += road::Click(10, UiCentre(lobby, "大厅/Canvas/快速比赛菜单/主菜单"));
    const json menu = r.Look(40);
    r.script += Dump(40) + road::Click(45, ButtonCentre(menu, "MainMenu", 4));
    // The store: next to ball 1, buy it (2000 of the 2500), then back.
    const json store = r.Look(75);
    r.script += Dump(75) + road::Click(80, ButtonCentre(store, "StoreMenu", 3)) +
                road::Click(105, ButtonCentre(store, "StoreMenu", 1)) + Dump(130) +
                road::Click(135, ButtonCentre(store, "StoreMenu", 0));
    // The main menu's quick match, the team screen's accept, the options' ball button three
    // times: 1, back round to 0 past the balls not owned, 1 again.
    r.script += road::Click(165, ButtonCentre(menu, "MainMenu", 2));
    const json teams = r.Look(195);
    r.script += road::Click(200, ButtonCentre(teams, "TeamSelectMenu", 1));
    const json options = r.Look(230);
    const auto ball = ButtonCentre(options, "MatchOptionMenu", 5);
    r.script += road::Click(235, ball) + Dump(260) + road::Click(265, ball) + Dump(290) +
                road::Click(295, ball) + Dump(320) +
                road::Click(325, ButtonCentre(options, "MatchOptionMenu", 1)) + Dump(360) +
                Dump(710);
    const std::vector<json> first = r.Launch(710);

    const json& shop = Road::At(first, 75);
    EXPECT_EQ(shop["frontend"]["menus"], json::array({2})) << "main-menu button 4 opens it";
    EXPECT_EQ(MenuButton(shop, "StoreMenu", 1)["InActive"], true) << "ball 0 is owned";
    const json& bought = Road::At(first, 130);
    EXPECT_EQ(bought["store"]["ItemNum"], 1);
    EXPECT_EQ(bought["store"]["BallsEnable"][1], true);
    EXPECT_EQ(bought["coins"], 500);
    EXPECT_EQ(bought["prefs"]["PlayerAllCoin"], 500);
    EXPECT_EQ(bought["prefs"]["BallsEnable1"], 1);
    EXPECT_EQ(MenuButton(bought, "StoreMenu", 1)["InActive"], true);

    const json& offered = Road::At(first, 260);
    EXPECT_EQ(offered["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(offered["frontend"]["matchOption"]["BallNum"], 1) << "the bought ball is next";
    EXPECT_EQ(Road::At(first, 290)["frontend"]["matchOption"]["BallNum"], 0)
        << "the only other owned";
    EXPECT_EQ(Road::At(first, 320)["frontend"]["matchOption"]["BallNum"], 1);
    EXPECT_EQ(Road::At(first, 360)["scene"], "Loading");
    const json& match = Road::At(first, 710);
    ASSERT_EQ(match["scene"], "Gameplay");
    EXPECT_EQ(match["prefs"]["BallNum"], 1);
    EXPECT_EQ(match["ball"]["skin"], "ball1") << "the match ball wears the bought ball";

    r.script = Dump(3);
    const std::vector<json> second = r.Launch(3);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["store"]["BallsEnable"],
              json({true, true, false, false, false, false, false}));
    EXPECT_EQ(second[0]["coins"], 500);
}
}  // namespace
