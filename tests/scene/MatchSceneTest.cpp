// The match scene run whole by the program, driven by scripts and read through state dumps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"

namespace {
using nlohmann::json;

/// Runs the match headless for `frames` frames with the script lines given.
struct MatchRun {
    TempDir dir;
    ProgramResult result;
    std::vector<json> dumps;

    void Run(const std::string& script, int frames, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Gameplay",
                                         "--frames",
                                         std::to_string(frames),
                                         "--seed",
                                         "7",
                                         "--script",
                                         dir.Write("s.jsonl", script),
                                         "--data-dir",
                                         dir / "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        result = RunProgram(args);
        dumps.clear();
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        static const json none;
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
};

std::string Dumps(std::initializer_list<int> frames) {
    std::ostringstream s;
    for (int f : frames) s << "{\"frame\": " << f << ", \"dump\": true}\n";
    return s.str();
}

TEST(MatchSceneTest, IntroEndsOnReturnOrTouch) {
    for (const char* skip : {"{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n",
                             "{\"frame\": 5, \"touch\": {\"id\": 0, \"x\": 0.5, \"y\": 0.5, "
                             "\"phase\": \"began\"}}\n"}) {
        SCOPED_TRACE(skip);
        MatchRun run;
        run.Run(std::string(skip) + Dumps({4, 5}), 6);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(run.At(4)["match"]["GameState"], "EnterField");
        EXPECT_EQ(run.At(4)["camera"]["CameraState"], "MoveToPoint");
        const json& after = run.At(5);
        EXPECT_EQ(after["match"]["GameState"], "ReadyToStart");
        EXPECT_EQ(after["camera"]["CameraState"], "FollowBall");
        EXPECT_EQ(after["match"]["OwnerTeam"], 1);
    }
}

TEST(MatchSceneTest, IntroFlightLastsTenSecondsWithoutInput) {
    MatchRun run;
    run.Run(Dumps({599, 600}), 600);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(599)["match"]["GameState"], "EnterField");
    EXPECT_EQ(run.At(600)["match"]["GameState"], "ReadyToStart");
}

TEST(MatchSceneTest, StartedDirectlyItPlaysAQuickMatchWithTheMatchMusicAndWritesNothing) {
    MatchRun run;
    run.Run(Dumps({1}), 1);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& d = run.At(1);
    // The quick-match settings are the defaults the match reads, not keys it stores.
    EXPECT_EQ(d["prefs"], json::object()) << d["prefs"].dump();
    EXPECT_EQ(d["match"]["Team1"]["TeamNumber"], 0);
    EXPECT_EQ(d["match"]["Team2"]["TeamNumber"], 1);
    EXPECT_EQ(d["match"]["MatchLimitTime"], 180.0);
    EXPECT_EQ(d["match"]["IsCupGame"], false);
    EXPECT_EQ(d["match"]["Team1"]["ControlType"], "Player");
    EXPECT_EQ(d["match"]["Team2"]["ControlType"], "AI");
    EXPECT_EQ(d["audio"]["music"]["index"], 2);
    EXPECT_EQ(d["audio"]["music"]["loop"], true);
}

TEST(MatchSceneTest, StoredSettingsAreNotOverwritten) {
    MatchRun run;
    // A first run leaves a 10-minute cup setting in the store; the next start keeps it.
    run.Run("{\"frame\": 1, \"prefs\": {\"MatchTime\": 10, \"Team2Num\": 4}}\n", 2);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    run.Run(Dumps({1}), 1);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(1)["prefs"]["MatchTime"], 10);
    EXPECT_EQ(run.At(1)["match"]["MatchLimitTime"], 600.0);
    EXPECT_EQ(run.At(1)["match"]["Team2"]["TeamNumber"], 4);
}

