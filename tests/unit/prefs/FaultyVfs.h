/*
 * Puts a thin layer between SQLite and the real file system so that a test can make file calls
 * fail on demand. Opening a database builds a wrapper around each real file, and the wrapper's
 * method table checks the chosen fault before it passes a read or write on. The fault, the write
 * countdown and the last errno sit in the one live object, which the callbacks reach through
 * Self() because SQLite hands them only a file. Create the object before opening the database and
 * close the database before destroying it, since open connections keep pointing at vfs_.
 */
#pragma once
// An SQLite VFS over the default one that fails reads or writes on demand, with the errno the
// system would give: disk full and I/O errors wherever no small file system can be mounted.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

class FaultyVfs {
public:
    // DiskFull and WriteError give SQLite the same result code and differ only in errno: ENOSPC or
    // EIO.
    enum class Fault { None, ReadError, WriteError, DiskFull };

    /// Becomes the default VFS for every connection opened while it lives.
    FaultyVfs() {
        // Looked up before registering, because afterwards the default would be this VFS and Open
        // would end up calling itself.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates szOsFile bytes per open file, so this must cover the wrapper and the
        // real file placed right behind it. With 8-byte pointers File takes 16 bytes and the real
        // file starts at byte 16.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = Open;
        vfs_.xGetLastError = LastError;
        Self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        Self() = nullptr;
    }
    void Set(Fault f) {
        fault_ = f;
        writesLeft_ = 0;
    }
    /// The fault starts after `writes` more writes have gone through: a save torn part way.
    void SetAfter(int writes, Fault f) {
        // Truncates and syncs use up the count too. After SetAfter(2, DiskFull) two such calls
        // pass, the third fails and so does each later one until the fault is changed. ReadError
        // does not wait for the count.
        fault_ = f;
        writesLeft_ = writes;
    }

private:
    struct File {
        // Must stay first: SQLite's sqlite3_file pointer is cast to File and back.
        sqlite3_file base;
        sqlite3_file* real;
    };
    static FaultyVfs*& Self() {
        static FaultyVfs* self = nullptr;
        return self;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Failing(Fault f) { return Self() && Self()->fault_ == f; }
    static int Fail(int rc, int err) {
        // Kept here as well as in errno, because SQLite asks for the system error through
        // xGetLastError.
        Self()->lastErrno_ = err;
        errno = err;
        return rc;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FaultyVfs* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        std::memset(f->real, 0, size_t(self->real_->szOsFile));
        int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        // SQLite closes a file whose pMethods is set even when the open failed, so the wrapper
        // gets methods only if the real file did. The memset above makes a null here reliable.
        f->base.pMethods = f->real->pMethods ? &Methods() : nullptr;
        return rc;
    }
    static int LastError(sqlite3_vfs*, int, char*) { return Self() ? Self()->lastErrno_ : 0; }

    static int WriteFault() {
        if (Self() && Self()->writesLeft_ > 0) {
            --Self()->writesLeft_;
            return SQLITE_OK;
        }
        if (Failing(Fault::DiskFull)) return Fail(SQLITE_IOERR_WRITE, ENOSPC);
        if (Failing(Fault::WriteError)) return Fail(SQLITE_IOERR_WRITE, EIO);
        return SQLITE_OK;
    }

    static const sqlite3_io_methods& Methods() {
        // Filled by position, so the entries must keep the order of sqlite3_io_methods. Locks and
        // shared memory ignore the fault.
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) {
                int rc = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
                if (Failing(Fault::ReadError)) return Fail(SQLITE_IOERR_READ, EIO);
                return Real(f)->pMethods->xRead(Real(f), buf, n, off);
            },
            [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
                if (int rc = WriteFault()) return rc;
                return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                if (int rc = WriteFault()) return rc;
                return Real(f)->pMethods->xTruncate(Real(f), size);
            },
            [](sqlite3_file* f, int flags) {
                if (int rc = WriteFault()) return rc;
                return Real(f)->pMethods->xSync(Real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            },
            // No memory-mapped I/O: every read and write goes through the calls above.
            [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    Fault fault_ = Fault::None;
    int lastErrno_ = 0;
    int writesLeft_ = 0;
};
