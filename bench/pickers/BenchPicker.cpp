// The account picker listing a whole chart: from "&Processar" to the filled
// grid painted once (and to the filled grid alone), against the picker's SELECT
// run on the bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "pickers/frmBuscaCC.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

constexpr double MetaPintado = 1.5;

struct Figuras {
    double listar = 0, preencher = 0, listarDireto = 0;
    double razaoPintado = 0; // the median of the rounds' ratios
    int linhas = 0;
};

Figuras mede(const QString& pasta, int contas, int repeticoes, ui::ScriptedMessages& msgs) {
    const QString arquivo = QDir(pasta).filePath(QString("picker-%1.db").arg(contas));
    const QString copia = QDir(pasta).filePath(QString("picker-%1-direto.db").arg(contas));
    QFile::remove(arquivo);
    QFile::remove(copia);
    geraPlano(arquivo, contas);
    copiaBanco(arquivo, copia);

    Figuras f;
    SqliteDireto direto(copia);
    std::vector<double> tempos, preenchimentos, tempoDireto;
    // Round 0 warms up; each later round lists and then runs its own statements
    // bare, so that both sides of a ratio see the machine as it was then: the
    // goal is read on the median of those ratios.
    for (int r = 0; r <= repeticoes; ++r) {
        // A fresh picker each time, as each F2 opens one.
        auto* picker = qobject_cast<pickers::frmBuscaCC*>(ui::FormRegistry::create("frmBuscaCC"));
        picker->definePedido({.plano = QStringLiteral("001")});
        picker->setWindowModality(Qt::ApplicationModal);
        picker->show();
        // The window settled, as the user finds it before clicking "&Processar".
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        auto captura = std::make_unique<Captura>(banco());
        captura->novaOperacao();
        const Cronometro c;
        picker->processa();
        const double preenchido = c.ms();
        QApplication::processEvents();
        const double pintado = c.ms();
        const std::vector<std::string> comandos = std::move(captura->operacoes.back());
        captura.reset();
        f.linhas = picker->findChild<ui::FlexGrid*>("grdconsulta")->rows() - 1;
        delete picker;
        QApplication::processEvents();
        const double nu = direto.executa(comandos);
        if (r == 0) continue;
        preenchimentos.push_back(preenchido);
        tempos.push_back(pintado);
        tempoDireto.push_back(nu);
    }
    if (!msgs.shown.isEmpty()) throw std::runtime_error("a box was shown: " + msgs.shown[0].text.toStdString());
    if (f.linhas != contas) throw std::runtime_error("the picker listed " + std::to_string(f.linhas) + " accounts");
    f.listar = mediana(tempos);
    f.preencher = mediana(preenchimentos);
    f.listarDireto = mediana(tempoDireto);
    f.razaoPintado = medianaDasRazoes(tempos, tempoDireto);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Each listing fills a whole chart: a few are enough.
    return ExecutaBench(argc, argv, 5, 15, [](const OpcoesBench& o, ui::ScriptedMessages& msgs) {
        std::string falhas;
        for (int n : o.tamanhos) {
            const Figuras f = mede(o.pasta, n, o.repeticoes, msgs);
            linhaRelatorio("listar o plano no picker de contas", n, f.listar, f.listarDireto);
            // The same up to the filled grid, before its paint: the part the query has a counterpart for.
            linhaRelatorio("  o mesmo sem pintar a janela", n, f.preencher, f.listarDireto);
            // The goal, at the chart a company keeps: the list painted within 1.5x its statement.
            if (n == 5000) {
                std::printf("  ratio of the rounds: %.2f\n", f.razaoPintado);
                if (f.razaoPintado > MetaPintado)
                    falhas += "the painted list of 5000 accounts took " + std::to_string(f.razaoPintado) +
                              "x its statement (goal 1.5x)";
            }
        }
        if (!falhas.empty()) throw std::runtime_error(falhas);
    });
}
