// Saves that cannot be written: the file stays exactly as it was, what could be read is loaded,
// the game plays on in memory, and the first save after the trouble ends writes everything.
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "FaultyVfs.h"
#include "PrefsTestSupport.h"

namespace fs = std::filesystem;

namespace {
class PrefsFailurePrefsTest : public PrefsTest {};
}  // namespace

namespace {
bool IsRoot() {
    return geteuid() == 0;
}

/// Mounts made by a test, undone at the end of its scope. Root only; where even root may not
/// mount (a container), the cases that need it are skipped.
struct Mounts {
    std::vector<std::string> points;
    bool Tmpfs(const std::string& dir, const char* size) {
        fs::create_directories(dir);
        std::string opts = std::string("size=") + size;
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, opts.c_str()) != 0) return false;
        points.push_back(dir);
        return true;
    }
    bool RemountReadOnly(const std::string& dir) {
        return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// The file alone read-only: bound onto itself, then the binding made read-only.
    bool BindReadOnly(const std::string& file) {
        if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        points.push_back(file);
        return mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
    }
    void Unmount(const std::string& point) {
        umount2(point.c_str(), MNT_DETACH);
        points.erase(std::remove(points.begin(), points.end(), point), points.end());
    }
    void Undo() {
        for (auto it = points.rbegin(); it != points.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
        points.clear();
    }
    ~Mounts() { Undo(); }
};

/// Some progress worth keeping.
void MakeStore(const std::string& path) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetInt("PlayerAllCoin", 1234);
    PlayerPrefs::SetString("SelectBoyAndGril", "女生");
    PlayerPrefs::SetInt("BallsEnable3", 1);
    PlayerPrefs::Close();
}

bool NoDamagedCopies(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return false;
    return true;
}

struct Case {
    const char* name;
    /// Breaks the store (folder `dir`, file `path`); false when this machine cannot do it.
    std::function<bool(const std::string& dir, const std::string& path, Mounts&, FaultyVfs&)>
        breakIt;
    std::function<void(const std::string& dir, const std::string& path, Mounts&, FaultyVfs&)> mend;
    bool afterOpen;  ///< the trouble starts once the file is open (a save point fails)
    bool readable;   ///< what was saved is loaded
    std::vector<PrefsProblem> problems;                              ///< any of these
    std::function<void(const std::string& path)> prepare = nullptr;  ///< before the bytes are kept
};

