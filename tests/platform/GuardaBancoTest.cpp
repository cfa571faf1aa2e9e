// Every function the guard of the open database's files takes the place of,
// called as the process calls it (its exported name), on each of the
// database's files: refused as the database's, the locks kept, the file
// untouched; the same call on an ordinary file is not refused. The table is
// checked against the one list of those functions, and the toolkit's own
// calls that move, remove, copy or save a file by name meet the list there.
#include "Processos.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/sys/GuardaBanco.h"
#include "platform/ui/Dialogs.h"
#include "support/BancoAberto.h"
#include "support/ModoArquivo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace zeko;

namespace {

const std::set<std::string>& Lista() {
    static const std::set<std::string> nomes = {
#define ZEKO_GUARDADA(nome) #nome,
#include "platform/sys/GuardaBancoFuncoes.inc"
#undef ZEKO_GUARDADA
    };
    return nomes;
}

// The function the process calls by that name: the program's own when it
// exports it, the C library's otherwise.
template <class F>
F Funcao(const char* nome) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, nome));
}

using Abre = int (*)(const char*, int, ...);
using AbreEm = int (*)(int, const char*, int, ...);
using Abre2 = int (*)(const char*, int);
using AbreEm2 = int (*)(int, const char*, int);
using Cria = int (*)(const char*, mode_t);
using AbreFluxo = FILE* (*)(const char*, const char*);
using ReabreFluxo = FILE* (*)(const char*, const char*, FILE*);
using Apaga = int (*)(const char*);
using ApagaEm = int (*)(int, const char*, int);
using Dois = int (*)(const char*, const char*);
using RenomeiaEm = int (*)(int, const char*, int, const char*);
using RenomeiaEm2 = int (*)(int, const char*, int, const char*, unsigned);
using Corta = int (*)(const char*, off_t);
using LigaEm = int (*)(int, const char*, int, const char*, int);
using LigaSimbolicoEm = int (*)(const char*, int, const char*);
using CriaPastaEm = int (*)(int, const char*, mode_t);

// A call's outcome: refused as the database's, or what else it did.
bool Recusado(int r) { return r < 0 && errno == sys::guarda::ErroDoBanco; }
bool Descritor(int fd) {
    const int erro = errno;
    if (fd >= 0) ::close(fd);
    errno = erro;
    return Recusado(fd);
}
bool Fluxo(FILE* f) {
    const int erro = errno;
    if (f) std::fclose(f);
    errno = erro;
    return !f && errno == sys::guarda::ErroDoBanco;
}

// Each function on the file `alvo`; `outro` is an ordinary file of the same
// folder (the source of a rename or a link). True when it was refused.
using Chamada = std::function<bool(const char* alvo, const char* outro)>;

