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

} // namespace zeko::db
