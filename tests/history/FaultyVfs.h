#pragma once
// An SQLite file system over the system's own that counts every call SQLite
// makes to the disk (opening, reading, writing, syncing, locking, the log's
// shared index) and makes them fail from a chosen call on, with a chosen
// result code and the errno that the system would give, as a full disk, a
// failing disk, another program's lock or a read-only file would. Installed
// as the default for as long as it lives, so the code under test opens its
// files as always. Its waits for a lock take no time.
#include <sqlite3.h>

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Every call from the `failFrom`th on (counted from 1) fails with `code`
    // until `failFrom` is set back to 0; `systemError` is what SQLite then
    // reads as the system's errno.
    int failFrom = 0;
    int code = SQLITE_IOERR;
    int systemError = 0;
    int calls = 0;

    // Counts one call; the result code it is to fail with, or SQLITE_OK.
    int Next();

    sqlite3_vfs m_vfs{};
    sqlite3_vfs* m_pReal = nullptr;
};
