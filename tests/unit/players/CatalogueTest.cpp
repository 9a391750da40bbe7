// The team catalogue and the clip file are outside data: the authored files parse, and every
// kind of damage is refused with a message naming the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Content/TeamCatalogue.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {
using nlohmann::json;

// Feeds the two content parsers first the authored JSON and then copies with one thing wrong, and
// checks that each copy is refused with an error naming the place. Damage is applied to the parsed
// document, which is dumped back to text, so the parsers run from raw text as they would for a
// file. One test goes through LoadTeamCatalogue instead, to check the fallback to ten plain teams.
json Authored(const char* file) {
    std::ifstream in(std::string(FC_SOURCE_CONTENT) + "/" + file);
    // A file that is absent or malformed makes parse throw, so the test fails here and not with a
    // misleading message later.
    return json::parse(in);
}

/// Plain RGB distance: kits closer than this are hard to tell apart on a small screen.
float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

TEST(CatalogueTest, AuthoredCatalogueHasTenTeamsWithTheSchoolTeamsFirst) {
    std::vector<players::TeamDef> teams;
    std::string error;
    ASSERT_TRUE(players::ParseTeamCatalogue(Authored("teams.json").dump(), teams, error)) << error;
    ASSERT_EQ(teams.size(), 10u);
    // The human's default team is 0 and the HUD puts its mark "葵" on the right: it must be the
    // sunflowers, with the sunflower logo and flag (art 1); the computer's default is 小红花队.
    EXPECT_EQ(teams[0].name, "向日葵队");
    EXPECT_EQ(teams[1].name, "小红花队");
    for (size_t i = 0; i < teams.size(); ++i) {
        // The first two teams use each other's art: team 0 takes logo and flag 1, and team 1 takes
        // 0. From index 2 on, the art number equals the team's index.
        const size_t art = i < 2 ? 1 - i : i;
        EXPECT_EQ(teams[i].logo, "Textures/Logos/logo" + std::to_string(art));
        EXPECT_EQ(teams[i].flag, "Textures/Flags/flag" + std::to_string(art));
        for (const auto& p : teams[i].players) EXPECT_FALSE(p.name.empty());
        // The keeper must stand out from his own team.
        EXPECT_GT(Distance(teams[i].goalkeeperKit, teams[i].kit), 0.4f) << i;
    }
    // In the default match both keepers stand out from both teams' shirts.
    for (int keeper : {0, 1})
        for (int kit : {0, 1})
            EXPECT_GT(Distance(teams[keeper].goalkeeperKit, teams[kit].kit), 0.4f)
                << "keeper of " << keeper << " against the kit of " << kit;
}

struct Damage {
    const char* name;
    std::function<void(json&)> apply;
    const char* message;  ///< must appear in the error
};

class CatalogueDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(CatalogueDamageTest, IsRefusedNamingTheField) {
    json j = Authored("teams.json");
    GetParam().apply(j);
    // The output starts with one marked team, so the checks at the end can prove that a refused
    // catalogue leaves the caller's list as it was.
    std::vector<players::TeamDef> teams(1);
    teams[0].name = "untouched";
    std::string error;
    EXPECT_FALSE(players::ParseTeamCatalogue(j.dump(), teams, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].name, "untouched");
}