TEST(MatchSceneTest, BallEventPlacesTheBallInPlayOnly) {
    MatchRun run;
    run.Run(
        "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
        "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
        "{\"frame\": 29, \"ball\": {\"position\": [5, 3, 2], \"velocity\": [0, 0, 6]}}\n"
        "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
        "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
        "{\"frame\": 100, \"ball\": {\"position\": [5, 3, 2], \"velocity\": [0, 0, 6]}}\n" +
            Dumps({29, 99, 100}),
        100);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // Before the kick-off the taker keeps the ball: taken from him the match would wait forever.
    EXPECT_EQ(run.At(29)["match"]["GameState"], "ReadyToStart");
    EXPECT_EQ(run.At(29)["ball"]["owner"], json(std::vector<int>{1, 2}));
    EXPECT_NE(run.result.err.find("Script line 3: \"ball\" event refused in ReadyToStart"),
              std::string::npos)
        << run.result.err;
    ASSERT_EQ(run.At(99)["match"]["GameState"], "Play") << "the kick-off went ahead";
    const json& b = run.At(100)["ball"];
    EXPECT_EQ(b["owner"], nullptr);
    EXPECT_NEAR(b["position"][0].get<double>(), 5.0, 1e-3);
    EXPECT_NEAR(b["position"][1].get<double>(), 3.0, 0.05);
    EXPECT_NEAR(b["position"][2].get<double>(), 2.1, 0.01);
    EXPECT_NEAR(b["velocity"][2].get<double>(), 6.0, 0.1);
    EXPECT_EQ(b["isKinematic"], false);
}

TEST(MatchSceneTest, MalformedBallEventsStopTheRun) {
    for (const char* event :
         {"{\"frame\": 3, \"ball\": {\"position\": [1, 2]}}",
          "{\"frame\": 3, \"ball\": {\"position\": [1, 2, 3], \"velocity\": [0, \"x\", 0]}}",
          "{\"frame\": 3, \"ball\": [1, 2, 3]}",
          // One event split over two lines, not two events:
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
          "{\"frame\": 3, \"ball\": {\"position\": [1, 2, 3], \"velocity\": [0, 0, 0], \"spin\": "
          "1}}",
          // Finite in JSON, infinite as a float.
          "{\"frame\": 3, \"ball\": {\"position\": [1e300, 2, 3], \"velocity\": [0, 0, 0]}}",
          "{\"frame\": 3, \"ball\": {\"position\": [1, 2, 3], \"velocity\": [0, 1e39, 0]}}",
          // Outside the world, or faster than any kick: the landing prediction overflows.
          "{\"frame\": 3, \"ball\": {\"position\": [1000, 2, 3], \"velocity\": [0, 0, 0]}}",
          "{\"frame\": 3, \"ball\": {\"position\": [1, -2, 3], \"velocity\": [0, 0, 0]}}",
          "{\"frame\": 3, \"ball\": {\"position\": [1, 2, 3], \"velocity\": [0, 3e19, 0]}}",
          "{\"frame\": 3, \"ball\": {\"position\": [1, 2, 3], \"velocity\": [60, 60, 0]}}"}) {
        SCOPED_TRACE(event);
        MatchRun run;
        run.Run(std::string(event) + "\n", 5);
        EXPECT_EQ(run.result.exitCode, 2);
        EXPECT_NE(run.result.err.find("line 1"), std::string::npos) << run.result.err;
        EXPECT_TRUE(run.result.out.empty());
    }
}
// The harness's short matches: the running one is cut to the given length from the end of the
// line's frame (never lengthened: a later, longer line leaves the clock where it is), and the
// stored length stays as it was.
TEST(MatchSceneTest, MatchLengthShortensTheMatchNotTheStoredOption) {
    MatchRun run;
    run.Run(
        "{\"frame\": 1, \"prefs\": {\"MatchTime\": 5}}\n"
        "{\"frame\": 2, \"matchLength\": 4}\n"
        "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
        "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
        "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
        "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
        "{\"frame\": 200, \"matchLength\": 300}\n" +
            Dumps({2, 3, 201, 400}),
        400);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(2)["match"]["MatchLimitTime"], 300.0) << "the stored five minutes";
    EXPECT_EQ(run.At(3)["match"]["MatchLimitTime"], 4.0) << "the running match, from then on";
    EXPECT_EQ(run.At(3)["match"]["MatchTime"], 4.0);
    const double left = run.At(201)["match"]["MatchTime"];
    EXPECT_LT(left, 4.0) << "the clock ran and a longer length adds nothing";
    EXPECT_EQ(run.At(400)["match"]["GameState"], "End") << "four seconds of play are over";
    EXPECT_EQ(run.At(400)["prefs"]["MatchTime"], 5);
}

