#pragma once
// Disk faults of the embedded database: its disk full, the file or its folder
// read-only, the file damaged, a read or a write the disk refused. Each is told
// in the system's words naming the file, once, and the program ends, as after
// a lost server connection. Statements still run after one, so a process
// lock is still given back.
#include "platform/db/DbError.h"

namespace zeko::db {

class Database;

enum DiskFaultNumber : long {
    ErrDiskFull = 3026,  // no room left on its disk
    ErrReadOnly = 3027,  // the file, or its folder, may not be written
    ErrDiskIo = 3043,    // the disk refused a read or a write
    ErrCorrupted = 3049, // the file is damaged
};

// A failure after which the program ends, its message shown once: a disk
// fault or a lost server connection. Every later step would meet it again.
bool EndsTheProgram(long number);
// The connection met a disk fault.
bool DiskFaultMet(const Database& db);
// True the first time it is asked after the connection's disk fault: the user
// is told once.
bool NoticeDiskFault(const Database& db);
// After a full disk, outside a transaction: the embedded database's log gives
// its room back to the disk (its committed pages go into the file and it is
// emptied), so that a small write (a process lock's release) may still go
// through. False when nothing was given back.
bool DevolveEspacoDoLog(Database& db);

} // namespace zeko::db
