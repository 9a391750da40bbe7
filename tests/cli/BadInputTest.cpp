// Every bad input is refused with a clear message and exit code 2 (3 without a display, 4 when
// another copy holds the data folder) before anything is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "gui/FontLocator.h"

namespace fs = std::filesystem;

namespace {
/// Every file under `dir` with its bytes: the folder as it stands.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); ++it)
        if (it->is_regular_file()) files[it->path().string()] = ReadWhole(it->path().string());
    return files;
}

/// Sets an environment variable for one scope, restoring it after.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(const char* n, const char* value) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
        value ? setenv(n, value, 1) : unsetenv(n);
    }
    ~ScopedEnv() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

TEST(BadInputTest, RefusedWithAMessageBeforeAnythingIsWritten) {
    TempDir t;
    const std::string fresh = t / "fresh";  // must not come into being
    // A data folder that already holds progress: it must stay byte for byte as it is.
    const std::string kept = t / "kept";
    ASSERT_EQ(RunProgram({"--headless", "--frames", "2", "--data-dir", kept}).exitCode, 0);
    const auto keptBefore = Snapshot(kept);
    ASSERT_TRUE(keptBefore.count(kept + "/prefs.db"));

    fs::create_directory(t / "folder");
    const std::string empty = t.Write("empty.ttf", "");
    const std::string text = t.Write("text.ttf", "not a font\n");
    FontMatch cjk;
    const bool haveCjk = FindSystemFont(GameCharacters(), cjk);
    const std::string truncated =
        haveCjk ? t.Write("truncated.ttf", ReadWhole(cjk.file).substr(0, 2000)) : text;
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string nul =
        t.Write("nul.jsonl", std::string("{\"frame\": 1, \"du\0mp\": true}\n", 28));
    const std::string aFile = t.Write("a-file", "x");
    const std::string longSeed(100000, '7');
    // A folder that exists but cannot be written, holding no save: nothing could ever be kept.
    const std::string noWrite = t / "no-write";
    fs::create_directory(noWrite);
    bool noWriteReady = false;
    if (geteuid() == 0) {  // root writes through modes: a read-only file system of its own
        noWriteReady =
            mount("tmpfs", noWrite.c_str(), "tmpfs", 0, "size=64k") == 0 &&
            mount(nullptr, noWrite.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    } else {
        noWriteReady = chmod(noWrite.c_str(), 0555) == 0;
    }
    struct Unmount {
        std::string dir;
        ~Unmount() {
            umount2(dir.c_str(), MNT_DETACH);
            chmod(dir.c_str(), 0755);
        }
    } unmountNoWrite{noWrite};

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
        bool skip = false;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, 2, "unknown option"},
        {{"--frames", "x"}, 2, "--frames needs"},
        {{"--frames", "5", "--screenshot", t / "s.png"}, 2, "cannot be used with --headless"},
        {{"--script", t / "folder"}, 2, "is a folder, not a file"},
        {{"--script", t / "missing.jsonl"}, 2, "cannot read script"},
        {{"--script", nul}, 2, "line 1 holds a NUL byte"},
        {{"--scene", "NoSuch"}, 2, "no scene named 'NoSuch'"},
        {{"--font", t / "missing.ttf"}, 2, "--font"},
        {{"--font", t / "folder"}, 2, "it is not a file"},
        {{"--font", "/dev/null"}, 2, "it is not a file"},
        {{"--font", empty}, 2, "it is empty"},
        {{"--font", text}, 2, "not a TrueType or OpenType font"},
        {{"--font", truncated}, 2, "not a TrueType or OpenType font", !haveCjk},
        {{"--font", latin}, 2, "lacks the game's Chinese characters", !fs::exists(latin)},
        {{"--seed", longSeed}, 2, "(100000 bytes)"},
        {{"--data-dir", aFile}, 2, "is not a folder"},
        {{"--data-dir", aFile + "/below"}, 2, "cannot create the data folder"},
        {{"--data-dir", noWrite}, 2, "cannot write in the data folder", !noWriteReady},
        {{"--data-dir", noWrite + "/below"}, 2, "cannot create the data folder", !noWriteReady},
    };
    for (const Case& c : cases) {
        if (c.skip) continue;
        for (const std::string& dir : {fresh, kept}) {
            std::vector<std::string> args{"--headless"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const bool ownDataDir = c.args[0] == "--data-dir";
            if (!ownDataDir) args.insert(args.end(), {"--data-dir", dir});
            SCOPED_TRACE(args[1] + " " + (args.size() > 2 ? args[2].substr(0, 60) : "") + " in " +
                         dir);
            ProgramResult r = RunProgram(args);
            EXPECT_EQ(r.exitCode, c.code) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_EQ(r.err.rfind("flowercup: ", 0), 0u) << "only the refusal: " << r.err;
            EXPECT_LT(r.err.size(), 400u) << "a long value is quoted shortened";
            EXPECT_TRUE(r.out.empty());
            EXPECT_FALSE(fs::exists(fresh));
            EXPECT_TRUE(Snapshot(kept) == keptBefore) << "the data folder is untouched";
            if (ownDataDir) break;
        }
    }

    // No display: the window is opened before the sound device and the data folder.
    ScopedEnv display("DISPLAY", ":4321"), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    for (const std::string& dir : {fresh, kept}) {
        ProgramResult r = RunProgram({"--frames", "5", "--data-dir", dir});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Audio"), std::string::npos) << "no sound was started: " << r.err;
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_TRUE(Snapshot(kept) == keptBefore);
    }
}

