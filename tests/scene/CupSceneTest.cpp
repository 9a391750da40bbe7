// The cup played to its end across launches of the real program on one data folder: set up by
// clicks in the "CupTest" scene, each match played in "Gameplay" (decided through the harness's
// "ball" event), the bracket evaluated at the next launch, a match abandoned on the way; and the
// same road in the menu scene as a player walks it, from the unlock in the main menu on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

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
std::string Dump(int frame) {
    return Line({{"frame", frame}, {"dump", true}});
}
/// Where team button `t` of the team screens sits.
std::string ClickTeam(int frame, int t) {
    return Click(frame, double(float(t % 5 + 1) * (1.0f / 6.0f)), t < 5 ? 0.4 : 0.6);
}

struct Cup {
    static constexpr int kMatchFrames = 20000;  // three minutes of play, restarts and the intro
    TempDir dir;

    std::vector<json> Run(const std::vector<std::string>& args, const std::string& script,
                          int frames) {
        std::vector<std::string> all = {"--headless",
                                        "--seed",
                                        "5",
                                        "--frames",
                                        std::to_string(frames),
                                        "--script",
                                        dir.Write("s.jsonl", script),
                                        "--data-dir",
                                        dir / "data"};
        all.insert(all.begin(), args.begin(), args.end());
        ProgramResult r = RunProgram(all);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> dumps;
        for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
        return dumps;
    }
    std::vector<json> Menus(const std::string& script, int frames) {
        return Run({"--scene", "CupTest"}, script, frames);
    }
    /// A cup match in the match scene: the human takes his restarts and the ball is put in the
    /// computer's goal (`win`) or in the human's own, until the result screen's focused button
    /// ends the program. Returns the last dump of the result screen.
    json Match(bool win) {
        std::ostringstream s;
        s << Line({{"frame", 5}, {"key", "Return"}, {"down", true}})
          << Line({{"frame", 6}, {"key", "Return"}, {"down", false}});
        for (int f = 30; f < kMatchFrames; f += 120)
            s << Line({{"frame", f}, {"key", "Z"}, {"down", true}})
              << Line({{"frame", f + 2}, {"key", "Z"}, {"down", false}});
        // A goal stops the clock for its restart: a few are enough.
        for (int f = 100; f < kMatchFrames; f += 2400)
            s << Line(
                {{"frame", f},
                 {"ball", {{"position", {win ? -33 : 33, 0.5, 0}}, {"velocity", {0, 0, 0}}}}});
        for (int f = 50; f < kMatchFrames; f += 50) s << Dump(f);
        std::vector<json> dumps = Run({"--scene", "Gameplay"}, s.str(), kMatchFrames);
        for (auto it = dumps.rbegin(); it != dumps.rend(); ++it)
            if ((*it)["match"]["GameState"] == "End") return *it;
        ADD_FAILURE() << "the match never ended";
        return json();
    }
};

/// The visible menus' classes.
std::vector<std::string> Visible(const json& dump) {
    std::vector<std::string> v;
    for (const json& m : dump["menus"]) v.push_back(m["class"]);
    return v;
}

int PositionOfPlayer(const json& level) {
    for (size_t p = 0; p < level.size(); ++p)
        if (level[p] == 0) return int(p);
    return -1;
}

