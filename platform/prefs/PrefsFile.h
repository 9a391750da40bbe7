#pragma once
// Internal to the prefs service: the SQLite file behind PlayerPrefs. Game code uses PlayerPrefs.
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

/// One change of a flush: a value to write, or nullptr to delete the key.
struct PrefChange {
    const std::string* key = nullptr;
    const PrefValue* value = nullptr;
};

/// One open store file: WAL journal, prepared statements, one transaction per commit.
class PrefsFile {
public:
    PrefsFile() = default;
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;
    ~PrefsFile();

    /// Opens or creates the file and loads every value into `loaded`. A damaged file is moved
    /// aside (one warning) and replaced by a fresh one. False (with a warning) when no file could
    /// be used.
    bool Open(const std::string& path, int busyTimeoutMs, PrefMap& loaded);
    /// Writes the changes in one transaction, after deleting everything when `clearAll`.
    /// On failure nothing is written and `error` says why.
    bool Commit(bool clearAll, const std::vector<PrefChange>& changes, std::string& error);
    /// Moves committed data from the log into the main file (fsyncs; milliseconds).
    void Checkpoint();
    void Close();

    /// The layout a store file must have; anything else is a foreign or damaged file.
    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
    static constexpr int kApplicationId = 0x46435046;  // "FCPF"
    static constexpr int kSchemaVersion = 1;

private:
    enum class Outcome { Ok, Damaged, Unavailable };
    Outcome TryOpen(const std::string& path, int busyTimeoutMs, PrefMap& loaded, std::string& why);
    Outcome CheckLayout(bool& fresh, std::string& why);
    Outcome CreateAndLoad(PrefMap& loaded, std::string& why);
    Outcome Classify(int rc, std::string& why, const char* what);
    bool MoveAside(const std::string& path, std::string& movedTo, std::string& why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};