const std::map<std::string, Chamada>& Tabela() {
    static const std::map<std::string, Chamada> t = {
        {"open", [](const char* a, const char*) { return Descritor(Funcao<Abre>("open")(a, O_RDONLY | O_CLOEXEC)); }},
        {"open64",
         [](const char* a, const char*) { return Descritor(Funcao<Abre>("open64")(a, O_RDWR | O_CLOEXEC)); }},
        {"openat",
         [](const char* a, const char*) {
             return Descritor(Funcao<AbreEm>("openat")(AT_FDCWD, a, O_RDONLY | O_CLOEXEC));
         }},
        {"openat64",
         [](const char* a, const char*) {
             return Descritor(Funcao<AbreEm>("openat64")(AT_FDCWD, a, O_WRONLY | O_APPEND | O_CLOEXEC));
         }},
        {"__open_2",
         [](const char* a, const char*) { return Descritor(Funcao<Abre2>("__open_2")(a, O_RDONLY | O_CLOEXEC)); }},
        {"__open64_2",
         [](const char* a, const char*) { return Descritor(Funcao<Abre2>("__open64_2")(a, O_RDONLY | O_CLOEXEC)); }},
        {"__openat_2",
         [](const char* a, const char*) {
             return Descritor(Funcao<AbreEm2>("__openat_2")(AT_FDCWD, a, O_RDONLY | O_CLOEXEC));
         }},
        {"__openat64_2",
         [](const char* a, const char*) {
             return Descritor(Funcao<AbreEm2>("__openat64_2")(AT_FDCWD, a, O_RDONLY | O_CLOEXEC));
         }},
        {"creat", [](const char* a, const char*) { return Descritor(Funcao<Cria>("creat")(a, 0600)); }},
        {"creat64", [](const char* a, const char*) { return Descritor(Funcao<Cria>("creat64")(a, 0600)); }},
        {"fopen", [](const char* a, const char*) { return Fluxo(Funcao<AbreFluxo>("fopen")(a, "r")); }},
        {"fopen64", [](const char* a, const char*) { return Fluxo(Funcao<AbreFluxo>("fopen64")(a, "a")); }},
        {"freopen",
         [](const char* a, const char*) {
             return Fluxo(Funcao<ReabreFluxo>("freopen")(a, "r", std::fopen("/dev/null", "r")));
         }},
        {"freopen64",
         [](const char* a, const char*) {
             return Fluxo(Funcao<ReabreFluxo>("freopen64")(a, "w", std::fopen("/dev/null", "r")));
         }},
        {"unlink", [](const char* a, const char*) { return Recusado(Funcao<Apaga>("unlink")(a)); }},
        {"unlinkat", [](const char* a, const char*) { return Recusado(Funcao<ApagaEm>("unlinkat")(AT_FDCWD, a, 0)); }},
        {"remove", [](const char* a, const char*) { return Recusado(Funcao<Apaga>("remove")(a)); }},
        // Renamed away and renamed onto.
        {"rename",
         [](const char* a, const char* o) {
             const auto f = Funcao<Dois>("rename");
             return Recusado(f(a, o)) && Recusado(f(o, a));
         }},
        {"renameat",
         [](const char* a, const char* o) {
             const auto f = Funcao<RenomeiaEm>("renameat");
             return Recusado(f(AT_FDCWD, a, AT_FDCWD, o)) && Recusado(f(AT_FDCWD, o, AT_FDCWD, a));
         }},
        {"renameat2",
         [](const char* a, const char* o) {
             const auto f = Funcao<RenomeiaEm2>("renameat2");
             return Recusado(f(AT_FDCWD, a, AT_FDCWD, o, 0)) && Recusado(f(AT_FDCWD, o, AT_FDCWD, a, 0));
         }},
        {"truncate", [](const char* a, const char*) { return Recusado(Funcao<Corta>("truncate")(a, 0)); }},
        {"truncate64", [](const char* a, const char*) { return Recusado(Funcao<Corta>("truncate64")(a, 0)); }},
        // A new name onto the file (where it is not there yet: a log SQLite
        // would take for its own).
        {"link", [](const char* a, const char* o) { return Recusado(Funcao<Dois>("link")(o, a)); }},
        {"linkat",
         [](const char* a, const char* o) {
             return Recusado(Funcao<LigaEm>("linkat")(AT_FDCWD, o, AT_FDCWD, a, 0));
         }},
        {"symlink", [](const char* a, const char* o) { return Recusado(Funcao<Dois>("symlink")(o, a)); }},
        {"symlinkat",
         [](const char* a, const char* o) {
             return Recusado(Funcao<LigaSimbolicoEm>("symlinkat")(o, AT_FDCWD, a));
         }},
        // A folder under the name.
        {"mkdir", [](const char* a, const char*) { return Recusado(Funcao<Cria>("mkdir")(a, 0700)); }},
        {"mkdirat", [](const char* a, const char*) { return Recusado(Funcao<CriaPastaEm>("mkdirat")(AT_FDCWD, a, 0700)); }},
    };
    return t;
}

using test::BancoAberto;

std::string Travas(const QString& arquivo) {
    return test::TravasDe(QCoreApplication::applicationPid(), arquivo).join(" / ").toStdString();
}

// What a file is: its identity and size, or absent.
std::string Estado(const QString& arquivo) {
    struct stat st {};
    if (lstat(QFile::encodeName(arquivo).constData(), &st) != 0) return "ausente";
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_size);
}

// The files of a database this process has open, copied as another program would.
bool CopiaComoOutroProcesso(const QString& de, const QString& para) {
    QByteArray destino = QFile::encodeName(para);
    return test::ComoOutroProcesso(
        [](const char* origem, void* dados) {
            const int a = int(syscall(SYS_openat, AT_FDCWD, origem, O_RDONLY | O_CLOEXEC));
            const int b = int(syscall(SYS_openat, AT_FDCWD, static_cast<const char*>(dados),
                                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
            bool ok = a >= 0 && b >= 0;
            char bloco[4096];
            for (ssize_t n = 0; ok && (n = ::read(a, bloco, sizeof bloco)) > 0;) ok = ::write(b, bloco, size_t(n)) == n;
            return ok;
        },
        QFile::encodeName(de).constData(), destino.data());
}

} // namespace

TEST(GuardaBanco, TheTableCallsEveryFunctionOfTheList) {
    std::set<std::string> daTabela;
    for (const auto& [nome, chamada] : Tabela()) daTabela.insert(nome);
    EXPECT_EQ(daTabela, Lista());
    for (const std::string& nome : Lista()) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, nome.c_str()), dlsym(RTLD_NEXT, nome.c_str()))
            << nome << " is not this program's own";
    }
}

