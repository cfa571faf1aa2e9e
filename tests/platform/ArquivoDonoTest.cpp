// Every file the programs write is its user's alone from its first byte, under
// the usual umask and over a file of an earlier run that everyone could read.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/print/PdfPrinter.h"
#include "pickers/ExportaGrade.h"
#include "shell/ArquivoConexao.h"
#include "support/ModoArquivo.h"
#include "taxfiles/Registros.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;

TEST(ArquivosGravados, OnlyTheirUserReadsThem) {
    const struct {
        const char* nome;
        std::function<void(const QString&)> grava;
    } casos[] = {
        {"impressao.pdf",
         [](const QString& c) {
             auto p = print::AbreImpressoraPdf(c, print::Orientation::Portrait, 1);
             p->print("BALANCETE");
             p->endDoc();
         }},
        {"grade.txt",
         [](const QString& c) {
             EXPECT_EQ(pickers::GravaArquivoExportacao(c, {"CONTA;SALDO"}), pickers::ResultadoGravacao::Ok);
         }},
        {"ecd.txt", // the ECD and the FCONT: the signers' CPFs
         [](const QString& c) {
             taxfiles::ArquivoRegistros a;
             a.registro("J930", {"JOSE", "12345678909"});
             a.grava(c);
         }},
        {"ZEKO.INI",
         [](const QString& c) {
             EXPECT_EQ(shell::GravaArquivoConexao(c, {"SQLITE", "DATABASE=zeko.db;", ".", ""}), "");
         }},
    };
    const test::UmaskComum umask;
    QTemporaryDir dir;
    for (const auto& c : casos)
        for (const bool existia : {false, true}) {
            const QString caminho = QDir(dir.path()).filePath(QString(existia ? "antigo-" : "novo-") + c.nome);
            if (existia) test::LegivelPorTodos(caminho);
            c.grava(caminho);
            EXPECT_TRUE(test::SoDoDono(caminho)) << caminho.toStdString();
        }
}

// The database "zeko-banco criar" makes, and the log and shared-memory files
// SQLite creates beside it while it is open.
TEST(ArquivosGravados, TheDatabaseAndItsLogFilesAreTheirUsersAlone) {
    const test::UmaskComum umask;
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath("zeko.db");
    db::createEmbeddedDatabase(arquivo);
    EXPECT_TRUE(test::SoDoDono(arquivo));
    auto banco = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", dir.path());
    banco->execute("CREATE TABLE T (N INTEGER)");
    for (const char* fim : {"", "-wal", "-shm"}) EXPECT_TRUE(test::SoDoDono(arquivo + fim)) << fim;
}
