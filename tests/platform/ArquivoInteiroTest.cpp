// The whole-file writer takes any name its folder takes, an older file of that
// name standing or not, and refuses one the folder cannot take before it
// writes anything; a refusal names its cause. It takes the name only from the
// file it looked at: one another station put there meanwhile stays.
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"
#include "support/ModoArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zeko;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A name of exactly `bytes` bytes, as many of them as fit two-byte letters
// ("ç") when `acentos`, so that characters and bytes differ.
QString NomeDeBytes(int bytes, bool acentos) {
    QString nome = ".txt";
    const int resto = bytes - 4;
    if (acentos) nome.prepend(QString(resto / 2, QChar(0xE7)) + QString(resto % 2, 'a'));
    else nome.prepend(QString(resto, 'a'));
    EXPECT_EQ(QFile::encodeName(nome).size(), bytes);
    return nome;
}

void Grava(const QString& caminho, const QByteArray& bytes) {
    sys::ArquivoInteiro a(caminho);
    a.escreve(bytes);
    a.conclui();
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

TEST(ArquivoInteiro, ANameTheFolderTakesIsTakenOverAnOlderFileToo) {
    QTemporaryDir dir;
    for (const bool acentos : {false, true})
        for (const int bytes : {8, 249, 250, 254, 255}) {
            const QString nome = NomeDeBytes(bytes, acentos);
            const QString caminho = QDir(dir.path()).filePath(nome);
            SCOPED_TRACE(bytes);
            SCOPED_TRACE(acentos);
            try {
                Grava(caminho, "primeiro");
                Grava(caminho, "segundo");
            } catch (const sys::ErroGravacao& e) {
                ADD_FAILURE() << e.texto().toStdString();
            }
            EXPECT_EQ(Le(caminho), "segundo");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
            QFile::remove(caminho);
        }
}

TEST(ArquivoInteiro, ANameTheFolderCannotTakeIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    for (const bool acentos : {false, true}) {
        const QString caminho = QDir(dir.path()).filePath(NomeDeBytes(256, acentos));
        try {
            sys::ArquivoInteiro::ConfereNome(caminho);
            ADD_FAILURE() << "name accepted";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), u("Não foi possível criar o arquivo %1: o nome do arquivo é longo demais.")
                                     .arg(QDir::toNativeSeparators(caminho)));
        }
        EXPECT_THROW(sys::ArquivoInteiro{caminho}, sys::ErroGravacao);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A read-only disk is named as such, a new name and one written over an older
// file alike (the older file kept, as it was): never as a missing permission.
TEST(ArquivoInteiro, AReadOnlyDiskIsNamedAsSuchOverAnOlderFileToo) {
    QTemporaryDir dir;
    test::DiscoPequeno disco(dir.path(), 256);
    if (!disco.ok()) GTEST_SKIP() << "no small file system can be mounted here (root only)";
    const QString antigo = QDir(dir.path()).filePath("antigo.txt");
    Grava(antigo, "antigo");
    ASSERT_TRUE(disco.somenteLeitura(true));
    for (const QString& caminho : {antigo, QDir(dir.path()).filePath("novo.txt")}) {
        SCOPED_TRACE(caminho.toStdString());
        try {
            Grava(caminho, "novo");
            ADD_FAILURE() << "written";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), u("Não foi possível criar o arquivo %1: o disco está somente para leitura.")
                                     .arg(QDir::toNativeSeparators(caminho)));
        }
    }
    EXPECT_EQ(Le(antigo), "antigo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"antigo.txt"});
    EXPECT_TRUE(disco.somenteLeitura(false));
}

} // namespace

namespace {

// Another station's database under `caminho`, with two rows, made with
// SQLite alone (this process does not guard it).
void CriaBancoDeOutraEstacao(const QString& caminho) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

int LinhasDoBanco(const QString& caminho) {
    sqlite3* db = nullptr;
    int linhas = -1;
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT COUNT(*) FROM T",
            [](void* n, int, char** v, char**) {
                *static_cast<int*>(n) = atoi(v[0]);
                return 0;
            },
            &linhas, nullptr);
    sqlite3_close(db);
    return linhas;
}

// Another program's own file, written straight.
void GravaDoOutro(const QString& caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("DO OUTRO\r\n");
}

// Runs while it lives between the writer's last look at the name and its taking it.
struct Entre {
    explicit Entre(void (*f)(const QString&)) { sys::ArquivoInteiro::antesDeTomarNome = f; }
    ~Entre() { sys::ArquivoInteiro::antesDeTomarNome = nullptr; }
};

} // namespace

// Held between its check and its rename, the writer met another station's new
// database under the name and replaced it with the export (both rows gone).
// Now whatever took the name meanwhile, where nothing or an older file stood,
// stays as it is; the write is refused in words, nothing of it is left; an
// older file nobody touched is still replaced. Alone or in a set of files.
TEST(ArquivoInteiro, ANameTakenBetweenTheCheckAndTheRenameIsNotReplaced) {
    static QString pasta;
    QTemporaryDir dir;
    pasta = dir.path();
    const QString alvo = QDir(pasta).filePath("BALANCETE.CSV");
    const struct {
        const char* caso;
        bool antigo; // an older file stands under the name at the check
        void (*entre)(const QString& final);
        bool banco; // the name then holds a database
        bool recusa;
    } casos[] = {
        {"nothing stood; a database made", false, [](const QString& f) { CriaBancoDeOutraEstacao(f); }, true, true},
        {"an older file; a database in its place", true,
         [](const QString& f) {
             QFile::remove(f);
             CriaBancoDeOutraEstacao(f);
         },
         true, true},
        {"nothing stood; another program's file", false,
         [](const QString& f) { GravaDoOutro(f); }, false, true},
        {"an older file; another program's file over it", true,
         [](const QString& f) {
             const QString outro = QDir(pasta).filePath("outro.tmp");
             GravaDoOutro(outro);
             ASSERT_EQ(::rename(QFile::encodeName(outro).constData(), QFile::encodeName(f).constData()), 0);
         },
         false, true},
        {"an older file nobody touched", true, [](const QString&) {}, false, false},
    };
    for (const bool conjunto : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (conjunto ? " (a set)" : ""));
            QDir(pasta).removeRecursively();
            QDir().mkpath(pasta);
            if (c.antigo) sys::ArquivoInteiro::Grava(alvo, "ANTIGO\r\n");
            QString erro;
            try {
                sys::ArquivoInteiro a(alvo);
                a.escreve("CODIGO;NOME\r\n");
                const Entre entre(c.entre);
                if (conjunto) {
                    a.concluiGuardando();
                    a.aceita();
                } else {
                    a.conclui();
                }
            } catch (const sys::ErroGravacao& e) {
                erro = e.texto();
                EXPECT_EQ(e.codigo(), 0);
            }
            if (!c.recusa) {
                EXPECT_EQ(erro, QString());
                EXPECT_EQ(Le(alvo), QByteArray("CODIGO;NOME\r\n"));
            } else if (c.banco) {
                EXPECT_EQ(erro, sys::TextoArquivoDeBanco(alvo));
                EXPECT_EQ(LinhasDoBanco(alvo), 2);
            } else {
                EXPECT_EQ(erro, sys::TextoArquivoTrocado(alvo));
                EXPECT_EQ(Le(alvo), QByteArray("DO OUTRO\r\n"));
            }
            // Neither the working file nor a kept older file is left.
            EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"BALANCETE.CSV"});
        }
}
