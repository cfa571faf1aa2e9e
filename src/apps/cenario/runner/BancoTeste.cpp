#include "apps/cenario/runner/BancoTeste.h"

#include "common/Sessao.h"
#include "platform/db/Schema.h"
#include "registers/initial/BancoInicial.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <functional>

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
    // Making a model takes longer than a row's lock wait on a loaded machine:
    // the tests that wait for it (an advisory lock) wait as long as it takes.
    o.busyTimeoutMs = 0;
    return db::Database::open("ORACLE", base + "DATABASE=postgres;", QString(), o);
}

// The initial data written through the session, as the program writes them;
// the session is left empty.
void gravaDadosIniciais(std::unique_ptr<db::Database> banco, const QString& servidor, const QString& conexao) {
    sessao().reset();
    sessao().BancoDados = std::move(banco);
    sessao().ConexaoServidor = servidor;
    sessao().ConexaoString = conexao;
    sessao().ConexaoSeparadorDecimal = ".";
    try {
        registers::CriaBancoInicial();
    } catch (...) {
        sessao().reset();
        throw;
    }
    sessao().reset();
}

// The initial data stamp today's date and start in this year: their model is
// one of today.
QString sufixoDadosIniciais() { return "_inicial_" + QDate::currentDate().toString("yyyyMMdd"); }

// Each model is made once per server, by the first test that needs it; the
// others wait for it under the server's lock. A model is renamed into place
// only when complete.
void garanteModelo(db::Database& adm, const QString& nome, const QString& origem,
                   const std::function<void(const QString& conexao)>& preenche) {
    if (!adm.snapshot("SELECT 1 FROM pg_database WHERE datname = ?", {nome}).eof()) return;
    const QString feito = nome + "_feito";
    adm.execute(QString("DROP DATABASE IF EXISTS %1").arg(feito));
    adm.execute(origem.isEmpty() ? QString("CREATE DATABASE %1").arg(feito)
                                 : QString("CREATE DATABASE %1 TEMPLATE %2").arg(feito, origem));
    preenche(servidorBase() + "DATABASE=" + feito + ";");
    adm.execute(QString("ALTER DATABASE %1 RENAME TO %2").arg(feito, nome));
}

QString modeloServidor(db::Database& adm, BancoTeste::Conteudo conteudo) {
    const auto abreCriando = [](const QString& conexao) {
        db::OpenOptions o;
        o.creating = true;
        return db::Database::open("ORACLE", conexao, QString(), o);
    };
    static const QString modelo = ModeloServidor();
    const QString inicial = modelo + sufixoDadosIniciais();
    adm.snapshot("SELECT pg_advisory_lock(4747)");
    try {
        garanteModelo(adm, modelo, QString(),
                      [&](const QString& conexao) { db::createServerDatabase(*abreCriando(conexao)); });
        if (conteudo == BancoTeste::Conteudo::DadosIniciais)
            garanteModelo(adm, inicial, modelo, [&](const QString& conexao) {
                gravaDadosIniciais(abreCriando(conexao), "ORACLE", conexao);
            });
    } catch (...) {
        adm.snapshot("SELECT pg_advisory_unlock(4747)");
        throw;
    }
    adm.snapshot("SELECT pg_advisory_unlock(4747)");
    return conteudo == BancoTeste::Conteudo::DadosIniciais ? inicial : modelo;
}

// The embedded model of this build of the test program, in a folder next to
// it: its name carries the program's time and size, so that a rebuild (a new
// schema step, a changed writer) makes a new one. Making the schema takes
// most of a short test's time; a copy takes a few milliseconds. The first
// process makes the model under a lock file, the others wait and copy it.
// Empty when there is no folder to keep it in.
QString modeloEmbutido(BancoTeste::Conteudo conteudo) {
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    QDir pasta(programa.absolutePath());
    if (!pasta.mkpath("modelos-banco") || !pasta.cd("modelos-banco")) return {};
    QString nome = QString("%1-%2-%3")
                       .arg(programa.fileName())
                       .arg(programa.lastModified().toMSecsSinceEpoch())
                       .arg(programa.size());
    const bool iniciais = conteudo == BancoTeste::Conteudo::DadosIniciais;
    if (iniciais) nome += sufixoDadosIniciais();
    const QString caminho = pasta.filePath(nome + ".db");
    if (QFileInfo::exists(caminho)) return caminho;
    QLockFile trava(caminho + ".trava");
    trava.setStaleLockTime(0); // stale only when its process died
    if (!trava.lock()) return {};
    if (QFileInfo::exists(caminho)) return caminho;
    const QString novo = QString("%1.%2.novo").arg(caminho).arg(QCoreApplication::applicationPid());
    QFile::remove(novo);
    try {
        if (iniciais) {
            const QString esquema = modeloEmbutido(BancoTeste::Conteudo::Esquema);
            if (esquema.isEmpty() || !QFile::copy(esquema, novo)) return {};
            const QString conexao = "DATABASE=" + novo + ";";
            gravaDadosIniciais(db::Database::open(db::EmbeddedServerKind, conexao, QString(), {}),
                               db::EmbeddedServerKind, conexao);
        } else {
            db::createEmbeddedDatabase(novo);
        }
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    // Closed, the database is the one file: no journal left to copy with it.
    if (QFileInfo::exists(novo + "-wal") || !QFile::rename(novo, caminho)) {
        QFile::remove(novo);
        return {};
    }
    return caminho;
}

} // namespace

