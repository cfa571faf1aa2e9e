// The MANAD file of a whole year on a database made by zeko-bench-contabil
// (its batches effectuated): the staging at one moment, the file built and
// written once it passes the program's check. Prints the lines and the time
// of each step; the script beside it measures the peak memory. Usage:
//   zeko-bench-manad --banco F --arquivo out.txt
#include "comum/EmpresaArquivos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "taxfiles/Manad.h"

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
        t.restart();
        taxfiles::GravaManad(*arquivo, o["arquivo"]);
        const double gravacao = t.nsecsElapsed() / 1e6;
        std::printf("linhas %d montagem_ms %.0f gravacao_ms %.0f\n", arquivo->total(), montagem, gravacao);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
}
