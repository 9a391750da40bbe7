#include "PrefsFile.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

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

/// Steps a kept statement to its end and makes it ready for the next use.
int StepOnce(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

/// True for anything at the path, a dangling symbolic link included.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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

bool PrefsFile::Open(const std::string& path, int busyTimeoutMs, PrefMap& loaded) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    Outcome outcome = TryOpen(path, busyTimeoutMs, loaded, why);
    if (outcome == Outcome::Ok) return true;
    loaded.clear();
    if (outcome == Outcome::Unavailable) {
        Close();
        Log::Warning("prefs: cannot use ", path, " (", why,
                     "); this run's saved state stays in memory only");
        return false;
    }
    std::string movedTo, moveWhy;
    if (!MoveAside(path, movedTo, moveWhy)) {
        Log::Warning("prefs: ", path, " is damaged (", why, ") and could not be moved aside (",
                     moveWhy, "); this run's saved state stays in memory only");
        return false;
    }
    std::string again;
    if (TryOpen(path, busyTimeoutMs, loaded, again) != Outcome::Ok) {
        Close();
        loaded.clear();
        Log::Warning("prefs: ", path, " was damaged (", why, ") and was moved to ", movedTo,
                     ", but no fresh file could be created (", again,
                     "); this run's saved state stays in memory only");
        return false;
    }
    Log::Warning("prefs: ", path, " was damaged (", why, "); moved it to ", movedTo,
                 " and starting from defaults");
    return true;
}

PrefsFile::Outcome PrefsFile::TryOpen(const std::string& path, int busyTimeoutMs, PrefMap& loaded,
                                      std::string& why) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) {
        why = "it is not a regular file";
        return Outcome::Damaged;
    }
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Outcome o = Classify(rc, why, "open");
        return existed ? o : Outcome::Unavailable;  // nothing there to move aside
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // The file comes from outside: no schema-level code runs and the schema cannot be rewritten.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    // The whole store is a few hundred bytes, so small pages keep every commit small. Only
    // takes effect on a new file, before anything writes its header.
    if ((rc = Exec(db_, "PRAGMA page_size = 1024")) != SQLITE_OK)
        return Classify(rc, why, "page size");

    // Checked before anything is written, so a file that is not ours leaves exactly as it came.
    // The full check, not quick_check: keys out of order pass the quick one, and then lookups
    // miss rows (a deleted key comes back). On a store this small it costs microseconds.
    std::vector<std::string> check;
    if ((rc = QueryTexts(db_, "PRAGMA integrity_check", check)) != SQLITE_OK)
        return Classify(rc, why, "check");
    if (check.size() != 1 || check[0] != "ok") {
        why = "check failed: " + (check.empty() ? std::string("no result") : check[0]);
        return Outcome::Damaged;
    }
    bool fresh = false;
    if (Outcome o = CheckLayout(fresh, why); o != Outcome::Ok) return o;
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "it cannot be written";
        return Outcome::Damaged;
    }

    std::vector<std::string> mode;
    if ((rc = QueryTexts(db_, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
        return Classify(rc, why, "journal");
    if (mode.empty() || mode[0] != "wal")
        Log::Info("prefs: ", path, " cannot use a write-ahead log; journal mode ",
                  mode.empty() ? "?" : mode[0]);
    // NORMAL: a commit is in the log file before COMMIT returns, so it survives the process being
    // killed; only the fsync is left to checkpoints. FULL would add an fsync to every flush,
    // which buys survival of power loss at the cost of stalling frames.
    if ((rc = Exec(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
        return Classify(rc, why, "synchronous");
    // Checkpoints carry the fsyncs, a few milliseconds that a frame should not wait for. The
    // engine runs them at scene switches (Checkpoint); SQLite's own one after 1000 pages of log
    // (some 350 flushes) only bounds the log in a very long scene.
    Outcome o = CreateAndLoad(loaded, why);
    if (o == Outcome::Ok) Checkpoint();
    return o;
}

PrefsFile::Outcome PrefsFile::CheckLayout(bool& fresh, std::string& why) {
    int appId = 0, version = 0, rc;
    std::vector<std::string> schema;
    if ((rc = QueryInt(db_, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryTexts(db_, "SELECT sql FROM sqlite_schema", schema)) != SQLITE_OK)
        return Classify(rc, why, "schema");
    fresh = schema.empty() && appId == 0 && version == 0;
    if (fresh || (schema.size() == 1 && schema[0] == kCreateTable && appId == kApplicationId &&
                  version == kSchemaVersion))
        return Outcome::Ok;
    why = "it is not a Flower Cup store";
    return Outcome::Damaged;
}

PrefsFile::Outcome PrefsFile::CreateAndLoad(PrefMap& loaded, std::string& why) {
    // Inside one write transaction, so a second copy starting at the same moment cannot create
    // the table twice or see it half made.
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return Classify(rc, why, "begin");
    auto fail = [&](Outcome o) {
        Exec(db_, "ROLLBACK");
        return o;
    };
    bool fresh = false;
    if (Outcome o = CheckLayout(fresh, why); o != Outcome::Ok) return fail(o);
    if (fresh) {
        char ids[96];
        std::snprintf(ids, sizeof ids, "PRAGMA application_id = %d; PRAGMA user_version = %d",
                      kApplicationId, kSchemaVersion);
        if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK || (rc = Exec(db_, ids)) != SQLITE_OK)
            return fail(Classify(rc, why, "create"));
    }

    sqlite3_stmt* s = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr)) !=
        SQLITE_OK)
        return fail(Classify(rc, why, "read"));
    int ignored = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(s, 0);
        if (!keyText) {
            ++ignored;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText), size_t(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v >= INT32_MIN && v <= INT32_MAX)
                    loaded[key] = int(v);
                else
                    ++ignored;
                break;
            }
            case SQLITE_FLOAT: {
                double v = sqlite3_column_double(s, 1);
                if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
                    loaded[key] = float(v);
                else
                    ++ignored;
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(s, 1);
                if (text)
                    loaded[key] = std::string(reinterpret_cast<const char*>(text),
                                              size_t(sqlite3_column_bytes(s, 1)));
                else
                    ++ignored;
                break;
            }
            default:
                ++ignored;
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(Classify(rc, why, "read"));
    if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return fail(Classify(rc, why, "commit"));
    // Only an edited file holds these; the game never writes them. Overwritten by the next Set.
    if (ignored)
        Log::Warning("prefs: ignored ", ignored,
                     " stored values of an unknown type or out of range");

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
            return Classify(rc, why, "prepare");
    }
    return Outcome::Ok;
}

