// Damaged files and a second writer: the store always starts, and never harms a good file.
#include <filesystem>
#include <fstream>
#include <random>

#include "PrefsTestSupport.h"
#include "core/Application.h"

namespace fs = std::filesystem;

namespace {
/// A real store file with enough keys to span several pages.
void MakeRealStore(const std::string& path) {
    PlayerPrefs::Open(path);
    // The values alone take 300 * 20 = 6000 bytes, so the file reaches well past the bytes the
    // overwritten-page case touches, which end at 3 * 1024 + 8 + 900 = 3980.
    for (int i = 0; i < 300; ++i)
        PlayerPrefs::SetString("Key" + std::to_string(i), std::string(20, 'x'));
    // Nothing here calls Save, so the keys depend on Close to reach the file. It must come before
    // a case cuts or overwrites the file.
    PlayerPrefs::Close();
}

void Truncate(const std::string& path, uintmax_t size) {
    fs::resize_file(path, size);
}

std::string Garbage(size_t n) {
    // The fixed seed gives the same bytes on every call and every run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    return s;
}

class PrefsDamageTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // Files moved aside carry the time in their name. Pinning the clock to 2026-12-22T19:30:00
        // makes the suffix a known 20261222T193000, and repeated damage falls in the same second.
        DateTime t;
        DateTime::ParseIso("2026-12-22T19:30:00", t);
        Application::SetClock(t);
    }
    void TearDown() override {
        // The clock is set through a static call rather than on this fixture, so it has to be
        // cleared here or later tests would run with the pinned time.
        Application::ClearClock();
        PrefsTest::TearDown();
    }
    // Built once from the base fixture's initial path. A test that assigns path afterwards must
    // work out the name again, as the damage cases do with movedTo.
    const std::string aside = path + ".damaged-20261222T193000";
};

TEST_F(PrefsDamageTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [](auto& p) { std::ofstream(p, std::ios::binary) << Garbage(3000); }},
        {"a text file", [](auto& p) { std::ofstream(p) << "PlayerAllCoin=40\n"; }},
        {"truncated to half",
         [](auto& p) {
             MakeRealStore(p);
             // Half of the file still holds the whole SQLite header, so the damage shows only in
             // the missing pages.
             Truncate(p, fs::file_size(p) / 2);
         }},
        {"truncated to one page",
         [](auto& p) {
             MakeRealStore(p);
             Truncate(p, 1024);
         }},
        {"truncated inside the header",
         [](auto& p) {
             MakeRealStore(p);
             // An SQLite header is 100 bytes long, so 60 bytes end in the middle of it.
             Truncate(p, 60);
         }},
        {"a page overwritten",
         [](auto& p) {
             MakeRealStore(p);
             // Opening for both in and out keeps the existing contents; out alone would empty the
             // file first.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 3080 is 8 bytes into the fourth 1024-byte page. The 900 bytes end at 3980,
             // short of the page end at 4096, so the header and the neighbouring pages stay
             // intact.
             f.seekp(3 * 1024 + 8);
             f << Garbage(900);
         }},
        {"another program's database",
         [](auto& p) { RawDb(p).Exec("CREATE TABLE scores(name, points)"); }},
        {"our ids on another layout",
         [](auto& p) {
             // The table name and the ids are not enough for the file to be accepted: the columns
             // are declared differently, and the store must treat that as damage too.
             RawDb(p).Exec(
                 "CREATE TABLE prefs(key, value); PRAGMA application_id = 1178816582; PRAGMA "
                 "user_version = 1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder. With the clock pinned, a shared one would already hold
        // the moved file of the case before, and the expected name would be taken.
        TempDir folder;
        // Reopen works on the fixture's path, so the case's file has to be assigned to it.
        path = folder / "prefs.db";
        c.damage(path);
        // Read before Open, which moves the file away. An empty result skips the byte comparison
        // below.
        const std::string before = fs::is_regular_file(path) ? ReadWhole(path) : "";
        // Created after the damage is done, so only warnings from Open onwards are counted, not
        // those from building the store.
        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(log.warnings, 1);
        EXPECT_NE(log.last.find("damaged"), std::string::npos) << log.last;
        const std::string movedTo = path + ".damaged-20261222T193000";
        EXPECT_NE(log.last.find(movedTo), std::string::npos) << log.last;
        ASSERT_TRUE(fs::exists(movedTo));
        if (!before.empty()) {
            EXPECT_TRUE(ReadWhole(movedTo) == before) << "the damaged bytes are kept as they were";
        }
        EXPECT_TRUE(PlayerPrefs::ToJson().empty()) << "starts from defaults";

        PlayerPrefs::SetInt("PlayerAllCoin", 40);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        // The count runs on from the first Open, so a total still at 1 means the reopen added no
        // warning.
        EXPECT_EQ(log.warnings, 1) << "the fresh file is good";
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 40);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsDamageTest, RepeatedDamageInTheSameSecondGetsNumberedNames) {
    // The first file gets the plain name. The next two meet a name already in use and get -2 and
    // -3.
    for (const char* suffix : {"", "-2", "-3"}) {
        // From the second round on, this replaces the fresh store that the round before left at
        // the same path.
        std::ofstream(path, std::ios::binary) << Garbage(2000);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::Close();
        EXPECT_TRUE(fs::exists(aside + suffix)) << suffix;
    }
}

TEST_F(PrefsDamageTest, EmptyFileIsANewStoreNotDamage) {
    // What a first launch leaves when it is killed before its first commit.
    std::ofstream(path).close();
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(log.warnings, 0);
    EXPECT_FALSE(fs::exists(aside));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsDamageTest, FolderThatCannotHoldAFileLeavesAMemoryStore) {
    // With a regular file as its parent, prefs.db can neither be opened nor created.
    const std::string blocked = dir.Write("file", "x") + "/prefs.db";  // parent is a file
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(blocked));
    EXPECT_EQ(log.warnings, 1);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "nothing can be saved, and Save says so";
    // Open has already warned, so the failed save adds no second warning.
    EXPECT_EQ(log.warnings, 1);
}

