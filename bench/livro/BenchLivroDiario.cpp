// The official journal book of a whole year printed to PDF and registered, on a
// database made by zeko-bench-contabil (every batch marked effectuated). Prints
// the time of the print run and of the registration, the pages and lines, and
// the process's peak of private memory (the file read through a mapping left
// out); the script beside it measures the peak resident size and the same
// SELECT in the sqlite3 shell. Usage:
//   zeko-bench-livro-diario --banco F --pdf out.pdf [--plain 1]
#include "accounting/reports/LivroDiario.h"
#include "comum/MemoriaPrivada.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <sys/resource.h>

using namespace zeko;

namespace {

// The process's processor time so far, in user and in system mode.
struct CpuMs {
    double usuario, sistema;
};
CpuMs cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(u.ru_utime), ms(u.ru_stime)};
}

} // namespace

int main(int argc, char** argv) {
    bench::PicoPrivado pico;
    QApplication app(argc, argv);
    QMap<QString, QString> o;
    for (int i = 1; i + 1 < argc; i += 2) o[QString(argv[i]).mid(2)] = argv[i + 1];
    if (!o.contains("banco") || !o.contains("pdf")) {
        std::fprintf(stderr, "uso: %s --banco F --pdf saida.pdf [--plain 1]\n", argv[0]);
        return 2;
    }
    try {
        auto banco = db::Database::open("SQLITE", "DATABASE=" + o["banco"] + ";", QFileInfo(o["banco"]).absolutePath());
        if (banco->snapshot("SELECT CODIGO FROM Empresa WHERE CODIGO = '01'").eof())
            banco->execute("INSERT INTO Empresa (Codigo, Nome, Endereco, Cidade, CGC) VALUES ('01', 'EMPRESA BENCH', "
                           "'RUA UM, 10', 'SAO PAULO', '12345678000195')");
        banco->execute("UPDATE Empresa SET Endereco = 'RUA UM, 10', Cidade = 'SAO PAULO', CGC = '12345678000195' "
                       "WHERE CODIGO = '01'");
        if (banco->snapshot("SELECT CodigoEmp FROM PARAMCONTABIL WHERE CodigoEmp = '01'").eof())
            banco->execute("INSERT INTO PARAMCONTABIL (CodigoEmp) VALUES ('01')");
        banco->execute("UPDATE PARAMCONTABIL SET LOCREG = 'JUCESP', NUMREG = '3520000001', DATAREG = ?, "
                       "NumDiario = '4', PAGDIARIO = '120' WHERE CodigoEmp = '01'",
                       {QDate(2001, 3, 15)});
        banco->execute("DELETE FROM DIARIO");
        const bool oficial = o.value("plain") != "1";
        const accounting::CriteriosLivro c{"01", "001", QDate(2025, 1, 1), QDate(2025, 12, 31), oficial};
        const accounting::DadosLivro d = accounting::LeDadosLivro(*banco, "01");
        QElapsedTimer t;
        t.start();
        const CpuMs antes = cpu();
        accounting::ResultadoLivro r;
        {
            auto impressora = print::printers().open({}, o["pdf"], print::Orientation::Portrait, 1);
            // A fixed emission time, so that the PDF compares across builds.
            const QDateTime emissao(QDate(2026, 1, 31), QTime(12, 0));
            accounting::LivroDiario livro(*banco, *impressora, c, d, "EMPRESA BENCH", emissao, emissao);
            r = livro.imprime();
            livro.quadro().FinalizaImpressaoRelatorio();
            impressora->endDoc();
        }
        const double impressao = t.nsecsElapsed() / 1e6;
        const CpuMs depois = cpu();
        t.restart();
        if (oficial && r.linhas > 0) accounting::RegistraLivroDiario(*banco, c, d, r);
        const double registro = t.nsecsElapsed() / 1e6;
        std::printf("linhas %ld lancamentos %ld paginas %d folha_final %ld impressao_ms %.0f registro_ms %.0f "
                    "usuario_ms %.0f sistema_ms %.0f privado_kb %ld\n",
                    r.linhas, r.lancamentos, r.paginas, r.folhaFinal, impressao, registro,
                    depois.usuario - antes.usuario, depois.sistema - antes.sistema, pico.kb());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        return 1;
    }
    return 0;
}
