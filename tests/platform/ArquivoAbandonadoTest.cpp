// The files a run keeps locked while it lives are removed by a later run only
// once that run has ended, and only while the name still leads to the file
// that was locked: another file put under the name meanwhile stays, by every
// remover (a whole file's working file, the file writers' working files in the
// temporary folder, an IN86 set's record). A new working file a sweep holds or
// took away is not the writer's.
#include "platform/sys/ArquivoAbandonado.h"
#include "platform/sys/ArquivoInteiro.h"
#include "support/ProcessoFilho.h"
#include "taxfiles/In86.h"
#include "taxfiles/TrabalhosAbandonados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace zeko;

namespace {

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// A file of this user, readable by him only, as the runs make theirs.
void Cria(const QString& caminho, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << caminho.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// Another program's file renamed over the name the remover has just locked.
QString trocado;
void TrocaPorOutro(const QString& caminho) {
    if (caminho != trocado) return;
    Cria(caminho + ".outro", "OUTRO");
    ::rename(QFile::encodeName(caminho + ".outro").constData(), QFile::encodeName(caminho).constData());
}

struct Remocao {
    QString abandonado; // the file a killed run left
    QString efeito;     // what the removal makes of it ("" when nothing but the removal)
};

} // namespace

TEST(ArquivoAbandonado, EveryRemoverLeavesAFileThatTookTheNameAfterTheLock) {
    const struct {
        const char* remover;
        std::function<Remocao(const QString& pasta)> abandona;
        std::function<void(const QString& pasta)> remove;
    } casos[] = {
        {"whole file's working file",
         [](const QString& pasta) {
             const QString final = pasta + "/arq.txt";
             const test::Filho f = test::executaFilho({"grava-interrompido", final});
             EXPECT_TRUE(f.terminou && !f.normal) << f.saida.toStdString();
             const QStringList ficou = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
             EXPECT_EQ(ficou.size(), 1);
             return Remocao{ficou.isEmpty() ? QString() : pasta + "/" + ficou.first(), {}};
         },
         [](const QString& pasta) { sys::ArquivoInteiro(pasta + "/arq.txt").descarta(); }},
        {"working file in the temporary folder",
         [](const QString& pasta) {
             const QString nome = pasta + "/" + taxfiles::PrefixoTrabalho + "AbC123";
             Cria(nome, "TRABALHO");
             return Remocao{nome, {}};
         },
         [](const QString& pasta) {
             const QByteArray tmpdir = qgetenv("TMPDIR");
             qputenv("TMPDIR", QFile::encodeName(pasta));
             taxfiles::RemoveTrabalhosAbandonados();
             if (tmpdir.isNull()) qunsetenv("TMPDIR");
             else qputenv("TMPDIR", tmpdir);
         }},
        {"IN86 set's record",
         [](const QString& pasta) {
             const QString ancora = pasta + "/arq.txt";
             const QString trabalho = pasta + "/.trabalho", final = pasta + "/arqLanc.txt";
             Cria(trabalho, "NOVO");
             const QString registro = sys::ArquivoInteiro::NomeRegistro(ancora);
             Cria(registro, "N " + QFile::encodeName(final).toPercentEncoding() + " " +
                                QFile::encodeName(trabalho).toPercentEncoding() + "\nFIM\n");
             return Remocao{registro, final};
         },
         [](const QString& pasta) { taxfiles::ConjuntoArquivos::recompoe(pasta + "/arq.txt"); }},
    };
    for (const auto& c : casos) {
        for (const bool troca : {false, true}) {
            SCOPED_TRACE(std::string(c.remover) + (troca ? ", renamed over" : ", left as it was"));
            QTemporaryDir dir;
            const Remocao r = c.abandona(dir.path());
            ASSERT_FALSE(r.abandonado.isEmpty());
            trocado = r.abandonado;
            sys::ArquivoAbandonado::aposTrancar = troca ? &TrocaPorOutro : nullptr;
            c.remove(dir.path());
            sys::ArquivoAbandonado::aposTrancar = nullptr;
            EXPECT_EQ(Le(r.abandonado), troca ? QByteArray("OUTRO") : QByteArray("<ausente>"));
            // What the killed run's record said is done only from the record it locked.
            if (!r.efeito.isEmpty()) {
                EXPECT_EQ(Le(r.efeito), troca ? QByteArray("<ausente>") : QByteArray("NOVO"));
            }
        }
    }
}

TEST(ArquivoAbandonado, ALiveOrAnotherUsersFileStays) {
    QTemporaryDir dir;
    const QString nome = dir.filePath("vivo");
    Cria(nome, "VIVO");
    const int vivo = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);
    EXPECT_FALSE(sys::RemoveSeAbandonado(nome, false));
    EXPECT_EQ(Le(nome), "VIVO");
    ::close(vivo);
    if (::geteuid() == 0 && ::chown(QFile::encodeName(nome).constData(), 65534, 65534) == 0) {
        EXPECT_FALSE(sys::RemoveSeAbandonado(nome, true));
        EXPECT_EQ(Le(nome), "VIVO");
    }
    EXPECT_TRUE(sys::RemoveSeAbandonado(nome, false));
    EXPECT_EQ(Le(nome), "<ausente>");
}

// A working file just created is the writer's only once it holds its lock and
// the name still leads to it: a sweep that holds it is about to remove it.
TEST(TrabalhosAbandonados, ANewWorkingFileASweepHoldsOrTookIsNotTheWriters) {
    QTemporaryDir dir;
    const struct {
        const char* caso;
        std::function<int(const QString& nome)> antes; // another program's act; a descriptor to close after
        bool marcado;
    } casos[] = {
        {"fresh", [](const QString&) { return -1; }, true},
        {"a sweep holds it",
         [](const QString& nome) {
             const int fd = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_CLOEXEC);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return fd;
         },
         false},
        {"a sweep took it away and another took the name",
         [](const QString& nome) {
             ::unlink(QFile::encodeName(nome).constData());
             Cria(nome, "OUTRO");
             return -1;
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString nome = dir.filePath(taxfiles::PrefixoTrabalho + QString::number(&c - casos));
        const int fd = ::open(QFile::encodeName(nome).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const int outro = c.antes(nome);
        EXPECT_EQ(taxfiles::MarcaTrabalho(fd, nome), c.marcado);
        if (outro >= 0) ::close(outro);
        ::close(fd);
    }
}
