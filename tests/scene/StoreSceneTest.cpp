// The store in the whole program ("StoreTest" scene): a purchase made by clicks is in the dump,
// in the saved state and still there at the next launch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
}  // namespace