TEST(GuardaBanco, EveryGuardedCallRefusesEachOfTheDatabasesFilesAndKeepsItsLocks) {
    BancoAberto b;
    b.db->execute("INSERT INTO T VALUES (1)");
    const QString pasta = b.pasta.path();
    const QString outro = QDir(pasta).filePath("outro.txt");
    const QStringList arquivos = {b.arquivo(), b.arquivo() + "-wal", b.arquivo() + "-shm", b.arquivo() + "-journal"};
    // A link to the database and a second name of it are the database too.
    ASSERT_TRUE(QFile::link(b.arquivo() + "-wal", QDir(pasta).filePath("atalho")));
    ASSERT_EQ(::link(QFile::encodeName(b.arquivo()).constData(), QFile::encodeName(pasta + "/copia.db").constData()),
              0);
    const std::string antesBanco = Travas(b.arquivo()), antesShm = Travas(b.arquivo() + "-shm");
    ASSERT_FALSE(antesBanco.empty());
    ASSERT_FALSE(antesShm.empty());
    for (const auto& [nome, chamada] : Tabela()) {
        SCOPED_TRACE(nome);
        for (const QString& alvo : arquivos + QStringList{pasta + "/copia.db"}) {
            SCOPED_TRACE(alvo.toStdString());
            QFile(outro).open(QIODevice::WriteOnly);
            const std::string antes = Estado(alvo);
            EXPECT_TRUE(chamada(QFile::encodeName(alvo).constData(), QFile::encodeName(outro).constData()));
            EXPECT_EQ(Estado(alvo), antes);
            EXPECT_EQ(Travas(b.arquivo()), antesBanco);
            EXPECT_EQ(Travas(b.arquivo() + "-shm"), antesShm);
        }
        // Truncating or opening through a link reaches the log itself.
        if (nome.find("trunc") != std::string::npos || nome.find("open") != std::string::npos) {
            EXPECT_TRUE(chamada(QFile::encodeName(pasta + "/atalho").constData(), QFile::encodeName(outro).constData()));
        }
        // An ordinary file of the same folder is anyone's.
        const QString comum = QDir(pasta).filePath("comum.txt");
        QFile::remove(comum);
        QFile(outro).open(QIODevice::WriteOnly);
        if (nome.find("open") != std::string::npos || nome.find("trunc") != std::string::npos ||
            nome.find("unlink") != std::string::npos || nome == "remove")
            QFile(comum).open(QIODevice::WriteOnly);
        EXPECT_FALSE(chamada(QFile::encodeName(comum).constData(), QFile::encodeName(outro).constData()));
        QDir(pasta).rmdir("comum.txt"); // made by a mkdir
    }
    EXPECT_FALSE(test::OutroProcessoTrava(b.arquivo()));
    // A link itself goes as any link; the log stays.
    EXPECT_TRUE(QFile::remove(QDir(pasta).filePath("atalho")));
    EXPECT_TRUE(QFileInfo::exists(b.arquivo() + "-wal"));
    // SQLite itself still opens, makes and removes its files: an undo journal
    // per transaction, the log removed and made again.
    b.db->execute("PRAGMA journal_mode = DELETE");
    EXPECT_FALSE(QFileInfo::exists(b.arquivo() + "-wal"));
    b.db->execute("INSERT INTO T VALUES (2)");
    EXPECT_FALSE(QFileInfo::exists(b.arquivo() + "-journal"));
    b.db->execute("PRAGMA journal_mode = WAL");
    b.db->execute("INSERT INTO T VALUES (3)");
    EXPECT_EQ(b.db->snapshot("SELECT COUNT(*) FROM T").field(0).toInt(), 3);
    // Closed, the files are anyone's.
    b.db.reset();
    EXPECT_TRUE(QFile::remove(pasta + "/copia.db"));
}

