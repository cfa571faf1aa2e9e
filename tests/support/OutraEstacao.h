#pragma once
// Another station on the same database, racing this one: in a thread of its
// own and on its own connection it writes `antes`, holds them uncommitted for a
// while (this thread goes on meanwhile and meets its locks), writes `depois`
// and commits; a statement refused rolls everything back and is kept in `erro`.
#include "support/TestDb.h"

#include <QStringList>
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

} // namespace zeko::test
