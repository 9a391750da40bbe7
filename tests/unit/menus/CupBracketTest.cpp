// The cup's bracket: the first level's draw, evaluation of the player's match once per result,
// the lots of the other pairs, the cascade after a defeat, and the next-match button.
#include <algorithm>
#include <numeric>

#include "Cup/CupScreens.h"
#include "CupFixture.h"

namespace {
// Plays stored cups through the bracket screen without running a match. StoreCup draws the first
// level, PlayResult records a result in PlayerPrefs, and the next Show of the graph evaluates it,
// fills the following level and clears the record. The graph holds participant numbers, where 0 is
// the player, and the CupTeam keys turn these into catalogue teams. Level 4 means the cup is
// decided. Since the stored keys carry all progress, tests can rebuild the scene or change keys
// between showings.
class CupBracketCupTest : public CupTest {};
}  // namespace

namespace {

/// Participant numbers of level `level`, in position order.
std::vector<int> Level(int level, int count) {
    std::vector<int> v;
    v.reserve(size_t(count));
    for (int p = 0; p < count; ++p) v.push_back(CupGraphMenu::GraphAt(level, p));
    return v;
}

bool IsPermutation(std::vector<int> v) {
    std::vector<int> want(v.size());
    std::iota(want.begin(), want.end(), 0);
    // Sorting makes the draw's order irrelevant, while a repeated or absent number still fails: 2,
    // 0, 0, 1 sorts to 0, 0, 1, 2 and not 0, 1, 2, 3. The vector is a copy, so the caller's order
    // survives.
    std::sort(v.begin(), v.end());
    return v == want;
}

/// Each winner of level L+1 is one of its pair at level L.
void ExpectWinnersComeFromTheirPairs(int level) {
    // Position j of the next level is fed by positions 2j and 2j + 1 of this one, for example
    // position 3 of level 2 by 6 and 7 of level 1. The temporary menu serves only for its table of
    // level sizes.
    const int n = CupGraphMenu().LevelTeamNum[size_t(level) + 1];
    for (int j = 0; j < n; ++j) {
        const int w = CupGraphMenu::GraphAt(level + 1, j);
        EXPECT_TRUE(w == CupGraphMenu::GraphAt(level, 2 * j) ||
                    w == CupGraphMenu::GraphAt(level, 2 * j + 1))
            << "level " << level + 1 << " position " << j;
    }
}

TEST_F(CupBracketCupTest, EightTeamCupWonInThreeMatches) {
    Build();
    StoreCup(3, {0, 1, 2, 4, 5, 6, 7});
    EXPECT_EQ(PlayerPrefs::GetInt("CupLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HaveCup"), 1);
    EXPECT_TRUE(IsPermutation(Level(1, 8)));
    // The player's team is stored first and the rivals follow in the order given, so the draw
    // changes the graph but not this list.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(PlayerPrefs::GetInt("CupTeam" + std::to_string(k)),
                  std::vector<int>({3, 0, 1, 2, 4, 5, 6, 7})[size_t(k)]);
    Texture2D* authoredNext = graph->ButtonAt(1)->Image;
    ASSERT_NE(authoredNext, nullptr);

    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // From the second pass on, this showing evaluates the win recorded at the end of the pass
        // before, which is why CupLevel keeps step with the loop.
        graph->Show();
        ASSERT_EQ(graph->CupLevel, level);
        const auto next = graph->NextMatch();
        ASSERT_TRUE(next.has_value());
        graph->FindNextMatchs();
        EXPECT_EQ(PlayerPrefs::GetInt("CupGameEnable"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("CupGameTeam1"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("CupGameTeam2"), (*next)[1]);
        EXPECT_NE((*next)[1], 3);
        EXPECT_TRUE(Visible(options)) << "the match options open with the cup teams";
        EXPECT_FALSE(Visible(graph));
        // No match scene runs here, so the options are closed by hand and the result is written
        // directly.
        options->Disable();
        PlayResult(true);
    }
    // The third win is evaluated only now, taking the cup from level 3 to 4.
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 4);
    EXPECT_FALSE(graph->Eliminate);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), 0);
    for (int level = 1; level <= 3; ++level) ExpectWinnersComeFromTheirPairs(level);
    // The player's logo on its gold slot at every level, down to the winner's.
    for (int level = 1; level <= 4; ++level) {
        const int count = graph->LevelTeamNum[size_t(level)];
        const std::vector<int> here = Level(level, count);
        // A missing player gives p equal to count, which the next check stops before p is used to
        // index the flags.
        const int p = int(std::find(here.begin(), here.end(), 0) - here.begin());
        ASSERT_LT(p, count) << "the player reached level " << level;
        // Flags lie level after level in one list of 8 + 4 + 2 + 1 slots, so a level's start plus
        // the position finds the slot, and the winner's is 14.
        ButtonNew* flag = graph->FlagButtons[size_t(graph->LevelStarts[size_t(level)]) + size_t(p)];
        EXPECT_EQ(flag->Image, CupScreens::LogoOf(3));
        EXPECT_EQ(flag->Backs[0], graph->PlayerTeamBack);
    }
    EXPECT_EQ(graph->FlagButtons[14]->Image, CupScreens::LogoOf(3));
    EXPECT_EQ(graph->ButtonAt(1)->Image, graph->ContTextImage1);
    // Over: the next-match button leads to the main menu.
    graph->FindNextMatchs();
    EXPECT_TRUE(Visible(mainMenu));
    EXPECT_FALSE(Visible(options));
    EXPECT_FALSE(Visible(graph));
}