/// Starts the program with its standard output on a pipe; standard error is discarded.
pid_t Start(const std::vector<std::string>& args, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(fds[0]);
        std::vector<char*> argv{const_cast<char*>(FLOWERCUP_BIN)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(FLOWERCUP_BIN, argv.data());
        _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return pid;
}

TEST(BadInputTest, SecondCopyOnOneDataFolderExitsFourAndWritesNothing) {
    TempDir t;
    const std::string data = t / "data";
    // The first copy plays on (headless, slowed by nothing) until it is told to stop.
    const std::string script = t.Write("s.jsonl",
                                       "{\"frame\": 1, \"prefs\": {\"PlayerAllCoin\": 70}}\n"
                                       "{\"frame\": 2, \"dump\": true}\n");
    int out = -1;
    pid_t first = Start({"--headless", "--script", script, "--data-dir", data}, out);
    ASSERT_GT(first, 0);
    std::string line;
    char ch;
    pollfd p{out, POLLIN, 0};
    while (poll(&p, 1, 20000) > 0 && read(out, &ch, 1) == 1 && ch != '\n') line += ch;
    ASSERT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;

    const auto before = Snapshot(data);
    ProgramResult second = RunProgram({"--headless", "--frames", "5", "--data-dir", data});
    EXPECT_EQ(second.exitCode, 4) << second.err;
    EXPECT_NE(second.err.find("in use by another copy"), std::string::npos) << second.err;
    EXPECT_TRUE(second.out.empty());
    EXPECT_TRUE(Snapshot(data) == before) << "the second copy wrote nothing";

    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    close(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The lock goes with the process that held it.
    ProgramResult third = RunProgram({"--headless", "--frames", "2", "--data-dir", data, "--script",
                                      t.Write("d.jsonl", "{\"frame\": 1, \"dump\": true}\n")});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(nlohmann::json::parse(third.out)["prefs"]["PlayerAllCoin"], 70);
}
}  // namespace

namespace {
// A save the program cannot write: it is kept as it is, the match plays on with the coins it
// holds and says on screen that progress cannot be saved.
TEST(BadInputSaveProblemTest, ReadOnlySaveIsKeptAndTheMatchSaysSo) {
    TempDir t;
    const std::string data = t / "data", db = data + "/prefs.db";
    ASSERT_EQ(
        RunProgram({"--headless", "--frames", "2", "--data-dir", data, "--script",
                    t.Write("p.jsonl", "{\"frame\": 1, \"prefs\": {\"PlayerAllCoin\": 321}}\n")})
            .exitCode,
        0);
    const std::string before = ReadWhole(db);
    const bool root = geteuid() == 0;
    // Root writes through file modes, so for root the file is bound onto itself read-only.
    bool bound = false;
    if (root) {
        bound = mount(db.c_str(), db.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!bound ||
            mount(nullptr, db.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            if (bound) umount2(db.c_str(), MNT_DETACH);
            GTEST_SKIP() << "cannot mount here";
        }
    } else {
        ASSERT_EQ(chmod(db.c_str(), 0444), 0);
    }
    ProgramResult r = RunProgram({"--headless", "--scene", "Gameplay", "--frames", "200", "--seed",
                                  "1", "--data-dir", data, "--script",
                                  t.Write("d.jsonl",
                                          "{\"frame\": 2, \"prefs\": {\"PlayerAllCoin\": 400}}\n"
                                          "{\"frame\": 3, \"dump\": true}\n")});
    if (bound) umount2(db.c_str(), MNT_DETACH);
    if (!root) chmod(db.c_str(), 0644);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    auto dump = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << r.out;
    EXPECT_EQ(dump["prefs"]["PlayerAllCoin"], 400);
    EXPECT_NE(dump["gui"].dump().find("进度无法保存：存档是只读的"), std::string::npos)
        << dump["gui"].dump().substr(0, 600);
    EXPECT_TRUE(ReadWhole(db) == before) << "kept byte for byte";
    for (auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
}
}  // namespace
