// The footballers in the whole match scene, headless, through the program's state dumps: the
// computer team plays for a minute against a human who only takes the restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "RunProgram.h"

namespace {
using nlohmann::json;

/// Skips the intro, taps the pass key every 1.5 s (so the human takes its restarts) and dumps
/// every half second.
std::string MatchScript(const TempDir& dir, int frames) {
    // Script lines are grouped by kind rather than sorted by frame: the restart taps come after
    // the intro key and the dumps come last, so each line's frame number decides when it acts, not
    // its place in the file.
    std::string s =
        "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n{\"frame\": 6, \"key\": \"Return\", "
        "\"down\": false}\n";
    for (int f = 40; f < frames; f += 90)
        s += "{\"frame\": " + std::to_string(f) +
             ", \"key\": \"Z\", \"down\": true}\n{\"frame\": " + std::to_string(f + 1) +
             ", \"key\": \"Z\", \"down\": false}\n";
    // The inclusive bound puts a dump on the last frame too: 3600 frames give 3600 / 30 = 120
    // dumps, the number ComputerTeamPlaysAMinute asserts, so changing the step means changing that
    // number.
    for (int f = 30; f <= frames; f += 30)
        s += "{\"frame\": " + std::to_string(f) + ", \"dump\": true}\n";
    return dir.Write("match.jsonl", s);
}

std::vector<json> RunMatch(const TempDir& dir, int frames, int seed, std::string* err = nullptr) {
    // SameSeedSameMatch calls this twice with one TempDir; a shared folder would let what the
    // first run saved reach the second.
    static int run = 0;  // a fresh data folder per run
    ProgramResult r =
        RunProgram({"--headless", "--scene", "Gameplay", "--frames", std::to_string(frames),
                    "--seed", std::to_string(seed), "--script", MatchScript(dir, frames),
                    "--data-dir", dir / ("data" + std::to_string(++run))});
    // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void; after a
    // failed run the dumps it did print are still returned.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (err) *err = r.err;
    std::vector<json> dumps;
    for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(PlayersSceneTest, ComputerTeamPlaysAMinute) {
    TempDir dir;
    std::string err;
    std::vector<json> dumps = RunMatch(dir, 3600, 7, &err);
    ASSERT_EQ(dumps.size(), 120u);

    // The full list of values a player's "visual" may take in this match; a new one has to be
    // added here or the test fails on the first dump showing it.
    const std::set<std::string> visuals = {
        "待机01",          "跑1",       "过人",     "传球",
        "大脚射门1",       "头球",      "铲球",     "守门员用手接球1",
        "守门员用手接球2", "SaveHighR", "SaveLowR", "胜利1",
        "胜利2",           "胜利3",     "沮丧1",    "沮丧2",
        "沮丧3",           "沮丧4"};
    std::set<std::string> computerJobs;
    // These count dumps, not events: the ball held for three seconds adds about six to
    // computerOwned.
    int computerOwned = 0, computerKicked = 0;
    float keeperFarthest = 0.0f;
    for (const json& d : dumps) {
        const json& players = d["players"];
        ASSERT_TRUE(players.is_array()) << d.dump();
        ASSERT_EQ(players.size(), 6u);
        // Players are listed by team, then by index, so entry 4 must be team 2, index 1; the job
        // and keeper checks below rely on this order.
        for (size_t i = 0; i < 6; ++i) {
            const json& p = players[i];
            EXPECT_EQ(p["team"], i < 3 ? 1 : 2);
            EXPECT_EQ(p["index"], int(i % 3));
            for (int k = 0; k < 3; ++k) {
                float v = p["position"][k].get<float>();
                EXPECT_TRUE(std::isfinite(v));
                EXPECT_LT(std::fabs(v), 45.0f) << p.dump();
            }
            EXPECT_TRUE(p["TargetPlayer"].is_null() ||
                        (p["TargetPlayer"] >= 0 && p["TargetPlayer"] <= 2));
            EXPECT_TRUE(visuals.count(p["visual"].get<std::string>())) << p["visual"];
            EXPECT_GE(p["SprintPower"].get<float>(), 0.0f);
            EXPECT_LE(p["SprintPower"].get<float>(), 1.0f);
            if (i >= 3) computerJobs.insert(p["Job"].get<std::string>());
        }
        // The computer keeper minds its goal at x = -32.
        const json& keeper = players[3]["position"];
        // Ground distance from the goal centre, leaving height out: a keeper at x = -20, z = 9 is
        // hypot(12, 9) = 15 away, just inside the limit of 16.
        keeperFarthest = std::max(
            keeperFarthest, std::hypot(keeper[0].get<float>() + 32.0f, keeper[2].get<float>()));
        const json& owner = d["ball"]["owner"];
        if (owner.is_array() && owner[0] == 2) ++computerOwned;
        const json& last = d["ball"]["lastPlayer"];
        const json& v = d["ball"]["velocity"];
        float speed = std::hypot(v[0].get<float>(), v[2].get<float>());
        // A loose ball last touched by the computer and still moving fast along the ground counts
        // as kicked; the speed limit keeps out a ball that merely rolls free.
        if (last.is_array() && last[0] == 2 && owner.is_null() && speed > 5.0f) ++computerKicked;
    }
    EXPECT_GT(computerOwned, 3);
    EXPECT_GT(computerKicked, 0);
    EXPECT_LT(keeperFarthest, 16.0f);
    for (const char* job : {"Attack", "ChaseBall", "GoalKeep", "GoalKeepDefence", "WaitForBall"})
        EXPECT_TRUE(computerJobs.count(job)) << job;
    EXPECT_NE(dumps.back()["match"]["GameState"], "ReadyToStart");  // the restarts were taken
}

TEST(PlayersSceneTest, SameSeedSameMatch) {
    TempDir dir;
    // Each run gives 900 / 30 = 30 dumps, and the players are compared as whole JSON values with
    // no tolerance, so the smallest drift between the runs shows at the first dump it reaches.
    std::vector<json> a = RunMatch(dir, 900, 11), b = RunMatch(dir, 900, 11);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i]["players"], b[i]["players"]) << "dump " << i;
}

}  // namespace