TEST(CupSceneTest, AnEightTeamCupIsPlayedToItsFinalAcrossLaunches) {
    Cup cup;
    // Launch 1: a new cup of eight, the player's team 3 and then 0, 1, 2, 4, 5, 6, 7.
    std::string setUp = Click(5, 0.5, 0.45) + Click(30, 0.5, 0.45) + Click(55, 0.5, 0.86) +
                        ClickTeam(80, 3) + Click(105, 0.5, 0.86);
    int f = 130;
    for (int t : {0, 1, 2, 4, 5, 6, 7}) setUp += ClickTeam(f, t), f += 25;
    setUp += Click(f, 0.5, 0.86) + Dump(f + 30) + Click(f + 35, 0.5, 0.9) + Dump(f + 65);
    std::vector<json> first = cup.Menus(setUp, f + 66);
    ASSERT_EQ(first.size(), 2u);
    const json& drawn = first[0]["cup"];
    EXPECT_EQ(drawn["HaveCup"], 1);
    EXPECT_EQ(drawn["CupLevel"], 1);
    EXPECT_EQ(drawn["teamNum"], 8);
    EXPECT_EQ(drawn["Teams"], json({3, 0, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(drawn["CupGraph"]["2"], json({0, 0, 0, 0})) << "nothing beyond the first level";
    EXPECT_EQ(Visible(first[0]), std::vector<std::string>{"CupGraphMenu"});
    ASSERT_TRUE(drawn["nextMatch"].is_array());
    EXPECT_EQ(drawn["nextMatch"][0], 3);
    const json& chosen = first[1];
    EXPECT_EQ(Visible(chosen), std::vector<std::string>{"CupTestMatchOptions"});
    EXPECT_EQ(chosen["prefs"]["CupGameEnable"], 1);
    EXPECT_EQ(chosen["prefs"]["CupGameTeam1"], 3);
    EXPECT_EQ(chosen["prefs"]["CupGameTeam2"], drawn["nextMatch"][1]);

    int coins = chosen["coins"];
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        if (level == 2) {
            // Quitting during a match records nothing: the same pair is offered again.
            std::vector<json> quit = cup.Run({"--scene", "Gameplay"}, Dump(300), 300);
            ASSERT_EQ(quit.size(), 1u);
            EXPECT_EQ(quit[0]["match"]["IsCupGame"], true);
            EXPECT_EQ(quit[0]["prefs"]["PlayedCupMatch"], 0);
        }
        const json end = cup.Match(true);
        ASSERT_FALSE(end.is_null());
        EXPECT_EQ(end["match"]["IsCupGame"], true);
        EXPECT_EQ(end["match"]["Team1"]["TeamNumber"], 3);
        EXPECT_GT(end["match"]["Team1"]["Score"], end["match"]["Team2"]["Score"]);
        EXPECT_EQ(end["prefs"]["PlayedCupMatch"], 1);
        EXPECT_EQ(end["prefs"]["CupPlayedGameWinner"], 1);
        EXPECT_EQ(end["prefs"]["CupLevel"], level) << "the match only records its result";
        const int goals = end["match"]["Team1"]["Score"];
        // Goals 20 each, the win 50 and the cup win 100 at once; the final 400 more.
        const int least = 20 * goals + 150 + (level == 3 ? 400 : 0);
        EXPECT_GE(int(end["coins"]) - coins, least);
        coins = end["coins"];

        // The next launch continues the cup: the bracket evaluates the result once, also when
        // it is shown again at a further launch.
        for (int showing = 0; showing < 2; ++showing) {
            std::vector<json> shown =
                cup.Menus(Click(5, 0.5, 0.65) + Dump(30) + Click(35, 0.5, 0.9) + Dump(65), 66);
            ASSERT_EQ(shown.size(), 2u);
            const json& c = shown[0]["cup"];
            EXPECT_EQ(c["CupLevel"], level + 1);
            EXPECT_EQ(c["PlayedCupMatch"], 0);
            EXPECT_EQ(c["Eliminate"], false);
            EXPECT_EQ(c["Teams"], json({3, 0, 1, 2, 4, 5, 6, 7}));
            EXPECT_GE(PositionOfPlayer(c["CupGraph"][std::to_string(level + 1)]), 0);
            if (level < 3) {
                EXPECT_EQ(Visible(shown[1]), std::vector<std::string>{"CupTestMatchOptions"});
                EXPECT_EQ(shown[1]["prefs"]["CupGameTeam2"], c["nextMatch"][1]);
            } else {
                EXPECT_EQ(c["CupGraph"]["4"], json::array({0}));
                EXPECT_EQ(c["nextMatch"], nullptr);
                EXPECT_EQ(Visible(shown[1]), std::vector<std::string>{"CupTestMainMenu"});
            }
        }
    }
}

TEST(CupSceneTest, ALostFirstMatchFinishesTheBracketAtTheNextLaunch) {
    Cup cup;
    // A 4-team cup stored as the set-up leaves it, the next match chosen.
    std::string prefs = Line({{"frame", 1},
                              {"prefs",
                               {{"HaveCup", 1},
                                {"CupTeamNum", 4},
                                {"CupLevel", 2},
                                {"CupTeam0", 8},
                                {"CupTeam1", 1},
                                {"CupTeam2", 2},
                                {"CupTeam3", 9},
                                {"CupGraph20", 2},
                                {"CupGraph21", 0},
                                {"CupGraph22", 1},
                                {"CupGraph23", 3}}}});
    std::vector<json> set =
        cup.Menus(prefs + Click(5, 0.5, 0.65) + Click(35, 0.5, 0.9) + Dump(65), 66);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0]["prefs"]["CupGameTeam1"], 8);
    EXPECT_EQ(set[0]["prefs"]["CupGameTeam2"], 2);

    const json end = cup.Match(false);
    ASSERT_FALSE(end.is_null());
    EXPECT_LT(end["match"]["Team1"]["Score"], end["match"]["Team2"]["Score"]);
    EXPECT_EQ(end["prefs"]["PlayedCupMatch"], 1);
    EXPECT_EQ(end["prefs"]["CupPlayedGameWinner"], 2);

    std::vector<json> shown =
        cup.Menus(Click(5, 0.5, 0.65) + Dump(30) + Click(35, 0.5, 0.9) + Dump(65), 66);
    ASSERT_EQ(shown.size(), 2u);
    const json& c = shown[0]["cup"];
    EXPECT_EQ(c["Eliminate"], true);
    EXPECT_EQ(c["CupLevel"], 4);
    EXPECT_EQ(c["CupGraph"]["3"][0], 2) << "the player's opponent goes through";
    EXPECT_NE(c["CupGraph"]["4"][0], 0);
    EXPECT_EQ(c["CupGraph"]["1"], json({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Visible(shown[1]), std::vector<std::string>{"CupTestMainMenu"});
}
TEST(CupSceneTest, ALevelCupMatchGoesOnUntilAPeriodEndsWithALeadAndTheBracketTakesItsWinner) {
    Cup cup;
    std::vector<json> set = cup.Menus(Line({{"frame", 1},
                                            {"prefs",
                                             {{"HaveCup", 1},
                                              {"CupTeamNum", 4},
                                              {"CupLevel", 2},
                                              {"CupTeam0", 8},
                                              {"CupTeam1", 1},
                                              {"CupTeam2", 2},
                                              {"CupTeam3", 9},
                                              {"CupGraph20", 0},
                                              {"CupGraph21", 3},
                                              {"CupGraph22", 1},
                                              {"CupGraph23", 2}}}}) +
                                          Click(5, 0.5, 0.65) + Click(35, 0.5, 0.9) + Dump(65),
                                      66);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0]["prefs"]["CupGameTeam2"], 9);

    // The ball is held in the air over the centre spot, so nobody scores in the three minutes;
    // the human scores once the extra period has begun and the ball is held again after the
    // computer's kick-off.
    std::ostringstream s;
    s << Line({{"frame", 5}, {"key", "Return"}, {"down", true}})
      << Line({{"frame", 6}, {"key", "Return"}, {"down", false}})
      << Line({{"frame", 30}, {"key", "Z"}, {"down", true}})
      << Line({{"frame", 32}, {"key", "Z"}, {"down", false}});
    const json air = {{"position", {0, 20, 0}}, {"velocity", {0, 0, 0}}};
    for (int f = 40; f < 11000; f += 30) s << Line({{"frame", f}, {"ball", air}});
    s << Line({{"frame", 11000}, {"ball", {{"position", {-33, 0.5, 0}}, {"velocity", {0, 0, 0}}}}});
    for (int f = 11500; f < 17000; f += 30) s << Line({{"frame", f}, {"ball", air}});
    for (int f = 10000; f < 17000; f += 10) s << Dump(f);
    std::vector<json> dumps = cup.Run({"--scene", "Gameplay"}, s.str(), 17000);
    ASSERT_FALSE(dumps.empty());
    int extra = -1;  // the first dump of the extra period
    for (size_t i = 1; i < dumps.size() && extra < 0; ++i)
        if (dumps[i]["match"]["MatchTime"] > dumps[i - 1]["match"]["MatchTime"]) extra = int(i);
    ASSERT_GT(extra, 0) << "the clock never started another period";
    const json& level = dumps[size_t(extra)]["match"];
    EXPECT_EQ(level["GameState"], "Play");
    EXPECT_GT(level["MatchTime"], 59.0);
    EXPECT_EQ(level["Team1"]["Score"], 0);
    EXPECT_EQ(level["Team2"]["Score"], 0);
    EXPECT_EQ(dumps[size_t(extra)]["prefs"].contains("PlayedCupMatch"), false)
        << "a level match records nothing yet";
    const json& end = dumps.back();
    ASSERT_EQ(end["match"]["GameState"], "End");
    EXPECT_EQ(end["match"]["Team1"]["Score"], 1);
    EXPECT_EQ(end["match"]["Team2"]["Score"], 0);
    EXPECT_EQ(end["prefs"]["PlayedCupMatch"], 1);
    EXPECT_EQ(end["prefs"]["CupPlayedGameWinner"], 1);

    std::vector<json> shown = cup.Menus(Click(5, 0.5, 0.65) + Dump(30), 31);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["cup"]["CupLevel"], 3);
    EXPECT_EQ(shown[0]["cup"]["CupGraph"]["3"][0], 0) << "the player is in the final";
    EXPECT_EQ(shown[0]["cup"]["nextMatch"][0], 8);
}

