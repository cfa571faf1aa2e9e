/*
 * Sets the value of a fiscal inventory, per ledger account, against the account's book balance and
 * shows the difference, with or without the items behind it. validaAposPlano and validaOpcoes
 * check the fields, and verificaData leaves the date in the form that executaConsulta parses.
 * executaConsulta fills the grid rows, keeps the criteria in impressao_ for the page headings and,
 * for the plain result only, keeps the accounts in linhas_. ordena sorts linhas_ and writes it
 * back over the grid. Printing reads the grid, so the paper follows the order on screen.
 */
#include "accounting/costs/frmConGecEsf.h"

#include "common/OrdemTexto.h"
#include "accounting/queries/FormatoConsulta.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <variant>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConGecEsf> registro("frmConGecEsf");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoComponentes("frmConGecEsf", "Conciliação Inventário fiscal com saldos contabéis", "mnuConGecEsf",
                             "7.5.6- Conciliação Inventário fiscal com saldos contabéis", "756", false);
    d.rotuloContas = u("Conta Contábil");
    return d;
}

const char* const DicaGradeDetalhe = "Consultando lançamentos conforme parâmetros solicitados. F2-Copia seleção";
const char* const DicaGradeOrdem =
    "Consultando lançamentos conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção";

// "#######0.00": the plain figures kept beside the formatted ones.
QString ValorSimples(Money v) { return FormataValor(v).remove('.'); }

} // namespace

// Builds the fields and options, then the focus order and the heading sort, and ends with the
// initial values. The order has to hold, because each part uses widgets created by the one before.
frmConGecEsf::frmConGecEsf(QWidget* parent) : ConsultaComponentes(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    const ui::CamposMontados c = ui::MontaCampos(
        this, p, 0,
        {{.nome = "txtInicial", .rotulo = "Data Inventário", .largura = 10, .dica = "Informe a data do inventário. F2 - Consulta inventários", .tipo = ui::TipoCampo::Data, .nomeRotulo = "Label3"},
         {.nome = "txtFamiliaInicial", .rotulo = "Família de Materiais", .largura = 10, .dica = "Informe o Código da Família inicial. F2 - Consulta Famílias.", .nomeRotulo = "lblFamilia"},
         {.nome = "txtFamiliaFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Código da Família final. F2 - Consulta Famílias.", .coluna = 2},
         {.nome = "txtProdutoInicial", .rotulo = "Código do Item", .largura = 16, .dica = "Informe o Código de Item inicial. F2 - Consulta Itens.", .nomeRotulo = "lblCommodityCode"},
         {.nome = "txtProdutoFinal", .rotulo = nullptr, .largura = 16, .dica = "Informe o Código de Item final. F2 - Consulta Itens.", .coluna = 2}});
    // Ties the members to the widgets by the names given above, the label of the family field
    // included, because legendaFamilia changes its text later.
    ui::Liga(c, &txtInicial, "txtInicial", &lblFamilia, "lblFamilia", &txtFamiliaInicial, "txtFamiliaInicial",
             &txtFamiliaFinal, "txtFamiliaFinal", &txtProdutoInicial, "txtProdutoInicial", &txtProdutoFinal,
             "txtProdutoFinal");

    auto* familia = ui::CaixaOpcoes(this, "Frame1", "Família");
    botoesOpcao(familia, "OptTipoFamilia", {"de Vendas", "de Materiais"}, OptTipoFamilia,
                {u("Selecione uma opção para consulta.")}, [this](int) {
                    // The label changes before the guard is tested, so it follows the option even
                    // when the rest is skipped. After that, the query is repeated if printing is
                    // enabled; otherwise the focus goes to the first family, since a range typed
                    // for one kind of family may not suit the other.
                    legendaFamilia();
                    if (ajustando_ || validando()) return;
                    if (cmdImprimir->isEnabled()) return consultar();
                    txtFamiliaInicial->setFocus();
                });
    auto* saldo = ui::CaixaOpcoes(this, "Frame3", "Saldo");
    botoesOpcao(saldo, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo,
                {u("Escolha um tipo de Calculo para o saldo do período.")}, [this](int i) {
                    // Nothing happens while limpaOpcoes sets the options or a validation is
                    // running: moving the focus or querying again in the middle of either would
                    // interfere with it.
                    if (ajustando_ || validando()) return;
                    if (OptSaldo[i]->isChecked() && cmdConsultar->isEnabled()) cmdConsultar->setFocus();
                    else OptSaldo[0]->setFocus();
                    reconsulta();
                });
    chkDetalhe = new QCheckBox("Detalhado", this);
    chkDetalhe->setObjectName("chkDetalhe");
    // clicked is not emitted by setChecked, so the reset in limpaOpcoes starts no query from here.
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { reconsulta(); });
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(familia);
    opcoes->addWidget(saldo);
    opcoes->addWidget(chkDetalhe);
    p->addLayout(opcoes, c.linha, 0, 1, 4);

    // The sequence is built pair by pair from the plan to the first account; each call counts on
    // the one before having placed its first widget.
    setTabOrder(txtCodigoPlano, txtInicial);
    setTabOrder(txtInicial, txtFamiliaInicial);
    setTabOrder(txtFamiliaInicial, txtFamiliaFinal);
    setTabOrder(txtFamiliaFinal, txtProdutoInicial);
    setTabOrder(txtProdutoInicial, txtProdutoFinal);
    setTabOrder(txtProdutoFinal, txtContaInicial);
    // Enter needs no focus change of its own: verificaData moves to the first family when the date
    // is good, and a bad date gets its warning there.
    aoEnter(txtInicial, [this] {
        verificaData();
        return false;
    });
    connect(txtInicial, &QLineEdit::editingFinished, this, [this] {
        QString t = SoDigitos(txtInicial->text());
        // Six digits are a date with a two-digit year, such as "310324", and are expanded as soon
        // as the field is left. Other lengths stay as typed until verificaData judges them.
        if (t.size() == 6) txtInicial->setText(ExpandeAnoData(t));
    });
    const std::pair<QLineEdit*, QWidget*> seguintes[] = {{txtFamiliaInicial, txtFamiliaFinal},
                                                         {txtFamiliaFinal, txtProdutoInicial},
                                                         {txtProdutoInicial, txtProdutoFinal},
                                                         {txtProdutoFinal, txtContaInicial}};
    // Enter follows the same path as Tab from the first family to the first account. The lambda
    // copies the pointer, so it does not depend on the local table.
    for (const auto& [campo, seguinte] : seguintes)
        aoEnter(campo, [seguinte] {
            seguinte->setFocus();
            return true;
        });
    // The header sort, in the plain result only.
    ui::LigaGrade(
        grade(), this,
        [this](int coluna) { ordena(coluna); },
        {});
    // Comes last because it sets options and fields and, through legendaFamilia, the label, all of
    // which must exist by now.
    limpaOpcoes();
}

