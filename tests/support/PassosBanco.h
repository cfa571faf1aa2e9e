#pragma once
// The virtual-machine steps of the statements the embedded database runs while
// it lives: the work the database did, the same on every machine. Embedded
// database only (the server has no such handle).
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

namespace zeko::test {

class PassosBanco {
public:
    PassosBanco() { sqlite3_trace_v2(handle(), SQLITE_TRACE_PROFILE, &soma, this); }
    ~PassosBanco() { sqlite3_trace_v2(handle(), 0, nullptr, nullptr); }
    PassosBanco(const PassosBanco&) = delete;
    PassosBanco& operator=(const PassosBanco&) = delete;
    long total = 0;

private:
    static sqlite3* handle() { return static_cast<sqlite3*>(banco().sqliteHandle()); }
    static int soma(unsigned, void* contexto, void* comando, void*) {
        static_cast<PassosBanco*>(contexto)->total +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(comando), SQLITE_STMTSTATUS_VM_STEP, 0);
        return 0;
    }
};

} // namespace zeko::test
