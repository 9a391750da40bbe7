/*
 * Decides whether a folder can hold the game's saves, then locks it against a second copy.
 * CheckDataFolder only looks, while DataFolderLock::Acquire creates the folder and opens a
 * descriptor that carries the lock. The lock lasts as long as that descriptor, so closing it in
 * Release gives the folder up.
 */
#include "DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "CommandLine.h"

namespace fs = std::filesystem;

bool CheckDataFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (ec) p = dir;
    auto st = fs::status(p, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st)) {
            error = "the data folder " + QuoteValue(dir) + " is not a folder";
            return false;
        }
        if (access(p.c_str(), W_OK | X_OK) != 0) {
            // Saved at once, because the exists() call below may change errno before the message
            // is built.
            const int e = errno;
            if (!fs::exists(p / "prefs.db", ec)) {
                error =
                    "cannot write in the data folder " + QuoteValue(dir) + ": " + std::strerror(e);
                return false;
            }
        }
        return true;
    }
    // It will be created: the nearest folder that exists must let us.
    fs::path parent = p.parent_path();
    // Climbs to the nearest existing ancestor: for /a/b/c with only /a present it stops at /a.
    // symlink_status does not follow links, so a dangling link counts as existing and is then
    // refused as not being a folder.
    while (!parent.empty() && !fs::exists(fs::symlink_status(parent, ec)) &&
           parent != parent.root_path())
        parent = parent.parent_path();
    if (!fs::is_directory(parent, ec)) {
        error = "cannot create the data folder " + QuoteValue(dir) + ": " +
                QuoteValue(parent.string()) + " is not a folder";
        return false;
    }
    if (access(parent.c_str(), W_OK | X_OK) != 0) {
        const int e = errno;
        error = "cannot create the data folder " + QuoteValue(dir) + ": " + std::strerror(e);
        return false;
    }
    return true;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, std::string& error) {
    // A second open of the same file would conflict with this object's own earlier flock and
    // report InUse, so the old descriptor goes first.
    Release();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the data folder " + QuoteValue(dir) + ": " + ec.message();
        return Result::Failed;
    }
    const std::string lockFile = (fs::path(dir) / "flowercup.lock").string();
    // Each fallback needs less access: read-write, then an existing lock file read-only, then the
    // folder itself. flock works on all three. O_CLOEXEC keeps programs started by the game from
    // inheriting the descriptor and holding the lock after it exits.
    fd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error = "cannot lock the data folder " + QuoteValue(dir) + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Release calls close, which may overwrite errno.
        int e = errno;
        Release();
        if (e == EWOULDBLOCK) {
            error = "the data folder " + QuoteValue(dir) +
                    " is in use by another copy of Flower Cup; close it first, or start this one "
                    "with another --data-dir";
            return Result::InUse;
        }
        error = "cannot lock the data folder " + QuoteValue(dir) + ": " + std::strerror(e);
        return Result::Failed;
    }
    return Result::Locked;
}