// The toolkit's own calls that rename, remove, copy, cut, link or save a file
// by name, whichever C library functions it reaches them through: onto each
// of the open database's files none of them succeeds and none changes the
// file; through a link they reach the database and fail alike (the link
// itself may go as any link). A function the toolkit uses and the guard's
// list lacks shows here as the database moved, removed or replaced.
TEST(GuardaBanco, TheToolkitsOwnCallsMoveRemoveNorReplaceNoneOfTheDatabasesFiles) {
    BancoAberto b;
    b.db->execute("INSERT INTO T VALUES (1)");
    QDir pasta(b.pasta.path());
    // The user's trash, in a folder of the test's own while it runs.
    QTemporaryDir dados;
    struct Lixeira {
        explicit Lixeira(const QString& pasta) { qputenv("XDG_DATA_HOME", QFile::encodeName(pasta)); }
        ~Lixeira() {
            if (antes.isNull()) qunsetenv("XDG_DATA_HOME");
            else qputenv("XDG_DATA_HOME", antes);
        }
        const QByteArray antes = qgetenv("XDG_DATA_HOME");
    } lixeira(dados.path());
    const QString outro = pasta.filePath("outro.txt"), novo = pasta.filePath("movido.txt");
    const auto Nome = [](const QString& a) { return QFile::encodeName(a).toStdString(); };
    namespace fs = std::filesystem;
    const auto Fs = [](const std::function<bool()>& f) {
        try {
            return f();
        } catch (const fs::filesystem_error&) {
            return false;
        }
    };
    const auto salva = [](const QString& alvo) {
        QSaveFile f(alvo);
        return f.open(QIODevice::WriteOnly) && f.write("CODIGO;NOME\r\n") > 0 && f.commit();
    };
    const struct {
        const char* chamada;
        std::function<bool(const QString& alvo)> faz; // true: it did what it was asked
    } chamadas[] = {
        {"QFile::rename away", [&](const QString& a) { return QFile::rename(a, novo); }},
        {"QFile::rename onto", [&](const QString& a) { return QFile::rename(outro, a); }},
        {"QFile::remove", [](const QString& a) { return QFile::remove(a); }},
        {"QFile::copy away", [&](const QString& a) { return QFile::copy(a, novo); }},
        {"QFile::copy onto", [&](const QString& a) { return QFile::copy(outro, a); }},
        {"QFile::resize", [](const QString& a) { return QFile::resize(a, 0); }},
        {"QFile::link onto", [&](const QString& a) { return QFile::link(outro, a); }},
        {"QFile::moveToTrash", [](const QString& a) { return QFile::moveToTrash(a); }},
        {"QFile::open Truncate", [](const QString& a) { return QFile(a).open(QIODevice::WriteOnly | QIODevice::Truncate); }},
        {"QDir::rename away", [&](const QString& a) { return pasta.rename(QFileInfo(a).fileName(), "movido.txt"); }},
        {"QDir::rename onto", [&](const QString& a) { return pasta.rename("outro.txt", QFileInfo(a).fileName()); }},
        {"QDir::remove", [&](const QString& a) { return pasta.remove(QFileInfo(a).fileName()); }},
        // A folder under a log's name not there yet: no other station would
        // open the database.
        {"QDir::mkdir", [&](const QString& a) { return pasta.mkdir(QFileInfo(a).fileName()); }},
        {"QDir::mkpath", [](const QString& a) { return QDir().mkpath(a + "/sub"); }},
        {"QSaveFile", salva},
        {"QSaveFile direct",
         [](const QString& a) {
             QSaveFile f(a);
             f.setDirectWriteFallback(true);
             return f.open(QIODevice::WriteOnly) && f.write("X") > 0 && f.commit();
         }},
        {"QTemporaryFile::rename",
         [&](const QString& a) {
             QTemporaryFile t(pasta.filePath("XXXXXX"));
             return t.open() && t.write("X") > 0 && t.rename(a);
         }},
        // A lock file it cannot read is taken for one its owner left: removed.
        {"QLockFile",
         [](const QString& a) {
             QLockFile l(a);
             l.setStaleLockTime(1);
             return l.tryLock(0);
         }},
        {"QSettings",
         [](const QString& a) {
             QSettings s(a, QSettings::IniFormat);
             s.setValue("Servidor", "SQLITE");
             s.sync();
             return s.status() == QSettings::NoError;
         }},
        {"QDir::removeRecursively", [&](const QString&) { return QDir(pasta).removeRecursively(); }},
        // The C++ library's, alike.
        {"std::rename away", [&](const QString& a) { return std::rename(Nome(a).c_str(), Nome(novo).c_str()) == 0; }},
        {"std::remove", [&](const QString& a) { return std::remove(Nome(a).c_str()) == 0; }},
        {"std::filesystem::rename onto", [&](const QString& a) { return Fs([&] { return fs::rename(Nome(outro), Nome(a)), true; }); }},
        {"std::filesystem::remove_all", [&](const QString& a) { return Fs([&] { return fs::remove_all(Nome(a)) > 0; }); }},
        {"std::filesystem::copy_file onto",
         [&](const QString& a) {
             return Fs([&] { return fs::copy_file(Nome(outro), Nome(a), fs::copy_options::overwrite_existing); });
         }},
        {"std::filesystem::resize_file", [&](const QString& a) { return Fs([&] { return fs::resize_file(Nome(a), 0), true; }); }},
        {"std::filesystem::create_directory", [&](const QString& a) { return Fs([&] { return fs::create_directory(Nome(a)); }); }},
        {"std::ofstream", [&](const QString& a) { return std::ofstream(Nome(a)).is_open(); }},
    };
    const QString atalho = pasta.filePath("atalho.db"), segundo = pasta.filePath("segundo.db");
    ASSERT_EQ(::link(QFile::encodeName(b.arquivo()).constData(), QFile::encodeName(segundo).constData()), 0);
    QStringList alvos;
    for (const char* sufixo : sys::guarda::SufixosDoBanco) alvos << b.arquivo() + sufixo;
    alvos << b.arquivo() << segundo << atalho;
    const std::string travas = Travas(b.arquivo());
    ASSERT_FALSE(travas.empty());
    const auto estados = [&] {
        QStringList e;
        for (const QString& a : alvos.mid(0, alvos.size() - 1)) e << QString::fromStdString(Estado(a));
        return e;
    };
    const QStringList antes = estados();
    for (const auto& c : chamadas) {
        for (const QString& alvo : alvos) {
            SCOPED_TRACE(std::string(c.chamada) + " " + alvo.toStdString());
            sys::ArquivoInteiro::Grava(outro, "antigo\r\n");
            QFile::remove(novo);
            if (!QFileInfo(atalho).isSymLink()) {
                QFile::remove(atalho); // a file renamed over the link
                ASSERT_TRUE(QFile::link(b.arquivo(), atalho));
            }
            const bool fez = c.faz(alvo);
            if (alvo != atalho) {
                EXPECT_FALSE(fez);
            }
            // A file moved or removed: what follows would only repeat it.
            ASSERT_EQ(estados(), antes);
            ASSERT_EQ(Travas(b.arquivo()), travas);
        }
    }
    b.db->execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(b.db->snapshot("SELECT COUNT(*) FROM T").field(0).toInt(), 2);
    EXPECT_FALSE(test::OutroProcessoTrava(b.arquivo()));
}

