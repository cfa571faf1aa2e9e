// Another station, a process of its own on a database of its own, writes a
// grid export, a report printed to a PDF file and a connection file onto this
// station's open database, its log, and links to each: every one is refused,
// and this station's later save is seen by a third process while it is open
// and after it closed.
#include "Processos.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivosBanco.h"
#include "support/ProcessoFilho.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace zeko;

namespace {

QString Linhas(const QString& banco) {
    const test::Filho f = test::executaFilho({"conta", banco});
    EXPECT_TRUE(f.normal && f.codigo == 0) << f.saida.toStdString();
    return f.saida.trimmed();
}

} // namespace

TEST(OutraEstacao, ItsWritersReplaceNoneOfThisStationsDatabaseFiles) {
    QTemporaryDir dirA, dirB;
    const QString banco = QDir(dirA.path()).filePath("zeko.db");
    QFile(banco).open(QIODevice::WriteOnly);
    db::OpenOptions o;
    o.creating = true;
    auto a = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + banco + ";", QString(), o);
    a->execute("CREATE TABLE T (A INTEGER)");
    a->execute("INSERT INTO T VALUES (1)");
    ASSERT_TRUE(QFile::link(banco, QDir(dirB.path()).filePath("atalho.db")));
    ASSERT_TRUE(QFile::link(banco + "-wal", QDir(dirB.path()).filePath("atalho.db-log")));
    const QStringList alvos = {banco, banco + "-wal", QDir(dirB.path()).filePath("atalho.db"),
                               QDir(dirB.path()).filePath("atalho.db-log")};
    const QStringList travasBanco = test::TravasDe(QCoreApplication::applicationPid(), banco);
    ASSERT_FALSE(travasBanco.isEmpty());
    // The other station on an embedded database of its own, and on the test
    // server where the suite has one.
    std::vector<QStringList> estacoes = {{}};
    std::unique_ptr<test::TestDb> servidor;
    if (cenario::testeNoServidor()) {
        servidor = std::make_unique<test::TestDb>();
        estacoes.push_back({servidor->servidor(), servidor->conexao()});
    }
    for (const QStringList& estacao : estacoes) {
        for (const char* como : {"grade", "pdf", "conexao"}) {
            for (const QString& alvo : alvos) {
                SCOPED_TRACE(std::string(como) + " " + alvo.toStdString() + (estacao.isEmpty() ? " embutido" : " servidor"));
                const test::Filho f = test::executaFilho(QStringList{"grava", dirB.path(), alvo, como} + estacao);
                EXPECT_TRUE(f.normal && f.codigo == 0) << f.saida.toStdString();
                EXPECT_FALSE(f.saida.contains("GRAVOU")) << f.saida.toStdString();
                EXPECT_TRUE(f.saida.contains("RECUSADO ") && f.saida.contains(sys::TextoArquivoDeBanco(alvo)))
                    << f.saida.toStdString();
            }
        }
    }
    EXPECT_EQ(test::TravasDe(QCoreApplication::applicationPid(), banco), travasBanco);
    for (const QString& alvo : alvos) EXPECT_TRUE(QFileInfo(alvo).isSymLink() || QFileInfo(alvo).size() > 0);
    a->execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(Linhas(banco), "LINHAS 2");
    a.reset();
    EXPECT_EQ(Linhas(banco), "LINHAS 2");
}