// Keeps the label in step with the kind of family the range refers to. The option's handler and
// limpaOpcoes both call it.
void frmConGecEsf::legendaFamilia() {
    lblFamilia->setText(OptTipoFamilia[0]->isChecked() ? u("Família de Vendas") : u("Família de Materiais"));
}

// A plan in another currency keeps the focus on the plan field, after the warning from
// moedaDoPlano; otherwise the date comes next.
QWidget* frmConGecEsf::focoAposPlano() {
    // Enter on an accepted plan: its currency must be the company's.
    if (!moedaDoPlano()) return txtCodigoPlano;
    return txtInicial;
}

QWidget* frmConGecEsf::focoAposContas() { return focoConsultar(); }

// The inventory values are compared directly with the plan's balances, with no conversion in this
// window, so the two must be in the company's currency. It is checked both on Enter in the plan
// field and before the query.
bool frmConGecEsf::moedaDoPlano() {
    // Both codes are padded to five characters, so trailing blanks in one of them do not make
    // equal currencies look different.
    if (txtMoedaPlano->text().leftJustified(5, ' ') == sessao().EmpresaMoeda.leftJustified(5, ' ')) return true;
    return ui::Aviso(u("Moeda de Plano de Contas inválida para consulta. Verifique e corrija."), txtCodigoPlano);
}

