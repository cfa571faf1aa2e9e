#pragma once
// The virtual-machine steps of the statements the embedded database runs while
// it lives: the work the database did, the same on every machine. Embedded
// database only (the server has no such handle).
#include "common/Sessao.h"
#include "platform/db/Database.h"

#include <cstring>
#include <sqlite3.h>

namespace zeko::test {

class PassosBanco {
public:
    // `trecho`: only the statements whose text holds it count.
    explicit PassosBanco(const char* trecho = nullptr) : trecho_(trecho) {
        sqlite3_trace_v2(handle(), SQLITE_TRACE_PROFILE, &soma, this);
    }
    ~PassosBanco() { sqlite3_trace_v2(handle(), 0, nullptr, nullptr); }
    PassosBanco(const PassosBanco&) = delete;
    PassosBanco& operator=(const PassosBanco&) = delete;
    long total = 0;

private:
    static sqlite3* handle() { return static_cast<sqlite3*>(banco().sqliteHandle()); }
    static int soma(unsigned, void* contexto, void* comando, void*) {
        auto* p = static_cast<PassosBanco*>(contexto);
        auto* c = static_cast<sqlite3_stmt*>(comando);
        if (p->trecho_ && !std::strstr(sqlite3_sql(c), p->trecho_)) return 0;
        p->total += sqlite3_stmt_status(c, SQLITE_STMTSTATUS_VM_STEP, 0);
        return 0;
    }
    const char* trecho_;
};

} // namespace zeko::test
