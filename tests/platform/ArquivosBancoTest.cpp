#include "Processos.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "support/BancoAberto.h"
#include "support/DialogoDigitado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zeko;

namespace {

using test::BancoAberto;

std::string Travas(const QString& arquivo) {
    return test::TravasDe(QCoreApplication::applicationPid(), arquivo).join(" / ").toStdString();
}

// Lists `pasta` as a file dialog or a completer does, with the toolkit's own
// icons and types, until every file's type has been read.
void ListaComIcones(const QString& pasta) {
    QFileSystemModel modelo;
    modelo.setRootPath(pasta);
    const QModelIndex raiz = modelo.index(pasta);
    QElapsedTimer t;
    t.start();
    int lidos = 0;
    while (t.elapsed() < 10000 && lidos < 4) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        lidos = 0;
        for (int i = 0; i < modelo.rowCount(raiz); ++i) {
            const QModelIndex linha = modelo.index(i, 0, raiz);
            modelo.data(linha, Qt::DecorationRole);
            if (!modelo.type(linha).isEmpty()) ++lidos;
        }
    }
    ASSERT_EQ(lidos, 4) << "the folder was not listed";
}

} // namespace

TEST(ArquivosBanco, TellsTheDatabasesFilesByAnyNameAndOnlyWhileOpen) {
    BancoAberto b;
    const QString pasta = b.pasta.path();
    ASSERT_TRUE(QFile::link(b.arquivo(), QDir(pasta).filePath("atalho.db")));
    ASSERT_EQ(::link(QFile::encodeName(b.arquivo()).constData(), QFile::encodeName(pasta + "/outro.db").constData()),
              0);
    QDir(pasta).mkdir("sub");
    const struct {
        QString caminho;
        bool doBanco;
    } casos[] = {
        {b.arquivo(), true},
        {b.arquivo() + "-wal", true},
        {b.arquivo() + "-shm", true},
        {b.arquivo() + "-journal", true}, // not there now: told by its name
        {pasta + "/sub/../zeko.db", true},
        {pasta + "/atalho.db", true},
        {pasta + "/outro.db", true}, // a second name of the same file
        {pasta + "/zeko.db.bak", false},
        {pasta + "/zeko.db-walx", false},
        {pasta + "/sub/zeko.db", false},
        {pasta + "/ECD.TXT", false},
        {QString(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        EXPECT_EQ(sys::EhArquivoDoBanco(c.caminho), c.doBanco);
    }
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta);
    EXPECT_TRUE(sys::EhArquivoDoBanco("zeko.db-wal"));
    QDir::setCurrent(anterior);
    b.db.reset();
    EXPECT_FALSE(sys::EhArquivoDoBanco(b.arquivo()));
    EXPECT_FALSE(sys::EhArquivoDoBanco(pasta + "/outro.db"));
}

// A file written whole takes its name by renaming its working file: over the
// database it would replace the file SQLite has open; a read of it would drop
// the database's locks when it closes.
TEST(ArquivosBanco, NoFileIsWrittenOverNorReadFromTheDatabase) {
    BancoAberto b;
    const qint64 antes = QFileInfo(b.arquivo()).size();
    for (const QString& alvo : {b.arquivo(), b.arquivo() + "-wal"}) {
        SCOPED_TRACE(alvo.toStdString());
        try {
            sys::ArquivoInteiro f(alvo);
            f.escreve("|0000|");
            f.conclui();
            ADD_FAILURE() << "gravou sobre o banco";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), sys::TextoArquivoDoBanco(alvo));
        }
    }
    // Nor is it read as a file the user named (an import, a term's text).
    QFile lido(b.arquivo());
    QString motivo;
    EXPECT_FALSE(sys::AbreLeitura(lido, motivo));
    EXPECT_FALSE(lido.isOpen());
    EXPECT_EQ(motivo, sys::TextoArquivoDoBanco(b.arquivo()));
    EXPECT_EQ(QFileInfo(b.arquivo()).size(), antes);
    EXPECT_EQ(b.db->snapshot("SELECT COUNT(*) FROM T").field(0).toInt(), 0);
    EXPECT_EQ(QDir(b.pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(".zeko.db").size(), 0);
}

// The file dialogs refuse the database's files, chosen or typed, and stay open.
TEST(ArquivosBanco, FileDialogRefusesTheDatabase) {
    BancoAberto b;
    ui::ScriptedMessages caixas;
    ui::setMessageService(&caixas);
    const test::Digitado d = test::DigitaNoDialogo(
        b.arquivo(), [&] { return ui::dialogs().openFileName("Abrir", b.pasta.path(), "Todos (*)"); });
    ui::setMessageService(nullptr);
    EXPECT_TRUE(d.escolhido.isEmpty());
    EXPECT_TRUE(d.aindaAberto);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, sys::TextoArquivoDoBanco(b.arquivo()));
}

