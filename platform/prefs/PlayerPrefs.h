#pragma once
// The saved state between launches: integers, floats and strings under string keys.
// The whole store lives in memory; Save writes the pending changes to an SQLite file in one
// transaction, so reads never touch the disk and a flush costs one small commit.
#include <nlohmann/json.hpp>
#include <string>

/// Why saves do not reach the file at the moment; None while they do.
enum class PrefsProblem {
    None,
    ReadOnly,      ///< the file, its folder or its file system is read-only
    NoPermission,  ///< the file cannot be opened or created: permissions
    DiskFull,      ///< no space (or quota) left
    IoError,       ///< the disk reported an error
    Busy,          ///< another program holds the file's write lock
    NotAFile,      ///< something other than a file (a folder) is in the way
    NewerVersion,  ///< made by a newer version of the game: it is never written by this one
};
/// A short English name of the problem for logs ("read-only", "disk full" ...).
const char* ToString(PrefsProblem problem);

/// How the store's file is opened.
struct PrefsOptions {
    /// ms, >= 0: how long a flush or the opening waits while another copy of the game holds the
    /// file's write lock before giving up (the changes then stay pending).
    int busyTimeoutMs = 2000;
};

/// The persistent key-value store. Static, main thread only.
///
/// Types: a key holds exactly one value type, the type of its last Set. A getter of another type
/// returns its default: after SetInt("Coins", 40), GetString("Coins", "x") is "x" and
/// GetFloat("Coins") is 0; HasKey is true whatever the type. When such a value came from the
/// file (an edited save), the getter warns once naming the key, and a Set of exactly the value
/// that getter returned is not a change: the stored value stays, so writing back what was read
/// never overwrites a key the game did not change. Integers are 32-bit signed; floats
/// are kept exactly; strings are byte strings (UTF-8 by convention) stored unchanged.
///
/// Durability: Set and Delete change memory at once (every read sees them) and become pending.
/// Save commits all pending changes in one transaction. What was saved survives the process being
/// killed at any instant; what was pending is lost then. The program saves at every normal exit.
///
/// Without Open the store is memory-only (unit tests of other code): everything works, nothing
/// reaches a disk.
class PlayerPrefs {
public:
    /// The stored integer, or `defaultValue` when the key is absent or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);

    /// The stored float, or `defaultValue` when the key is absent or holds another type.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// `value` must be finite (NaN and infinities cannot be stored; they are refused).
    static void SetFloat(const std::string& key, float value);

    /// The stored string, or `defaultValue` when the key is absent or holds another type.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    /// True when the key holds a value of any type (pending writes and deletions included).
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// The flush: commits every pending change in one transaction. Returns false when the file
    /// could not be written (read-only, no permission, disk full, an I/O error, another program
    /// held it past the busy timeout); the file is then left as it was, the changes stay pending
    /// and the next Save tries again, so once space or permission comes back everything changed
    /// since the last good save is written. One warning is logged per run of failures. A
    /// memory-only store returns true.
    static bool Save();

    /// Why the latest Open or Save could not write the file; None when it could (and for a
    /// memory-only store). The game shows it to the player.
    static PrefsProblem SaveProblem();

    /// Folds the file's write-ahead log into the file. It waits for the disk (milliseconds), so
    /// the engine calls it at scene switches rather than in a playing frame; Save never needs it.
    static void Checkpoint();

    /// Closes any open file (saving it), then opens or creates the store file at `path` and loads
    /// it. Only a damaged file (it fails SQLite's integrity check) or a foreign one (not an SQLite
    /// database, or not a store) is moved aside as `<path>.damaged-<YYYYMMDDTHHMMSS>`, with one
    /// warning, and the store starts empty in a fresh file. Every other failure keeps the file
    /// exactly as it is: what could be read is loaded, SaveProblem() says why saving fails, and
    /// each Save tries again. A file that could not be read at all, or was made by a newer
    /// version, is never written in this run (that would replace progress this run never saw).
    /// Returns true when the file is loaded and writable; false otherwise (the store then works
    /// in memory and Save returns false while the problem lasts).
    static bool Open(const std::string& path, const PrefsOptions& options = {});
    /// Saves, closes the file and leaves an empty memory-only store.
    static void Close();
    /// True while a file backs the store.
    static bool IsOpen();

    /// Every stored key with its value (pending writes included, pending deletions excluded),
    /// keys sorted: ints and floats as numbers, strings as strings. The state dump's "prefs".
    static nlohmann::json ToJson();
};
