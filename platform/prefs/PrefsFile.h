#pragma once
// Internal to the prefs service: the SQLite file behind PlayerPrefs. Game code uses PlayerPrefs.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;
/// Stored values the store cannot hold (a 64-bit integer, a blob): key -> what it holds.
using OddMap = std::map<std::string, std::string>;

/// One change of a flush: a value to write, or nullptr to delete the key.
struct PrefChange {
    const std::string* key = nullptr;
    const PrefValue* value = nullptr;
};

/// One store file: read once at open, then written through a WAL connection, one transaction per
/// commit. Reading and writing are separate steps so that a file that can be read but not
/// written (read-only, disk full) still gives the player their progress.
class PrefsFile {
public:
    PrefsFile() = default;
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;
    ~PrefsFile();

    /// Reads the file into `loaded` and gets it ready for writing. Only a file that fails
    /// SQLite's integrity check or is not a store is damaged: it is moved aside (one warning) and
    /// a fresh one started. Any other failure leaves the file exactly as it is and sets
    /// `problem()`: what could be read is in `loaded`, and Commit tries again to get the file
    /// ready, unless the file could not be read at all (`canWrite()` false: writing would
    /// replace progress this run never saw).
    void Open(const std::string& path, int busyTimeoutMs, PrefMap& loaded, OddMap& odd);
    /// Writes the changes in one transaction, after deleting everything when `clearAll`.
    /// On failure nothing is written and `error` says why; `problem()` then tells the kind.
    bool Commit(bool clearAll, const std::vector<PrefChange>& changes, std::string& error);
    /// Moves committed data from the log into the main file (fsyncs; milliseconds).
    void Checkpoint();
    void Close();

    PrefsProblem problem() const { return problem_; }
    /// False when this run must never write the file (unread or made by a newer version).
    bool canWrite() const { return canWrite_; }

    /// The layout a store file must have; anything else is a foreign or damaged file.
    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
    static constexpr int kApplicationId = 0x46435046;  // "FCPF"
    static constexpr int kSchemaVersion = 1;

private:
    enum class Read { Ok, Damaged, Failed };
    Read ReadFile(PrefMap& loaded, OddMap& odd, std::string& why);
    Read ReadWith(int flags, PrefMap& loaded, OddMap& odd, std::string& why,
                  bool immutable = false);
    Read CheckLayout(bool& fresh, std::string& why);
    bool PrepareWriter(std::string& why);
    Read Fail(int rc, std::string& why, const char* what);
    bool MoveAside(std::string& movedTo, std::string& why);
    void CloseDb();

    std::string path_;
    int busyTimeoutMs_ = 0;
    PrefsProblem problem_ = PrefsProblem::None;
    bool canWrite_ = true;
    bool writerReady_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};
