/*
 * Lists the rules that apportion one account to others, filtered by account, application, unit,
 * centre and history ranges. The window adds two radio groups and a history range to the ranges it
 * inherits, and the validation hooks first normalise the typed codes and then check that each
 * range is in order. executaConsulta() takes a copy of the criteria into consultado_, reads the
 * rows and describes sixteen columns, the last three serving the sort. Printing takes its heading
 * from that copy and its cells from the grid, so it depends on a query having run.
 */
#include "accounting/queries/frmConCTBPlaRat.h"

#include "common/Sessao.h"
#include "common/Textos.h"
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

const ui::RegisterForm<frmConCTBPlaRat> registro("frmConCTBPlaRat");

QString t(const char* s) { return QString::fromUtf8(s); }

// Column 0 sorts by the raw account to apportion, 3 by the raw destination
// account, 12 by the percentage's value.
ui::ConsultaBase::Definicao definicaoJanela() {
    // The 16 columns are the 13 titled ones plus the three untitled ones that executaConsulta()
    // appends. Each pair names a displayed column and the column it sorts by, so a click on column
    // 0 orders by column 13. Inserting a column before these means changing the pairs as well.
    return JanelaPlanoContas::definicaoOrdenada("frmConCTBPlaRat", "Rateio de Contas Contábeis", "mnuConCtbPlaRat",
                                                "7.3.1.3- Rateio de Contas", "7313", 16, {{0, 13}, {3, 14}}, {12, 15});
}

} // namespace

frmConCTBPlaRat::frmConCTBPlaRat(QWidget* parent) : JanelaPlanoContas(parent, definicaoJanela()) {
    auto* conta = ui::CaixaOpcoes(this, "Frame1", "Conta Contábil");
    botoesOpcao(conta, "OptTipo", {"A Ratear", "De Rateio"}, OptTipo, {}, [this](int i) {
        OptTipo[i]->setChecked(true);
        if (!validando()) txtContaInicial->setFocus();
    });
    auto* aplicacao = ui::CaixaOpcoes(this, "Frame2", "Aplicação");
    botoesOpcao(aplicacao, "OptTipoApl", {"Origem", "Destino"}, OptTipoApl, {}, [this](int i) {
        OptTipoApl[i]->setChecked(true);
        if (!validando()) aplicacao_.inicial->setFocus();
    });
    painel()->addWidget(conta, 0, 0, 1, 2);
    painel()->addWidget(aplicacao, 0, 2);
    criaFaixasClassificacao(1);
    historico_ = criaFaixa(4, "Cod. Histórico", "txtHistorico", 3, "000", "999",
                           "Informe o código de histórico inicial. F2 - Consulta Código de Histórico.",
                           "Informe o código de histórico final. F2 - Consulta Código de Histórico.",
                           escolheHistorico);
    encadeia({historico_.inicial, historico_.final, cmdConsultar});
}

// Rewrites the fields without refusing anything; validaOpcoes() does the refusing. Giving both
// history codes three digits makes text order agree with number order: as plain text "9" would
// come after "10", while "009" comes before "010". A longer entry keeps its last three characters.
bool frmConCTBPlaRat::validaAposPlano() {
    normalizaFaixas();
    // "5" is history "005", a blank one "000".
    for (QLineEdit* h : {historico_.inicial, historico_.final}) h->setText(("000" + SemAspas(h->text())).right(3));
    return true;
}

bool frmConCTBPlaRat::validaOpcoes() {
    // The history range is looked at only after the inherited ranges pass, so the user gets one
    // message at a time.
    return faixasEmOrdem() &&
           faixaEmOrdem(historico_, "Código de Histórico inicial maior que o Código de Histórico final");
}

CriteriosRateio frmConCTBPlaRat::criterios() const {
    CriteriosRateio c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contaDeRateio = OptTipo[1]->isChecked();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.aplicacaoDestino = OptTipoApl[1]->isChecked();
    // Fills the application, unit and centre limits of c, which cabecalhoImpressao() later prints
    // from the stored copy.
    faixasClassificacao(c);
    c.historicoInicial = historico_.inicial->text();
    c.historicoFinal = historico_.final->text();
    return c;
}

