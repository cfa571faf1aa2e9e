/*
 * Prints the chart-of-accounts check for a plan, an account range, a detailed or summarised form,
 * nine attribute filters and a first page number. The constructor builds the controls, wires them
 * and only then sets the defaults. imprimir() passes ValidaParametrosPlano() and a builder to the
 * print run. The builder copies the fields with criterios(), while the page number travels apart,
 * through paginaInicial() into the report parameters. limpar() puts back the same defaults the
 * constructor sets.
 */
#include "accounting/reports/frmRelCTBPla.h"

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
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBPla> registro("frmRelCTBPla");

namespace {

// Fills the account field's upper end with the last capital letter, so a range left alone is not
// cut short at the top.
const QString ContaFinalPadrao = QStringLiteral("ZZZZZZZZZZ");

} // namespace

frmRelCTBPla::frmRelCTBPla(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBPla", "741", u("Plano de Contas"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {CampoContaInicialRelatorio, CampoContaFinalRelatorio});
    ui::Liga(campos, &txtContaInicial, "txtContaInicial", &txtContaFinal, "txtContaFinal");
    int linha = campos;

    QGroupBox* caixaTipo = ui::CaixaOpcoes(this, "frmOpcao", "Opção");
    // The handler uses TxtNumeroPagina, which is created further down. It reads the member only
    // when it runs, so no option may be checked before that field exists.
    CriaOpcoes(this, caixaTipo, tipo_, OptTipo, "OptTipo", {{0, "Detalhado"}, {1, "Resumido"}},
               u("Escolha um tipo de Opção"), [this](int) { TxtNumeroPagina->setFocus(); });
    lay->addWidget(caixaTipo, linha++, 0, 1, 5);

    // Nine boxes: three rows of three keep the window narrow.
    auto* caixaAtributos = new QGroupBox(u("Atributos das Contas Analíticas"), this);
    caixaAtributos->setObjectName("frmAtributo");
    auto* grade = new QGridLayout(caixaAtributos);
    // The position in this list is the index in OptAtributo and, through criterios(), in
    // c.atributos. Reordering the captions alone would make a box set another attribute's filter.
    const char* legendas[9] = {"Resultado", "Incide IR", "Exige C. Contábil", "Exige Aplicação", "Possui Equivalência",
                               "É Equivalente", "A Ratear", "De Rateio", "Encerramento"};
    for (int i = 0; i < 9; ++i) {
        OptAtributo[i] = new QCheckBox(u(legendas[i]), caixaAtributos);
        OptAtributo[i]->setObjectName(QString("OptAtributo(%1)").arg(i));
        // Row by quotient, column by remainder: box 5, "É Equivalente", goes to row 1, column 2,
        // both counted from zero.
        grade->addWidget(OptAtributo[i], i / 3, i % 3);
        setDica(OptAtributo[i], u("Escolha um ou mais Atributos"));
    }
    lay->addWidget(caixaAtributos, linha++, 0, 1, 5);

    TxtNumeroPagina = CampoPaginaInicial(this, lay, linha, "Informe o Número a iniciar a paginação do Relatorio", "lblNumeroPagina");

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = txtContaInicial;
    aoEnterFoca(txtContaInicial, [this] { txtContaFinal->setFocus(); });
    aoEnterFoca(txtContaFinal, [this] { OptTipo[0]->setFocus(); });
    // Enter uses the talkative form, which moves on to the print button once the page number is
    // accepted.
    aoEnter(TxtNumeroPagina, [this] { return validaPagina(false); });
    for (QLineEdit* conta : {txtContaInicial, txtContaFinal}) aoF2(conta, [conta] { ui::AbrePicker(conta, "frmBuscaCC"); });

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    txtContaFinal->setText(ContaFinalPadrao);
    // Defaults come last, when the widgets that the option handler and the validators use have
    // been created.
    OptTipo[0]->setChecked(true);
    TxtNumeroPagina->setText("00001");
}

// With silencioso set, the page is checked but the focus stays put on success.
// ValidaParametrosPlano() needs this, as it runs when printing has already been asked for.
bool frmRelCTBPla::validaPagina(bool silencioso) {
    if (!ConferePaginaInicial(TxtNumeroPagina)) return false;
    // A disabled button cannot take the keyboard focus, hence the test.
    if (!silencioso && cmdImprimir->isEnabled()) cmdImprimir->setFocus();
    return true;
}

// The page number is checked last, so its message shows up only when plan, form and range are in
// order.
bool frmRelCTBPla::ValidaParametrosPlano() {
    const codigo::Conta contaInicial = ui::CodigoDoCampo<codigo::Conta>(txtContaInicial);
    const codigo::Conta contaFinal = ui::CodigoDoCampo<codigo::Conta>(txtContaFinal);
    if (!validaPlano(true)) return false;
    if (!tipo_->checkedButton()) return ui::Aviso(u("Não foi escolhida nenhuma opção de impressão"), OptTipo[0]);
    // The comparison is between codigo::Conta values and not raw field texts. Equal ends are
    // accepted and select a single account.
    if (contaInicial > contaFinal)
        return ui::Aviso(u("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"),
                         txtContaInicial);
    return validaPagina(true);
}

CriteriosConferenciaPlano frmRelCTBPla::criterios() const {
    CriteriosConferenciaPlano c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = txtCodigoPlano->text();
    c.descricaoPlano = plano_.descricao ? plano_.descricao->text() : QString();
    c.moeda = plano_.moeda ? plano_.moeda->text() : QString();
    c.contaInicial = txtContaInicial->text();
    c.contaFinal = txtContaFinal->text();
    c.detalhado = OptTipo[0]->isChecked();
    // Copies the boxes by index; with none checked, all nine flags are false.
    for (int i = 0; i < 9; ++i) c.atributos[size_t(i)] = OptAtributo[i]->isChecked();
    return c;
}

// Text that yields no page number counts as page 1, so callers get a usable number even without
// validating first.
int frmRelCTBPla::paginaInicial() const { return reports::PaginaInicial(TxtNumeroPagina->text()).value_or(1); }

void frmRelCTBPla::imprimir() {
    execucao_->executa([this] { return ValidaParametrosPlano(); },
                       [this] {
                           const CriteriosConferenciaPlano c = criterios();
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = ParametrosConferenciaPlano(paginaInicial());
                           r.legendaMenu = u(reports::RelatorioDaJanela("frmRelCTBPla").legendaMenu);
                           r.cabecalho = CabecalhoConferenciaPlano(c);
                           // The criteria are captured by value, so edits made in the window after
                           // this point do not reach the report.
                           r.corpo = [c](reports::QuadroRelatorio& q) { ImprimeConferenciaPlano(q, banco(), c); };
                           return r;
                       });
}

void frmRelCTBPla::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtContaInicial->clear();
    txtContaFinal->setText(ContaFinalPadrao);
    OptTipo[0]->setChecked(true);
    // The attribute boxes are independent check boxes, not a button group, so each one has to be
    // cleared by itself.
    for (QCheckBox* c : OptAtributo) c->setChecked(false);
    TxtNumeroPagina->setText("00001");
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
