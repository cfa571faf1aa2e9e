// The accounting book file (book G) of January to November on a database made
// by zeko-bench-contabil (every batch effectuated, no annual closing: a year's
// book would be refused without it), beside the month's trial balance of the
// same data. Prints the lines and the time of each, and the time the layout's
// check (which the writer runs on every byte it writes) takes over the
// written file alone; the script
// beside it measures the peak memory and a sqlite3 shell dump of the same rows.
// Usage:
//   zeko-bench-ecd --banco F --arquivo out.txt
#include "comum/BalanceteMes.h"
#include "comum/EmpresaArquivos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "taxfiles/Ecd.h"
#include "taxfiles/VerificadorLeiaute.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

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
        std::printf("linhas %ld arquivo_ms %.0f conferencia_ms %.0f balancete_ms %.0f\n", linhas, arquivo, conferencia,
                    balanceteMs);
        return balancete;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
}
