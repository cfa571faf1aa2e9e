/*
 * Runs the auxiliary ledger by party: it collects party, origin, movement and entry choices, reads
 * the rows page by page and shows four grand totals under the options. validaAposPlano first pads
 * the typed codes to fixed widths, on which the text comparisons in validaOpcoes and the ranges in
 * criterios depend. executaConsulta computes the grand totals into totais_ and returns the paged
 * result, and aposConsulta copies those totals to the labels. corpoImpressao later takes the label
 * texts for the closing line on paper, so paper and window show the same figures.
 */
#include "accounting/queries/frmConCTBRauEmp.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/ConsultaPendentes.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBRauEmp> registro("frmConCTBRauEmp");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d = ConsultaRazaoAuxiliar::definicaoAuxiliar("frmConCTBRauEmp", "Razão Auxiliar por Empresa (Importação)", "mnuConCtbRauEmp", "7.3.3.1.2- Razão Auxiliar por Empresa", "73312");
    d.cargaCabecalho = 12;
    return d;
}

QString t(const char* s) { return QString::fromUtf8(s); }

// Apostrophes to blanks, then blank-filled to the width.
QString normaliza(QLineEdit* c, int largura) {
    // With width 2, "A" becomes "A" and one blank, and an empty field becomes two blanks. A text
    // already longer than the width is not cut. The result goes back into the field because later
    // steps read the field again.
    const QString s = SemAspas(c->text()).leftJustified(largura, ' ');
    c->setText(s);
    return s;
}

// Apostrophes to blanks, zeros in front up to five characters.
QString normalizaCodigo(QLineEdit* c) {
    // "123" becomes "00123" and an empty field becomes "00000". With equal lengths, comparing
    // digits as text gives the same order as comparing the numbers.
    const QString s = SemAspas(c->text()).rightJustified(5, '0');
    c->setText(s);
    return s;
}

const QString Zero = QStringLiteral("0,00");

} // namespace

frmConCTBRauEmp::frmConCTBRauEmp(QWidget* parent) : ConsultaRazaoAuxiliar(parent, definicaoJanela()) {
    auto* opcao = criaOpcao();

    // The callback sends the focus to the query button, or to the closing button while the query
    // button is disabled.
    const CamposPartidas c = CriaCamposPartidas(this, true, [this] {
        if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
        else cmdFim->setFocus();
    });
    QWidget* partidas = c.painel;
    txtTipoEmpresaInicial = c.tipoInicial;
    txtTipoEmpresaFinal = c.tipoFinal;
    txtCodigoEmpresaInicial = c.empresaInicial;
    txtCodigoEmpresaFinal = c.empresaFinal;
    txtOrigemInicial = c.origemInicial;
    txtOrigemFinal = c.origemFinal;

    auto* movimento = CaixaOpcoes(this, "FrmMovimento", "Opção de Lançamentos");
    botoesOpcao(movimento, "OptMovimento", {t("Movimento no Período"), "Todas", t("Movimento e/ou Saldo")},
                OptMovimento, {t("Escolha uma opção de consulta")}, [this](int i) {
                    // A click with printing enabled means the choice is applied at once by
                    // querying again; otherwise it waits for the next query.
                    OptMovimento[i]->setChecked(true);
                    if (cmdImprimir->isEnabled()) consultaDeNovo();
                });

    auto* tipoLanc = criaTipoLancamento();
    auto* lancSaldo = criaLancamentoSaldo();
    // The opening starts with the imported entries ticked; limpaOpcoes has to restore this same
    // default.
    chkImpSaldo->setChecked(true);
    ligaMarcas(true);

    auto* totais = new QWidget(this);
    auto* layT = new QGridLayout(totais);
    layT->setContentsMargins(0, 0, 0, 0);
    // Makes one total: the legend in row 0, the value below it in row 1 of the same column. The
    // value label starts at "0,00" and is returned so that mostraTotais can refill it.
    auto total = [this, layT](const char* nome, const char* legenda, int coluna) {
        auto* l = new QLabel(Zero, this);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layT->addWidget(new QLabel(t(legenda), this), 0, coluna);
        layT->addWidget(l, 1, coluna);
        return l;
    };
    lblTotalSaldoAnterior = total("lblTotalSaldoAnterior", "Saldo Anterior", 0);
    lblTotalDebitos = total("lblTotalDebitos", "Total Debitos", 1);
    lblTotalCreditos = total("lblTotalCreditos", "Total Créditos", 2);
    lblTotalSaldoAtual = total("lblTotalSaldoAtual", "Saldo Atual", 3);

    painel()->addWidget(partidas, 0, 0, 1, 3);
    painel()->addWidget(opcao, 1, 0);
    painel()->addWidget(movimento, 1, 1);
    painel()->addWidget(tipoLanc, 2, 0);
    painel()->addWidget(lancSaldo, 2, 1);
    painel()->addWidget(totais, 3, 0, 1, 3);
}

