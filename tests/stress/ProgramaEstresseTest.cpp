// The stress programs' own machinery: a station is waited for while it shows
// progress, a crash is told from the kill the parent sent, and the program
// ends cleanly whatever way a mode leaves.
#include "Invariantes.h"
#include "Processos.h"
#include "platform/db/Database.h"
#include "support/ProxyServidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace zeko;

TEST(ProcessosEstresse, AChildIsWaitedForWhileItPrintsAndGivenUpWhenSilent) {
    // Four seconds in all, never more than half a second without a line.
    QProcess falante, calado;
    falante.start("sh", {"-c", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i; sleep 0.4; done"});
    calado.start("sh", {"-c", "echo comeca; exec sleep 60"});
    std::vector<test::Acompanhado> filhos{{&falante}, {&calado}};
    test::EsperaComProgresso(filhos, 2500);
    EXPECT_FALSE(filhos[0].parado);
    EXPECT_EQ(falante.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filhos[0].saida.count('\n'), 10);
    EXPECT_TRUE(filhos[1].parado);
    EXPECT_EQ(filhos[1].saida, "comeca\n");
    EXPECT_EQ(calado.state(), QProcess::NotRunning);
}

TEST(ProcessosEstresse, OnlyTheKillSentCountsAsADeath) {
    const struct {
        const char* caso;
        const char* comando;
        test::FimFilho fim;
    } casos[] = {
        {"still running when killed", "exec sleep 60", test::FimFilho::Morto},
        {"ended by itself before the kill", "exit 0", test::FimFilho::Concluido},
        {"failed by itself before the kill", "exit 1", test::FimFilho::Concluido},
        {"crashed before the kill", "kill -SEGV $$", test::FimFilho::Caiu},
        {"aborted before the kill", "kill -ABRT $$", test::FimFilho::Caiu},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QProcess p;
        p.start("sh", {"-c", c.comando});
        ASSERT_TRUE(p.waitForStarted());
        // Ended by now, but not yet seen ended: the kill is sent all the same.
        QThread::msleep(300);
        EXPECT_EQ(test::MataEClassifica(p), c.fim);
    }
}

TEST(ProgramaEstresse, EndsByItselfWhenAModeLeavesEarly) {
    QTemporaryDir dir;
    const auto banco = test::CriaBancoEstresse(dir.path());
    const QString programa = QDir(QCoreApplication::applicationDirPath()).filePath("zeko_stress");
    const struct {
        const char* caso;
        QStringList argumentos;
        int codigo;
    } casos[] = {
        // No open batch to effectuate: the run ends before it starts.
        {"a long run with nothing to do", {"longo", dir.path(), "efetiva-mes", "1"}, 3},
        {"a station with no database", {"estacao", QDir(dir.path()).filePath("nada"), "1", "1", "5"}, 1},
        {"a station of no steps", {"estacao", dir.path(), "1", "1", "0"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, c.argumentos);
        ASSERT_TRUE(p.waitForFinished(60000));
        const std::string saida = p.readAll().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida;
        EXPECT_EQ(p.exitCode(), c.codigo) << saida;
    }
}

// The server down as the stations end (a restart): the final check waits for it
// instead of giving up, and the test database is dropped once it answers again.
TEST(ProgramaEstresse, AServerDownAtTheEndIsWaitedForAndItsDatabaseDropped) {
    const QString base = qEnvironmentVariable("ZEKO_SERVIDOR_TESTE");
    if (!cenario::testeNoServidor() || base.isEmpty()) GTEST_SKIP() << "só no servidor de teste";
    test::ProxyServidor rede(base);
    // Every connection of this test, the server's administration included, goes through the proxy.
    qputenv("ZEKO_SERVIDOR_TESTE", rede.conexao(base).toUtf8());
    auto volta = [&rede] {
        return std::thread([&rede] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            rede.volta();
        });
    };
    QString nome;
    {
        QTemporaryDir dir;
        auto banco = test::CriaBancoEstresse(dir.path());
        nome = db::connectStringValue(banco->conexao(), "DATABASE");
        rede.cai();
        EXPECT_THROW(test::AbreBancoEstresseComEspera(dir.path(), 0), db::DbError);
        std::thread t = volta();
        EXPECT_TRUE(test::AbreBancoEstresseComEspera(dir.path(), 60000));
        t.join();
        rede.cai();
        t = volta();
        banco.reset();
        t.join();
    }
    qputenv("ZEKO_SERVIDOR_TESTE", base.toUtf8());
    db::OpenOptions o;
    o.creating = true;
    auto adm = db::Database::open("ORACLE", base + "DATABASE=postgres;", QString(), o);
    EXPECT_TRUE(adm->snapshot("SELECT 1 FROM pg_database WHERE datname = ?", {nome}).eof()) << nome.toStdString();
}