ui::ResultadoConsulta frmConCTBPlaRat::executaConsulta() {
    consultado_ = criterios();
    planoConsultado_ = planoDescrito();
    ui::ResultadoConsulta r;
    // The blank titles at 1 and 4 belong to the descriptions of the accounts in columns 0 and 3.
    // The order has to match the cells of the rows read below, because linhasImpressas() and the
    // sort pairs address columns by number.
    const char* titulos[13] = {"Conta a Ratear", "", "Aplicação Origem", "Conta de Rateio", "",
                               "Cod.", "Unidade", "Aplicação Destino", "Cod.", "Centro Contábil",
                               "Cod.", "Histórico", "% Rateio"};
    for (int c = 0; c < 13; ++c) r.colunas.push_back({t(titulos[c]), c == 12 ? 7 : 1, c == 12 ? 7 : 1});
    // Columns 13 to 15 hold the sort values named in definicaoJanela(). They carry no title, and
    // linhasImpressas() does not print them.
    for (int c = 0; c < 3; ++c) r.colunas.push_back({QString(), 1, 1, true});
    r.colunasFixas = 1;
    r.linhas = LeRateioContas(banco(), consultado_);
    r.semMovimento = QString();
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

void frmConCTBPlaRat::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    OptTipoApl[0]->setChecked(true);
    restauraFaixas();
    restaura(historico_);
}

QStringList frmConCTBPlaRat::cabecalhoImpressao() {
    // Reads the criteria of the last query, so ranges edited since then do not appear above rows
    // they did not select.
    const CriteriosRateio& c = consultado_;
    const QString ate = t(" ATÉ ");
    return cabecalhoPlano(
        t("RATEIO DE CONTAS CONTÁBEIS - PLANO DE CONTAS "),
        {ui::ComporLinha({{2, (c.contaDeRateio ? "CONTA DE RATEIO DE: " : "CONTA A RATEAR  DE: ") + c.contaInicial +
                                  ate + c.contaFinal},
                          {50, (c.aplicacaoDestino ? t("APLICAÇÃO DEST. DE: ") : t("APLICAÇÃO ORI.  DE: ")) +
                                   c.aplicacaoInicial + ate + c.aplicacaoFinal},
                          {108, "UNIDADE DE: " + c.unidadeInicial + ate + c.unidadeFinal}}),
         ui::ComporLinha({{2, t("CENTRO CONTÁBIL DE: ") + c.centroInicial + ate + c.centroFinal},
                          {50, t("COD. HISTÓRICO  DE: ") + c.historicoInicial + ate + c.historicoFinal}})},
        {t("CONTA A RATEAR  DESCRIÇÃO                                          APLICAÇÃO ORI.  CONTA DE RATEIO "
           "DESCRIÇÃO                                       % RATEIO"),
         t("       UNIDADE                       APLICAÇÃO DEST. CENTRO CONTÁBIL                                     "
           "         HISTÓRICO                                ")});
}

QStringList frmConCTBPlaRat::linhasImpressas(int linha) {
    auto cel = [this, linha](int c) { return grade()->textMatrix(linha, c); };
    // One rule becomes two printed lines: accounts and percentage first, then unit, destination
    // application, centre and history. The destination description is padded or cut to 49
    // characters, so from position 100 it ends at 148 and leaves a gap before the percentage at
    // 150.
    return {ui::ComporLinha({{1, cel(0)},
                             {17, cel(1)},
                             {68, cel(2)},
                             {84, cel(3)},
                             {100, cel(4).leftJustified(49, ' ', true)},
                             {150, cel(12), 6, true}}),
            ui::ComporLinha(
                {{8, cel(5)}, {17, cel(6)}, {38, cel(7)}, {54, cel(8)}, {65, cel(9)}, {115, cel(10)}, {119, cel(11)}})};
}

} // namespace zeko::accounting

namespace zeko::accounting {
// Sends the focus past the radio buttons, straight to the start of the application range.
QWidget* frmConCTBPlaRat::focoAposContas() { return aplicacao_.inicial; }
} // namespace zeko::accounting
