// The accounting book file (book G) of January to November on a database made
// by zeko-bench-contabil (every batch effectuated, the months closed by the
// script, no annual closing: a year's book would be refused without it),
// beside the month's trial balance of the same data. Prints the lines and the
// time of each, and the time the layout's check (which the writer runs on
// every byte it writes) takes over the written file alone, and the checks made
// before it (median of 5); the script beside it measures the peak memory and
// a sqlite3 shell dump of the same rows.
// Usage:
//   zeko-bench-ecd --banco F --arquivo out.txt
#include "comum/BalanceteMes.h"
#include "comum/EmpresaArquivos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/Ecd.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zeko;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMap<QString, QString> o;
    if (!bench::OpcoesBancoArquivo(argc, argv, o)) return 2;
    try {
        db::Database& b = bench::AbreSessaoEmpresa(o["banco"]);
        // What the file needs of the company, made once.
        bench::PreparaEmpresaArquivos(b);
        // The book's signers: one legal responsible.
        if (b.snapshot("SELECT Codigo FROM QUALASSINANTE WHERE Codigo = '203'").eof())
            b.execute("INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('203', 'Diretor')");
        b.execute("DELETE FROM TITULAR WHERE CodigoEmp = '01'");
        b.execute("INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, QUALASSINANTE, "
                  "SIGNATARIO, RESPLEGAL) VALUES ('01', '01', 'DIRETOR BENCH', '11144477735', '203', 'S', 'S')");
        taxfiles::ParametrosEcd p;
        p.empresa = "01";
        p.plano = "001";
        p.inicio = QDate(2025, 1, 1);
        p.fim = QDate(2025, 11, 30);
        p.numeroTermo = "1";
        QElapsedTimer t;
        // The checks made before the book (the run's, and the final date's
        // Enter, which asks whether the period has a line a book carries),
        // each the median of 5.
        const auto mediana = [&](const std::function<void()>& f) {
            std::vector<double> v;
            for (int i = 0; i < 5; ++i) {
                t.restart();
                f();
                v.push_back(t.nsecsElapsed() / 1e6);
            }
            std::sort(v.begin(), v.end());
            return v[2];
        };
        const double preconferencia = mediana([&] {
            if (const QStringList f = taxfiles::FaltasEcd(b, p); !f.isEmpty())
                throw std::runtime_error(f.join('\n').toStdString());
        });
        const double sondagem = mediana([&] {
            if (!taxfiles::TemLancamentosSped(b, p.empresa, p.plano, p.inicio, p.fim))
                throw std::runtime_error("sem lançamentos");
        });
        t.start();
        taxfiles::GeraArquivoEcd(b, p, o["arquivo"]);
        const double arquivo = t.nsecsElapsed() / 1e6;
        long linhas = 0;
        {
            QFile f(o["arquivo"]);
            if (f.open(QIODevice::ReadOnly))
                while (!f.atEnd()) {
                    f.readLine();
                    ++linhas;
                }
        }
        double conferencia = 0;
        {
            QFile f(o["arquivo"]);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo não lido");
            // A megabyte at a time, as the writer feeds it.
            t.restart();
            const taxfiles::VerificadorLeiaute v = taxfiles::VerificadorLeiaute::Ecd("9");
            taxfiles::ConferenciaLeiaute c(v);
            while (!f.atEnd()) c.acrescenta(f.read(1 << 20));
            const QStringList faltas = c.conclui();
            conferencia = t.nsecsElapsed() / 1e6;
            if (!faltas.isEmpty()) throw std::runtime_error(faltas.join('\n').toStdString());
        }
        t.restart();
        const int balancete = bench::BalanceteDoMes(QDate(2025, 12, 1));
        const double balanceteMs = t.nsecsElapsed() / 1e6;
        std::printf("linhas %ld arquivo_ms %.0f conferencia_ms %.0f balancete_ms %.0f preconferencia_ms %.1f "
                    "sondagem_ms %.1f\n",
                    linhas, arquivo, conferencia, balanceteMs, preconferencia, sondagem);
        return balancete;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
}