PrefsFile::Outcome PrefsFile::Classify(int rc, std::string& why, const char* what) {
    why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
        // The file itself is bad, or this process can never use it. Our statements are fixed,
        // so a plain error here comes from the file too ("unsupported file format").
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:
            return Outcome::Damaged;
        // Busy, out of memory, disk full: the file may be fine; leave it where it is.
        default:
            return Outcome::Unavailable;
    }
}

bool PrefsFile::MoveAside(const std::string& path, std::string& movedTo, std::string& why) {
    // Closing would checkpoint the log into the damaged file; it goes aside as it was instead.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    const std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    if (Exists(path)) fs::rename(path, target, ec);
    if (ec) {
        why = ec.message();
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
            return false;
        }
    }
    fs::remove_all(path + "-shm", ec);
    movedTo = target;
    return true;
}

bool PrefsFile::Commit(bool clearAll, const std::vector<PrefChange>& changes, std::string& error) {
    if (!db_) {
        error = "no open file";
        return false;
    }
    auto fail = [&] {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        return false;
    };
    if (StepOnce(begin_) != SQLITE_DONE) return fail();
    if (clearAll && StepOnce(deleteAll_) != SQLITE_DONE) return fail();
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
        if (StepOnce(s) != SQLITE_DONE) return fail();
    }
    if (StepOnce(commit_) != SQLITE_DONE) return fail();
    return true;
}

void PrefsFile::Checkpoint() {
    // Passive: copies what it can without waiting for another copy of the game.
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsFile::Close() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}
