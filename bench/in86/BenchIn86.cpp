// The IN86 accounting files of a whole year on a database made by
// zeko-bench-contabil: the ledger staged, the four files built and written with
// their listings. Prints the time of each step and the records of each file;
// the script beside it runs the sqlite3 shell's export of the same rows and
// measures each one's peak memory. Usage:
//   zeko-bench-in86 --banco F --saida DIR/arq.txt [--estagio ARQ]
// --estagio writes the staged entry rows, as the sqlite3 shell prints the same
// SELECT of its own staging: the staging lives in the connection's own tables,
// gone with the run, so only the run itself can show them.
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "taxfiles/In86.h"
#include "taxfiles/PreparacaoRazao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

using namespace zeko;

namespace {

// The rows of `sql` as the sqlite3 shell prints them in its list mode: each
// value's text (NULL empty) joined by '|', a line a row.
bool EscreveComoShell(db::Database& banco, const char* sql, const QString& arquivo) {
    auto* h = static_cast<sqlite3*>(banco.sqliteHandle());
    QFile f(arquivo);
    sqlite3_stmt* st = nullptr;
    if (!h || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    QByteArray linha;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        linha.clear();
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i > 0) linha += '|';
            if (const auto* t = sqlite3_column_text(st, i)) linha.append(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, i));
        }
        linha += '\n';
        if (f.write(linha) != linha.size()) break;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE && f.flush();
}

} // namespace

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
        if (o.contains("estagio") &&
            !EscreveComoShell(*banco,
                              "SELECT CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, "
                              "typeof(VALOR), SINAL, NUMEROARQUIVO, NUMEROLANC, HISTORICO, INDLANCAMENTO FROM TFCtbLanc ORDER BY "
                              "CODIGOEMP, NUMEROARQUIVO, NUMEROLANC",
                              o["estagio"])) {
            std::fprintf(stderr, "falha: o estágio não foi escrito em %s\n", qPrintable(o["estagio"]));
            return 1;
        }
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
