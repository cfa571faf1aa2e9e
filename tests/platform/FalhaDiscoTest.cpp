// The embedded database's disk faults: one message in the system's words that
// names the cause and the file, after which the program ends; what was
// committed before stays.
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/db/Schema.h"
#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::db;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// The failure of opening the folder's zeko.db and running `sql` on it.
DbError falhaAo(const QString& pasta, const QString& sql = {}) {
    try {
        auto banco = Database::open(EmbeddedServerKind, "DATABASE=zeko.db;", pasta);
        if (!sql.isEmpty()) banco->snapshot(sql);
    } catch (const DbError& e) {
        return e;
    }
    return DbError(0, "sem falha", "");
}

const QString Encerra = u(" O programa será encerrado.");

} // namespace

// A file the user may not write, or its folder (where SQLite writes its log
// beside it): refused at the start, named as what it is, never as a file of
// another kind.
TEST(FalhasDeDisco, AReadOnlyFileOrFolderIsNamedAtTheStart) {
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath("zeko.db");
    createEmbeddedDatabase(arquivo);
    {
        test::SomenteLeitura soLeitura(arquivo);
        if (!soLeitura.ok()) GTEST_SKIP() << "the file cannot be made read-only here";
        const DbError e = falhaAo(dir.path());
        EXPECT_EQ(e.number(), ErrReadOnly);
        EXPECT_EQ(e.description(), u("O arquivo do banco de dados está somente para leitura: ") + nativo(arquivo) +
                                       u(". Nada foi gravado nele: peça ao administrador permissão de gravação no "
                                         "arquivo.") +
                                       Encerra);
    }
    {
        test::SomenteLeitura soLeitura(dir.path());
        ASSERT_TRUE(soLeitura.ok());
        const DbError e = falhaAo(dir.path());
        EXPECT_EQ(e.number(), ErrReadOnly);
        EXPECT_EQ(e.description(), u("A pasta do banco de dados está somente para leitura: ") + nativo(dir.path()) +
                                       u(". O sistema grava nela, ao lado do banco, os arquivos zeko.db-wal e "
                                         "zeko.db-shm: peça ao administrador permissão de gravação na pasta.") +
                                       Encerra);
    }
    // Writable again, it opens as it was.
    EXPECT_NO_THROW(Database::open(EmbeddedServerKind, "DATABASE=zeko.db;", dir.path()));
}

// Bytes flipped in the file: in the catalogue, found at the start; in a
// table, found when it is read.
TEST(FalhasDeDisco, AFileWithFlippedBytesIsNamedAsDamaged) {
    const struct {
        const char* onde;
        const char* tabela; // whose first page is damaged; none: the catalogue's
        const char* leitura;
    } casos[] = {
        {"catalogue", nullptr, nullptr},
        {"table", "Empresa", "SELECT * FROM Empresa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.onde);
        QTemporaryDir dir;
        const QString arquivo = QDir(dir.path()).filePath("zeko.db");
        createEmbeddedDatabase(arquivo);
        qint64 pagina = 0, deslocamento = 100; // the catalogue's page header follows the file's
        {
            auto banco = Database::open(EmbeddedServerKind, "DATABASE=zeko.db;", dir.path());
            banco->execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'EMPRESA UM')");
            const qint64 tamanho = banco->snapshot("PRAGMA page_size").field(0).toInt();
            if (c.tabela) {
                pagina = banco->snapshot("SELECT rootpage FROM sqlite_master WHERE name = ?", {c.tabela})
                             .field(0)
                             .toInt();
                deslocamento = (pagina - 1) * tamanho;
            }
        }
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(deslocamento));
            f.write(QByteArray(8, '\xFF'));
        }
        const DbError e = falhaAo(dir.path(), c.leitura);
        EXPECT_EQ(e.number(), ErrCorrupted) << e.description().toStdString();
        EXPECT_EQ(e.description(), u("O arquivo do banco de dados está danificado: ") + nativo(arquivo) +
                                       u(". Nada mais foi gravado nele: restaure a última cópia de segurança antes "
                                         "de usar o sistema de novo.") +
                                       Encerra);
    }
}

// A disk that fills while a transaction writes: the message names the disk and
// the file, the transaction is gone whole and what was committed before stays.
TEST(FalhasDeDisco, AFullDiskIsNamedAndKeepsWhatWasCommitted) {
    QTemporaryDir dir;
    test::DiscoPequeno disco(dir.path(), 16384);
    if (!disco.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
    const QString arquivo = QDir(dir.path()).filePath("zeko.db");
    createEmbeddedDatabase(arquivo);
    auto banco = Database::open(EmbeddedServerKind, "DATABASE=zeko.db;", dir.path());
    banco->execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'EMPRESA UM')");
    disco.enche(64);
    DbError falha(0, "sem falha", "");
    try {
        Transaction t(*banco);
        for (int i = 0; i < 100000; ++i)
            banco->execute("INSERT INTO LOGCONTABIL (CodigoEmp, DataLog, TipoOperacao, Operacao, Descricao, "
                           "CodigoMatricula) VALUES ('01', ?, '4', 'X', ?, 'ANA')",
                           {QDateTime(QDate(2025, 1, 1), QTime()).addSecs(i), QString(100, 'D')});
        t.commit();
    } catch (const DbError& e) {
        falha = e;
    }
    EXPECT_EQ(falha.number(), ErrDiskFull) << falha.description().toStdString();
    EXPECT_EQ(falha.description(), u("O disco está cheio: o banco de dados ") + nativo(arquivo) +
                                       u(" não pôde ser gravado. O que já estava gravado não se perdeu; a operação "
                                         "em curso não foi gravada. Libere espaço no disco antes de usar o sistema "
                                         "de novo.") +
                                       Encerra);
    EXPECT_TRUE(DiskFaultMet(*banco));
    EXPECT_EQ(banco->snapshot("SELECT COUNT(*) FROM LOGCONTABIL").field(0).toInt(), 0);
    EXPECT_EQ(banco->snapshot("SELECT Nome FROM Empresa").field(0).toString(), "EMPRESA UM");
    banco.reset();
    disco.esvazia();
    EXPECT_EQ(Database::open(EmbeddedServerKind, "DATABASE=zeko.db;", dir.path())
                  ->snapshot("SELECT COUNT(*) FROM Empresa")
                  .field(0)
                  .toInt(),
              1);
}