QString ModeloServidor(const std::vector<db::SchemaStep>& passos) {
    QCryptographicHash resumo(QCryptographicHash::Sha1);
    for (const QString& caminho : db::schemaFiles()) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) throw db::DbError(db::ErrOpenFailed, "Esquema ilegível: " + caminho, "teste");
        resumo.addData(f.readAll());
        resumo.addData(QByteArrayView("\0", 1));
    }
    for (const db::SchemaStep& passo : passos) {
        resumo.addData(passo.name.toUtf8());
        resumo.addData(QByteArrayView("\0", 1));
        resumo.addData(passo.sql.toUtf8());
        resumo.addData(QByteArrayView("\0", 1));
    }
    return QString("%1_%2_%3")
        .arg(Modelo)
        .arg(db::programSchemaVersion(passos))
        .arg(QString::fromLatin1(resumo.result().toHex().left(12)));
}

bool testeNoServidor() { return qEnvironmentVariable("ZEKO_TESTE_NO_SERVIDOR") == "1"; }

BancoTeste::BancoTeste(const QString& pasta, Conteudo conteudo) : pasta_(pasta) {
    if (!testeNoServidor()) {
        const QString arquivo = QDir(pasta).filePath("zeko.db");
        servidor_ = db::EmbeddedServerKind;
        conexao_ = "DATABASE=zeko.db;";
        const QString modelo = modeloEmbutido(conteudo);
        if (modelo.isEmpty()) {
            db::createEmbeddedDatabase(arquivo);
            if (conteudo == Conteudo::DadosIniciais) gravaDadosIniciais(abre(100), servidor_, conexao_);
        } else if (!QFile::copy(modelo, arquivo)) {
            throw db::DbError(db::ErrOpenFailed, "Não foi possível copiar " + modelo + " para " + arquivo, "teste");
        }
        return;
    }
    auto adm = administracao();
    const QString modelo = modeloServidor(*adm, conteudo);
    nome_ = QString("zt_%1_%2_%3")
                .arg(QCoreApplication::applicationPid())
                .arg(contador.fetchAndAddRelaxed(1))
                .arg(QRandomGenerator::global()->bounded(1000000));
    adm->execute(QString("CREATE DATABASE %1 TEMPLATE %2").arg(nome_, modelo));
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

std::unique_ptr<db::Database> BancoTeste::refazNaVersao(int versao) const {
    if (!nome_.isEmpty())
        throw db::DbError(db::ErrOpenFailed, "Um banco de versão anterior só é feito no banco embutido.", "teste");
    if (versao < db::BaseSchemaVersion || versao > db::programSchemaVersion())
        throw db::DbError(db::ErrOpenFailed,
                          QString("Versão do esquema inexistente: %1 (de %2 a %3).")
                              .arg(versao)
                              .arg(db::BaseSchemaVersion)
                              .arg(db::programSchemaVersion()),
                          "teste");
    std::vector<db::SchemaStep> passos;
    for (const db::SchemaStep& passo : db::schemaSteps())
        if (passo.version <= versao) passos.push_back(passo);
    const QString arquivo = QDir(pasta_).filePath("zeko.db");
    for (const QString& resto : {arquivo, arquivo + "-wal", arquivo + "-shm"})
        if (QFileInfo::exists(resto) && !QFile::remove(resto))
            throw db::DbError(db::ErrOpenFailed, "Não foi possível apagar " + resto, "teste");
    db::createEmbeddedDatabase(arquivo, passos);
    // Opened as when it is created, so that the open does not upgrade it.
    db::OpenOptions o;
    o.busyTimeoutMs = 200;
    o.creating = true;
    return db::Database::open(servidor_, conexao_, pasta_, o);
}

} // namespace zeko::cenario
