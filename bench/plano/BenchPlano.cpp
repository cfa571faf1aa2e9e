// The chart of accounts at realistic sizes: learning a plan's grade lengths, and
// saving one new account as the account register does it (every field check,
// the write, the plan register's tree brought up to date), each against the
// same statements run on the bare database. For reference, one full rebuild of
// the tree, which a save no longer needs.
#include "accounting/chart/ArvorePlano.h"
#include "accounting/chart/EstruturaConta.h"
#include "accounting/chart/GravacaoConta.h"
#include "accounting/common/ModCTB.h"
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace zeko;
using namespace zeko::accounting;
using namespace zeko::bench;

namespace {

// Times are medians in milliseconds, and the fields ending in Direto hold the bare-database side.
// salvarArvore is a portion of salvar, not an addition to it; refeitas counts the saves whose tree
// update fell back to a full load.
struct Figuras {
    double graus = 0, grausDireto = 0, salvar = 0, salvarDireto = 0, salvarArvore = 0, arvore = 0, arvoreDireto = 0;
    int refeitas = 0;
};

// Turns the form's fields into the record to write. Sign, grade and the N flags are fixed here, so
// the grade must stay equal to the "5" used for the fields and the tree; the date text is read as
// day, month, year, 01012024 being 1 January 2024.
ContaPlano novaConta(const CamposConta& c) {
    ContaPlano p;
    p.plano = "001";
    p.codigo = c.codigo;
    p.descricao = c.descricao;
    p.sinal = "D";
    p.grau = "5";
    p.padMonetario = "H";
    p.encerramento = p.resultado = p.incideIrrf = p.exigeAplicacao = p.exigeCCusto = p.inativa = "N";
    p.reduzido = c.reduzido;
    p.contaResultado = c.contaResultado;
    p.grupo = c.grupo;
    p.alterna = c.alterna;
    p.data = QDate::fromString(c.data, "ddMMyyyy");
    return p;
}

Figuras mede(const QString& pasta, int contas, int repeticoes, ui::ScriptedMessages& msgs) {
    Figuras f;
    const QString arquivo = QDir(pasta).filePath(QString("plano-%1.db").arg(contas));
    const QString copia = QDir(pasta).filePath(QString("plano-%1-direto.db").arg(contas));
    QFile::remove(arquivo);
    const PlanoGerado plano = geraPlano(arquivo, contas);
    // Copied before any save, so the replayed inserts meet a chart without the new accounts, just
    // as the timed ones did.
    copiaBanco(arquivo, copia);

    ArvorePlano arvore;
    arvore.resize(600, 400);
    // The tree is shown so that the event processing inside the timings includes its painting.
    arvore.show();
    {
        // As many rebuilds as other operations: a median of three moves with a
        // loaded machine.
        std::vector<double> t;
        for (int i = 0; i < std::max(3, repeticoes); ++i) {
            const Cronometro c;
            arvore.carrega("001");
            QApplication::processEvents();
            t.push_back(c.ms());
        }
        f.arvore = mediana(t);
    }
    // The tree's own statements, for their time on the bare database.
    std::vector<std::string> comandosArvore;
    {
        // A separate, untimed load collects the tree's statements; this capture ends with its
        // block, before the one for the grades and saves begins.
        Captura c(banco());
        c.novaOperacao();
        arvore.carrega("001");
        comandosArvore = c.operacoes.back();
    }

    Captura captura(banco());
    std::vector<double> graus, salvar, salvarArvore;
    for (int r = 0; r < repeticoes; ++r) {
        captura.novaOperacao();
        const Cronometro c;
        // One operation covers all four grades. A length of 0 means that nothing was learnt, and
        // timing that would be meaningless.
        for (const char* g : {"1", "2", "3", "4"})
            if (ObtemTamanhoGrau("001", g).valor == 0) throw std::runtime_error("grade without accounts");
        graus.push_back(c.ms());
    }
    // Marks the border in the shared capture: with 200 rounds, operations 0 to 199 are grade
    // readings and 200 to 399 are saves.
    const size_t operacoesGraus = captura.operacoes.size();
    // The step of 37 spreads the saves over the grade-4 accounts, wrapping at the end of the list.
    // The suffix 90000 + r keeps codes distinct even when a parent comes round again: r = 3 takes
    // parent 111, modulo the list size, and ends in 90003.
    for (int r = 0; r < repeticoes; ++r) {
        // A new analytic account under a different grade-4 account each time.
        const QString codigo = plano.grau4[(r * 37) % plano.grau4.size()] +
                               QString::number(90000 + r).rightJustified(5, '0');
        captura.novaOperacao();
        const Cronometro c;
        EstruturaConta e("001");
        CamposConta campos{codigo, QString("CONTA NOVA %1").arg(r), "5", "000000", "", "", "Ativo", "01012024"};
        // Anything but Nenhum names a refused field. Failing here keeps a save that wrote nothing
        // from entering the medians.
        if (e.ValidacaoCompleta(campos, true, false) != EstruturaConta::Campo::Nenhum)
            throw std::runtime_error("the new account was refused: " + codigo.toStdString());
        GravacaoConta::insere(novaConta(campos), e.elevaSubContas());
        // Runs inside the outer clock c, so the tree's share is measured within the same save.
        const Cronometro noArvore;
        // A false return means the tree could not take the account in place and needs a full load.
        // That load is timed and its statements are captured with this save.
        if (!arvore.gravaConta("001", campos.codigo, campos.descricao, "5")) {
            arvore.carrega("001");
            ++f.refeitas;
        }
        arvore.mostraConta(campos.codigo, "5");
        // Pending paints are processed before both clocks are read, so a save includes showing its
        // account.
        QApplication::processEvents();
        salvarArvore.push_back(noArvore.ms());
        salvar.push_back(c.ms());
    }
    if (!msgs.shown.isEmpty()) throw std::runtime_error("a box was shown: " + msgs.shown[0].text.toStdString());
    f.graus = mediana(graus);
    f.salvar = mediana(salvar);
    f.salvarArvore = mediana(salvarArvore);

    SqliteDireto direto(copia);
    std::vector<double> grausDireto, salvarDireto;
    // Replayed in the captured order and once each: the grade readings come before the inserts,
    // and running a save twice would insert the same account again.
    for (size_t i = 0; i < captura.operacoes.size(); ++i)
        (i < operacoesGraus ? grausDireto : salvarDireto).push_back(direto.executa(captura.operacoes[i]));
    f.grausDireto = mediana(grausDireto);
    f.salvarDireto = mediana(salvarDireto);
    std::vector<double> arvoreDireto;
    for (int i = 0; i < 3; ++i) arvoreDireto.push_back(direto.executa(comandosArvore));
    f.arvoreDireto = mediana(arvoreDireto);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 200, 0, [](const OpcoesBench& o, ui::ScriptedMessages& msgs) {
        QList<Figuras> figuras;
        for (int n : o.tamanhos) {
            const Figuras f = mede(o.pasta, n, o.repeticoes, msgs);
            figuras << f;
            linhaRelatorio("aprender os graus (4 consultas)", n, f.graus, f.grausDireto);
            linhaRelatorio("salvar conta (checa+grava+arvore)", n, f.salvar, f.salvarDireto);
            // The bare side is passed as 0 because the tree's statements are not replayed apart
            // from the rest of the save.
            linhaRelatorio("  dos quais a arvore", n, f.salvarArvore, 0);
            linhaRelatorio("arvore refeita (referencia)", n, f.arvore, f.arvoreDireto);
            if (f.refeitas) std::printf("  (%d saves rebuilt the tree)\n", f.refeitas);
        }
        // Growth is the second size over the first, so it needs exactly two. A ratio near 1 means
        // the cost does not depend on the size of the chart; 3 ms against 2 ms prints 1.50.
        if (figuras.size() == 2) {
            std::printf("\n%d / %d contas: aprender os graus %.2f, salvar conta %.2f, arvore refeita %.2f\n",
                        o.tamanhos[1], o.tamanhos[0], figuras[1].graus / figuras[0].graus,
                        figuras[1].salvar / figuras[0].salvar, figuras[1].arvore / figuras[0].arvore);
        }
    });
}
