// The fiscal files' lock of a company holds while its holder lives, whatever
// another program does to the files beside the database, and a holder killed
// is taken over by the next run with no release by hand, also where the
// database's folder is read-only to the stations' user. The stations here are
// other programs: the lock is each process's.
#include "support/EmpresaPlanoTeste.h"
#include "support/ProcessoFilho.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/PreparacaoRazao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zeko;
using namespace zeko::taxfiles;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString EmUsoPorBeto = u("Geração de arquivos fiscais em uso por BETO, tente mais tarde.");

class BloqueioArquivosFiscais : public test::EmpresaPlanoTeste {
protected:
    // Another station holding the lock as `usuario`, run by `antes` (another
    // user's); null, after a failure, when it did not take it.
    std::unique_ptr<QProcess> estacao(const QString& usuario, const QStringList& antes = {}) {
        std::unique_ptr<QProcess> p(test::iniciaFilho({"arquivos-fiscais", db_.folder(), usuario, "MANAD"}, nullptr, antes));
        QByteArray disse;
        if (test::EsperaSaida(*p, "TOMADO", &disse)) return p;
        ADD_FAILURE() << usuario.toStdString() << " did not take the lock: " << disse.toStdString();
        return nullptr;
    }
    // A station that ends of itself: its input closed, it gives the lock back.
    static void encerra(QProcess& p) {
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    QString ocupante() { return OcupanteArquivosFiscais(db_.db(), "01"); }
};

} // namespace

// While a run holds the lock, the hidden file where the lock used to lie is
// removed, or another file renamed over it: the next station is refused, and
// its box names the holder and says to wait, advising no release.
TEST_F(BloqueioArquivosFiscais, ALiveHoldersLockHoldsWhateverBecomesOfTheFileBesideTheDatabase) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the stations here are processes on the embedded database";
    const QString oculto = db_.folder() + "/.zeko-trava-ARQFISCAIS-01";
    const struct {
        const char* caso;
        std::function<void()> faz;
    } casos[] = {
        {"left as it is", [] {}},
        {"removed", [&] { QFile::remove(oculto); }},
        {"renamed over",
         [&] {
             QFile outro(oculto + ".novo");
             ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
             outro.close();
             ASSERT_EQ(::rename(QFile::encodeName(outro.fileName()).constData(), QFile::encodeName(oculto).constData()), 0);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto beto = estacao("BETO");
        ASSERT_TRUE(beto);
        c.faz();
        // This program, another station.
        EXPECT_FALSE(TomaBloqueioArquivos("01", "IN86"));
        EXPECT_EQ(textos(), QStringList{EmUsoPorBeto});
        // Another program.
        const test::Filho outro = test::executaFilho({"arquivos-fiscais", db_.folder(), "CARLA", "IN86"});
        EXPECT_EQ(outro.codigo, 3) << outro.saida.toStdString();
        EXPECT_EQ(outro.caixas, QStringList{EmUsoPorBeto});
        EXPECT_EQ(ocupante(), "BETO");
        encerra(*beto);
        EXPECT_EQ(ocupante(), "");
        EXPECT_TRUE(TomaBloqueioArquivos("01", "IN86"));
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}

// The database's folder read-only to the stations' user (its files writable):
// a killed holder's row is taken over by the next station, no release by
// hand. Run as root, the stations run as nobody, to whom the folder is read-only.
TEST_F(BloqueioArquivosFiscais, AKilledHolderBesideAReadOnlyFolderIsTakenOver) {
    if (!db_.db().embedded()) GTEST_SKIP() << "the stations here are processes on the embedded database";
    QStringList antes;
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            GTEST_SKIP() << "as root a read-only folder is still writable, and setpriv, to run the stations as "
                            "nobody, is not installed";
        // Nobody must reach the database and the child program.
        for (const QString& alvo : {db_.folder(), QCoreApplication::applicationDirPath()})
            for (QDir d(QFileInfo(alvo).absoluteFilePath()); !d.isRoot(); d.cdUp()) {
                if (d.absolutePath() == db_.folder()) continue;
                struct stat st {};
                if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
                    GTEST_SKIP() << "as root a read-only folder is still writable, and nobody cannot reach "
                                 << d.absolutePath().toStdString();
            }
        antes = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    const QByteArray pasta = QFile::encodeName(db_.folder());
    for (const char* sufixo : {"", "-wal", "-shm"})
        ASSERT_EQ(::chmod((pasta + "/zeko.db" + sufixo).constData(), 0666), 0) << sufixo;
    ASSERT_EQ(::chmod(pasta.constData(), 0555), 0);
    {
        const auto beto = estacao("BETO", antes);
        ASSERT_TRUE(beto);
        beto->kill();
        beto->waitForFinished();
    }
    EXPECT_EQ(ocupante(), "BETO");
    const auto carla = estacao("CARLA", antes);
    EXPECT_EQ(ocupante(), "CARLA");
    if (carla) encerra(*carla);
    EXPECT_EQ(ocupante(), "");
    ::chmod(pasta.constData(), 0700);
    EXPECT_TRUE(textos().isEmpty()) << textos().join('\n').toStdString();
}