TEST_F(CupBracketCupTest, ALossAtLevelOneDecidesEveryLevelInOneShowing) {
    Build();
    StoreCup(5, {0, 1, 2, 3, 4, 6, 7});
    graph->Show();
    const int opponent = [&] {
        const std::vector<int> l1 = Level(1, 8);
        const int p = int(std::find(l1.begin(), l1.end(), 0) - l1.begin());
        // Flipping the lowest bit gives the other half of a pair: 6 becomes 7 and 7 becomes 6.
        // Halving either gives the pair, 3, which is also the winner's position on level 2.
        return l1[size_t(p ^ 1)];
    }();
    const int pair = [&] {
        const std::vector<int> l1 = Level(1, 8);
        return int(std::find(l1.begin(), l1.end(), 0) - l1.begin()) / 2;
    }();
    PlayResult(false);
    // With the player out there is no further match to wait for, so this one showing has to fill
    // levels 2, 3 and 4.
    graph->Show();
    EXPECT_TRUE(graph->Eliminate);
    EXPECT_EQ(graph->CupLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CupLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), 0);
    EXPECT_EQ(Graph(2, pair), opponent) << "the player's opponent goes through";
    for (int level = 1; level <= 3; ++level) ExpectWinnersComeFromTheirPairs(level);
    for (int level = 2; level <= 4; ++level)
        for (int v : Level(level, graph->LevelTeamNum[size_t(level)])) EXPECT_NE(v, 0);
    for (int slot = 0; slot < 15; ++slot)
        EXPECT_NE(graph->FlagButtons[size_t(slot)]->Image, nullptr) << "slot " << slot;
    EXPECT_EQ(graph->ButtonAt(1)->Image, graph->ContTextImage1);
    EXPECT_FALSE(graph->NextMatch().has_value());
    graph->FindNextMatchs();
    EXPECT_TRUE(Visible(mainMenu));
}

TEST_F(CupBracketCupTest, AFourTeamCupStartsAtLevelTwoAndLeavesTheFirstLevelBlank) {
    Build();
    StoreCup(0, {9, 8, 7});
    EXPECT_EQ(PlayerPrefs::GetInt("CupLevel"), 2);
    EXPECT_TRUE(IsPermutation(Level(2, 4)));
    for (int p = 0; p < 8; ++p) EXPECT_FALSE(PlayerPrefs::HasKey("CupGraph1" + std::to_string(p)));
    // Two wins are enough, one at level 2 and one at level 3.
    for (bool won : {true, true}) {
        graph->Show();
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Image, nullptr);
            EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Backs[0], graph->TeamBack);
        }
        PlayResult(won);
    }
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 4);
    EXPECT_EQ(Graph(4, 0), 0);
    EXPECT_EQ(graph->FlagButtons[14]->Image, CupScreens::LogoOf(0));
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(graph->FlagButtons[size_t(slot)]->Image, nullptr);
}

