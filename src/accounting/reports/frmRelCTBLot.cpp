/*
 * Collects a plan, a batch range and a choice between two report forms, then prints the batch
 * check from them. The constructor mounts the window and wires Enter, F2 and the buttons.
 * imprimir() hands the print run a validator and a builder; the builder reads the fields once
 * through criterios(), and heading and body both work from that copy. The database is queried when
 * the body is called, not while the report is being set up. limpar() empties the plan and the form
 * choice and restores the default range.
 */
#include "accounting/reports/frmRelCTBLot.h"

#include "accounting/queries/frmConCTBLanComum.h"
#include "accounting/reports/CriteriosImpressos.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBLot> registro("frmRelCTBLot");

namespace {

// Ten letters fill the 10-character batch field, so an untouched upper end comes after codes of
// digits and capitals in character order.
const QString LoteFinalPadrao = QStringLiteral("ZZZZZZZZZZ");

} // namespace

frmRelCTBLot::frmRelCTBLot(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBLot", "742", u("Conferência de Lotes"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {{.nome = "txtLoteInicial", .rotulo = "Lote Inicial", .largura = 10, .dica = "Informe o Lote inicial", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblLoteInicial"},
                                                        {.nome = "txtLoteFinal", .rotulo = "Lote Final", .largura = 10, .dica = "Informe o Lote final", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblLoteFinal"}});
    ui::Liga(campos, &txtLoteInicial, "txtLoteInicial", &txtLoteFinal, "txtLoteFinal");
    int linha = campos;

    QGroupBox* caixa = ui::CaixaOpcoes(this, "frmOpcao", u("Opção").toUtf8().constData());
    // The number in each pair is the button's index, whatever its place on screen: "Sintético" is
    // shown first but is OptTipo[1], the one criterios() tests.
    CriaOpcoes(this, caixa, tipo_, OptTipo, "OptTipo", {{1, "Sintético"}, {0, "Analítico"}}, u("Escolha um tipo de Opção"),
               [this](int) { txtLoteInicial->setFocus(); });
    lay->addWidget(caixa, linha++, 0, 1, 5);

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = OptTipo[0];
    aoEnterFoca(txtLoteInicial, [this] { txtLoteFinal->setFocus(); });
    aoEnterFoca(txtLoteFinal, [this] { cmdImprimir->setFocus(); });
    // The plan code is read when F2 is pressed, so the picker gets what the field holds at that
    // moment.
    for (QLineEdit* lote : {txtLoteInicial, txtLoteFinal})
        aoF2(lote, [this, lote] { AbrePickerLotes(lote, txtCodigoPlano->text()); });

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    txtLoteFinal->setText(LoteFinalPadrao);
}

// Checks go plan, option, range and stop at the first failure, so the user gets one message at a
// time.
bool frmRelCTBLot::ValidaParametrosLote() {
    const codigo::Lote loteInicial = ui::CodigoDoCampo<codigo::Lote>(txtLoteInicial);
    const codigo::Lote loteFinal = ui::CodigoDoCampo<codigo::Lote>(txtLoteFinal);
    if (!validaPlano(true)) return false;
    if (!tipo_->checkedButton()) return ui::Aviso(u("Não foi escolhida nenhuma opção de impressão"), OptTipo[0]);
    // Equal ends pass: giving the same batch twice selects just that batch.
    if (loteInicial > loteFinal)
        return ui::Aviso(u("Lote inicial não pode ser maior que o Lote final"), txtLoteInicial);
    return true;
}

CriteriosConferenciaLote frmRelCTBLot::criterios() const {
    CriteriosConferenciaLote c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = txtCodigoPlano->text();
    // Either label pointer may be null; the criterion is then an empty string instead of a null
    // access.
    c.descricaoPlano = plano_.descricao ? plano_.descricao->text() : QString();
    c.moeda = plano_.moeda ? plano_.moeda->text() : QString();
    c.loteInicial = txtLoteInicial->text();
    c.loteFinal = txtLoteFinal->text();
    c.sintetico = OptTipo[1]->isChecked();
    return c;
}

void frmRelCTBLot::imprimir() {
    execucao_->executa([this] { return ValidaParametrosLote(); },
                       [this] {
                           const CriteriosConferenciaLote c = criterios();
                           // Heading and body use the same object. The body's lambda holds a
                           // shared pointer to it because it is called after this builder has
                           // returned.
                           auto impressao = std::make_shared<ImpressaoConferenciaLote>(c);
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = ParametrosConferenciaLote(c.sintetico);
                           r.legendaMenu = u(reports::RelatorioDaJanela("frmRelCTBLot").legendaMenu);
                           r.cabecalho = impressao->cabecalho();
                           r.corpo = [c, impressao](reports::QuadroRelatorio& q) {
                               impressao->imprime(q, LeConferenciaLote(banco(), c));
                           };
                           return r;
                       });
}

void frmRelCTBLot::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    // With no option left checked, ValidaParametrosLote() refuses to print until the user chooses
    // one again.
    DesmarcaOpcoes(tipo_);
    txtLoteInicial->clear();
    txtLoteFinal->setText(LoteFinalPadrao);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
