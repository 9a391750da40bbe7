// A cup survives a crash at any moment: a child sets up cup after cup, loses its first match
// and has the bracket decide the rest, and is killed at a random moment; every reopening of the
// store file must hold a whole bracket — never a cascade stopped half way, which would leave a
// cup that no match can continue.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "ChildProcess.h"
#include "CupFixture.h"
#include "core/Log.h"

namespace {
class CupCrashCupTest : public CupTest {};
}  // namespace

namespace {

/// What is wrong with the stored cup, or "" when it is whole.
std::string CheckStoredCup() {
    if (PlayerPrefs::GetInt("HaveCup") != 1) return "";
    const int level = PlayerPrefs::GetInt("CupLevel");
    if (level < 1 || level > 4) return "level " + std::to_string(level);
    const CupGraphMenu shape;
    std::vector<int> first;
    first.reserve(8);
    for (int p = 0; p < 8; ++p) first.push_back(CupGraphMenu::GraphAt(1, p));
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(8);
    std::iota(all.begin(), all.end(), 0);
    if (sorted != all) return "the first level is not a draw of the eight";
    for (int L = 1; L < level; ++L)
        for (int j = 0; j < shape.LevelTeamNum[size_t(L) + 1]; ++j) {
            const int w = CupGraphMenu::GraphAt(L + 1, j);
            if (w != CupGraphMenu::GraphAt(L, 2 * j) && w != CupGraphMenu::GraphAt(L, 2 * j + 1))
                return "level " + std::to_string(L + 1) + " position " + std::to_string(j) +
                       " holds no winner of its pair";
        }
    if (level < 4 && PlayerPrefs::GetInt("PlayedCupMatch") == 0) {
        bool player = false;
        for (int p = 0; p < shape.LevelTeamNum[size_t(level)]; ++p)
            player = player || CupGraphMenu::GraphAt(level, p) == 0;
        if (!player) return "level " + std::to_string(level) + " has no match for the player";
    }
    return "";
}

TEST_F(CupCrashCupTest, KilledWhileTheBracketIsDecidedTheStoreHoldsAWholeCup) {
    Build();
    TempDir dir;
    const std::string path = (dir.path / "prefs.db").string();
    std::mt19937 rng(20261225);
    int cascades = 0, kills = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            // The child: one launch after another's kill, playing on from the stored cup.
            Log::SetQuiet(true);
            close(fds[0]);
            if (!PlayerPrefs::Open(path)) _exit(10);
            for (;;) {
                if (PlayerPrefs::GetInt("HaveCup") != 1 || PlayerPrefs::GetInt("CupLevel") == 4) {
                    StoreCup(0, {1, 2, 3, 4, 5, 6, 7});
                    continue;
                }
                if (PlayerPrefs::GetInt("PlayedCupMatch") != 1) {
                    // The match scene's record of a defeat, flushed as it writes it.
                    PlayResult(false);
                    if (!PlayerPrefs::Save()) _exit(11);
                }
                graph->Show();
                if (PlayerPrefs::GetInt("CupLevel") != 4) _exit(12);
                const char done = 'C';
                if (write(fds[1], &done, 1) != 1) _exit(13);
            }
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        kill(pid, SIGKILL);
        ASSERT_EQ(WaitFor(pid), 128 + SIGKILL) << "the child stopped by itself";
        ++kills;
        char c;
        while (read(fds[0], &c, 1) == 1) ++cascades;
        close(fds[0]);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(log.warnings, 0) << log.all;
        EXPECT_EQ(CheckStoredCup(), "");
        PlayerPrefs::Close();
    }
    std::printf("[ cup crash ] %d kills during %d decided brackets: every reopening whole\n", kills,
                cascades);
    EXPECT_GT(cascades, 60) << "the kills should land among the evaluations";
}
}  // namespace