QWidget* frmConCTBRauEmp::focoAposDatas() { return txtTipoEmpresaInicial; }

// Shows the message, brings this window back to the front and focuses the given field, if there is
// one. It returns false so that a check can end with a single return.
bool frmConCTBRauEmp::aviso(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    if (foco) foco->setFocus();
    return false;
}

// Writes the six fields back in their fixed widths: one character for the type, five for the code,
// two for the origin. Without this, "9" would sort after "10" as text, while "00009" sorts before
// "00010".
bool frmConCTBRauEmp::validaAposPlano() {
    normaliza(txtTipoEmpresaInicial, 1);
    normaliza(txtTipoEmpresaFinal, 1);
    normalizaCodigo(txtCodigoEmpresaInicial);
    normalizaCodigo(txtCodigoEmpresaFinal);
    normaliza(txtOrigemInicial, 2);
    normaliza(txtOrigemFinal, 2);
    // A choice left empty takes its default.
    completaEscolhas();
    if (!OptMovimento[0]->isChecked() && !OptMovimento[1]->isChecked() && !OptMovimento[2]->isChecked())
        OptMovimento[0]->setChecked(true);
    return true;
}

bool frmConCTBRauEmp::validaOpcoes() {
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return aviso(t("Tipo de Empresa inicial deve ser menor ou igual ao final."), txtTipoEmpresaInicial);
    // Type and code are compared as one key, so the code decides just when the types are equal.
    // From C-00010 to C-00002 is refused, as "C00010" is greater than "C00002"; from C-99999 to
    // T-00000 passes, because "C" sorts before "T".
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return aviso(t("Empresa inicial deve ser menor ou igual ao final."), txtCodigoEmpresaInicial);
    if (!FaixaEmOrdem(txtOrigemInicial->text(), txtOrigemFinal->text()))
        return aviso(t("Código de Origem inicial maior que o Código de Origem final"), txtOrigemInicial);
    return true;
}

CriteriosRazaoAuxiliarEmpresa frmConCTBRauEmp::criterios() const {
    CriteriosRazaoAuxiliarEmpresa c;
    criteriosComuns(c);
    // The range limits are the same joined keys that validaOpcoes compares, for example "C00000"
    // to "T99999" with the default fields.
    c.partidaInicial = txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text();
    c.partidaFinal = txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text();
    c.origemInicial = txtOrigemInicial->text();
    c.origemFinal = txtOrigemFinal->text();
    // Anything but the second or third option counts as movement in the period, matching the
    // default set in validaAposPlano.
    c.movimento = OptMovimento[1]->isChecked()   ? ContasRazao::Todas
                  : OptMovimento[2]->isChecked() ? ContasRazao::MovimentoOuSaldo
                                                 : ContasRazao::MovimentoNoPeriodo;
    return c;
}

// Fills the four labels from the given totals; a null pointer resets them to "0,00".
void frmConCTBRauEmp::mostraTotais(const RazaoAuxiliarEmpresaLinhas* r) {
    lblTotalSaldoAnterior->setText(r ? FormataValor(r->saldoAnterior) : Zero);
    lblTotalDebitos->setText(r ? FormataValor(r->debitos) : Zero);
    lblTotalCreditos->setText(r ? FormataValor(r->creditos) : Zero);
    lblTotalSaldoAtual->setText(r ? FormataValor(r->saldoAtual) : Zero);
}