TEST(PrefsFailureTest, UnwritableFileIsKeptAndTheGamePlaysOnInMemory) {
    const Case cases[] = {
        {"read-only file",
         [](auto&, auto& path, Mounts& m, FaultyVfs&) {
             return IsRoot() ? m.BindReadOnly(path) : chmod(path.c_str(), 0444) == 0;
         },
         [](auto&, auto& path, Mounts& m, FaultyVfs&) {
             IsRoot() ? m.Unmount(path) : (void)chmod(path.c_str(), 0644);
         },
         false,
         true,
         {PrefsProblem::ReadOnly}},
        {"read-only folder",
         [](auto& dir, auto&, Mounts& m, FaultyVfs&) {
             return IsRoot() ? m.RemountReadOnly(dir) : chmod(dir.c_str(), 0555) == 0;
         },
         [](auto& dir, auto&, Mounts& m, FaultyVfs&) {
             if (IsRoot())
                 mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr);
             else
                 chmod(dir.c_str(), 0755);
             (void)m;
         },
         false,
         true,
         {PrefsProblem::ReadOnly, PrefsProblem::NoPermission}},
        {"unreadable file",
         [](auto&, auto& path, Mounts&, FaultyVfs&) {
             return !IsRoot() && chmod(path.c_str(), 0) == 0;  // root reads anything
         },
         [](auto&, auto& path, Mounts&, FaultyVfs&) { chmod(path.c_str(), 0644); },
         false,
         false,
         {PrefsProblem::NoPermission}},
        {"I/O errors reading",
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) {
             vfs.Set(FaultyVfs::Fault::ReadError);
             return true;
         },
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) { vfs.Set(FaultyVfs::Fault::None); },
         false,
         false,
         {PrefsProblem::IoError}},
        {"I/O errors writing",
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) {
             vfs.Set(FaultyVfs::Fault::WriteError);
             return true;
         },
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) { vfs.Set(FaultyVfs::Fault::None); },
         true,
         true,
         {PrefsProblem::IoError}},
        {"disk full (reported as an I/O error)",
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) {
             vfs.Set(FaultyVfs::Fault::DiskFull);
             return true;
         },
         [](auto&, auto&, Mounts&, FaultyVfs& vfs) { vfs.Set(FaultyVfs::Fault::None); },
         true,
         true,
         {PrefsProblem::DiskFull}},
        {"disk full (a full file system)",
         [](auto& dir, auto&, Mounts&, FaultyVfs&) {
             if (!IsRoot()) return false;
             std::ofstream filler(dir + "/filler", std::ios::binary);
             const std::string block(4096, 'f');
             while (filler.write(block.data(), block.size()) && filler.flush()) {
             }
             return true;
         },
         [](auto& dir, auto&, Mounts&, FaultyVfs&) { fs::remove(dir + "/filler"); },
         true,
         true,
         {PrefsProblem::DiskFull}},
        {"made by a newer version",
         [](auto&, auto&, Mounts&, FaultyVfs&) { return true; },
         [](auto&, auto&, Mounts&, FaultyVfs&) {},
         false,
         false,
         {PrefsProblem::NewerVersion},
         [](const std::string& path) { RawDb(path).Exec("PRAGMA user_version = 2"); }},
        {"a newer SQLite file format",
         [](auto&, auto&, Mounts&, FaultyVfs&) { return true; },
         [](auto&, auto&, Mounts&, FaultyVfs&) {},
         false,
         false,
         {PrefsProblem::NewerVersion},
         [](const std::string& path) {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(18);
             f.put(3);  // the format SQLite may write: 1 journal, 2 WAL
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        TempDir top;
        Mounts mounts;
        FaultyVfs vfs;
        const std::string dir = top / "data", path = dir + "/prefs.db";
        // As root a folder is made read-only or small by mounting a file system of its own.
        if (IsRoot() && !mounts.Tmpfs(dir, "1m")) {
            std::cout << "[ SKIPPED  ] " << c.name << ": cannot mount here\n";
            continue;
        }
        fs::create_directories(dir);
        MakeStore(path);
        if (c.prepare) c.prepare(path);
        const std::string before = ReadWhole(path);
        if (!c.afterOpen && !c.breakIt(dir, path, mounts, vfs)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": not possible for this user\n";
            continue;
        }
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(path) && !c.afterOpen) << "Open says it cannot save";
        if (c.afterOpen) {
            EXPECT_EQ(PlayerPrefs::SaveProblem(), PrefsProblem::None);
            if (!c.breakIt(dir, path, mounts, vfs)) continue;
        }
        const int coins = c.readable ? 1234 : 0;
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), coins) << "what could be read is loaded";
        EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril"), c.readable ? "女生" : "");

        // A save point in the trouble: nothing written, the balance carries on in memory.
        PlayerPrefs::SetInt("PlayerAllCoin", coins + 10);
        if (c.afterOpen) PlayerPrefs::SetString("Big", std::string(200000, 'b'));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Save()) << "and again at the next save point";
        const PrefsProblem problem = PlayerPrefs::SaveProblem();
        EXPECT_NE(std::find(c.problems.begin(), c.problems.end(), problem), c.problems.end())
            << ToString(problem);
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), coins + 10);
        EXPECT_GE(log.warnings, 1);
        EXPECT_LE(log.warnings, 2)
            << "one warning at open or at the first failed save: " << log.all;
        if (access(path.c_str(), R_OK) == 0) {  // an unreadable one is compared once mended
            EXPECT_TRUE(ReadWhole(path) == before) << "the file is kept byte for byte";
        }
        EXPECT_TRUE(NoDamagedCopies(dir));

        c.mend(dir, path, mounts, vfs);
        if (c.readable) {
            EXPECT_TRUE(PlayerPrefs::Save()) << "space or permission is back: everything is saved";
            EXPECT_EQ(PlayerPrefs::SaveProblem(), PrefsProblem::None);
            PlayerPrefs::Close();
            ASSERT_TRUE(PlayerPrefs::Open(path));
            EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 1244);
            EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril"), "女生");
            EXPECT_EQ(PlayerPrefs::GetInt("BallsEnable3"), 1);
        } else {
            // This run never saw the file's progress, so it never writes over it.
            EXPECT_FALSE(PlayerPrefs::Save());
            PlayerPrefs::Close();
            EXPECT_TRUE(ReadWhole(path) == before) << "not even at exit";
            if (c.problems[0] != PrefsProblem::NewerVersion) {
                ASSERT_TRUE(PlayerPrefs::Open(path)) << "the next launch reads it";
                EXPECT_EQ(PlayerPrefs::GetInt("PlayerAllCoin"), 1234);
            }
        }
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFailurePrefsTest, AFolderInTheWayIsKeptNotMovedAside) {
    fs::create_directory(path);
    std::ofstream(path + "/inside") << "x";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::SaveProblem(), PrefsProblem::NotAFile);
    EXPECT_EQ(log.warnings, 1);
    PlayerPrefs::SetInt("PlayerAllCoin", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(ReadWhole(path + "/inside"), "x");
    EXPECT_TRUE(NoDamagedCopies(dir.path));
}

// An edited save: a value of another type reads as the getter's default, with a warning naming
// the key, and writing that default back is no change; a real change is written.
TEST_F(PrefsFailurePrefsTest, ValueOfAnotherTypeIsKeptUntilTheGameChangesIt) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::Close();
    RawDb(path).Exec(
        "INSERT INTO prefs VALUES('PlayerAllCoin', 'lots'), ('VideoCountSeen', 2.5), "
        "('LastDayVideoSeen', 99999999999), ('CupEnable', 1)");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (const char* key : {"PlayerAllCoin", "VideoCountSeen", "LastDayVideoSeen"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
        EXPECT_NE(log.all.find(std::string("\"") + key + "\""), std::string::npos) << log.all;
        PlayerPrefs::SetInt(key, 0);  // what a save of the loaded values writes back
    }
    EXPECT_EQ(log.warnings, 3) << "one warning per key: " << log.all;
    PlayerPrefs::SetInt("CupEnable", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    RawDb raw(path);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'PlayerAllCoin'"), "lots");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'VideoCountSeen'"), "2.5");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'LastDayVideoSeen'"), "99999999999");

    PlayerPrefs::SetInt("PlayerAllCoin", 30);  // the player earned coins
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'PlayerAllCoin'"), "30");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'PlayerAllCoin'"), "integer");
}
}  // namespace
