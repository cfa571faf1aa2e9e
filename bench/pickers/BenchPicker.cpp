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
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

struct Figuras {
    double listar = 0, preencher = 0, listarDireto = 0;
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
    Captura captura(banco());
    std::vector<double> tempos, preenchimentos;
    for (int r = 0; r < repeticoes; ++r) {
        // A fresh picker each time, as each F2 opens one.
        auto* picker = qobject_cast<pickers::frmBuscaCC*>(ui::FormRegistry::create("frmBuscaCC"));
        picker->definePedido({.plano = QStringLiteral("001")});
        picker->setWindowModality(Qt::ApplicationModal);
        picker->show();
        // The window settled, as the user finds it before clicking "&Processar".
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        captura.novaOperacao();
        const Cronometro c;
        picker->processa();
        preenchimentos.push_back(c.ms());
        QApplication::processEvents();
        tempos.push_back(c.ms());
        f.linhas = picker->findChild<ui::FlexGrid*>("grdconsulta")->rows() - 1;
        delete picker;
        QApplication::processEvents();
    }
    if (!msgs.shown.isEmpty()) throw std::runtime_error("a box was shown: " + msgs.shown[0].text.toStdString());
    if (f.linhas != contas) throw std::runtime_error("the picker listed " + std::to_string(f.linhas) + " accounts");
    f.listar = mediana(tempos);
    f.preencher = mediana(preenchimentos);

    SqliteDireto direto(copia);
    std::vector<double> tempoDireto;
    for (const auto& operacao : captura.operacoes) tempoDireto.push_back(direto.executa(operacao));
    f.listarDireto = mediana(tempoDireto);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Each listing fills a whole chart: a few are enough.
    return ExecutaBench(argc, argv, 5, 9, [](const OpcoesBench& o, ui::ScriptedMessages& msgs) {
        for (int n : o.tamanhos) {
            const Figuras f = mede(o.pasta, n, o.repeticoes, msgs);
            linhaRelatorio("listar o plano no picker de contas", n, f.listar, f.listarDireto);
            // The same up to the filled grid, before its paint: the part the query has a counterpart for.
            linhaRelatorio("  o mesmo sem pintar a janela", n, f.preencher, f.listarDireto);
        }
    });
}