TEST_F(CupBracketCupTest, TheFirstDrawSwapsEveryPositionWithOneFromTheWholeList) {
    Build();
    for (int n : {4, 8}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << n << " teams, seed " << seed);
            // What the draw must give: position i swapped with any of the n, for i = 0 .. n-1.
            Random::InitState(seed);
            std::vector<int> want(static_cast<size_t>(n));
            std::iota(want.begin(), want.end(), 0);
            // Each swap partner comes from the whole list, not just from the positions still
            // ahead. With n = 4 and draws 2, 2, 0, 3 the list goes 0123, 2103, 2013, 1023, 1023.
            for (int i = 0; i < n; ++i)
                std::swap(want[size_t(i)], want[size_t(Random::Range(0, n))]);
            // The same seed again makes StoreCup see the same numbers, so one more or one fewer
            // call to Random before or during the draw would break the match.
            Random::InitState(seed);
            std::vector<int> rivals;
            for (int t = 1; t < n; ++t) rivals.push_back(t);
            StoreCup(0, rivals);
            EXPECT_EQ(Level(n == 8 ? 1 : 2, n), want);
        }
    }
    // Over many draws, participant 0 ends on every first-level position.
    std::set<int> seen;
    // The generator runs on from the last seed above, so these draws repeat from run to run.
    for (int i = 0; i < 200; ++i) {
        StoreCup(0, {1, 2, 3, 4, 5, 6, 7});
        const std::vector<int> l1 = Level(1, 8);
        seen.insert(int(std::find(l1.begin(), l1.end(), 0) - l1.begin()));
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(CupBracketCupTest, ShowingTwiceAfterOneMatchEvaluatesOnce) {
    Build();
    StoreCup(2, {0, 1, 3, 4, 5, 6, 7});
    PlayResult(true);
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), 0);
    const std::vector<int> second = Level(2, 4);
    // The result was used up by the first showing, so this one must neither draw level 2 again nor
    // write level 3, whose first key is CupGraph30.
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 2);
    EXPECT_EQ(Level(2, 4), second) << "no second lot for the same level";
    EXPECT_FALSE(PlayerPrefs::HasKey("CupGraph30"));
}

TEST_F(CupBracketCupTest, ANewCupOverAnUnevaluatedResultEvaluatesItsFirstLevelAtOnce) {
    Build();
    StoreCup(2, {0, 1, 3});
    PlayResult(false);  // the bracket was not opened after the match
    StoreCup(6, {0, 1, 2, 3, 4, 5, 7});
    EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), 1) << "set-up leaves the result alone";
    // The defeat left from the earlier cup is taken as the new cup's first result, so the player
    // is out and all levels are decided.
    graph->Show();
    EXPECT_TRUE(graph->Eliminate);
    EXPECT_EQ(graph->CupLevel, 4);
}

TEST_F(CupBracketCupTest, AFinishedCupShownAfterAReloadKeepsItsArtAndLeadsToTheMainMenu) {
    Build();
    StoreCup(4, {0, 1, 2});
    PlayResult(true);
    graph->Show();
    PlayResult(true);
    graph->Show();
    ASSERT_EQ(graph->CupLevel, 4);
    const int winner = Graph(4, 0);

    Build();  // the scene again, over the same store
    // Build made new screens, so this is the picture from the layout. Only an evaluation replaces
    // it, and the finished cup has none left to run.
    Texture2D* authored = graph->ButtonAt(1)->Image;
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 4);
    EXPECT_EQ(graph->ButtonAt(1)->Image, authored) << "no evaluation ran";
    EXPECT_NE(authored, graph->ContTextImage1);
    EXPECT_EQ(Graph(4, 0), winner);
    EXPECT_EQ(graph->FlagButtons[14]->Image, CupScreens::LogoOf(4));
    Press(*graph->ButtonAt(1));
    EXPECT_TRUE(Visible(mainMenu));
    EXPECT_FALSE(Visible(graph));
    EXPECT_FALSE(Visible(options));

    // A result that arrives for the finished cup changes nothing but is used up.
    PlayResult(false);
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 4);
    EXPECT_FALSE(graph->Eliminate);
    EXPECT_EQ(PlayerPrefs::GetInt("CupLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayedCupMatch"), 0);
}

TEST_F(CupBracketCupTest, AnAbandonedMatchOffersTheSamePairAgain) {
    Build();
    StoreCup(1, {0, 2, 3, 4, 5, 6, 7});
    graph->Show();
    const auto first = graph->NextMatch();
    graph->FindNextMatchs();
    // The match was left from the pause menu: nothing recorded.
    graph->Show();
    EXPECT_EQ(graph->CupLevel, 1);
    EXPECT_EQ(graph->NextMatch(), first);
}

TEST_F(CupBracketCupTest, ABracketWithoutThePlayerClosesWithoutOpeningAScreen) {
    Build();
    StoreCup(1, {0, 2, 3});
    // Writes participants 4 to 7 over the four-team draw, so 0 is nowhere on level 2. The cup is
    // undecided yet has no pair for the player, so neither the options nor the main menu may open.
    for (int p = 0; p < 4; ++p) PlayerPrefs::SetInt("CupGraph2" + std::to_string(p), p + 4);
    graph->Show();
    Press(*graph->ButtonAt(1));
    EXPECT_FALSE(Visible(graph));
    EXPECT_FALSE(Visible(options));
    EXPECT_FALSE(Visible(mainMenu));
}

}  // namespace