// Checks the date and rewrites the field in one fixed form. It serves both Enter in the field and
// the validation before a query.
bool frmConGecEsf::verificaData() {
    QString digitos = SoDigitos(txtInicial->text()).trimmed();
    if (digitos.isEmpty()) return ui::Aviso(u("Data inválida, não pode estar em branco"), txtInicial);
    // Short years are expanded before parsing, and a day that does not exist is refused:
    // "31022024" gives an invalid date and the warning.
    const QDate d = QDate::fromString(ExpandeAnoData(digitos), "ddMMyyyy");
    if (!d.isValid()) return ui::Aviso(u("Data Inválida. Verifique e corrija."), txtInicial);
    // The field is left with eight digits, day first. executaConsulta parses exactly this form and
    // does not expand the year again, so this method has to run before it.
    txtInicial->setText(d.toString("ddMMyyyy"));
    cmdConsultar->setEnabled(true);
    // During a validation the focus stays where it is, so that a later check can put it on the
    // field it complains about.
    if (!validando()) txtFamiliaInicial->setFocus();
    return true;
}

// After the plan: its currency, the date, the family and item ranges (the
// frame then checks the account range).
bool frmConGecEsf::validaAposPlano() {
    // Called for their effect on the fields, since the results are dropped; the range checks below
    // read the text afterwards.
    for (QLineEdit* campo : {txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal})
        ui::TextoDoCodigo(campo);
    // The currency comes first, then the date, then the ranges; the first failure ends the
    // validation, so at most one message appears.
    if (!moedaDoPlano()) return false;
    if (!verificaData()) return false;
    if (!FaixaEmOrdem(txtFamiliaInicial->text(), txtFamiliaFinal->text()))
        return ui::Aviso(
            u("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), txtFamiliaFinal);
    if (!FaixaEmOrdem(txtProdutoInicial->text(), txtProdutoFinal->text()))
        return ui::Aviso(u("Código do Item inicial deverá ser menor que o final. Verifique e corrija"),
                         txtProdutoInicial);
    return true;
}

// executaConsulta looks only at the second option, so with neither chosen the query would silently
// run as "Efetivo". This check prevents that.
bool frmConGecEsf::validaOpcoes() {
    if (!OptSaldo[0]->isChecked() && !OptSaldo[1]->isChecked()) {
        ui::msgBox(u("Opção inválida, escolha uma das opções de calculo de saldo"));
        OptSaldo[0]->setFocus();
        return false;
    }
    return true;
}

// Opens both ranges completely, an empty start and an end of Z in the full width of the field (10
// for the family, 16 for the item), and goes back to material families, "Efetivo" and the detailed
// result. The date is left as it is.
void frmConGecEsf::limpaOpcoes() {
    ajustando_ = true;
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText("ZZZZZZZZZZ");
    txtProdutoInicial->clear();
    txtProdutoFinal->setText("ZZZZZZZZZZZZZZZZ");
    OptTipoFamilia[1]->setChecked(true);
    OptSaldo[0]->setChecked(true);
    chkDetalhe->setChecked(true);
    // Called directly so that the label agrees with the option just set, without counting on the
    // option's handler to do it.
    legendaFamilia();
    ajustando_ = false;
}

// Offers the list that fits the focused field, narrowed where possible to what can give a result.
// It answers true once F2 has been dealt with; other keys and fields go to the base class.
bool frmConGecEsf::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F2) return ConsultaBase::teclaPrevia(evento, controle);
    const QString empresa = sessao().EmpresaCodigo;
    if (controle == txtCodigoPlano) {
        // Only plans in the company's currency are listed, the same rule that moedaDoPlano applies
        // to a typed plan.
        ui::AbrePicker(controle, "frmGridAll", "Selecione um Plano",
                       "SELECT DISTINCT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CODIGOEMP = ? "
                       "AND MOEDA = ?",
                       {empresa, sessao().EmpresaMoeda});
    } else if (controle == txtFamiliaInicial || controle == txtFamiliaFinal) {
        // The list follows the chosen kind of family. Both lists hold only families with at least
        // one item in the company's CSTADCIT, but the item reaches its family by different tables:
        // VNDADFIT for sales, ENGAITCD for materials.
        if (OptTipoFamilia[0]->isChecked())
            ui::AbrePicker(controle, "frmGridAll", {.titulo = u("Selecione uma Família de Vendas"), .sql = "SELECT F.AFAVE_CODIGO AS CODIGO, F.AFAVE_DESCRICAO AS NOME FROM GRLAFAVE F WHERE EXISTS "
                                                                                                           "(SELECT 1 FROM CSTADCIT A INNER JOIN VNDADFIT V ON V.ADFIT_COD_ITEM = A.ADCIT_COD_ITEM "
                                                                                                           "WHERE A.ADCIT_EMPRESA = ? AND V.ADFIT_FAM_VENDA = F.AFAVE_CODIGO) ORDER BY 1",
                                                    .parametros = {empresa},
                                                    .ordemTexto = true});
        else if (OptTipoFamilia[1]->isChecked())
            ui::AbrePicker(controle, "frmGridAll", {.titulo = u("Selecione uma Família de Materiais"), .sql = "SELECT F.ACOMC_COD_COMC AS CODIGO, F.ACOMC_DESCR_COMC AS NOME FROM GRLACOMC F WHERE EXISTS "
                                                                                                              "(SELECT 1 FROM CSTADCIT A INNER JOIN ENGAITCD E ON E.AITCD_COD_ITEM = A.ADCIT_COD_ITEM "
                                                                                                              "WHERE A.ADCIT_EMPRESA = ? AND E.AITCD_COMMC_CODE = F.ACOMC_COD_COMC) ORDER BY 1",
                                                    .parametros = {empresa},
                                                    .ordemTexto = true});
    } else if (controle == txtContaInicial || controle == txtContaFinal) {
        // Lists the accounts of the selected plan that some item uses in one of its three account
        // columns. The columns are cut to their first ten characters before they are compared with
        // the account code.
        ui::AbrePicker(controle, "frmGridAll", u("Selecione uma Conta Contábil"),
                       "SELECT DISTINCT P.CODIGOCONTA AS CODIGO, P.DESCRICAO AS NOME FROM PLANODETALHE P "
                       "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND EXISTS (SELECT 1 FROM CSTADCIT A "
                       "WHERE A.ADCIT_EMPRESA = P.CODIGOEMP AND (SUBSTR(A.ADCIT_CONTA_ESTQ, 1, 10) = P.CODIGOCONTA "
                       "OR SUBSTR(A.ADCIT_CONTA_REC, 1, 10) = P.CODIGOCONTA "
                       "OR SUBSTR(A.ADCIT_CONTA_PROC, 1, 10) = P.CODIGOCONTA)) ORDER BY 1",
                       {empresa, plano()});
    } else if (controle == txtProdutoInicial || controle == txtProdutoFinal) {
        ui::AbrePicker(controle, "frmGridAll", {.titulo = u("Selecione um Código de Item"), .sql = "SELECT DISTINCT A.ADCIT_COD_ITEM AS Codigo, E.AITCD_DESCRICAO AS Nome FROM CSTADCIT A "
                                                                                                   "INNER JOIN ENGAITCD E ON E.AITCD_COD_ITEM = A.ADCIT_COD_ITEM WHERE A.ADCIT_EMPRESA = ? "
                                                                                                   "ORDER BY 1",
                                                .parametros = {empresa},
                                                .ordemTexto = true});
    } else if (controle == txtInicial) {
        // The picker answers "YYYY/MM/DD": the field takes it day first.
        std::optional<ui::Escolha> data = ui::Escolhe(
            "frmGridAll",
            {.titulo = "Selecione uma data a Consultar",
             .sql = "SELECT DISTINCT SUBSTR(ARICD_DATA_INV, 1, 4) || '/' || SUBSTR(ARICD_DATA_INV, 5, 2) || '/' || "
                    "SUBSTR(ARICD_DATA_INV, 7, 2) AS CODIGO, ' ' AS NOME FROM LVFARICD WHERE ARICD_EMPRESA = ? "
                    "ORDER BY 1 DESC",
             .parametros = {empresa}});
        // Without a choice the field keeps its text and only takes the focus back. The key still
        // counts as handled, so the base class does not act on it as well.
        if (!data || data->valores.isEmpty()) {
            txtInicial->setFocus();
            return true;
        }
        // "2024/03/31" is reduced to "20240331", which can be checked as a date. Only a valid one
        // is rewritten for display; anything else is delivered as picked.
        const QString d = SoDigitos(data->valor());
        if (d.size() == 8 && QDate::fromString(d, "yyyyMMdd").isValid())
            data->valores.first().texto = DataGravadaMostrada(d);
        ui::EntregaEscolha(txtInicial, *data);
    } else {
        return ConsultaBase::teclaPrevia(evento, controle);
    }
    return true;
}

