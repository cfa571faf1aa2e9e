#include "apps/cenario/runner/BancoTeste.h"

#include "platform/db/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

namespace zeko::cenario {
namespace {

const char* const Modelo = "zeko_modelo";
QAtomicInt contador;

QString servidorBase() { return qEnvironmentVariable("ZEKO_SERVIDOR_TESTE"); }

// The server's own database, where databases are made and dropped.
std::unique_ptr<db::Database> administracao() {
    const QString base = servidorBase();
    if (base.isEmpty())
        throw db::DbError(db::ErrOpenFailed,
                          "sem servidor de teste: ZEKO_SERVIDOR_TESTE não tem a string de conexão (scripts/test.sh)",
                          "teste");
    db::OpenOptions o;
    o.creating = true;
    return db::Database::open("ORACLE", base + "DATABASE=postgres;", QString(), o);
}

// The model is made once per server, by the first test that needs it; the
// others wait for it under the server's lock.
void garanteModelo(db::Database& adm) {
    adm.snapshot("SELECT pg_advisory_lock(4747)");
    try {
        if (adm.snapshot("SELECT 1 FROM pg_database WHERE datname = ?", {QString(Modelo)}).eof()) {
            const QString feito = QString(Modelo) + "_feito";
            adm.execute(QString("DROP DATABASE IF EXISTS %1").arg(feito));
            adm.execute(QString("CREATE DATABASE %1").arg(feito));
            {
                db::OpenOptions o;
                o.creating = true;
                auto m = db::Database::open("ORACLE", servidorBase() + "DATABASE=" + feito + ";", QString(), o);
                db::createServerDatabase(*m);
            }
            adm.execute(QString("ALTER DATABASE %1 RENAME TO %2").arg(feito, QString(Modelo)));
        }
    } catch (...) {
        adm.snapshot("SELECT pg_advisory_unlock(4747)");
        throw;
    }
    adm.snapshot("SELECT pg_advisory_unlock(4747)");
}

} // namespace

bool testeNoServidor() { return qEnvironmentVariable("ZEKO_TESTE_NO_SERVIDOR") == "1"; }

BancoTeste::BancoTeste(const QString& pasta) : pasta_(pasta) {
    if (!testeNoServidor()) {
        db::createEmbeddedDatabase(QDir(pasta).filePath("zeko.db"));
        servidor_ = db::EmbeddedServerKind;
        conexao_ = "DATABASE=zeko.db;";
        return;
    }
    auto adm = administracao();
    garanteModelo(*adm);
    nome_ = QString("zt_%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(contador.fetchAndAddRelaxed(1))
                .arg(QRandomGenerator::global()->bounded(1000000));
    adm->execute(QString("CREATE DATABASE %1 TEMPLATE %2").arg(nome_, QString(Modelo)));
    servidor_ = "ORACLE";
    conexao_ = servidorBase() + "DATABASE=" + nome_ + ";";
}

BancoTeste::~BancoTeste() {
    if (nome_.isEmpty()) return;
    // A server restarting as the test ends is waited for (a minute), so that no
    // test database stays behind on it.
    for (int tentativa = 0; tentativa < 60; ++tentativa) {
        try {
            administracao()->execute(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
            return;
        } catch (const db::DbError& e) {
            if (e.number() != db::ErrOpenFailed && e.number() != db::ErrConnectionLost) return;
        } catch (...) {
            return;
        }
        QThread::msleep(1000);
    }
}

std::unique_ptr<db::Database> BancoTeste::abre(int busyTimeoutMs) const {
    return db::Database::open(servidor_, conexao_, pasta_, {busyTimeoutMs});
}

} // namespace zeko::cenario
