// The MANAD file of a whole year on a database made by zeko-bench-contabil
// (its batches effectuated): the staging at one moment, the file built and
// written once it passes the program's check, which reads the bytes as they
// are written. Beside it, in the same process, the same file written without
// the check and the check alone over the written file (a megabyte at a time,
// as the writer feeds it): the check must not cost a second read of the file.
// Prints the lines and the time of each step; the script beside it measures
// the peak memory. Usage:
//   zeko-bench-manad --banco F --arquivo out.txt
#include "comum/EmpresaArquivos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "taxfiles/Manad.h"
#include "taxfiles/VerificaManad.h"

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
        // What block 0 needs of the company, made once.
        bench::PreparaEmpresaArquivos(b);
        taxfiles::ParametrosManad p;
        p.empresa = "01";
        p.plano = "001";
        p.inicio = QDate(2025, 1, 1);
        p.fim = QDate(2025, 12, 31);
        p.finalidade = 61;
        QElapsedTimer t;
        t.start();
        const auto arquivo = taxfiles::GeraManad(b, p, QDate::currentDate());
        const double montagem = t.nsecsElapsed() / 1e6;
        // The same bytes without the check, then with it.
        const QString semConferencia = o["arquivo"] + ".sem";
        t.restart();
        arquivo->grava(semConferencia);
        const double gravacaoSem = t.nsecsElapsed() / 1e6;
        t.restart();
        taxfiles::GravaManad(*arquivo, o["arquivo"]);
        const double gravacao = t.nsecsElapsed() / 1e6;
        double conferencia = 0;
        {
            QFile f(o["arquivo"]);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo não lido");
            t.restart();
            taxfiles::ConferenciaManad c;
            while (!f.atEnd()) c.acrescenta(f.read(1 << 20));
            const QStringList faltas = c.conclui();
            conferencia = t.nsecsElapsed() / 1e6;
            if (!faltas.isEmpty()) throw std::runtime_error(faltas.join('\n').toStdString());
        }
        QFile::remove(semConferencia);
        std::printf("linhas %d montagem_ms %.0f gravacao_ms %.0f sem_conferencia_ms %.0f conferencia_ms %.0f\n",
                    arquivo->total(), montagem, gravacao, gravacaoSem, conferencia);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
}
