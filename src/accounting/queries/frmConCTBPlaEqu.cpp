/*
 * Shows the accounts of a plan together with their equivalent accounts, read in whichever
 * direction the user picks. The two radio groups and the inherited plan and account fields are
 * gathered by criterios(), and executaConsulta() stores the result in consultado_ before it reads
 * the rows. The rows fill seven grid columns, which linhaImpressa() later prints in the same
 * order. The printed heading is built from consultado_, so a query has to run before printing for
 * the heading to describe the rows.
 */
#include "accounting/queries/frmConCTBPlaEqu.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBPlaEqu> registro("frmConCTBPlaEqu");

QString t(const char* s) { return QString::fromUtf8(s); }

ui::ConsultaBase::Definicao definicaoJanela() {
    return JanelaPlanoContas::definicaoPlano("frmConCTBPlaEqu", "Plano de Contas Equivalentes", "mnuConCtbPlaEqu",
                                             "7.3.1.2- Plano Equivalente", "7312");
}

} // namespace

frmConCTBPlaEqu::frmConCTBPlaEqu(QWidget* parent) : JanelaPlanoContas(parent, definicaoJanela()) {
    auto* tipo = ui::CaixaOpcoes(this, "Frame1", "Plano");
    botoesOpcao(tipo, "OptTipo", {t("Com Equivalência"), "Equivalente"}, OptTipo, {}, [this](int i) {
        OptTipo[i]->setChecked(true);
        // While validando() is true the focus is left alone, so this handler cannot take it from
        // the field that validation is dealing with.
        if (!validando()) txtCodigoPlano->setFocus();
    });
    auto* consulta = ui::CaixaOpcoes(this, "Frame2", "Conta Contábil");
    botoesOpcao(consulta, "OptConsulta", {"Plano Integral", t("Só com Equivalência ou Equivalente")}, OptConsulta, {},
                [this](int i) {
                    OptConsulta[i]->setChecked(true);
                    if (QWidget* f = focoConsultar(); f && !validando()) f->setFocus();
                });
    painel()->addWidget(tipo, 0, 0);
    painel()->addWidget(consulta, 0, 1);
    // The plan's role comes first in the tab order.
    setTabOrder(OptTipo[1], txtCodigoPlano);
}

void frmConCTBPlaEqu::showEvent(QShowEvent* e) {
    JanelaPlanoContas::showEvent(e);
    // Qt sends a show event again when a hidden window reappears. The flag limits this first focus
    // to the first showing, and later ones leave the focus as it is.
    if (!mostrada_) {
        mostrada_ = true;
        OptTipo[0]->setFocus();
    }
}

CriteriosPlanoEquivalente frmConCTBPlaEqu::criterios() const {
    CriteriosPlanoEquivalente c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.comoDestino = OptTipo[1]->isChecked();
    c.soComEquivalencia = OptConsulta[1]->isChecked();
    return c;
}

ui::ResultadoConsulta frmConCTBPlaEqu::executaConsulta() {
    // The criteria are kept as they stood at query time, so a radio button changed afterwards does
    // not alter the heading printed for these rows.
    consultado_ = criterios();
    planoConsultado_ = planoDescrito();
    ui::ResultadoConsulta r;
    r.colunas = {{"Cod. Conta", 1, 1}, {QString(), 1, 1}, {QString(), 1, 1}, {"Grau", 4, 4}, {"Grupo", 1, 1}, {"Inativa", 4, 4}, {t("Descrição"), 1, 1}};
    // The entries pair up with r.colunas by position. The blanks keep the second heading row in
    // step, so the equivalent plan and account land over columns 1 and 2, which have no title in
    // the first row.
    r.cabecalhos = {{QString(), t("Plano Equ."), t("Cod. Conta Equ."), QString(), QString(), QString(), QString()}};
    r.linhas = LePlanoEquivalente(banco(), consultado_);
    r.semMovimento = QString();
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

void frmConCTBPlaEqu::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    OptConsulta[0]->setChecked(true);
}

QStringList frmConCTBPlaEqu::cabecalhoImpressao() {
    const CriteriosPlanoEquivalente& c = consultado_;
    return cabecalhoPlano(
        c.comoDestino ? "PLANO DE CONTAS EQUIVALENTE " : t("PLANO DE CONTAS COM EQUIVALÊNCIA "),
        {ui::ComporLinha({{2, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal}})},
        {t("CONTA CONTÁBIL                            GRAU GRUPO      INATIVA DESCRIÇÃO                           "
           "                                                     "),
         t("                PLANO EQU. CONTA CONTÁBIL                                                              "
           "                                                    ")});
}

QString frmConCTBPlaEqu::linhaImpressa(int linha) {
    // Start positions for grid columns 0 to 6, matched by the hand-spaced headings in
    // cabecalhoImpressao(): column 1 starts at 17, where PLANO EQU. stands after sixteen blanks.
    // Moving a position means respacing the heading too.
    const int tabs[7] = {1, 17, 28, 45, 48, 62, 67};
    std::vector<ui::CampoImpresso> l;
    for (int c = 0; c < 7; ++c) l.push_back({tabs[c], grade()->textMatrix(linha, c)});
    return ui::ComporLinha(l);
}

} // namespace zeko::accounting
