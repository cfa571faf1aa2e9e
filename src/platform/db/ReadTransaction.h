#pragma once
// A transaction of reads in which every statement sees the data as of the
// first, whatever other stations commit meanwhile (they are not held up): a
// deferred transaction on the embedded database (no writer's lock), REPEATABLE
// READ on a server of the Oracle dialect that has it (PostgreSQL). Inside an
// open transaction it is a nested level of it. Nothing read is written back:
// the scope's end rolls it back.
#include <QStringList>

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

// The work tables a run stages into and then reads, for the scope's length.
// On the embedded database they are the connection's own: TEMP tables of the
// same names, columns and indexes, which hide the shared ones from this
// connection only, so the staging takes no writer's lock and what it writes
// goes when the scope ends (or with the process). On a server they are the
// shared tables, each run's rows under its company as before.
class TabelasTrabalho {
public:
    TabelasTrabalho(Database& db, const QStringList& tabelas);
    ~TabelasTrabalho();
    TabelasTrabalho(const TabelasTrabalho&) = delete;
    TabelasTrabalho& operator=(const TabelasTrabalho&) = delete;

private:
    void apaga();
    Database& db_;
    QStringList criadas_;
};

// A transaction that writes the work tables and reads everything else at one
// moment. The embedded database begins it deferred: its WAL reads keep the
// moment of their first read and no other station is kept from writing (the
// work tables are the connection's own); a server reads at REPEATABLE READ.
// Inside an open transaction it is a nested level of it. Commits only when told.
class SnapshotTransaction {
public:
    SnapshotTransaction(Database& db, const TabelasTrabalho& trabalho);
    ~SnapshotTransaction();
    SnapshotTransaction(const SnapshotTransaction&) = delete;
    SnapshotTransaction& operator=(const SnapshotTransaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace zeko::db
