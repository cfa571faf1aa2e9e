// The IN86 accounting files of a whole year on a database made by
// zeko-bench-contabil: the ledger staged, the four files built and written with
// their listings. Prints the time of each step and the records of each file;
// the script beside it runs the sqlite3 shell's export of the same rows and
// measures each one's peak memory. Usage:
//   zeko-bench-in86 --banco F --saida DIR/arq.txt
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "taxfiles/In86.h"
#include "taxfiles/PreparacaoRazao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace zeko;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMap<QString, QString> o;
    for (int i = 1; i + 1 < argc; i += 2) o[QString(argv[i]).mid(2)] = argv[i + 1];
    if (!o.contains("banco") || !o.contains("saida")) {
        std::fprintf(stderr, "uso: %s --banco F --saida DIR/arq.txt\n", argv[0]);
        return 2;
    }
    try {
        auto banco = db::Database::open("SQLITE", "DATABASE=" + o["banco"] + ";", QFileInfo(o["banco"]).absolutePath());
        const QDate inicio(2025, 1, 1), fim(2025, 12, 31);
        QElapsedTimer t;
        t.start();
        // As the window stages (PreparaArquivosIn86): at one moment, into the run's own tables.
        db::TabelasTrabalho trabalho(*banco, taxfiles::TabelasRazao);
        db::SnapshotTransaction momento(*banco, trabalho);
        const taxfiles::ContagemPreparacao n =
            taxfiles::PreparaRazao(*banco, {"01", "001", inicio, fim, QDate::currentDate()});
        momento.commit();
        const double preparo = t.nsecsElapsed() / 1e6;
        t.restart();
        const auto arquivos = taxfiles::MontaArquivosIn86(*banco, "01", inicio, fim);
        const double montagem = t.nsecsElapsed() / 1e6;
        t.restart();
        taxfiles::GravaArquivosIn86(arquivos, o["saida"], {"12345678000195", "EMPRESA BENCH", "SAO PAULO"},
                                    QDate::currentDate());
        const double gravacao = t.nsecsElapsed() / 1e6;
        std::printf("lancamentos %d saldos %d contas %d centros %d", n.lancamentos, n.saldos, n.contas, n.centros);
        for (const auto& a : arquivos) std::printf(" %s %d", qPrintable(a.tipo), a.amostra.total);
        std::printf(" preparo_ms %.0f montagem_ms %.0f gravacao_ms %.0f\n", preparo, montagem, gravacao);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falha: %s\n", e.what());
        return 1;
    }
}