class PrefsDamageSharedStoreTest : public PrefsTest {};

TEST_F(PrefsDamageSharedStoreTest, FlushBlockedByAnotherWriterKeepsItsChanges) {
    // The short timeout keeps the two saves that are bound to fail from holding up the test.
    ASSERT_TRUE(PlayerPrefs::Open(path, {.busyTimeoutMs = 50}));
    PlayerPrefs::SetInt("PlayerAllCoin", 10);
    ASSERT_TRUE(PlayerPrefs::Save());

    RawDb other(path);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would lock nothing until its first
    // statement, and the saves below would succeed.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    PlayerPrefs::SetInt("PlayerAllCoin", 40);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.warnings, 1) << "one warning per run of failures";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 40);
    // The file still holds 10 while the store in memory already answers 40.
    EXPECT_EQ(other.Text("SELECT value FROM prefs"), "10");

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // No value is set again after the lock is released, so this save passes only if the failed
    // ones kept 40 as a pending change.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 40);
}

TEST_F(PrefsDamageSharedStoreTest, SecondCopyAtTheSameTimeSharesTheFileSafely) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetString("who", "first");
    ASSERT_TRUE(PlayerPrefs::Save());

    constexpr int kRounds = 200;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t second = Child([&] {
        LogCapture log;
        // Each exit code from 10 to 13 names the step that failed; Wait hands it to the parent.
        if (!PlayerPrefs::Open(path) || PlayerPrefs::GetString("who") != "first") return 10;
        char go = 1;
        // The byte tells the parent that the child has opened the store and read the first value,
        // so neither loop starts before that.
        if (write(ready[1], &go, 1) != 1) return 11;
        for (int i = 1; i <= kRounds; ++i) {
            PlayerPrefs::SetInt("second", i);
            PlayerPrefs::SetString("who", "second");
            if (!PlayerPrefs::Save()) return 12;
        }
        PlayerPrefs::Close();
        return log.warnings == 0 ? 0 : 13;
    });
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    bool allSaved = true;
    for (int i = 1; i <= kRounds; ++i) {
        PlayerPrefs::SetInt("first", i);
        // &= does not short-circuit, so Save runs in every round even after one has failed.
        allSaved &= PlayerPrefs::Save();
    }
    EXPECT_EQ(Wait(second), 0);
    EXPECT_TRUE(allSaved);
    close(ready[0]);
    close(ready[1]);

    PlayerPrefs::Close();
    EXPECT_EQ(RawDb(path).Text("PRAGMA integrity_check"), "ok");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(log.warnings, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("first"), kRounds);
    EXPECT_EQ(PlayerPrefs::GetInt("second"), kRounds);
    // Only the child changed this key after the first save. The parent still had "first" loaded,
    // so its 200 saves must write just its own changes and not every value it holds.
    EXPECT_EQ(PlayerPrefs::GetString("who"), "second");
}
}  // namespace