ui::ResultadoConsulta frmConCTBRauEmp::executaConsulta() {
    // The labels go back to zero before the new totals are read, so figures of the previous query
    // do not stand beside the new one.
    mostraTotais(nullptr);
    const CriteriosRazaoAuxiliarEmpresa c = criterios();
    // The grand totals by their own statements: the rows are read as they are shown.
    totais_ = TotaisRazaoAuxiliarEmpresa(banco(), c);
    return resultadoPaginado(TitulosRazaoAuxiliarEmpresa(c.detalhe), c.detalhe, [c] {
        // One reader is shared by both functions and stays alive while either exists. The criteria
        // are captured by copy, since the local variable ends with this method.
        auto lidas = std::make_shared<PaginasAuxiliarEmpresa>(PaginasRazaoAuxiliarEmpresa(banco(), c));
        return LeituraPaginada{
            [lidas](std::vector<QStringList>& pagina, size_t n) { return lidas->paginas.proxima(pagina, n); },
            [lidas] { return lidas->totais->importadosSemLote; }};
    });
}

// Shows the totals that executaConsulta left in totais_; called without a query before it, this
// would show whatever the member held.
void frmConCTBRauEmp::aposConsulta() { mostraTotais(&totais_); }

void frmConCTBRauEmp::limpaOpcoes() {
    txtTipoEmpresaInicial->setText("C");
    txtTipoEmpresaFinal->setText("T");
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
    // The lower origin limit is left empty here; validaAposPlano turns it into two blanks, which
    // sort before letters and digits.
    txtOrigemInicial->clear();
    txtOrigemFinal->setText("ZZ");
    OptTipo[0]->setChecked(true);
    OptMovimento[0]->setChecked(true);
    ChkAImp->setChecked(true);
    ChkImp->setChecked(false);
    // The opening boxes back to how the window opens.
    chkAImpSaldo->setEnabled(true);
    chkImpSaldo->setEnabled(true);
    chkAImpSaldo->setChecked(false);
    chkImpSaldo->setChecked(true);
    mostraTotais(nullptr);
}

QStringList frmConCTBRauEmp::cabecalhoImpressao() {
    const QString linha2 = t("RAZÃO AUXILIAR POR EMPRESA (IMPORTAÇÃO)") +
                           (OptTipo[1]->isChecked() ? t(" SINTÉTICO") : t(" ANALÍTICO")) + " - " +
                           tipoLancamentoImpresso();
    // A single tick names its kind of entry in the heading; both ticks or none give the general
    // text.
    const bool aImpSaldo = chkAImpSaldo->isChecked(), impSaldo = chkImpSaldo->isChecked();
    const QString saldo = impSaldo && !aImpSaldo   ? t("SALDO (LANÇ. AUX. IMPORTADOS)")
                          : aImpSaldo && !impSaldo ? t("SALDO (LANÇ. AUX. A IMPORTAR)")
                                                   : t("SALDO (LANÇ. AUX.)");
    const QString linha6 = ui::ComporLinha(
        {{2, t("EMPRESA        DE: ") + txtTipoEmpresaInicial->text() + "-" + txtCodigoEmpresaInicial->text() +
                 t(" ATÉ ") + txtTipoEmpresaFinal->text() + "-" + txtCodigoEmpresaFinal->text()},
         {54, t("ORIGEM  DE: ") + txtOrigemInicial->text() + t(" ATÉ ") + txtOrigemFinal->text()}});
    return {linhaComData(linha2), QString(), linhaPlano(), linhaContasPeriodo(saldo), linha6, QString(), "EMPRESA",
            titulosImpressos()};
}

QString frmConCTBRauEmp::linhaImpressa(int linha) { return linhaImpressaGrade(linha, 55); }

std::vector<reports::LinhaRelatorio> frmConCTBRauEmp::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas = ui::ConsultaBase::corpoImpressao();
    // The layout follows the number of columns in the grid, that is the result on screen: six
    // columns mean the summary form.
    const bool sintetico = grade()->cols() == 6;
    // Two empty lines and the grand totals, kept on one page.
    linhas.push_back({QString(), 3});
    linhas.push_back({QString(), 0});
    // In the summary form the opening balance starts at 87 with width 17 and so ends at 103,
    // leaving one blank before the debits at 105. In the detailed form it starts at 76. The other
    // three amounts keep their places in both forms.
    linhas.push_back({ui::ComporLinha({{17, "TOTAL GERAL"},
                                       {sintetico ? 87 : 76, lblTotalSaldoAnterior->text(), 17, true},
                                       {105, lblTotalDebitos->text(), 16, true},
                                       {122, lblTotalCreditos->text(), 16, true},
                                       {139, lblTotalSaldoAtual->text(), 17, true}}),
                      0});
    return linhas;
}

} // namespace zeko::accounting
