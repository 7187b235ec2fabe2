// A SQLite file-system layer for benchmarks that passes everything to the default one and counts
// the syncs it is asked for (each is one fsync or fdatasync of a file). Installed as the default,
// so the settings store uses it without knowing.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace benchsupport {

// Puts a thin wrapper around each file that SQLite opens through the default file-system layer.
// The constructor copies that layer's table, swaps in its own open and registers the copy as
// default. From then on open places the real file behind a File header, and the forwarding methods
// unwrap the header on each call. One process-wide counter collects the sync requests of all these
// files, so a measurement calls reset, does its work and reads syncs. Connections opened before
// install keep the layer they started with and are not counted.
class SyncCountingVfs {
public:
    // Installs the layer once; later calls only return it.
    static SyncCountingVfs& install() {
        static SyncCountingVfs instance;
        return instance;
    }
    long syncs() const { return _syncs.load(); }
    void reset() { _syncs.store(0); }

private:
    // The file as the default layer opened it, behind a copy of its methods with xSync counted.
    struct File {
        // Must stay the first member: SQLite holds a pointer to this base, and wrapper casts that
        // same address back to File.
        sqlite3_file base;
        sqlite3_io_methods methods;
        sqlite3_file* real;
    };

    SyncCountingVfs() {
        // Looked up before the registration below; afterwards the default would be this layer
        // itself and open would call itself without end.
        _real = sqlite3_vfs_find(nullptr);
        std::memcpy(&_vfs, _real, sizeof _vfs);
        _vfs.zName = "sync-counting";
        // SQLite allocates szOsFile bytes per file, so one block has to hold the File header and,
        // right behind it, the default layer's own file object.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = open;
        // The 1 makes this the default layer. SQLite keeps the pointer rather than a copy, so _vfs
        // has to stay at its address, which the static instance in install ensures.
        sqlite3_vfs_register(&_vfs, 1);
    }

    static SyncCountingVfs& self(sqlite3_vfs* vfs) { return *static_cast<SyncCountingVfs*>(vfs->pAppData); }
    static File* wrapper(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = wrapper(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // The default layer gets its own table, not vfs, whose pAppData now points to this object.
        int rc = self(vfs)._real->xOpen(self(vfs)._real, name, f->real, flags, outFlags);
        // A null pMethods tells SQLite that there is nothing to close. If a failed open does leave
        // methods set, the code below still wraps them, so SQLite's xClose reaches the real file.
        if (f->real->pMethods == nullptr) {
            f->base.pMethods = nullptr;
            return rc;
        }
        // The copy keeps the real iVersion, so SQLite sees the same capabilities. The real table
        // stays unchanged, and the forwarding calls go through it.
        std::memcpy(&f->methods, f->real->pMethods, sizeof f->methods);
        forward(f->methods);
        f->base.pMethods = &f->methods;
        return rc;
    }

    // Every method calls the real file's; xSync counts first.
    static void forward(sqlite3_io_methods& m) {
        m.xClose = [](sqlite3_file* f) { return wrapper(f)->real->pMethods->xClose(wrapper(f)->real); };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return wrapper(f)->real->pMethods->xRead(wrapper(f)->real, p, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            return wrapper(f)->real->pMethods->xWrite(wrapper(f)->real, p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return wrapper(f)->real->pMethods->xTruncate(wrapper(f)->real, size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            // xSync receives no layer pointer, hence the way through install. Counting comes
            // before the call, so a sync that fails is counted too.
            install()._syncs.fetch_add(1);
            return wrapper(f)->real->pMethods->xSync(wrapper(f)->real, flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return wrapper(f)->real->pMethods->xFileSize(wrapper(f)->real, size);
        };
        m.xLock = [](sqlite3_file* f, int l) { return wrapper(f)->real->pMethods->xLock(wrapper(f)->real, l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return wrapper(f)->real->pMethods->xUnlock(wrapper(f)->real, l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return wrapper(f)->real->pMethods->xCheckReservedLock(wrapper(f)->real, out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return wrapper(f)->real->pMethods->xFileControl(wrapper(f)->real, op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return wrapper(f)->real->pMethods->xSectorSize(wrapper(f)->real); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return wrapper(f)->real->pMethods->xDeviceCharacteristics(wrapper(f)->real);
        };
        // The shared-memory methods exist from version 2 and the fetch pair from version 3; SQLite
        // does not call them on a file of a lower version.
        if (m.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return wrapper(f)->real->pMethods->xShmMap(wrapper(f)->real, page, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return wrapper(f)->real->pMethods->xShmLock(wrapper(f)->real, offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { wrapper(f)->real->pMethods->xShmBarrier(wrapper(f)->real); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return wrapper(f)->real->pMethods->xShmUnmap(wrapper(f)->real, deleteFlag);
            };
        }
        if (m.iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
                return wrapper(f)->real->pMethods->xFetch(wrapper(f)->real, o, n, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return wrapper(f)->real->pMethods->xUnfetch(wrapper(f)->real, o, p);
            };
        }
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    std::atomic<long> _syncs{0};
};

}  // namespace benchsupport
