#include "accounting/reports/frmRelCTBRaz.h"
#include "accounting/queries/OpcoesRazao.h"

#include "accounting/reports/CriteriosImpressos.h"
#include "accounting/reports/RazaoImpresso.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBRaz> registro("frmRelCTBRaz");

namespace {

const QString ContaFinalPadrao = QStringLiteral("ZZZZZZZZZZ");

} // namespace

frmRelCTBRaz::frmRelCTBRaz(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBRaz", "7433", u("Razão"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {CampoContaInicialRelatorio, CampoContaFinalRelatorio,
                                                        CampoDataInicialRelatorio, CampoDataFinalRelatorio});
    ui::Liga(campos, &txtContaInicial, "txtContaInicial", &txtContaFinal, "txtContaFinal", &txtInicial, "txtInicial",
             &txtFinal, "txtFinal");
    int linha = campos;

    // A click, or Enter on an option, moves on to the next choice.
    QGroupBox* caixaTipo = ui::CaixaOpcoes(this, "fraTipo", "Opção de Consulta e Contas");
    CriaOpcoes(this, caixaTipo, tipo_, OptTipo, "OptTipo", {{0, "Analítico"}, {1, "Sintético"}},
               u("Escolha um tipo de Opção"), [this](int i) { escolheTipo(i); });
    QLabel* rotuloGrau = ui::CriaRotulo(this, "lblGrauInicial", "Grau ");
    // Whole beside the two options: a value label would shorten it.
    rotuloGrau->setMinimumWidth(rotuloGrau->fontMetrics().horizontalAdvance(rotuloGrau->text()) + 4);
    caixaTipo->layout()->addWidget(rotuloGrau);
    txtGrauInicial = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {.nome = "txtGrauInicial", .rotulo = nullptr, .largura = 1, .dica = "Informe o Grau da Conta Contábil inicial"}));
    caixaTipo->layout()->addWidget(txtGrauInicial);
    QGroupBox* caixaSaldo = ui::CaixaOpcoes(this, "fraSaldo", "Saldo Inicial");
    CriaOpcoes(this, caixaSaldo, saldo_, OptSaldo, "OptSaldo", {{0, "Efetivo"}, {1, "Calculado"}},
               u("Escolha um tipo de Calculo para o Saldo Inicial do período."), [this](int) { OptTipo[0]->setFocus(); });
    QGroupBox* caixaContas = ui::CaixaOpcoes(this, "fraMovimento", "Contas");
    CriaOpcoes(this, caixaContas, movimento_, OptMovimento, "OptMovimento",
               {{0, "Movimento no Período"}, {1, "Todas"}, {2, "Movimento e\\ou Saldo"}},
               u("Escolha um tipo de Opção de Contas"), [this](int) {
                   if (cmdImprimir->isEnabled()) cmdImprimir->setFocus();
               });
    QGroupBox* caixaAtributos = CaixaAtributosConta(this, "fraAtributo", OptAtributo);
    lay->addWidget(caixaTipo, linha, 0, 1, 2);
    lay->addWidget(caixaSaldo, linha++, 2, 1, 3);
    lay->addWidget(caixaContas, linha++, 0, 1, 5);
    lay->addWidget(caixaAtributos, linha++, 0, 1, 5);
    TxtNumeroPagina = CampoPaginaInicial(this, lay, linha, "Informe o número a iniciar a paginação do Relatorio", "lblNumeroPagina");

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = txtContaInicial;
    aoEnterFoca(txtContaInicial, [this] { txtContaFinal->setFocus(); });
    aoEnterFoca(txtContaFinal, [this] { txtInicial->setFocus(); });
    aoEnterFoca(txtInicial, [this] { validaDataInicial(false); });
    aoEnterFoca(txtFinal, [this] { validaDataFinal(false); });
    aoEnterFoca(txtGrauInicial, [this] { validaGrau(false); });
    aoEnter(TxtNumeroPagina, [this] { return validaPagina(); });
    for (QLineEdit* conta : {txtContaInicial, txtContaFinal}) aoF2(conta, [conta] { ui::AbrePicker(conta, "frmBuscaCC"); });
    ui::FaixaDatas(txtInicial, txtFinal).liga(this);

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    txtContaFinal->setText(ContaFinalPadrao);
    txtGrauInicial->setText("2");
    TxtNumeroPagina->setText("00001");
}