// A file the user named for reading is refused in the program's words, not as
// a missing permission.
TEST(GuardaBanco, ARefusedOpenSaysTheFileIsTheDatabases) {
    BancoAberto b;
    errno = 0;
    QFile f(b.arquivo() + "-wal");
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(errno, sys::guarda::ErroDoBanco);
    EXPECT_EQ(sys::TextoFalhaCriacao(b.arquivo(), sys::guarda::ErroDoBanco),
              QString::fromUtf8("Não foi possível criar o arquivo %1: o arquivo é do banco de dados em uso.")
                  .arg(QDir::toNativeSeparators(b.arquivo())));
}

// A database not open in this process (another station's, or a closed copy)
// is not replaced either, by any name leading to it; an ordinary file of the
// same folder still is.
TEST(GuardaBanco, TheWriterRefusesADatabaseNotInUseAndReplacesAnOrdinaryFile) {
    QTemporaryDir dir;
    const QString pasta = dir.path();
    const QString banco = QDir(pasta).filePath("zeko.db");
    {
        BancoAberto b;
        b.db->execute("INSERT INTO T VALUES (2)");
        b.db.reset();
        ASSERT_TRUE(QFile::copy(b.arquivo(), banco));
    }
    ASSERT_TRUE(QFile::link(banco, QDir(pasta).filePath("atalho.db")));
    ASSERT_TRUE(QFile::link(banco + "-wal", QDir(pasta).filePath("atalho-wal")));
    ASSERT_EQ(::link(QFile::encodeName(banco).constData(), QFile::encodeName(pasta + "/segundo").constData()), 0);
    const QString comum = QDir(pasta).filePath("ECD.TXT");
    sys::ArquivoInteiro::Grava(comum, "antigo\r\n");
    const QByteArray antes = [&] {
        QFile f(banco);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const struct {
        QString alvo;
        QString texto;
    } casos[] = {
        {banco, sys::TextoArquivoDeBanco(banco)},
        {banco + "-wal", sys::TextoArquivoDeBanco(banco + "-wal")}, // not there: by its name beside the database
        {banco + "-shm", sys::TextoArquivoDeBanco(banco + "-shm")},
        {banco + "-journal", sys::TextoArquivoDeBanco(banco + "-journal")},
        {pasta + "/atalho.db", sys::TextoArquivoDeBanco(pasta + "/atalho.db")},
        {pasta + "/atalho-wal", sys::TextoArquivoDeBanco(pasta + "/atalho-wal")},
        {pasta + "/segundo", sys::TextoArquivoDeBanco(pasta + "/segundo")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alvo.toStdString());
        try {
            sys::ArquivoInteiro::Grava(c.alvo, "CODIGO;NOME\r\n");
            ADD_FAILURE() << "gravou sobre o banco";
        } catch (const sys::ErroGravacao& e) {
            EXPECT_EQ(e.texto(), c.texto);
            EXPECT_EQ(e.codigo(), 0);
        }
    }
    QFile f(banco);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    for (const char* nome : {"zeko.db-wal", "zeko.db-shm", "zeko.db-journal"})
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(nome))) << nome;
    sys::ArquivoInteiro::Grava(comum, "novo\r\n");
    QFile c(comum);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "novo\r\n");
    // The files beside a database are told by their first bytes too, whatever
    // their names.
    db::OpenOptions criacao;
    criacao.creating = true;
    auto db = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + banco + ";", QString(), criacao);
    db->execute("INSERT INTO T VALUES (3)");
    for (const char* sufixo : {"-wal", "-shm"}) {
        const QString copia = QDir(pasta).filePath(QString("copia%1.bin").arg(sufixo));
        ASSERT_TRUE(CopiaComoOutroProcesso(banco + sufixo, copia));
        EXPECT_TRUE(sys::EhBancoDeDados(copia)) << sufixo;
    }
    EXPECT_FALSE(sys::EhBancoDeDados(comum));
}

