#include "PlayerPrefs.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "PrefsFile.h"
#include "core/Contract.h"
#include "core/Log.h"

namespace {
/// The store as the game sees it, and what the file still lacks of it.
struct Store {
    PrefMap values;                // every key: loaded, then changed in memory
    OddMap odd;                    // keys the file holds with values the store cannot hold
    PrefMap shadowed;              // keys read with another type: what that getter returned
    std::set<std::string> warned;  // keys whose type mismatch was already reported
    std::set<std::string> dirty;   // keys whose value (or absence) is not in the file yet
    bool clearAll = false;         // DeleteAll since the last good flush
    std::unique_ptr<PrefsFile> file;
    bool fileWanted = false;  // Open was asked for a file and could not give one
    PrefsProblem problem = PrefsProblem::None;
    int failedFlushes = 0;  // in a row; only the first of a run is logged
    pid_t owner = 0;        // process that opened the file
};

Store& S() {
    static Store s;
    return s;
}

template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, int>) return "an integer";
    if constexpr (std::is_same_v<T, float>) return "a number";
    return "a string";
}

const char* TypeName(const PrefValue& v) {
    return std::visit([](const auto& x) { return TypeName<std::decay_t<decltype(x)>>(); }, v);
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    Store& s = S();
    auto it = s.values.find(key);
    std::string holds;
    if (it != s.values.end()) {
        if (const T* stored = std::get_if<T>(&it->second)) return *stored;
        holds = TypeName(it->second);
    } else if (auto odd = s.odd.find(key); odd != s.odd.end()) {
        holds = odd->second;
    } else {
        return defaultValue;
    }
    // Only values that came from the file are kept safe: the game's own writes set the type.
    if (it != s.values.end() && s.dirty.count(key)) return defaultValue;
    if (s.warned.insert(key).second)
        Log::Warning("prefs: \"", key, "\" holds ", holds, ", not ", TypeName<T>(),
                     "; reading it as the default and keeping the stored value");
    s.shadowed.insert_or_assign(key, PrefValue(defaultValue));
    return defaultValue;
}

/// A forked child must neither use nor close its parent's SQLite connection: it abandons it and
/// carries on as a memory store until it opens its own.
void DropInheritedFile(Store& s) {
    if (s.file && s.owner != getpid()) {
        (void)s.file.release();
        s.fileWanted = true;
    }
}

void Set(const std::string& key, PrefValue value) {
    Store& s = S();
    if (auto sh = s.shadowed.find(key); sh != s.shadowed.end()) {
        if (sh->second == value) return;  // writes back what was read: no change
        s.shadowed.erase(sh);
    }
    s.odd.erase(key);
    s.values.insert_or_assign(key, std::move(value));
    s.dirty.insert(key);
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    FC_ASSERT(std::isfinite(value),
              "PlayerPrefs::SetFloat: store a finite value (check the result before saving)");
    if (!std::isfinite(value)) {
        Log::Warning("prefs: refused a non-finite value for \"", key, "\"");
        return;
    }
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.count(key) != 0 || S().odd.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    s.values.erase(key);
    s.odd.erase(key);
    s.shadowed.erase(key);
    // Marked even when absent here: the file may hold a value the load ignored.
    s.dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.odd.clear();
    s.shadowed.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& s = S();
    DropInheritedFile(s);
    if (s.dirty.empty() && !s.clearAll) return true;
    if (!s.file) {
        if (s.fileWanted) return false;  // Open already warned; nothing can be written this run
        s.dirty.clear();
        s.clearAll = false;
        return true;
    }
    std::vector<PrefChange> changes;
    changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        changes.push_back({&key, it == s.values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!s.file->Commit(s.clearAll, changes, error)) {
        s.problem = s.file->problem();
        if (s.failedFlushes++ == 0)
            Log::Warning("prefs: could not save ", changes.size(), " changes (",
                         ToString(s.problem), ": ", error,
                         "); the file is kept as it is and they stay pending for the next save");
        return false;
    }
    s.problem = PrefsProblem::None;
    if (s.failedFlushes > 0)
        Log::Info("prefs: saved again after ", s.failedFlushes, " failed attempts");
    s.failedFlushes = 0;
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

void PlayerPrefs::Checkpoint() {
    Store& s = S();
    DropInheritedFile(s);
    if (s.file) s.file->Checkpoint();
}

bool PlayerPrefs::Open(const std::string& path, const PrefsOptions& options) {
    FC_ASSERT(!path.empty(),
              "PlayerPrefs::Open needs a file path; without Open the store stays in memory");
    FC_ASSERT(options.busyTimeoutMs >= 0, "PrefsOptions::busyTimeoutMs is in ms and must be >= 0");
    Close();
    Store& s = S();
    if (path.empty()) {
        s.fileWanted = true;
        return false;
    }
    auto file = std::make_unique<PrefsFile>();
    PrefMap loaded;
    OddMap odd;
    file->Open(path, std::max(0, options.busyTimeoutMs), loaded, odd);
    s.values = std::move(loaded);
    s.odd = std::move(odd);
    s.problem = file->problem();
    s.failedFlushes = s.problem == PrefsProblem::None ? 0 : 1;  // Open has warned already
    s.file = std::move(file);
    s.owner = getpid();
    return s.problem == PrefsProblem::None && s.file->canWrite();
}

void PlayerPrefs::Close() {
    Store& s = S();
    DropInheritedFile(s);
    if (s.file) Save();
    s = Store{};
}

bool PlayerPrefs::IsOpen() {
    return S().file != nullptr;
}

PrefsProblem PlayerPrefs::SaveProblem() {
    Store& s = S();
    if (s.file) return s.file->canWrite() ? s.problem : s.file->problem();
    return s.fileWanted ? PrefsProblem::NoPermission : PrefsProblem::None;
}

const char* ToString(PrefsProblem p) {
    switch (p) {
        case PrefsProblem::None:
            return "none";
        case PrefsProblem::ReadOnly:
            return "read-only";
        case PrefsProblem::NoPermission:
            return "no permission";
        case PrefsProblem::DiskFull:
            return "disk full";
        case PrefsProblem::IoError:
            return "I/O error";
        case PrefsProblem::Busy:
            return "busy";
        case PrefsProblem::NotAFile:
            return "not a file";
        case PrefsProblem::NewerVersion:
            return "made by a newer version";
    }
    return "?";
}

nlohmann::json PlayerPrefs::ToJson() {
    nlohmann::json out = nlohmann::json::object();  // a std::map underneath: keys come out sorted
    for (const auto& entry : S().values)
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}
