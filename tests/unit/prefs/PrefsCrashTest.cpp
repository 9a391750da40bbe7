// Process death: what was saved survives a kill at any instant, what was pending does not, and
// the program saves pending writes at every orderly exit.
#include <fcntl.h>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FaultyVfs.h"
#include "PrefsTestSupport.h"

namespace fs = std::filesystem;

namespace {
class PrefsCrashTest : public PrefsTest {};

TEST_F(PrefsCrashTest, KillLosesOnlyWhatWasNotSaved) {
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        fs::remove(path);
        pid_t pid = Child([&] {
            if (!PlayerPrefs::Open(path)) return 10;
            PlayerPrefs::SetInt("saved", 1);
            if (!PlayerPrefs::Save()) return 11;
            PlayerPrefs::SetInt("pending", 2);
            if (killed) raise(SIGKILL);
            PlayerPrefs::Close();
            return 0;
        });
        EXPECT_EQ(Wait(pid), killed ? 128 + SIGKILL : 0);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
        EXPECT_EQ(PlayerPrefs::HasKey("pending"), !killed);
        PlayerPrefs::Close();
    }
}

// A child flushes a round of four keys again and again and is killed at a random moment. It
// reports each round on a pipe just before Save and again once Save has returned true, so a round
// is certainly flushed once its second report arrived, and may or may not be flushed when only
// the first did. Every reopening must find one whole round between those two bounds. With
// `failingSaves`, every other save fails part way (an I/O error or a full disk after a few
// writes), so kills also land in failing saves and in the saves that retry them.
void KilledAtRandomMoments(const std::string& path, bool failingSaves) {
    std::mt19937 rng(failingSaves ? 20261225 : 20261222);
    int previous = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = Child([&] {
            close(fds[0]);
            auto report = [&](int tag, int n) {
                int msg[2] = {tag, n};
                if (write(fds[1], msg, sizeof msg) != sizeof msg) _exit(20);
            };
            FaultyVfs vfs;
            if (!PlayerPrefs::Open(path)) return 10;
            for (int n = PlayerPrefs::GetInt("Counter") + 1;; ++n) {
                PlayerPrefs::SetInt("Counter", n);
                PlayerPrefs::SetString("Name", "第" + std::to_string(n) + "轮");
                PlayerPrefs::SetInt("Check", n * 7 + 1);
                PlayerPrefs::SetFloat("Half", float(n) * 0.5f);
                const bool fail = failingSaves && n % 2 == 0;
                if (fail)
                    vfs.SetAfter(n % 3,
                                 n % 4 ? FaultyVfs::Fault::DiskFull : FaultyVfs::Fault::WriteError);
                report('B', n);
                bool saved = PlayerPrefs::Save();
                vfs.Set(FaultyVfs::Fault::None);
                if (!saved && !fail) return 11;
                if (saved) report('A', n);
            }
        });
        close(fds[1]);
        // Early kills land in opening and creating the file, later ones among the flushes.
        usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        kill(pid, SIGKILL);
        ASSERT_EQ(Wait(pid), 128 + SIGKILL) << "the child stopped by itself";
        int lastBefore = 0, lastAfter = 0, msg[2];
        while (read(fds[0], msg, sizeof msg) == sizeof msg)
            (msg[0] == 'B' ? lastBefore : lastAfter) = msg[1];
        close(fds[0]);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(log.warnings, 0) << "a kill never damages the file: " << log.all;
        const int n = PlayerPrefs::GetInt("Counter");
        EXPECT_GE(n, std::max(lastAfter, previous)) << "a flushed round was lost";
        EXPECT_LE(n, std::max(lastBefore, previous));
        if (n > 0) {
            EXPECT_EQ(PlayerPrefs::GetString("Name"), "第" + std::to_string(n) + "轮");
            EXPECT_EQ(PlayerPrefs::GetInt("Check"), n * 7 + 1);
            EXPECT_EQ(PlayerPrefs::GetFloat("Half"), float(n) * 0.5f);
        } else {
            EXPECT_TRUE(PlayerPrefs::ToJson().empty()) << "no half-written round";
        }
        previous = n;
        PlayerPrefs::Close();
    }
    EXPECT_GT(previous, 0) << "some kills should land among the flushes";
}

TEST_F(PrefsCrashTest, KilledAtRandomMomentsEveryFlushedRoundSurvives) {
    KilledAtRandomMoments(path, false);
}

