#pragma once
// Another station on the same database, racing this one: in a thread of its
// own and on its own connection it writes `antes`, holds them uncommitted for a
// while (this thread goes on meanwhile and meets its locks), writes `depois`
// and commits; a statement refused rolls everything back and is kept in `erro`.
#include "support/TestDb.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

namespace zeko::test {

class OutraEstacao {
public:
    // Returns once `antes` is written.
    OutraEstacao(const TestDb& db, QStringList antes, QStringList depois = {},
                 std::chrono::milliseconds segura = std::chrono::milliseconds(700));
    ~OutraEstacao();
    OutraEstacao(const OutraEstacao&) = delete;
    OutraEstacao& operator=(const OutraEstacao&) = delete;

    // Waits for its commit or rollback; the number of the error that refused a
    // statement of `depois`, 0 when it committed.
    long termina();

private:
    std::thread thread_;
    long erro_ = 0;
};

// Another station's writes, `sql` in one transaction committed, from a thread
// and a connection of its own: the constructor returns once they committed or
// after `espera`, so a run that holds the database (the embedded writer's
// lock) goes on while they wait for it; termina() waits for their end.
class EscritaOutraEstacao {
public:
    EscritaOutraEstacao(const TestDb& db, QStringList sql,
                        std::chrono::milliseconds espera = std::chrono::milliseconds(1000));
    ~EscritaOutraEstacao();
    EscritaOutraEstacao(const EscritaOutraEstacao&) = delete;
    EscritaOutraEstacao& operator=(const EscritaOutraEstacao&) = delete;

    // Whether they committed; "" or the error that refused them.
    bool termina();
    const QString& erro() const { return erro_; }

private:
    std::thread thread_;
    std::atomic<bool> feito_ = false;
    QString erro_;
};

} // namespace zeko::test