// Each row changes one spot of a valid catalogue, and the indices in the message count from zero,
// matching the path that was damaged. Sizes are tested just past the limit: erase(9) leaves nine
// teams, erase(2) leaves two players, and the long name has 65 characters where 64 are allowed.
// The rest cover wrong types, missing or unknown fields, an unknown style and a path that climbs
// out of the content folder.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, CatalogueDamageTest,
    ::testing::Values(
        Damage{"NineTeams", [](json& j) { j["teams"].erase(9); },
               "teams: expected a list of exactly 10 teams"},
        Damage{"BadColour", [](json& j) { j["teams"][3]["players"][1]["skin"] = "red"; },
               "teams[3].players[1].skin: expected a colour"},
        Damage{"ColourAsNumber", [](json& j) { j["teams"][0]["gloves"] = 16777215; },
               "teams[0].gloves: expected a colour"},
        Damage{"MissingKit", [](json& j) { j["teams"][0].erase("kit"); },
               "teams[0]: missing field \"kit\""},
        Damage{"TwoPlayers", [](json& j) { j["teams"][2]["players"].erase(2); },
               "teams[2].players: expected a list of exactly 3"},
        Damage{"UnknownField", [](json& j) { j["teams"][5]["colour"] = "#FFFFFF"; },
               "teams[5]: unknown field \"colour\""},
        Damage{"UnknownHairStyle",
               [](json& j) { j["teams"][1]["players"][0]["head"]["style"] = "mohawk"; },
               "teams[1].players[0].head.style: unknown hair style"},
        Damage{"PathOutOfContent", [](json& j) { j["teams"][4]["logo"] = "../../secret"; },
               "teams[4].logo: must be a relative"},
        Damage{"EmptyName", [](json& j) { j["teams"][6]["name"] = ""; },
               "teams[6].name: must not be empty"},
        Damage{"NameTooLong",
               [](json& j) { j["teams"][7]["players"][2]["name"] = std::string(65, 'a'); },
               "teams[7].players[2].name: is longer than 64"},
        Damage{"NotAnObject", [](json& j) { j = json::array(); }, "teams.json: expected an object"},
        Damage{"HeadNotAnObject", [](json& j) { j["teams"][8]["players"][0]["head"] = "short"; },
               "teams[8].players[0].head: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueTest, BrokenTextIsRefused) {
    std::vector<players::TeamDef> teams;
    std::string error;
    // The text stops inside the list, so this fails in the JSON parser, before any field is looked
    // at.
    EXPECT_FALSE(players::ParseTeamCatalogue("{\"teams\": [", teams, error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(players::ParseTeamCatalogue("", teams, error));
    EXPECT_FALSE(error.empty());
}

TEST(CatalogueTest, DamagedFileFallsBackToPlainTeamsWithOneError) {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/flowercup-teams-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the catalogue is loaded. The JSON is valid but has a number where the list belongs.
    std::ofstream(dir / "teams.json") << "{\"teams\": 3}";
    std::string saved = Resources::Root();
    Resources::SetRoot(dir.string());
    LogCapture log;
    std::vector<players::TeamDef> teams = players::LoadTeamCatalogue();
    // The root is shared by the whole process, so it is restored before the checks, and a failing
    // check cannot leave later tests with a deleted folder.
    Resources::SetRoot(saved);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(teams.size(), 10u);
    // One damaged file should produce a single log entry, not one per team that is filled in.
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(log.last.find("teams: expected a list of exactly 10 teams"), std::string::npos)
        << log.last;
    // Fallback teams still tell the two sides apart.
    EXPECT_FALSE(teams[0].kit == teams[1].kit);
}

TEST(CatalogueTest, ClipFileNeedsEveryClipWithAPositiveLength) {
    players::ClipConfig clips;
    std::string error;
    json j = Authored("player_clips.json");
    ASSERT_TRUE(players::ParseClipConfig(j.dump(), clips, error)) << error;
    EXPECT_EQ(clips.head.size(), 1u);

    // Each kind of damage starts from its own copy of the valid document, so the errors cannot
    // mix.
    json missing = j;
    for (size_t i = 0; i < missing["player"].size(); ++i)
        if (missing["player"][i]["name"] == "Kick") missing["player"].erase(i);
    EXPECT_FALSE(players::ParseClipConfig(missing.dump(), clips, error));
    EXPECT_NE(error.find("player: missing clip \"Kick\""), std::string::npos) << error;

    json negative = j;
    // The length of the fourth entry is made negative, and the message must give its zero-based
    // index, 3.
    negative["player"][3]["length"] = -0.1;
    EXPECT_FALSE(players::ParseClipConfig(negative.dump(), clips, error));
    EXPECT_NE(error.find("player[3].length"), std::string::npos) << error;

    json wrap = j;
    wrap["head"][0]["wrap"] = "pingpong";
    EXPECT_FALSE(players::ParseClipConfig(wrap.dump(), clips, error));
    EXPECT_NE(error.find("head[0].wrap"), std::string::npos) << error;

    json twice = j;
    // Appends a copy of the first clip. Both entries are valid by themselves, so the refusal can
    // only come from the repeated name.
    twice["player"].push_back(twice["player"][0]);
    EXPECT_FALSE(players::ParseClipConfig(twice.dump(), clips, error));
    EXPECT_NE(error.find("is listed twice"), std::string::npos) << error;
}

}  // namespace
