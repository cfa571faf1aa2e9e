#pragma once
// A transaction of reads in which every statement sees the data as of the
// first, whatever other stations commit meanwhile (they are not held up): a
// deferred transaction on the embedded database (no writer's lock), REPEATABLE
// READ on a server of the Oracle dialect that has it (PostgreSQL). Inside an
// open transaction it is a nested level of it. Nothing read is written back:
// the scope's end rolls it back.
namespace zeko::db {

class Database;

class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool propria_ = false; // the embedded database's own BEGIN, outside the depth it counts
};

// A transaction that writes (work tables a file is then read from) and reads
// at one moment: what it wrote and everything else as of its first statement.
// The embedded database holds its writer's lock from the start, so nothing
// commits meanwhile; a server reads at REPEATABLE READ. Inside an open
// transaction it is a nested level of it. Commits only when told.
class SnapshotTransaction {
public:
    explicit SnapshotTransaction(Database& db);
    ~SnapshotTransaction();
    SnapshotTransaction(const SnapshotTransaction&) = delete;
    SnapshotTransaction& operator=(const SnapshotTransaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace zeko::db