// Gathers the criteria, reads the accounts, and writes one row per account, followed in the
// detailed result by its items. Expects the validation to have run, since the date is parsed here
// without another check.
ui::ResultadoConsulta frmConGecEsf::executaConsulta() {
    CriteriosInventario c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.inventario = QDate::fromString(SoDigitos(txtInicial->text()), "ddMMyyyy");
    c.familiaInicial = txtFamiliaInicial->text();
    c.familiaFinal = txtFamiliaFinal->text();
    c.itemInicial = txtProdutoInicial->text();
    c.itemFinal = txtProdutoFinal->text();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.familiaVendas = OptTipoFamilia[0]->isChecked();
    c.calculado = OptSaldo[1]->isChecked();
    c.detalhado = chkDetalhe->isChecked();
    const std::vector<ContaInventario> contas = LeConciliacaoInventario(banco(), c);
    // Set only after the reading has returned, so if that throws, the criteria kept for printing
    // are still those of the earlier result.
    impressao_ = {c, planoDescrito()};
    setDica(grade(), u(c.detalhado ? DicaGradeDetalhe : DicaGradeOrdem));

    ui::ResultadoConsulta r;
    const QString larga = c.detalhado ? QString(5, ' ') : QString();
    r.colunas = {{"Cod. Conta"},
                 {u("Descrição")},
                 {u("Saldo Inventário"), 7, 7},
                 {u("Saldo Contábil"), 7, 7},
                 {u("Diferença"), 7, 7},
                 {"", 1, 7, true},
                 {"", 1, 7, true},
                 {"", 1, 7, true}};
    // Emptied on every query and filled only for the plain result. After a detailed query it stays
    // empty, so ordena has no accounts left from an earlier result to write over the rows.
    linhas_.clear();
    for (const ContaInventario& a : contas) {
        // The size before the row is added is the index that the account's row will have; with
        // detail, the bold sets accounts apart from their items.
        if (c.detalhado) r.negrito.push_back(int(r.linhas.size()));
        // An account without a description gets fifty blanks, so the query goes on and the row
        // keeps its place.
        const LinhaConta linha{a, Mostrado(ObtemDescricaoConta(c.empresa, c.plano, a.conta)).value_or(QString(50, ' '))};
        r.linhas.push_back(linha.celulas());
        if (!c.detalhado) linhas_.push_back(linha);
        // An item fills only its name and its inventory value. The book balance column stays
        // empty, and linhaImpressa uses that to tell an item from an account.
        for (const ItemInventario& i : a.itens)
            r.linhas.push_back({"", i.codigo + "-" + i.descricao, FormataValor(i.valor), "", "", "", "", ""});
        // A blank row closes the items of an account; an account without items is followed
        // directly by the next one. ordena counts on one row per account in the plain result, so
        // no extra rows may appear there.
        if (!a.itens.empty()) r.linhas.push_back(QStringList(8, QString()));
    }
    r.semMovimento = "Sem movimento ";
    r.habilitaSaida = !contas.empty();
    return r;
}

