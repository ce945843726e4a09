/*
 * Puts a layer between SQLite and the system's default VFS. Opening a file builds a FaultyFile,
 * whose method table first asks the shared FaultyVfs, through Next(), whether the call is to fail,
 * and otherwise hands it to the real file. Deleting and looking up files go the same way; closing,
 * unmapping, file controls, memory-mapped fetches and the clock are passed on uncounted. The
 * constructor makes the layer SQLite's default and the destructor gives the place back, so a
 * connection has to be opened and closed within the object's life: its files keep a pointer to it.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace {

// SQLite allocates this memory and knows it only as an sqlite3_file, so `base` has to stay the
// first member for the cast in Of() to hold.
struct FaultyFile {
    sqlite3_file base;
    FaultyVfs* vfs;
    sqlite3_file* real;  // the system's file, right behind this one
};

FaultyVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }
FaultyFile& Of(sqlite3_file* file) { return *reinterpret_cast<FaultyFile*>(file); }
// The methods found here belong to the system's file and must be handed Of(f).real, not the outer
// file.
const sqlite3_io_methods& Real(sqlite3_file* file) { return *Of(file).real->pMethods; }

// A call that may fail: counted, then failed or passed on.
#define FAULTY(file, call)                                                                                             \
    do {                                                                                                               \
        if (const int failed = Of(file).vfs->Next())                                                                   \
            return failed;                                                                                             \
        return Real(file).call;                                                                                        \
    } while (0)

// Not counted, so the system's file is released even while the fault is on.
int Close(sqlite3_file* f) { return Real(f).xClose(Of(f).real); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    FAULTY(f, xRead(Of(f).real, buffer, amount, offset));
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    FAULTY(f, xWrite(Of(f).real, buffer, amount, offset));
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { FAULTY(f, xTruncate(Of(f).real, size)); }
int Sync(sqlite3_file* f, int flags) { FAULTY(f, xSync(Of(f).real, flags)); }
// A failed call leaves its results empty, as the system's own calls do.
int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    *size = 0;
    FAULTY(f, xFileSize(Of(f).real, size));
}
int Lock(sqlite3_file* f, int level) { FAULTY(f, xLock(Of(f).real, level)); }
// A failed unlock never reaches the system: the lock stays held until a later unlock gets through
// or the file is closed.
int Unlock(sqlite3_file* f, int level) { FAULTY(f, xUnlock(Of(f).real, level)); }
int CheckReservedLock(sqlite3_file* f, int* out)
{
    *out = 0;
    FAULTY(f, xCheckReservedLock(Of(f).real, out));
}
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f).xFileControl(Of(f).real, op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f).xSectorSize(Of(f).real); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f).xDeviceCharacteristics(Of(f).real); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    *out = nullptr;
    // Asked by hand instead of through FAULTY, as one of the codes needs a real mapping behind it.
    const int failed = Of(f).vfs->Next();
    // SQLITE_READONLY here means a read-only mapping that is there (as of a
    // read-only index file); any other failure, no mapping.
    if (failed == SQLITE_READONLY) {
        const int code = Real(f).xShmMap(Of(f).real, region, size, extend, out);
        return code == SQLITE_OK ? SQLITE_READONLY : code;
    }
    if (failed)
        return failed;
    return Real(f).xShmMap(Of(f).real, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { FAULTY(f, xShmLock(Of(f).real, offset, n, flags)); }
void ShmBarrier(sqlite3_file* f) { Real(f).xShmBarrier(Of(f).real); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f).xShmUnmap(Of(f).real, deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return Real(f).xFetch(Of(f).real, offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Real(f).xUnfetch(Of(f).real, offset, p); }

// Version 3 promises SQLite the shared-memory and the fetch slots too, so none may be null; the
// system's file has to offer the same ones.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return Of(vfs).m_pReal; }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    FaultyFile& f = Of(file);
    // SQLite calls xClose after a failed open if the methods are set. They stay null until there
    // is a real file to close.
    f.base.pMethods = nullptr;
    f.vfs = &Of(vfs);
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    if (const int failed = f.vfs->Next())
        return failed;
    const int code = RealVfs(vfs)->xOpen(RealVfs(vfs), name, f.real, flags, outFlags);
    // Goes by the real file's methods, not by `code`: an open that failed but set them still needs
    // its xClose.
    if (f.real->pMethods)
        f.base.pMethods = &kMethods;
    return code;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    if (const int failed = Of(vfs).Next())
        return failed;
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    *out = 0;
    if (const int failed = Of(vfs).Next())
        return failed;
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out)
{
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { RealVfs(vfs)->xDlError(RealVfs(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { RealVfs(vfs)->xDlClose(RealVfs(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return RealVfs(vfs)->xRandomness(RealVfs(vfs), n, out); }
// SQLite waits between its tries of a lock that is held; held by the fault
// for good, the waits would add up to seconds a try. The time is not spent.
int Sleep(sqlite3_vfs*, int micros) { return micros; }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out)
{
    FaultyVfs& faulty = Of(vfs);
    // The same test as in Next(), without counting: with failFrom 5 and 7 calls made, SQLite reads
    // the chosen errno.
    if (faulty.failFrom > 0 && faulty.calls >= faulty.failFrom)
        return faulty.systemError;
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), n, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

}  // namespace

FaultyVfs::FaultyVfs()
{
    // Looked up before registering; afterwards the default would be this object, and its calls
    // would go round in a circle.
    m_pReal = sqlite3_vfs_find(nullptr);
    m_vfs.iVersion = 2;
    // Room for both files in one allocation, which Open() relies on when it places the real one
    // behind its own.
    m_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + m_pReal->szOsFile;
    m_vfs.mxPathname = m_pReal->mxPathname;
    m_vfs.zName = "faulty";
    m_vfs.pAppData = this;
    m_vfs.xOpen = Open;
    m_vfs.xDelete = Delete;
    m_vfs.xAccess = Access;
    m_vfs.xFullPathname = FullPathname;
    m_vfs.xDlOpen = DlOpen;
    m_vfs.xDlError = DlError;
    m_vfs.xDlSym = DlSym;
    m_vfs.xDlClose = DlClose;
    m_vfs.xRandomness = Randomness;
    m_vfs.xSleep = Sleep;
    m_vfs.xCurrentTime = CurrentTime;
    m_vfs.xGetLastError = GetLastError;
    m_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&m_vfs, 1);
}

FaultyVfs::~FaultyVfs()
{
    sqlite3_vfs_unregister(&m_vfs);
    // SQLite picks a new default of its own choice when the default is unregistered, so the
    // system's is named again.
    sqlite3_vfs_register(m_pReal, 1);
}

int FaultyVfs::Next()
{
    ++calls;
    // With failFrom 3, calls 1 and 2 pass and the third and later ones fail; with 0 the calls are
    // just counted.
    return failFrom > 0 && calls >= failFrom ? code : SQLITE_OK;
}