TEST(MatchSceneTest, MalformedMatchLengthAndPadEventsStopTheRunAndAPadNeedsAWindow) {
    for (const char* event :
         {"{\"frame\": 3, \"matchLength\": 0}", "{\"frame\": 3, \"matchLength\": 601}",
          "{\"frame\": 3, \"matchLength\": \"20\"}",
          "{\"frame\": 3, \"virtualPad\": {\"button\": \"z\", \"down\": true}}",
          "{\"frame\": 3, \"virtualPad\": {\"button\": \"a\"}}",
          "{\"frame\": 3, \"virtualPad\": {\"button\": \"leftx\", \"down\": true}}",
          "{\"frame\": 3, \"virtualPad\": {\"axis\": \"rightx\", \"value\": 1}}",
          "{\"frame\": 3, \"virtualPad\": {\"axis\": \"leftx\", \"value\": 1.5}}",
          "{\"frame\": 3, \"virtualPad\": {\"axis\": \"leftx\", \"value\": 1, "
          "\"down\": true}}"}) {
        SCOPED_TRACE(event);
        MatchRun run;
        run.Run(std::string(event) + "\n", 5);
        EXPECT_EQ(run.result.exitCode, 2);
        EXPECT_NE(run.result.err.find("line 1"), std::string::npos) << run.result.err;
    }
    MatchRun headless;
    headless.Run("{\"frame\": 3, \"virtualPad\": {\"button\": \"a\", \"down\": true}}\n", 5);
    EXPECT_EQ(headless.result.exitCode, 0);
    EXPECT_NE(headless.result.err.find("Script line 1: \"virtualPad\" event ignored"),
              std::string::npos)
        << headless.result.err;
}

TEST(MatchSceneTest, TeamsLineUpAtStartAndForTheKickOff) {
    MatchRun run;
    run.Run("{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n" + Dumps({1, 5}), 5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    struct Spot {
        int team, index;
        std::array<double, 3> start, kickOff;
    };
    // Team 1 defends +x and kicks off first: its defender stands 1 m beside the ball.
    const Spot spots[] = {
        {1, 0, {28, 0, 0}, {28, 0, 0}},   {1, 1, {3, 0, 4}, {2, 0, -4}},
        {1, 2, {4, 0, -3}, {0, 0.2, 1}},  {2, 0, {-28, 0, 0}, {-28, 0, 0}},
        {2, 1, {-3, 0, -4}, {-14, 0, 4}}, {2, 2, {-4, 0, 3}, {-13, 0, -5}},
    };
    auto find = [](const json& players, int team, int index) {
        for (const json& p : players)
            if (p["team"] == team && p["index"] == index) return p;
        return json();
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << "team " << s.team << " player " << s.index);
        json atStart = find(run.At(1)["players"], s.team, s.index);
        json atKickOff = find(run.At(5)["players"], s.team, s.index);
        ASSERT_FALSE(atStart.is_null());
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(atStart["position"][k].get<double>(), s.start[k], 1e-4);
            EXPECT_NEAR(atKickOff["position"][k].get<double>(), s.kickOff[k], 1e-4);
        }
        // Facing the attack (the first frame's job may already have turned them a little).
        EXPECT_GT(atStart["forward"][0].get<double>() * (s.team == 1 ? -1.0 : 1.0), 0.9);
        EXPECT_EQ(atStart["PlayerRole"],
                  s.index == 0 ? "GoalKeeper" : (s.index == 1 ? "Attacker" : "Defender"));
    }
    json taker = find(run.At(5)["players"], 1, 2);
    EXPECT_EQ(taker["OwnBall"], true);
    EXPECT_EQ(taker["ControlType"], "Player");
    EXPECT_EQ(taker["Job"], "WaitToFreeKick");
    EXPECT_EQ(find(run.At(5)["players"], 1, 1)["ControlType"], "AI");
}

