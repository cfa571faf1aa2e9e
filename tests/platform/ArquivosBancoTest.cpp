#include "platform/db/Database.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zeko;

namespace {

// An embedded database open in this process, in a folder of its own.
struct BancoAberto {
    BancoAberto() {
        QFile(arquivo()).open(QIODevice::WriteOnly);
        db::OpenOptions o;
        o.creating = true;
        db = db::Database::open(db::EmbeddedServerKind, "DATABASE=zeko.db;", pasta.path(), o);
        db->execute("CREATE TABLE T (A INTEGER)");
    }
    QString arquivo() const { return QDir(pasta.path()).filePath("zeko.db"); }
    QTemporaryDir pasta;
    std::unique_ptr<db::Database> db;
};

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
    bool aindaAberto = false;
    QTimer relogio;
    int passo = 0;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        if (passo++ == 0) {
            d->selectFile(b.arquivo());
            QMetaObject::invokeMethod(d, "accept");
            aindaAberto = d->isVisible();
        } else {
            d->reject();
        }
    });
    relogio.start(20);
    const QString escolhido = ui::dialogs().openFileName("Abrir", b.pasta.path(), "Todos (*)");
    relogio.stop();
    ui::setMessageService(nullptr);
    EXPECT_TRUE(escolhido.isEmpty());
    EXPECT_TRUE(aindaAberto);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, sys::TextoArquivoDoBanco(b.arquivo()));
}