void frmRelCTBRaz::escolheTipo(int i) {
    txtGrauInicial->setEnabled(i == 1);
    if (i == 1) txtGrauInicial->setFocus();
    else OptMovimento[0]->setFocus();
}

bool frmRelCTBRaz::validaDataInicial(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereInicial()) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmRelCTBRaz::validaDataFinal(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereFinal()) return false;
    if (!silencioso) {
        // Chosen with its click, then focused: the click's own move comes first.
        OptTipo[0]->setChecked(true);
        escolheTipo(0);
        OptTipo[0]->setFocus();
    }
    return true;
}

bool frmRelCTBRaz::validaGrau(bool silencioso) {
    bool ok = false;
    const double g = txtGrauInicial->text().trimmed().replace(',', '.').toDouble(&ok);
    const int inteiro = int(g);
    if (!ok || inteiro < 1 || inteiro > 4)
        return ui::Aviso(u("Grau inicial inválido, informe número entre 1 e 4."), txtGrauInicial);
    if (!silencioso) OptMovimento[0]->setFocus();
    return true;
}

bool frmRelCTBRaz::validaPagina() { return ConferePaginaInicial(TxtNumeroPagina); }

bool frmRelCTBRaz::ValidaParametrosRazao() {
    const codigo::Conta contaInicial = ui::CodigoDoCampo<codigo::Conta>(txtContaInicial);
    const codigo::Conta contaFinal = ui::CodigoDoCampo<codigo::Conta>(txtContaFinal);
    if (!validaPlano(true)) return false;
    if (contaInicial > contaFinal)
        return ui::Aviso(u("Código da Conta Contábil inicial não pode ser maior que o Código da Conta Contábil final"),
                         txtContaInicial);
    if (!validaDataInicial(true) || !validaDataFinal(true)) return false;
    if (!saldo_->checkedButton()) return ui::Aviso(u("Opção inválida, escolha uma das opções de impressão"), OptSaldo[0]);
    if (!tipo_->checkedButton()) return ui::Aviso(u("Não foi escolhida nenhuma opção de Impressão"), OptTipo[0]);
    if (!movimento_->checkedButton())
        return ui::Aviso(u("Não foi escolhida nenhuma opção de Contas"), OptMovimento[0]);
    if (OptTipo[1]->isChecked() && !validaGrau(true)) return false;
    return validaPagina();
}

CriteriosRazao frmRelCTBRaz::criterios() const {
    CriteriosRazao c;
    contasEPeriodo(c, txtContaInicial, txtContaFinal, txtInicial, txtFinal);
    LeOpcoesRazao(c, {OptSaldo, OptTipo, OptMovimento, OptAtributo});
    c.grau = QString::number(int(txtGrauInicial->text().trimmed().replace(',', '.').toDouble()));
    return c;
}

int frmRelCTBRaz::paginaInicial() const { return reports::PaginaInicial(TxtNumeroPagina->text()).value_or(1); }

void frmRelCTBRaz::imprimir() {
    execucao_->executa([this] { return ValidaParametrosRazao(); },
                       [this] {
                           const CriteriosRazao c = criterios();
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = ParametrosRazao(paginaInicial());
                           r.legendaMenu = QString::fromUtf8(reports::RelatorioDaJanela("frmRelCTBRaz").legendaMenu);
                           r.cabecalho = CabecalhoRazao(c);
                           r.corpo = [c](reports::QuadroRelatorio& q) { ImprimeRazao(q, banco(), c); };
                           return r;
                       });
}

void frmRelCTBRaz::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtContaInicial->clear();
    txtContaFinal->setText(ContaFinalPadrao);
    txtInicial->clear();
    txtFinal->clear();
    txtGrauInicial->setText("1");
    for (QButtonGroup* g : {tipo_, saldo_, movimento_}) DesmarcaOpcoes(g);
    for (QCheckBox* c : OptAtributo) c->setChecked(false);
    TxtNumeroPagina->setText("00001");
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