/// The menu scene's road into the cup: the lobby's 主菜单, then main-menu button 0.
struct CupRoad : road::Road {
    static constexpr const char* kMainMenu = "大厅/Canvas/快速比赛菜单/主菜单";
    static constexpr int kLoading = 330;  // frames from the start click to the match scene
    static constexpr int kMatch = 20000;  // the match, its goals' restarts and the result screen
    static constexpr int kGoalEvery = 2400;

    CupRoad() { args = {"--scene", "MainMenu"}; }

    /// Clicks button `index` of `menu` as the dump of `frame` shows it, at frame + 5.
    json ClickAt(int frame, const char* menu, int index) {
        const json d = Look(frame);
        script += road::Dump(frame) + road::Click(frame + 5, road::ButtonCentre(d, menu, index));
        return d;
    }
    /// The lobby's main menu, then the cup (frames 10 and 45); the cup's entry shows at 75.
    void ToTheCup() {
        script += road::Click(10, road::UiCentre(Look(5), kMainMenu));
        ClickAt(40, "MainMenu", 0);
    }
    /// The match of the options' start click at `start`: the intro skipped, the restarts taken,
    /// the ball put in the computer's goal now and then and otherwise held in the air over the
    /// centre spot (so the computer cannot score), until the result screen's focused button
    /// takes the player back to the lobby. Dumps every 50 frames once it may be over.
    int PlayTheMatch(int start) {
        const int g = start + kLoading;
        script += road::Key(g + 5, "Return");
        for (int f = g + 30; f < g + kMatch; f += 120) script += road::Key(f, "Z", 2);
        const json air = {{"position", {0, 20, 0}}, {"velocity", {0, 0, 0}}};
        const json goal = {{"position", {-33, 0.5, 0}}, {"velocity", {0, 0, 0}}};
        for (int f = g + 40; f < g + kMatch; f += 30) {
            const int sinceGoal = (f - g - 100) % kGoalEvery;
            if (f >= g + 100 && sinceGoal < 120) continue;  // leave the goal's ball alone
            script += road::Line({{"frame", f}, {"ball", air}});
        }
        for (int f = g + 100; f < g + kMatch; f += kGoalEvery)
            script += road::Line({{"frame", f}, {"ball", goal}});
        for (int f = g + 9000; f < g + kMatch; f += 50) script += road::Dump(f);
        return g + kMatch;
    }
    /// The last dump of the result screen.
    static json End(const std::vector<json>& dumps) {
        for (auto it = dumps.rbegin(); it != dumps.rend(); ++it)
            if ((*it)["scene"] == "Gameplay" && (*it)["match"]["GameState"] == "End") return *it;
        ADD_FAILURE() << "the match never ended";
        return json::object();
    }
};

