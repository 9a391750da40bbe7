#pragma once
// Shared by the prefs tests: a store file in a fresh folder, raw SQLite access to it, and
// child processes that can be killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "RunProgram.h"
#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

/// A second, plain SQLite connection to a store file: sees only what was flushed.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    /// First column of the first row as text; "" when there is no row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                       size_t(sqlite3_column_bytes(s, 0)));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

/// Runs `body` in a forked child, which ends with _exit(status body returned).
inline pid_t Child(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        Log::SetQuiet(true);
        _exit(body());
    }
    return pid;
}

/// Waits for a child: its exit code, or 128 + the signal that ended it.
inline int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// A store file `prefs.db` in a fresh folder; the store is closed after every test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }
    /// Closes and opens the file again, as the next launch of the game does.
    void Reopen(const PrefsOptions& options = {}) {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path, options));
    }

    TempDir dir;
    std::string path = dir / "prefs.db";
};
