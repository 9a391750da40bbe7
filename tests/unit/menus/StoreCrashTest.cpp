// A purchase is one save: a child buys item after item through the store and is killed at a
// random moment; every reopening of the store file must find the balance and the ownership of
// the same moment — the old balance without the item or the new balance with it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "ChildProcess.h"
#include "StoreFixture.h"
#include "core/Log.h"

namespace {
class StoreCrashStoreTest : public StoreTest {};
}  // namespace

namespace {
constexpr int kStartCoins = 30000;  // more than the whole catalogue costs (25400)

/// Items for sale (ball 0 and court 0 are free) owned in the store as saved, and what they cost.
struct Saved {
    int balance = 0;
    int owned = 0;
    int spent = 0;
};
Saved ReadSaved() {
    Saved s;
    s.balance = PlayerPrefs::GetInt("PlayerAllCoin");
    for (int i = 1; i < StoreControl::kBalls; ++i)
        if (PlayerPrefs::GetInt("BallsEnable" + std::to_string(i)) == 1)
            ++s.owned, s.spent += StoreControl::kBallPrices[i];
    for (int i = 1; i < StoreControl::kCourts; ++i)
        if (PlayerPrefs::GetInt("CourtsEnable" + std::to_string(i)) == 1)
            ++s.owned, s.spent += StoreControl::kCourtPrices[i];
    return s;
}

TEST_F(StoreCrashStoreTest, KilledDuringPurchasesTheStoreHoldsBalanceAndOwnershipOfOneMoment) {
    Build(0);
    TempDir dir;
    const std::string path = (dir.path / "prefs.db").string();
    std::mt19937 rng(20261225);
    int previous = 0, purchases = 0, kills = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            // The child: a launch that buys whatever is left, and starts over once all is owned.
            Log::SetQuiet(true);
            close(fds[0]);
            auto report = [&](int tag, int n) {
                int msg[2] = {tag, n};
                if (write(fds[1], msg, sizeof msg) != sizeof msg) _exit(20);
            };
            if (!PlayerPrefs::Open(path)) _exit(10);
            if (!PlayerPrefs::HasKey("PlayerAllCoin")) {
                PlayerPrefs::SetInt("PlayerAllCoin", kStartCoins);
                PlayerPrefs::Save();
            }
            for (;;) {
                world->LoadStoreData();
                store->LoadData();
                int owned = 0, type = -1, num = 0;
                for (int t = 0; t < 2; ++t)
                    for (int n = 1; n < (t == 0 ? StoreControl::kBalls : StoreControl::kCourts);
                         ++n) {
                        if (store->IsOwned(t, n))
                            ++owned;
                        else if (type < 0)
                            type = t, num = n;
                    }
                if (type < 0) {
                    report('r', owned);  // a fresh store, in one save
                    PlayerPrefs::DeleteAll();
                    PlayerPrefs::SetInt("PlayerAllCoin", kStartCoins);
                    if (!PlayerPrefs::Save()) _exit(11);
                    report('R', 0);
                    continue;
                }
                menu->ItemType = type;
                menu->ItemMaxNum = type == 0 ? 6 : 5;
                menu->ItemNum = num;
                report('B', owned);
                menu->BuyItem();
                if (!store->IsOwned(type, num)) _exit(12);
                report('A', owned + 1);
            }
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        kill(pid, SIGKILL);
        ASSERT_EQ(WaitFor(pid), 128 + SIGKILL) << "the child stopped by itself";
        ++kills;
        int last = 0, lastCount = previous, msg[2];
        while (read(fds[0], msg, sizeof msg) == sizeof msg) {
            last = msg[0];
            lastCount = msg[1];
            purchases += msg[0] == 'A';
        }
        close(fds[0]);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(log.warnings, 0) << log.all;
        const Saved s = ReadSaved();
        if (PlayerPrefs::HasKey("PlayerAllCoin")) {
            EXPECT_EQ(s.balance + s.spent, kStartCoins)
                << "coins spent on an item not owned, or an item owned unpaid: balance "
                << s.balance << ", " << s.owned << " items";
        }
        // And it is the moment the child had reached: the last purchase is there or not yet.
        switch (last) {
            case 0:
                EXPECT_EQ(s.owned, previous);
                break;
            case 'B':
                EXPECT_TRUE(s.owned == lastCount || s.owned == lastCount + 1) << s.owned;
                break;
            case 'A':
                EXPECT_EQ(s.owned, lastCount);
                break;
            case 'r':
                EXPECT_TRUE(s.owned == lastCount || s.owned == 0) << s.owned;
                break;
            case 'R':
                EXPECT_EQ(s.owned, 0);
                break;
        }
        previous = s.owned;
        PlayerPrefs::Close();
    }
    std::printf(
        "[ store crash ] %d kills during %d completed purchases: every reopening consistent\n",
        kills, purchases);
    EXPECT_GT(purchases, 60) << "the kills should land among the purchases";
}
}  // namespace