// The computer shoots from 18 m at 24 to 41 m/s and lifts every shot by a fifth of its speed plus 1
// m/s, so even a shot aimed at the foot of the goal crosses the line 2.3 to 3.1 m up. The goal the
// computer attacks must be built to take such shots: kicked past the keeper, each one scores.
TEST(MatchSceneTest, ComputerShotsAimedLowAtTheSideOfTheMouthScore) {
    struct Case {
        double strength;  // the computer's 0.2 to 0.7
        double side;      // z of the shot's line, well away from the keeper on the centre line
    };
    for (const Case& c : {Case{0.2, 3.5}, Case{0.5, -3.5}, Case{0.7, 3.5}}) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " side " << c.side);
        // Kicked 17.5 m out along x, aimed at the goal line at ground level.
        const std::array<double, 3> from = {14.5, 0.22, c.side}, aim = {32.0, 0.0, c.side};
        const std::array<double, 3> d = {aim[0] - from[0], aim[1] - from[1], aim[2] - from[2]};
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double power = 24.0 * (c.strength + 1.0);
        const std::array<double, 3> v = {d[0] / len * power, d[1] / len * power + 0.2 * power + 1.0,
                                         d[2] / len * power};
        std::ostringstream script;
        script << "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
                  "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
                  "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
                  "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
               << "{\"frame\": 100, \"ball\": {\"position\": [" << from[0] << ", " << from[1]
               << ", " << from[2] << "], \"velocity\": [" << v[0] << ", " << v[1] << ", " << v[2]
               << "]}}\n"
               << Dumps({99, 160});
        MatchRun run;
        run.Run(script.str(), 160);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_EQ(run.At(99)["match"]["GameState"], "Play");
        const json& after = run.At(160);
        EXPECT_EQ(after["match"]["GameState"], "Goal");
        EXPECT_EQ(after["match"]["Team2"]["Score"], 1);
        EXPECT_NE(ReadWhole(run.dir / "data/flowercup.log").find("对方进球了"), std::string::npos);
    }
}

// One whole quick match: intro, kick-off, play, a goal, an out, the goal kick and the end. The
// human taps the pass button every two seconds, which is how a human team takes its restarts.
TEST(MatchSceneTest, QuickMatchFromIntroToTheEnd) {
    const int last = 15000;  // 180 s of play plus the intro and every restart, with room to spare
    std::ostringstream script;
    script
        << "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
           "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
           "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
           "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
           "{\"frame\": 100, \"ball\": {\"position\": [-33, 0.5, 0], \"velocity\": [0, 0, 0]}}\n"
           "{\"frame\": 700, \"ball\": {\"position\": [0, 0.22, 25], \"velocity\": [0, 0, 0]}}\n";
    // The clock runs out near frame 14000 with this seed; the taps stop before, because Z (the
    // pad's A) on the result screen presses its focused button, 返回.
    for (int f = 800; f < 13800; f += 120)
        script << "{\"frame\": " << f << ", \"key\": \"Z\", \"down\": true}\n"
               << "{\"frame\": " << f + 2 << ", \"key\": \"Z\", \"down\": false}\n";
    script << Dumps({29, 99, 100, 170, 400, 699, 700, 770, last});
    MatchRun run;
    run.Run(script.str(), last);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const json& kickOff = run.At(29);
    EXPECT_EQ(kickOff["match"]["GameState"], "ReadyToStart");
    EXPECT_EQ(kickOff["ball"]["owner"], json::array({1, 2}));  // team 1's defender takes it

    EXPECT_EQ(run.At(99)["match"]["GameState"], "Play");  // the human's pass started play

    const json& goal = run.At(100);
    EXPECT_EQ(goal["match"]["GameState"], "Goal");
    EXPECT_EQ(goal["match"]["Team1"]["Score"], 1);
    EXPECT_EQ(goal["match"]["OwnerTeam"], 2);
    EXPECT_EQ(goal["coins"], 20);
    EXPECT_EQ(goal["camera"]["CameraState"], "MoveToPoint");
    EXPECT_EQ(run.At(170)["coins"], 40);
    EXPECT_EQ(run.At(170)["prefs"]["myCointGoalsScored"], 1);

    const json& restart = run.At(400);  // 5 s later: the team that conceded kicks off
    EXPECT_EQ(restart["match"]["GameState"], "ReadyToStart");
    EXPECT_EQ(restart["ball"]["owner"], json::array({2, 2}));
    EXPECT_EQ(restart["camera"]["CameraState"], "FollowBall");

    EXPECT_EQ(run.At(699)["match"]["GameState"], "Play");  // the computer's kick-off after 2 s
    const json& out = run.At(700);
    EXPECT_EQ(out["match"]["GameState"], "Out");
    EXPECT_EQ(out["match"]["NextState"], "GoalKick");
    EXPECT_EQ(out["match"]["OwnerTeam"], 2);  // x = 0 counts for team 2

    const json& goalKick = run.At(770);
    EXPECT_EQ(goalKick["match"]["GameState"], "GoalKick");
    EXPECT_EQ(goalKick["ball"]["owner"], json::array({2, 0}));  // the keeper takes it
    EXPECT_NEAR(goalKick["ball"]["position"][0].get<double>(), -26.0, 0.5);

    const json& end = run.At(last);
    EXPECT_EQ(end["match"]["GameState"], "End");
    EXPECT_EQ(end["match"]["MatchTime"], 0.0);
    EXPECT_EQ(end["camera"]["CameraState"], "Free");  // the end flight is over, the camera sways
    int ours = end["match"]["Team1"]["Score"], theirs = end["match"]["Team2"]["Score"];
    EXPECT_GE(ours, 1);
    EXPECT_EQ(end["prefs"]["myCointGoalsScored"], ours);
    // Each human goal pays 40 and a won quick match 100 (shots, dribbles and steals pay extra).
    int coins = end["coins"];
    EXPECT_GE(coins, 40 * ours + (ours > theirs ? 100 : 0));
    EXPECT_EQ(end["prefs"]["PlayerAllCoin"], coins);
}
}  // namespace

