/*
 * Runs a second connection's writes in a thread, to collide with the test's own. One class signals
 * through a promise once its first statements are in, so the test resumes while their transaction
 * is open; the other polls a flag for the commit, up to a limit. The errors are plain members, to
 * be read only after termina() has joined the thread.
 */
#include "support/OutraEstacao.h"

#include <future>

namespace zeko::test {

OutraEstacao::OutraEstacao(const TestDb& db, QStringList antes, QStringList depois, std::chrono::milliseconds segura) {
    std::promise<void> escrito;
    std::future<void> escreveu = escrito.get_future();
    thread_ = std::thread([this, &db, antes = std::move(antes), depois = std::move(depois), segura,
                           escrito = std::move(escrito)]() mutable {
        std::unique_ptr<db::Database> b;
        try {
            b = db.openAnother(10000);
            b->beginTrans();
            for (const QString& s : antes) b->execute(s);
        } catch (const db::DbError& e) {
            // Nothing to race with: said by the error, and this thread goes on.
            erro_ = e.number();
            // The constructor waits on this promise, so it is kept on failure too; termina() then
            // returns this error's number.
            escrito.set_value();
            return;
        }
        escrito.set_value();
        std::this_thread::sleep_for(segura);
        try {
            for (const QString& s : depois) b->execute(s);
            b->commitTrans();
        } catch (const db::DbError& e) {
            erro_ = e.number();
            b->rollback();
        }
    });
    escreveu.wait();
}

OutraEstacao::~OutraEstacao() { termina(); }

long OutraEstacao::termina() {
    if (thread_.joinable()) thread_.join();
    return erro_;
}

EscritaOutraEstacao::EscritaOutraEstacao(const TestDb& db, QStringList sql, std::chrono::milliseconds espera) {
    // `db` is held by reference and may still be used after the constructor returns, so it must
    // outlive the thread.
    thread_ = std::thread([this, &db, sql = std::move(sql)] {
        try {
            const std::unique_ptr<db::Database> b = db.openAnother(10000);
            db::Transaction t(*b);
            for (const QString& s : sql) b->execute(s);
            t.commit();
            feito_ = true;
        } catch (const db::DbError& e) {
            erro_ = e.description();
        }
    });
    const auto limite = std::chrono::steady_clock::now() + espera;
    // A refused write never sets feito_, so the wait then lasts the whole `espera`.
    while (!feito_ && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

EscritaOutraEstacao::~EscritaOutraEstacao() { termina(); }

bool EscritaOutraEstacao::termina() {
    if (thread_.joinable()) thread_.join();
    return feito_;
}

} // namespace zeko::test