// Lines 2 on of each page: the title with the date, the plan, the ranges and
// the column headings (the item's with the detail).
QStringList frmConGecEsf::cabecalhoImpressao() {
    const CriteriosInventario& c = impressao_.criterios;
    const QDate& d = c.inventario;
    QStringList l;
    l << linhaComData(u("CONCILIAÇÃO INVENTÁRIO FISCAL EM ") + d.toString("dd/MM/yyyy") +
                      u(" COM SALDOS CONTABÉIS ") +
                      (c.calculado ? u("- SALDO CALCULADO PARA MÊS ") : u("- SALDO EFETIVO PARA MÊS ")) +
                      d.toString("MM") + "/" + d.toString("yyyy"));
    l << QString();
    l << ui::ComporLinha({{2, "PLANO: " + impressao_.plano}});
    l << ui::ComporLinha(
        {{2, (c.familiaVendas ? u("FAMÍLIA DE VENDAS DE: ") : u("FAMÍLIA DE MATERIAIS DE: ")) + c.familiaInicial +
                 u(" ATÉ ") + c.familiaFinal},
         {53, u("CÓDIGO DE ITEM DE: ") + c.itemInicial + u(" ATÉ ") + c.itemFinal},
         {110, u("CONTA CONTÁBIL DE: ") + c.contaInicial + u(" ATÉ ") + c.contaFinal}});
    l << QString();
    // The start columns make each heading end with its amounts: "SALDO INVENTÁRIO" has 16
    // characters from 102 and ends at 117, "SALDO CONTÁBIL" 14 from 123 to 136, "DIFERENÇA" 9 from
    // 147 to 155.
    l << ui::ComporLinha({{1, u("CONTA CONTÁBIL")},
                          {102, u("SALDO INVENTÁRIO")},
                          {123, u("SALDO CONTÁBIL")},
                          {147, u("DIFERENÇA")}})
             .leftJustified(155);
    // The detailed result has one more heading line, so its page heading has seven lines instead
    // of six. The text starts at column 17, where linhaImpressa puts the item.
    if (c.detalhado) l << ui::ComporLinha({{17, u("CÓDIGO DE ITEM")}}).leftJustified(155);
    return l;
}

