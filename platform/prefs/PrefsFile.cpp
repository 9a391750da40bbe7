#include "PrefsFile.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/Application.h"
#include "core/Log.h"

namespace fs = std::filesystem;

namespace {
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

/// Runs a one-off query and collects the first column of every row as text (NULL as "").
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                          size_t(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    out = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// errno right after the last failed step: SQLite keeps the system's reason only for some calls.
int g_stepErrno = 0;

/// Steps a kept statement to its end and makes it ready for the next use.
int StepOnce(sqlite3_stmt* s) {
    errno = 0;
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) g_stepErrno = errno;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

/// True for anything at the path, a dangling symbolic link included.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

/// What kind of trouble an SQLite failure is, from its code and the system's errno.
PrefsProblem ProblemOf(int rc, int sysErrno) {
    switch (sysErrno) {
        case ENOSPC:
        case EDQUOT:
            return PrefsProblem::DiskFull;
        case EROFS:
            return PrefsProblem::ReadOnly;
        case EACCES:
        case EPERM:
            return PrefsProblem::NoPermission;
        default:
            break;
    }
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return PrefsProblem::DiskFull;
        case SQLITE_READONLY:
            return PrefsProblem::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return PrefsProblem::NoPermission;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefsProblem::Busy;
        default:
            return PrefsProblem::IoError;
    }
}

/// A full disk often comes back as a plain I/O error (a short write, a failed sync or log
/// resize), so an I/O error on a folder with almost no space left counts as a full disk.
PrefsProblem ProblemOf(int rc, int sysErrno, const std::string& path) {
    PrefsProblem p = ProblemOf(rc, sysErrno);
    if (p != PrefsProblem::IoError) return p;
    struct statvfs fsInfo {};
    fs::path dir = fs::path(path).parent_path();
    if (statvfs(dir.empty() ? "." : dir.c_str(), &fsInfo) == 0 &&
        (unsigned long long)fsInfo.f_bavail * fsInfo.f_frsize < 64ULL * 1024)
        return PrefsProblem::DiskFull;
    return p;
}

PrefsProblem ProblemOfErrno(int e) {
    return ProblemOf(SQLITE_IOERR, e);
}

/// Local time as 20261222T193000, for the names of moved-aside files.
std::string Timestamp() {
    DateTime t = Application::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}
}  // namespace

PrefsFile::~PrefsFile() {
    Close();
}

void PrefsFile::Open(const std::string& path, int busyTimeoutMs, PrefMap& loaded, OddMap& odd) {
    Close();
    path_ = path;
    busyTimeoutMs_ = busyTimeoutMs;
    problem_ = PrefsProblem::None;
    canWrite_ = true;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    Read read = ReadFile(loaded, odd, why);
    if (read == Read::Failed) {
        CloseDb();
        loaded.clear();
        odd.clear();
        canWrite_ = false;
        if (problem_ == PrefsProblem::NewerVersion)
            Log::Warning("prefs: ", path, " was made by a newer version of the game (", why,
                         "); it is left as it is and this run's progress is not saved");
        else
            Log::Warning("prefs: cannot read ", path, " (", why,
                         "); it is left as it is and this run's progress stays in memory only");
        return;
    }
    if (read == Read::Damaged) {
        loaded.clear();
        odd.clear();
        std::string movedTo, moveWhy;
        if (!MoveAside(movedTo, moveWhy)) {
            canWrite_ = false;
            Log::Warning("prefs: ", path, " is damaged (", why, ") and could not be moved aside (",
                         moveWhy, "); this run's progress stays in memory only");
            return;
        }
        Log::Warning("prefs: ", path, " was damaged (", why, "); moved it to ", movedTo,
                     " and starting from defaults");
    }
    std::string writeWhy;
    if (!PrepareWriter(writeWhy))
        Log::Warning("prefs: cannot write ", path, " (", writeWhy,
                     "); it is left as it is, the game plays on and tries again at each save");
}