TEST_F(PrefsCrashTest, KilledDuringFailingSavesEveryFlushedRoundSurvives) {
    KilledAtRandomMoments(path, true);
}

TEST_F(PrefsCrashTest, LogOfADamagedFileGoesAsideWithIt) {
    // A store of several pages; a killed run leaves one changed page in prefs.db-wal; then a
    // page the log does not cover gets damaged in the main file.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 0; i < 300; ++i)
        PlayerPrefs::SetString("Key" + std::to_string(i), std::string(20, 'x'));
    PlayerPrefs::Close();
    pid_t pid = Child([&] {
        if (!PlayerPrefs::Open(path)) return 10;
        PlayerPrefs::SetString("Key0", std::string(20, 'y'));
        if (!PlayerPrefs::Save()) return 11;
        raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(Wait(pid), 128 + SIGKILL);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(fs::file_size(path) - 1024));
        f << std::string(1024, 'Z');
    }

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(log.warnings, 1);
    EXPECT_TRUE(PlayerPrefs::ToJson().empty()) << "nothing of the old log reached the fresh file";
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::ToJson(), (nlohmann::json{{"a", 1}}));
    EXPECT_EQ(log.warnings, 1);
    int movedLogs = 0;
    for (auto& e : fs::directory_iterator(dir.path)) {
        const std::string name = e.path().filename().string();
        movedLogs += name.starts_with("prefs.db.damaged-") && name.ends_with("-wal");
    }
    EXPECT_EQ(movedLogs, 1) << "the log went aside with its file";
}

// ----------------------------------------------------------------------------------------------
// The program: its setup opens prefs.db in the data folder, and every orderly exit saves.

/// Starts the program with stdout on a pipe.
pid_t StartProgram(const std::vector<std::string>& args, int& out) {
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

/// Reads one line of the program's output, waiting at most `seconds`.
std::string ReadLine(int fd, int seconds) {
    std::string line;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, seconds * 1000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST(PrefsCrashProgramTest, PendingWritesAreSavedAtEveryOrderlyExit) {
    struct Case {
        const char* name;
        int signal;  // 0: the run ends by --frames
        bool saved;
    };
    const Case cases[] = {{"end of run", 0, true},
                          {"SIGTERM", SIGTERM, true},
                          {"SIGINT", SIGINT, true},
                          {"SIGKILL", SIGKILL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        std::string script =
            data.Write("s.jsonl",
                       "{\"frame\": 2, \"prefs\": {\"PlayerAllCoin\": 40, \"SelectBoyAndGril\": "
                       "\"女生\"}}\n{\"frame\": 3, \"dump\": true}\n");
        // A scene that writes nothing of its own, so the dump holds exactly the script's keys.
        std::vector<std::string> args{"--headless", "--scene",    "GuiTest", "--script",
                                      script,       "--data-dir", data / "d"};
        if (!c.signal) args.insert(args.end(), {"--frames", "30"});
        int out = -1;
        pid_t pid = StartProgram(args, out);
        ASSERT_GT(pid, 0);
        auto dump = nlohmann::json::parse(ReadLine(out, 20), nullptr, false);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["prefs"],
                  (nlohmann::json{{"PlayerAllCoin", 40}, {"SelectBoyAndGril", "女生"}}));
        if (c.signal) kill(pid, c.signal);
        EXPECT_EQ(Wait(pid), c.signal == SIGKILL ? 128 + SIGKILL : 0);
        close(out);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(data / "d/prefs.db"));
        EXPECT_EQ(log.warnings, 0);
        EXPECT_EQ(PlayerPrefs::HasKey("PlayerAllCoin"), c.saved);
        EXPECT_EQ(PlayerPrefs::GetString("SelectBoyAndGril", "男生"), c.saved ? "女生" : "男生");
        PlayerPrefs::Close();
    }
}

TEST(PrefsCrashProgramTest, BadPrefsScriptEventStopsTheRunBeforeItStarts) {
    TempDir data;
    for (const char* line :
         {R"({"frame": 1, "prefs": {"a": [1]}})", R"({"frame": 1, "prefs": {"a": 4294967296}})",
          R"({"frame": 1, "prefs": {"a": 1e300}})", R"({"frame": 1, "prefs": 5})"}) {
        ProgramResult r = RunProgram({"--headless", "--frames", "5", "--script",
                                      data.Write("s.jsonl", line), "--data-dir", data / "d"});
        EXPECT_EQ(r.exitCode, 2) << line;
        EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    }
}
}  // namespace