// An account row: code, description and its three amounts ending at columns
// 117, 136 and 155; an item row (or an empty one): its name and value.
QString frmConGecEsf::linhaImpressa(int linha) {
    auto t = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    // The book balance decides the layout: executaConsulta fills it in every account row, even
    // when the amount is zero, and leaves it empty in item and blank rows.
    if (!t(3).trimmed().isEmpty())
        return ui::ComporLinha({{1, t(0)}, {17, t(1)}, {100, t(2), 18, true}, {119, t(3), 18, true}, {138, t(4), 18, true}});
    return ui::ComporLinha({{1, t(0)}, {17, t(1)}, {100, t(2), 18, true}});
}

// A row is printed only while two lines fit.
void frmConGecEsf::imprimeQuadro(reports::QuadroRelatorio& quadro) {
    // The lines come from the grid as it stands, so a result sorted by a heading click is printed
    // in that order.
    std::vector<reports::LinhaRelatorio> linhas;
    for (int r = grade()->fixedRows(); r < grade()->rows(); ++r) linhas.push_back({linhaImpressa(r), 2});
    imprimePaginas(quadro, detalhado(), linhas);
}

// The one place where an account becomes grid cells, in the order of the eight columns.
// executaConsulta and ordena both use it, so a sorted row looks the same as when it was first
// written.
QStringList frmConGecEsf::LinhaConta::celulas() const {
    const ContaInventario& a = conta;
    return {FormataContaMascara(a.conta), descricao, FormataValor(a.inventario), FormataValor(a.contabil),
            FormataValor(a.diferenca()), ValorSimples(a.inventario), ValorSimples(a.contabil), ValorSimples(a.diferenca())};
}

// A heading click on the plain result sorts it by that column: the codes and
// descriptions as text, the amounts by their values; ascending first, the
// direction turning at every click whatever the column.
void frmConGecEsf::ordena(int coluna) {
    // Leaves at once where sorting makes no sense: with detail the items would lose their account,
    // and only columns 0 to 4 have a key below. The plain figures from column 5 on are not sort
    // columns.
    if (detalhado() || linhas_.empty() || coluna < 0 || coluna > 4) return;
    // The column is fixed for the whole sort, so two keys always hold the same kind of value: text
    // is compared with text and money with money. Sorting the amounts as formatted text would put
    // "1.000,00" before "200,00".
    auto chave = [coluna](const LinhaConta& l) -> std::variant<QString, Money> {
        switch (coluna) {
        case 0: return l.conta.conta;
        case 1: return l.descricao;
        case 2: return l.conta.inventario;
        case 3: return l.conta.contabil;
        default: return l.conta.diferenca();
        }
    };
    const bool crescente = crescente_;
    // The sort is stable, so accounts with equal keys keep the order they had: sorting by
    // description first and then by balance leaves equal balances in the order of the description.
    std::stable_sort(linhas_.begin(), linhas_.end(), [&](const LinhaConta& a, const LinhaConta& b) {
        // Descending order swaps the two sides instead of negating the test. A negated "less than"
        // would be true for equal keys in both directions, which the sort algorithm does not
        // allow.
        return crescente ? chave(a) < chave(b) : chave(b) < chave(a);
    });
    crescente_ = !crescente_;
    for (int r = 0; r < int(linhas_.size()); ++r) {
        const QStringList celulas = linhas_[r].celulas();
        // Grid row 0 is the heading, so the first account goes to row 1. All eight cells are
        // rewritten, the plain figures too, so nothing remains of the account that stood there
        // before.
        for (int col = 0; col < celulas.size(); ++col) grade()->setTextMatrix(r + 1, col, celulas[col]);
    }
}

} // namespace zeko::accounting