PrefsFile::Read PrefsFile::ReadFile(PrefMap& loaded, OddMap& odd, std::string& why) {
    std::error_code ec;
    fs::file_status st = fs::status(path_, ec);
    if (!fs::exists(st)) {
        if (Exists(path_)) {  // a dangling symbolic link: nothing to read, nothing to keep
            why = "it is a broken link";
            return Read::Damaged;
        }
        return Read::Ok;  // a first launch
    }
    if (!fs::is_regular_file(st)) {
        why = "it is not a regular file";
        problem_ = PrefsProblem::NotAFile;
        return Read::Failed;
    }
    // What a first launch leaves when it is killed before its first commit.
    if (fs::file_size(path_, ec) == 0 && !ec && !Exists(path_ + "-wal")) return Read::Ok;
    // A file format newer than this SQLite writes (header byte 18 above 2) can be read but never
    // written: like a store of a newer game, it is left alone.
    {
        char header[20] = {};
        std::ifstream in(path_, std::ios::binary);
        if (in.read(header, sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
            static_cast<unsigned char>(header[18]) > 2) {
            why = "written in a newer SQLite file format";
            problem_ = PrefsProblem::NewerVersion;
            return Read::Failed;
        }
    }
    // A file this process cannot write is read as immutable while it has no log: opened any
    // other way, SQLite would create the log and its index beside it with the file's read-only
    // mode, and they would block writing even once the file is writable again.
    std::uintmax_t logBytes = fs::file_size(path_ + "-wal", ec);
    const bool logEmpty = ec || logBytes == 0;
    fs::path dir = fs::path(path_).parent_path();
    if (logEmpty &&
        (access(path_.c_str(), W_OK) != 0 || access(dir.empty() ? "." : dir.c_str(), W_OK) != 0)) {
        Read r = ReadWith(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, loaded, odd, why, true);
        if (r != Read::Failed) CloseDb();  // the writer opens its own connection
        return r;
    }
    Read r = ReadWith(SQLITE_OPEN_READWRITE, loaded, odd, why);
    if (r != Read::Failed || problem_ == PrefsProblem::NewerVersion ||
        problem_ == PrefsProblem::Busy)
        return r;
    // A folder or file system that cannot be written may still be read.
    CloseDb();
    loaded.clear();
    odd.clear();
    std::string roWhy;
    PrefsProblem first = problem_;
    Read ro = ReadWith(SQLITE_OPEN_READONLY, loaded, odd, roWhy);
    if (ro == Read::Failed && logEmpty) {
        // A read-only file system cannot hold the log's index, so SQLite cannot open a WAL file
        // there; with no log there is nothing the index could add, and reading the file as
        // immutable is exact.
        CloseDb();
        loaded.clear();
        odd.clear();
        ro = ReadWith(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, loaded, odd, roWhy, true);
    }
    if (ro == Read::Failed)
        problem_ = first;
    else
        why = roWhy;
    return ro;
}

namespace {
/// `path` as an SQLite URI that opens it read as an unchanging file.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}
}  // namespace

PrefsFile::Read PrefsFile::ReadWith(int flags, PrefMap& loaded, OddMap& odd, std::string& why,
                                    bool immutable) {
    int rc = sqlite3_open_v2(immutable ? ImmutableUri(path_).c_str() : path_.c_str(), &db_, flags,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(rc, why, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // The file comes from outside: no schema-level code runs and the schema cannot be rewritten.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // Checked before anything is written, so a file that is not ours leaves exactly as it came.
    // The full check, not quick_check: keys out of order pass the quick one, and then lookups
    // miss rows (a deleted key comes back). On a store this small it costs microseconds.
    std::vector<std::string> check;
    if ((rc = QueryTexts(db_, "PRAGMA integrity_check", check)) != SQLITE_OK)
        return Fail(rc, why, "check");
    if (check.size() != 1 || check[0] != "ok") {
        why = "check failed: " + (check.empty() ? std::string("no result") : check[0]);
        return Read::Damaged;
    }
    bool fresh = false;
    if (Read r = CheckLayout(fresh, why); r != Read::Ok || fresh) return r;

    sqlite3_stmt* s = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr)) !=
        SQLITE_OK)
        return Fail(rc, why, "read");
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(s, 0);
        if (!keyText) continue;  // NOT NULL: only a hand-made row; it has no name to keep
        std::string key(reinterpret_cast<const char*>(keyText), size_t(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v >= INT32_MIN && v <= INT32_MAX)
                    loaded[key] = int(v);
                else
                    odd[key] = "an integer beyond 32 bits";
                break;
            }
            case SQLITE_FLOAT: {
                double v = sqlite3_column_double(s, 1);
                if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
                    loaded[key] = float(v);
                else
                    odd[key] = "a number beyond the float range";
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(s, 1);
                if (text)
                    loaded[key] = std::string(reinterpret_cast<const char*>(text),
                                              size_t(sqlite3_column_bytes(s, 1)));
                break;
            }
            default:
                odd[key] = "a value of an unknown type";
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Fail(rc, why, "read");
    return Read::Ok;
}