// The programs' file dialogs offer no delete, rename or new folder (the folder
// may be the database's), and a file to be written is still chosen there.
TEST(GuardaBanco, TheFileDialogsOfferNoDeleteNorRenameAndStillSave) {
    BancoAberto b;
    const QString novo = QDir(b.pasta.path()).filePath("balancete.csv");
    bool somenteLeitura = false;
    QStringList oferecidas;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        relogio.stop();
        somenteLeitura = d->testOption(QFileDialog::ReadOnly);
        for (const char* acao : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"}) {
            auto* a = d->findChild<QAction*>(acao);
            if (!a || a->isVisible()) oferecidas << acao;
        }
        // Typed into the name field: once the field has the focus, a
        // selectFile() no longer writes it.
        if (auto* campo = d->findChild<QLineEdit*>("fileNameEdit")) campo->setText(novo);
        QMetaObject::invokeMethod(d, "accept");
    });
    relogio.start(20);
    const QString escolhido = ui::dialogs().saveFileName("Gera Arq.", b.pasta.path(), "Todos (*)");
    relogio.stop();
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(oferecidas, QStringList());
    EXPECT_EQ(escolhido, novo);
}

// A program whose calls do not reach the guard (it exports none of its
// functions) opens no embedded database, and says why.
TEST(GuardaBanco, AProgramWithoutTheGuardOpensNoDatabaseAndSaysWhy) {
    QTemporaryDir dir;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath("zeko_sem_guarda"), {dir.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString saida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 1) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString::fromUtf8("O banco de dados %1 não foi aberto: a proteção dos seus arquivos não "
                                                 "pôde ser instalada (a função open do sistema não passa pela "
                                                 "proteção neste programa).")
                                   .arg(QDir::toNativeSeparators(QDir(dir.path()).filePath("zeko.db")))))
        << saida.toStdString();
    EXPECT_FALSE(saida.contains("ABRIU"));
}
