/*
 * Builds the option panel of the auxiliary ledger window and turns its choices into a paged query
 * and a printed heading. The constructor places the option groups, escolheSaldo keeps the two
 * opening-balance boxes in step with the chosen balance, and validaAposPlano fills in choices left
 * empty. criterios then gathers the shared criteria and the balance kind into one value, from
 * which executaConsulta builds the column titles and the page reader. The printed heading is
 * worked out from the same option buttons.
 */
#include "accounting/queries/frmConCTBRau.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBRau> registro("frmConCTBRau");

} // namespace

frmConCTBRau::frmConCTBRau(QWidget* parent) : ConsultaRazaoAuxiliar(parent, definicaoAuxiliar("frmConCTBRau", "Razão Auxiliar (Importação)", "mnuConCtbRau", "7.3.3.1.1- Razão Auxiliar ", "73311")) {
    auto* opcao = criaOpcao();
    auto* tipoLanc = criaTipoLancamento();

    auto* saldo = CaixaOpcoes(this, "Frame3", "Saldo Inicial");
    botoesOpcao(
        saldo, "OptSaldo", {"Efetivo", "Calculado", "Calculado (Lanc. Aux.)"}, OptSaldo,
        {QString::fromUtf8("Escolha um tipo de Calculo para o Saldo Inicial do período, saldo sobre lotes efetivados."),
         QString::fromUtf8("Escolha um tipo de Calculo para o Saldo Inicial do período, saldo calculados sobre "
                           "lançamentos em lotes."),
         QString::fromUtf8("Escolha um tipo de Calculo para o Saldo Inicial do período, saldo calculados sobre "
                           "lançamentos auxiliares.")},
        [this](int i) { escolheSaldo(i); });

    auto* lancSaldo = criaLancamentoSaldo();
    // Both boxes start disabled because they qualify the third balance option alone; escolheSaldo
    // enables them when that option is chosen.
    chkAImpSaldo->setEnabled(false);
    chkImpSaldo->setEnabled(false);
    ligaMarcas(false);

    painel()->addWidget(opcao, 0, 0);
    painel()->addWidget(tipoLanc, 0, 1);
    painel()->addWidget(saldo, 1, 0);
    painel()->addWidget(lancSaldo, 1, 1);
}

// Applies balance option 0, 1 or 2. Options 0 and 1 clear and disable the two opening boxes, so no
// leftover tick can reach the criteria; option 2 enables them and leaves their ticks as they are.
void frmConCTBRau::escolheSaldo(int opcao) {
    OptSaldo[opcao]->setChecked(true);
    const bool auxiliar = opcao == 2;
    if (!auxiliar) {
        chkAImpSaldo->setChecked(false);
        chkImpSaldo->setChecked(false);
    }
    chkAImpSaldo->setEnabled(auxiliar);
    chkImpSaldo->setEnabled(auxiliar);
    // While printing is enabled the choice runs the query again at once. Otherwise the focus moves
    // on, and the boxes must already be enabled here because a disabled widget does not take the
    // focus.
    if (cmdImprimir->isEnabled()) consultar();
    else if (auxiliar) chkImpSaldo->setFocus();
    else OptTipo[0]->setFocus();
}

bool frmConCTBRau::validaAposPlano() {
    // A choice left empty takes its default.
    completaEscolhas();
    if (!OptSaldo[0]->isChecked() && !OptSaldo[1]->isChecked() && !OptSaldo[2]->isChecked())
        OptSaldo[0]->setChecked(true);
    return true;
}

CriteriosRazaoAuxiliar frmConCTBRau::criterios() const {
    CriteriosRazaoAuxiliar c;
    criteriosComuns(c);
    // Option 2 is tested first, then option 1; anything else counts as the effective balance, the
    // same default that validaAposPlano sets.
    c.saldo = OptSaldo[2]->isChecked()   ? SaldoAuxiliar::CalculadoAuxiliar
              : OptSaldo[1]->isChecked() ? SaldoAuxiliar::Calculado
                                         : SaldoAuxiliar::Efetivo;
    return c;
}

ui::ResultadoConsulta frmConCTBRau::executaConsulta() {
    const CriteriosRazaoAuxiliar c = criterios();
    return resultadoPaginado(TitulosRazaoAuxiliar(c.detalhe), c.detalhe, [c] {
        // Both functions below share this one reader, so it lives as long as either of them. The
        // count of importadosSemLote is read from it when asked for, not copied when the functions
        // are made.
        auto lidas = std::make_shared<PaginasAuxiliar>(PaginasRazaoAuxiliar(banco(), c));
        return LeituraPaginada{
            [lidas](std::vector<QStringList>& pagina, size_t n) { return lidas->paginas.proxima(pagina, n); },
            [lidas] { return lidas->importadosSemLote; }};
    });
}

// Puts back the state the constructor leaves for the balance: with option 0 chosen, the two
// opening boxes have to be unticked and disabled as well.
void frmConCTBRau::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    OptSaldo[0]->setChecked(true);
    ChkAImp->setChecked(true);
    ChkImp->setChecked(false);
    chkAImpSaldo->setChecked(false);
    chkImpSaldo->setChecked(false);
    chkAImpSaldo->setEnabled(false);
    chkImpSaldo->setEnabled(false);
}

QStringList frmConCTBRau::cabecalhoImpressao() {
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    const QString linha2 = ui::ComporLinha({{1, t("RAZÃO AUXILIAR (IMPORTAÇÃO)")},
                                            {29, OptTipo[1]->isChecked() ? t("SINTÉTICO") : t("ANALÍTICO")},
                                            {39, tipoLancamentoImpresso()}});
    QString saldo;
    // The two boxes matter just for the third option. One tick alone names its kind of entry; both
    // ticks or none give the general text.
    if (OptSaldo[0]->isChecked()) saldo = "SALDO EFETIVO";
    else if (OptSaldo[1]->isChecked()) saldo = "SALDO CALCULADO";
    else if (chkImpSaldo->isChecked() && !chkAImpSaldo->isChecked()) saldo = t("SALDO CALCULADO (LANÇ. AUX. IMPORTADOS)");
    else if (chkAImpSaldo->isChecked() && !chkImpSaldo->isChecked()) saldo = t("SALDO CALCULADO (LANÇ. AUX. A IMPORTAR)");
    else saldo = t("SALDO CALCULADO (LANÇ. AUX.)");
    return {linhaComData(linha2), QString(), linhaPlano(), linhaContasPeriodo(saldo), QString(), titulosImpressos()};
}

QString frmConCTBRau::linhaImpressa(int linha) { return linhaImpressaGrade(linha, 50); }

} // namespace zeko::accounting