PrefsFile::Read PrefsFile::CheckLayout(bool& fresh, std::string& why) {
    int appId = 0, version = 0, rc;
    std::vector<std::string> schema;
    if ((rc = QueryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryTexts(db_, "SELECT sql FROM sqlite_schema", schema)) != SQLITE_OK)
        return Fail(rc, why, "schema");
    fresh = schema.empty() && appId == 0 && version == 0;
    if (appId == kApplicationId && version > kSchemaVersion) {
        why = "store version " + std::to_string(version) + ", this game reads version " +
              std::to_string(kSchemaVersion);
        problem_ = PrefsProblem::NewerVersion;
        return Read::Failed;
    }
    if (fresh || (schema.size() == 1 && schema[0] == kCreateTable && appId == kApplicationId &&
                  version == kSchemaVersion))
        return Read::Ok;
    why = "it is not a Flower Cup store";
    return Read::Damaged;
}

bool PrefsFile::PrepareWriter(std::string& why) {
    if (!canWrite_) {
        why = "this run does not write the file";
        return false;
    }
    if (writerReady_) return true;
    auto fail = [&](int rc, const char* what) {
        int err = errno;
        why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        problem_ = ProblemOf(rc, db_ && sqlite3_system_errno(db_) ? sqlite3_system_errno(db_) : err,
                             path_);
        if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        CloseDb();
        return false;
    };
    if (db_ && sqlite3_db_readonly(db_, "main") == 1) CloseDb();
    int rc;
    if (!db_) {
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
        if (rc != SQLITE_OK) return fail(rc, "open");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        problem_ = PrefsProblem::ReadOnly;
        CloseDb();
        return false;
    }
    // The whole store is a few hundred bytes, so small pages keep every commit small. Only
    // takes effect on a new file, before anything writes its header.
    if ((rc = Exec(db_, "PRAGMA page_size = 1024")) != SQLITE_OK) return fail(rc, "page size");
    std::vector<std::string> mode;
    if ((rc = QueryTexts(db_, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
        return fail(rc, "journal");
    if (mode.empty() || mode[0] != "wal")
        Log::Info("prefs: ", path_, " cannot use a write-ahead log; journal mode ",
                  mode.empty() ? "?" : mode[0]);
    // NORMAL: a commit is in the log file before COMMIT returns, so it survives the process being
    // killed; only the fsync is left to checkpoints. FULL would add an fsync to every flush,
    // which buys survival of power loss at the cost of stalling frames.
    if ((rc = Exec(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
        return fail(rc, "synchronous");

    // Inside one write transaction, so a second writer starting at the same moment cannot create
    // the table twice or see it half made.
    if ((rc = Exec(db_, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(rc, "begin");
    bool fresh = false;
    std::string layoutWhy;
    if (CheckLayout(fresh, layoutWhy) != Read::Ok) {
        // Changed under us since it was read: leave it alone for this run.
        Exec(db_, "ROLLBACK");
        CloseDb();
        why = layoutWhy;
        if (problem_ == PrefsProblem::None) problem_ = PrefsProblem::IoError;
        canWrite_ = false;
        return false;
    }
    if (fresh) {
        char ids[96];
        std::snprintf(ids, sizeof ids, "PRAGMA application_id = %d; PRAGMA user_version = %d",
                      kApplicationId, kSchemaVersion);
        if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK || (rc = Exec(db_, ids)) != SQLITE_OK)
            return fail(rc, "create");
    }
    if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return fail(rc, "commit");

    struct Kept {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Kept kept[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Kept& k : kept) {
        if ((rc = sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.stmt, nullptr)) !=
            SQLITE_OK)
            return fail(rc, "prepare");
    }
    writerReady_ = true;
    problem_ = PrefsProblem::None;
    // Checkpoints carry the fsyncs, a few milliseconds that a frame should not wait for. The
    // engine runs them at scene switches (Checkpoint); SQLite's own one after 1000 pages of log
    // (some 350 flushes) only bounds the log in a very long scene.
    Checkpoint();
    return true;
}

PrefsFile::Read PrefsFile::Fail(int rc, std::string& why, const char* what) {
    const int err = errno;
    why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
        // The bytes are not an SQLite database, or SQLite found them broken. Our statements are
        // fixed, so a plain error comes from the file too ("unsupported file format").
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Read::Damaged;
        // Permissions, a read-only disk, an I/O error, no space, busy: the file may be fine.
        default: {
            problem_ = ProblemOf(
                rc, db_ && sqlite3_system_errno(db_) ? sqlite3_system_errno(db_) : err, path_);
            return Read::Failed;
        }
    }
}

bool PrefsFile::MoveAside(std::string& movedTo, std::string& why) {
    // Closing would checkpoint the log into the damaged file; it goes aside as it was instead.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDb();
    const std::string& path = path_;
    const std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    if (Exists(path)) fs::rename(path, target, ec);
    if (ec) {
        why = ec.message();
        problem_ = ProblemOfErrno(ec.value());
        return false;
    }
    // The log and journal belong to the old file: replayed onto a fresh one they would bring the
    // damage back, so they go with it (or, failing that, away).
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) fs::remove_all(path + suffix, ec);
        if (ec) {
            why = "cannot remove " + path + suffix + ": " + ec.message();
            problem_ = ProblemOfErrno(ec.value());
            return false;
        }
    }
    fs::remove_all(path + "-shm", ec);
    movedTo = target;
    return true;
}

bool PrefsFile::Commit(bool clearAll, const std::vector<PrefChange>& changes, std::string& error) {
    if (!canWrite_) {
        error = "this run does not write the file";
        return false;
    }
    if (!writerReady_ && !PrepareWriter(error)) return false;
    auto fail = [&](int rc) {
        error = sqlite3_errmsg(db_);
        int sysErrno = sqlite3_system_errno(db_);
        problem_ = ProblemOf(rc, sysErrno ? sysErrno : g_stepErrno, path_);
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        // Busy clears by itself; after any other failure the next save starts from a new
        // connection, which is what a file made writable again needs.
        if (problem_ != PrefsProblem::Busy) CloseDb();
        return false;
    };
    int rc;
    if ((rc = StepOnce(begin_)) != SQLITE_DONE) return fail(rc);
    if (clearAll && (rc = StepOnce(deleteAll_)) != SQLITE_DONE) return fail(rc);
    for (const PrefChange& c : changes) {
        sqlite3_stmt* s = c.value ? upsert_ : deleteOne_;
        sqlite3_bind_text(s, 1, c.key->data(), int(c.key->size()), SQLITE_STATIC);
        if (const int* i = c.value ? std::get_if<int>(c.value) : nullptr) {
            sqlite3_bind_int(s, 2, *i);
        } else if (const float* f = c.value ? std::get_if<float>(c.value) : nullptr) {
            sqlite3_bind_double(s, 2, double(*f));
        } else if (const std::string* t = c.value ? std::get_if<std::string>(c.value) : nullptr) {
            sqlite3_bind_text(s, 2, t->data(), int(t->size()), SQLITE_STATIC);
        }
        if ((rc = StepOnce(s)) != SQLITE_DONE) return fail(rc);
    }
    if ((rc = StepOnce(commit_)) != SQLITE_DONE) return fail(rc);
    problem_ = PrefsProblem::None;
    return true;
}

void PrefsFile::Checkpoint() {
    // Passive: copies what it can without waiting for another copy of the game.
    if (db_ && writerReady_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsFile::CloseDb() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    writerReady_ = false;
}

void PrefsFile::Close() {
    CloseDb();
}