TEST(MatchSceneTest, StartedDirectlyAGoalAddsToTheStoredLifetimeGoalCount) {
    // A first run leaves 5 goals in the store; no lobby runs before the next match, whose goal
    // (the ball placed in the computer's goal after the kick-off pass) makes it 6, not 1.
    MatchRun run;
    run.Run("{\"frame\": 1, \"prefs\": {\"myCointGoalsScored\": 5}}\n", 2);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    run.dumps.clear();
    run.Run(
        "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
        "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
        "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
        "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
        "{\"frame\": 100, \"ball\": {\"position\": [-33, 0.5, 0], \"velocity\": [0, 0, 0]}}\n" +
            Dumps({100, 170}),
        170);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(100)["match"]["Team1"]["Score"], 1);
    EXPECT_EQ(run.At(170)["prefs"]["myCointGoalsScored"], 6);
}

TEST(MatchSceneTest, AGoalsReplayShowsHeadlessWithItsCameraAndTheFiguresStates) {
    // The kick-off pass at the centre spot and the ball put in the computer's goal at 100: a
    // second later the replay runs (headless too), from the side, since the kick came from
    // straight in front of the goal; the figures it shows go on through their recorded states.
    MatchRun run;
    run.Run(
        "{\"frame\": 5, \"key\": \"Return\", \"down\": true}\n"
        "{\"frame\": 6, \"key\": \"Return\", \"down\": false}\n"
        "{\"frame\": 30, \"key\": \"Z\", \"down\": true}\n"
        "{\"frame\": 32, \"key\": \"Z\", \"down\": false}\n"
        "{\"frame\": 100, \"ball\": {\"position\": [-33, 0.5, 0], \"velocity\": [0, 0, 0]}}\n" +
            Dumps({150, 165, 195, 420}),
        420);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.At(150)["replay"]["playing"], false) << "the net shakes first";
    EXPECT_EQ(run.At(150)["replay"].count("view"), 0u);
    const json& early = run.At(165)["replay"];
    const json& later = run.At(195)["replay"];
    for (const json* r : {&early, &later}) {
        ASSERT_EQ((*r)["playing"], true);
        EXPECT_EQ((*r)["view"], "side");
        EXPECT_LT(std::fabs((*r)["shotFrom"][0].get<double>()), 2.0) << "the centre spot";
        ASSERT_EQ((*r)["figures"].size(), 6u);
        for (const json& f : (*r)["figures"]) EXPECT_NE(f["state"], "");
    }
    EXPECT_NEAR(later["t"].get<double>() - early["t"].get<double>(), 0.5, 1e-3);
    EXPECT_LT(later["t"].get<double>(), later["length"].get<double>());
    int moved = 0;
    for (size_t i = 0; i < 6; ++i) moved += early["figures"][i] != later["figures"][i] ? 1 : 0;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(run.At(420)["replay"]["playing"], false);
    EXPECT_EQ(run.At(420)["match"]["GameState"], "ReadyToStart") << "the pause ended on time";
    // The goal's notice stands aside for the replay's frames and is back for the rest of its
    // seven seconds; the replay's mark only shows on them.
    const auto drawn = [&run](int frame, const std::string& text) {
        for (const json& l : run.At(frame)["gui"])
            if (l["text"] == text) return true;
        return false;
    };
    for (const auto& [frame, replaying] : std::initializer_list<std::pair<int, bool>>{
             {150, false}, {165, true}, {195, true}, {420, false}}) {
        EXPECT_EQ(drawn(frame, "进球啦！"), !replaying) << frame;
        EXPECT_EQ(drawn(frame, "回放"), replaying) << frame;
    }
}
