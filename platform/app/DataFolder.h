#pragma once
// The data folder: checked before anything is written, then created and locked so that one copy
// of the game at a time keeps its saves there.
#include <string>

/// Checks, creating nothing, that `dir` is a folder the game can keep its saves in, or can be
/// made one. A folder that exists but cannot be written is accepted only when it holds a save
/// (the game then plays on without saving and says so); otherwise nothing could ever be kept.
bool CheckDataFolder(const std::string& dir, std::string& error);

/// An advisory lock (flock) on `flowercup.lock` in the data folder, held until destroyed or
/// until the process ends, however it ends. A folder that cannot hold the lock file (read-only)
/// is locked itself.
class DataFolderLock {
public:
    enum class Result { Locked, InUse, Failed };
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();
    /// Creates the folder if needed and takes the lock without waiting.
    Result Acquire(const std::string& dir, std::string& error);
    void Release();

private:
    int fd_ = -1;
};
