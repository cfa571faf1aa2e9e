#pragma once
// The books read the whole year's entry lines, the general ledger account by
// account through an index, the same pages of the file again and again:
// through the embedded database's page cache of a few MB each read was a
// system call (a fifth to a quarter of a print's time went to the kernel).
// While one lives the connection reads the file through a mapping (no heap);
// its setting is put back after. Nothing changes on a server.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace zeko::db {

class LeituraMapeada {
public:
    explicit LeituraMapeada(Database& banco) : banco_(banco) {
        if (!banco_.embedded()) return;
        antes_ = banco_.snapshot("PRAGMA mmap_size").field(0).toInt();
        banco_.snapshot("PRAGMA mmap_size = 1073741824");
        ativa_ = true;
    }
    ~LeituraMapeada() {
        if (!ativa_) return;
        try {
            banco_.snapshot(QString("PRAGMA mmap_size = %1").arg(antes_));
        } catch (...) {
            // The setting only speeds reads up; a connection that cannot take it back keeps it.
        }
    }
    LeituraMapeada(const LeituraMapeada&) = delete;
    LeituraMapeada& operator=(const LeituraMapeada&) = delete;

private:
    Database& banco_;
    qint64 antes_ = 0;
    bool ativa_ = false;
};

} // namespace zeko::db