TEST(CupSceneTest, FromTheLobbyAnUnlockedEightTeamCupIsWonAcrossLaunches) {
    using road::ButtonCentre;
    using road::Click;
    using road::MenuButton;
    using road::Road;
    CupRoad r;
    // Launch 1: the unlock, an 8-team cup set up on the real screens, the first match.
    r.script = road::Line({{"frame", 1}, {"prefs", {{"PlayerAllCoin", 100}}}});
    r.script += Click(10, road::UiCentre(r.Look(5), CupRoad::kMainMenu));
    r.ClickAt(40, "MainMenu", 12);
    r.ClickAt(75, "MainMenu", 0);
    r.ClickAt(110, "CupLoadMenu", 1);
    const json settings = r.ClickAt(140, "CupSettingsMenu", 1);  // 4 teams -> 8
    r.script += Click(170, ButtonCentre(settings, "CupSettingsMenu", 3));
    // The team screens' grid follows their three fixed buttons: team t is button 3 + t.
    const json player = r.ClickAt(200, "CupPlayerTeamMenu", 3 + 3);
    r.script += Click(230, ButtonCentre(player, "CupPlayerTeamMenu", 1));
    const json teams = r.Look(260);
    int f = 265;
    for (int t : {0, 1, 2, 4, 5, 6, 7})
        r.script += Click(f, ButtonCentre(teams, "CupTeamsMenu", 3 + t)), f += 25;
    r.script += Click(f, ButtonCentre(teams, "CupTeamsMenu", 1));
    const int graph = f + 30, options = graph + 35;
    r.ClickAt(graph, "CupGraphMenu", 1);
    r.ClickAt(options, "MatchOptionMenu", 1);
    std::vector<json> first = r.Launch(r.PlayTheMatch(options + 5));

    const json& locked = Road::At(first, 40);
    EXPECT_TRUE(MenuButton(locked, "MainMenu", 0).empty()) << "the cup is hidden until unlocked";
    EXPECT_EQ(locked["coins"], 100);
    const json& unlocked = Road::At(first, 75);
    EXPECT_FALSE(MenuButton(unlocked, "MainMenu", 0).empty());
    EXPECT_TRUE(MenuButton(unlocked, "MainMenu", 12).empty());
    EXPECT_EQ(unlocked["coins"], 120) << "off Android the unlock pays 20";
    EXPECT_EQ(unlocked["prefs"]["CupEnable"], 1);
    EXPECT_EQ(MenuButton(Road::At(first, 110), "CupLoadMenu", 2)["InActive"], true)
        << "nothing to continue before the first cup";
    const json& drawn = Road::At(first, graph)["cup"];
    EXPECT_EQ(drawn["HaveCup"], 1);
    EXPECT_EQ(drawn["CupLevel"], 1);
    EXPECT_EQ(drawn["teamNum"], 8);
    EXPECT_EQ(drawn["Teams"], json({3, 0, 1, 2, 4, 5, 6, 7}));
    const std::vector<int> level1 = drawn["CupGraph"]["1"];
    EXPECT_EQ(std::set<int>(level1.begin(), level1.end()), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(drawn["nextMatch"].is_array());
    EXPECT_EQ(drawn["nextMatch"][0], 3);
    const json& badge = Road::At(first, options);
    EXPECT_EQ(badge["frontend"]["menus"], json::array({3}));
    EXPECT_EQ(badge["frontend"]["matchOption"]["Cup"], true) << "the options wear the cup badge";
    EXPECT_EQ(badge["prefs"]["CupGameTeam1"], 3);
    EXPECT_EQ(badge["prefs"]["CupGameTeam2"], drawn["nextMatch"][1]);

    int coins = badge["coins"];
    std::vector<json> launch = std::move(first);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const json end = CupRoad::End(launch);
        ASSERT_FALSE(end.empty());
        EXPECT_EQ(end["match"]["IsCupGame"], true);
        EXPECT_EQ(end["match"]["Team1"]["TeamNumber"], 3);
        EXPECT_GT(end["match"]["Team1"]["Score"], end["match"]["Team2"]["Score"]);
        EXPECT_EQ(end["prefs"]["PlayedCupMatch"], 1);
        EXPECT_EQ(end["prefs"]["CupPlayedGameWinner"], 1);
        const int goals = end["match"]["Team1"]["Score"];
        // Goals 20 each, the win 50 and the cup win 100; the final's 400 on top.
        EXPECT_GE(int(end["coins"]) - coins, 20 * goals + 150 + (level == 3 ? 400 : 0));
        EXPECT_EQ(launch.back()["scene"], "MainMenu") << "the result screen led back";

        // The next launch: the lobby, the cup's continue, the bracket evaluated once.
        r.ToTheCup();
        r.ClickAt(75, "CupLoadMenu", 2);
        r.ClickAt(110, "CupGraphMenu", 1);
        r.script += road::Dump(145);
        if (level < 3) {
            const json next = r.Look(145);
            r.script += Click(150, ButtonCentre(next, "MatchOptionMenu", 1));
            launch = r.Launch(r.PlayTheMatch(150));
        } else {
            launch = r.Launch(145);
        }
        EXPECT_EQ(MenuButton(Road::At(launch, 75), "CupLoadMenu", 2)["InActive"], false);
        const json& c = Road::At(launch, 110)["cup"];
        EXPECT_EQ(c["CupLevel"], level + 1);
        EXPECT_EQ(c["PlayedCupMatch"], 0);
        EXPECT_EQ(c["Eliminate"], false);
        const json& won = c["CupGraph"][std::to_string(level + 1)];
        EXPECT_NE(std::find(won.begin(), won.end(), json(0)), won.end()) << "the player goes on";
        const json& after = Road::At(launch, 145);
        if (level < 3) {
            EXPECT_EQ(after["frontend"]["menus"], json::array({3}));
            EXPECT_EQ(after["frontend"]["matchOption"]["Cup"], true);
            EXPECT_EQ(after["prefs"]["CupGameTeam2"], c["nextMatch"][1]);
            coins = after["coins"];
            continue;
        }
        // The finished bracket: every winner is one of its pair, down to the player.
        for (int l = 1; l <= 3; ++l) {
            const json& from = c["CupGraph"][std::to_string(l)];
            const json& to = c["CupGraph"][std::to_string(l + 1)];
            for (size_t j = 0; j < to.size(); ++j)
                EXPECT_TRUE(to[j] == from[2 * j] || to[j] == from[2 * j + 1]) << l << " " << j;
        }
        EXPECT_EQ(c["CupGraph"]["4"], json::array({0}));
        EXPECT_EQ(c["nextMatch"], nullptr);
        EXPECT_EQ(after["frontend"]["menus"], json::array({0})) << "the cup is over: main menu";
        EXPECT_EQ(after["cup"]["CupLevel"], 4) << "evaluated once";
    }
}
}  // namespace