// Whatever else in the process opens the database's files (the toolkit's file
// models and type detection, the C++ library), SQLite keeps its locks: closing
// any descriptor of a file would drop every lock the process holds on it.
TEST(ArquivosBanco, OtherCodeOfTheProcessLeavesTheDatabasesLocks) {
    const struct {
        const char* como;
        std::function<void(const BancoAberto&)> le;
    } casos[] = {
        {"QFile",
         [](const BancoAberto& b) {
             for (const QString& f : b.arquivos()) {
                 QFile a(f);
                 EXPECT_FALSE(a.open(QIODevice::ReadOnly)) << f.toStdString();
                 QFile escrita(f);
                 EXPECT_FALSE(escrita.open(QIODevice::Append)) << f.toStdString();
             }
         }},
        {"QMimeDatabase",
         [](const BancoAberto& b) {
             for (const QString& f : b.arquivos()) QMimeDatabase().mimeTypeForFile(f, QMimeDatabase::MatchContent);
         }},
        {"QFileSystemModel", [](const BancoAberto& b) { ListaComIcones(b.pasta.path()); }},
        {"std::ifstream",
         [](const BancoAberto& b) {
             for (const QString& f : b.arquivos()) {
                 std::ifstream arquivo(QFile::encodeName(f).toStdString());
                 EXPECT_FALSE(arquivo.is_open()) << f.toStdString();
             }
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        BancoAberto b;
        b.db->execute("INSERT INTO T VALUES (1)");
        QFile(QDir(b.pasta.path()).filePath("outro.txt")).open(QIODevice::WriteOnly);
        const QString shm = b.arquivo() + "-shm";
        const std::string antesBanco = Travas(b.arquivo()), antesShm = Travas(shm);
        ASSERT_FALSE(antesBanco.empty());
        ASSERT_FALSE(antesShm.empty());
        ASSERT_FALSE(test::OutroProcessoTrava(b.arquivo()));
        c.le(b);
        EXPECT_EQ(Travas(b.arquivo()), antesBanco);
        EXPECT_EQ(Travas(shm), antesShm);
        EXPECT_FALSE(test::OutroProcessoTrava(b.arquivo()));
        EXPECT_FALSE(test::OutroProcessoTrava(shm));
        // The file beside it is anyone's.
        EXPECT_TRUE(QFile(QDir(b.pasta.path()).filePath("outro.txt")).open(QIODevice::ReadOnly));
        b.db->execute("INSERT INTO T VALUES (2)");
        EXPECT_EQ(b.db->snapshot("SELECT COUNT(*) FROM T").field(0).toInt(), 2);
    }
}

// The logs SQLite makes later, by a link or a name not there yet, and a hard
// link: refused to every open of the process, to none once the database closes.
TEST(ArquivosBanco, RefusesEveryNameOfTheDatabasesFilesWhileOpen) {
    BancoAberto b;
    const QString pasta = b.pasta.path();
    ASSERT_TRUE(QFile::link(b.arquivo() + "-journal", QDir(pasta).filePath("diario")));
    ASSERT_TRUE(QFile::link(b.arquivo() + "-shm", QDir(pasta).filePath("atalho")));
    ASSERT_EQ(::link(QFile::encodeName(b.arquivo()).constData(), QFile::encodeName(pasta + "/outro.db").constData()),
              0);
    const auto abre = [](const QString& f) {
        const int fd = ::open(QFile::encodeName(f).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    };
    const struct {
        QString caminho;
        bool abre;
    } casos[] = {
        {b.arquivo() + "-journal", false}, // not there
        {pasta + "/diario", false},        // a link to it
        {pasta + "/atalho", false},
        {pasta + "/outro.db", false},
        {pasta + "/zeko.db-walx", true},
        {pasta + "/zeko.db.pdf", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        EXPECT_EQ(abre(c.caminho), c.abre);
        FILE* f = std::fopen(QFile::encodeName(c.caminho).constData(), "a");
        EXPECT_EQ(f != nullptr, c.abre);
        if (f) std::fclose(f);
    }
    EXPECT_FALSE(QFileInfo::exists(b.arquivo() + "-journal"));
    b.db.reset();
    EXPECT_TRUE(abre(pasta + "/outro.db"));
}
