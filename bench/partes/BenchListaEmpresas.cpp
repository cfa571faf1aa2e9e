// Every party listed in the party query ("Pesquisa de Empresas", frmTabCli,
// "&Consultar") and in the party picker (frmBuscaCFT, "&Processar"), offscreen,
// from the click until the grid is painted, against the same statement run on
// the bare database with every row read, in alternating rounds after a warm-up:
//   zeko-bench-lista-empresas --partes N [--rodadas R] [--pasta D]
// Prints each median, the ratio and the process's peak memory (run once per
// size: partes/lista-empresas.sh compares the sizes). Exits 1 when a list
// takes more than 1.5x its statement, lists no party or shows a box.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "comum/Programa.h"
#include "partes/GeradorPartes.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/PaginasConsulta.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

using namespace zeko;

namespace {

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A fresh window, shown and settled before the click.
std::unique_ptr<QWidget> abreJanela(const char* nome) {
    std::unique_ptr<QWidget> janela(ui::FormRegistry::create(nome));
    if (!janela) throw std::runtime_error(nome);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->show();
    QApplication::processEvents();
    return janela;
}

// The click on the window's query button until the grid is painted; the rows
// the grid shows at first.
double lista(QWidget* janela, int& linhas) {
    auto* botao = janela->findChild<QPushButton*>("cmdConsultar");
    auto* g = janela->findChild<ui::FlexGrid*>(ui::NomeGrade);
    const bench::Cronometro c;
    botao->click();
    g->repaint();
    const double ms = c.ms();
    linhas = ui::LinhasLidas(*g) - 1;
    return ms;
}

// Rounds of one window's list, the first a warm-up: each round a fresh window,
// `mede` times it (and checks what it listed), then the captured statement runs
// bare. The medians of both.
std::pair<double, double> rodadasDe(const char* nome, int rodadas, bench::SqliteDireto& direto,
                                    const std::function<double(QWidget*)>& mede) {
    std::vector<double> nossos, nus;
    for (int r = 0; r <= rodadas; ++r) {
        std::unique_ptr<QWidget> janela = abreJanela(nome);
        bench::Captura captura(banco());
        captura.novaOperacao();
        const double nosso = mede(janela.get());
        const double nu = direto.executa(captura.operacoes.back());
        std::printf("%s round %d: %.1f ms (bare statement %.1f ms)\n", nome, r, nosso, nu);
        if (r == 0) continue;
        nossos.push_back(nosso);
        nus.push_back(nu);
    }
    return {bench::mediana(nossos), bench::mediana(nus)};
}

} // namespace

int main(int argc, char** argv) {
    bench::Programa programa(argc, argv);
    const bench::Opcoes& o = programa.opcoes;
    ui::ScriptedMessages& msgs = programa.msgs;
    const QString& pasta = programa.pasta;
    const int partes = o.value("partes", "100000").toInt();
    const int rodadas = bench::Rodadas(o, 5);
    try {
        const bench::BancosGerados bancos = bench::GeraBancos(
            pasta, QString("lista-empresas-%1").arg(partes), [partes](const QString& f) { bench::geraPartes(f, partes); });
        sessao().EmpresaCodigo = "01";
        bench::SqliteDireto direto(bancos.copia);
        bool falhou = false;
        for (const char* nome : {"frmTabCli", "frmBuscaCFT"}) {
            const auto [m, mn] = rodadasDe(nome, rodadas, direto, [&](QWidget* janela) {
                int linhas = 0;
                const double nosso = lista(janela, linhas);
                QApplication::processEvents();
                if (!msgs.shown.isEmpty())
                    throw std::runtime_error("caixa: " + msgs.shown.first().text.toStdString());
                if (linhas <= 0) throw std::runtime_error("nenhuma empresa listada");
                std::printf("%s: %d rows shown\n", nome, linhas);
                return nosso;
            });
            const double razao = m / std::max(0.001, mn);
            std::printf("| %s, %d parties | %.1f | %.1f | %.2f |\n", nome, partes, m, mn, razao);
            if (razao > 1.5) {
                std::fprintf(stderr, "%s: ratio %.2f above 1.5\n", nome, razao);
                falhou = true;
            }
        }
        std::printf("peak memory %ld KB\n", picoKb());
        // For scale: every party read into the grid, as a sort of the whole
        // list asks (the memory then grows with the list, as it must).
        for (const char* nome : {"frmTabCli", "frmBuscaCFT"}) {
            const auto [m, mn] = rodadasDe(nome, rodadas, direto, [&](QWidget* janela) {
                int linhas = 0;
                const bench::Cronometro c;
                lista(janela, linhas);
                linhas = janela->findChild<ui::FlexGrid*>(ui::NomeGrade)->rows() - 1;
                const double nosso = c.ms();
                // A list past the grid's capacity stops there, with its box.
                if (linhas != partes && msgs.shown.isEmpty())
                    throw std::runtime_error("empresas na grade: " + std::to_string(linhas));
                msgs.shown.clear();
                return nosso;
            });
            std::printf("whole list (every row read, up to the grid's capacity): %s, %d parties: %.1f ms, bare "
                        "%.1f ms, ratio %.2f\n",
                        nome, partes, m, mn, m / std::max(0.001, mn));
        }
        return falhou ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
