/*
 * Queries the balances of cost components for one month, with an optional breakdown by account,
 * and prints the result. Changing an option or the detail box calls reconsulta; executaConsulta
 * gathers the fields into criteria, reads the components and builds grid rows in which a
 * component's code and balance stand on its first row. It also stores the criteria, month and plan
 * in impressao_, and the printing methods take their choices from there, so paper and grid agree
 * after the fields change. A query must therefore have run before anything is printed.
 */
#include "accounting/costs/frmConGecCCC.h"

#include "common/OrdemTexto.h"
#include "accounting/costs/CamposComponentes.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Consultas.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConGecCCC> registro("frmConGecCCC");

// The position in this table is the option's number: button i gets caption i, executaConsulta
// casts i to OpcaoComponentes, and the printed header looks the caption up by int(opcao). A new
// order here needs the same order in the enum, in lugar and in the default index 2.
const char* const LegendasOpcao[5] = {"Comp. de Custo sem conta contábil informada",
                                      "Contas em Comp. de Custo sem movimento no período",
                                      "Saldos para Componentes de Custo",
                                      "Contas em Comp. de Custo com movimento no período",
                                      "Comp. de Custo com conta contábil informada"};

ui::ConsultaBase::Definicao definicaoJanela() {
    return DefinicaoComponentes("frmConGecCCC", "Consulta Componentes de Custo", "mnuConGecCCC",
                                "7.5.4- Consulta Componentes de Custo", "754", true);
}

// Decides for grid and header alike whether the component's balance appears; under the other
// options its column has no title and its cells are empty.
bool TemFigura(OpcaoComponentes o) {
    return o == OpcaoComponentes::SemMovimento || o == OpcaoComponentes::Saldos || o == OpcaoComponentes::ComMovimento;
}

// "#######0.00": no thousands marks.
QString ValorSimples(Money v) { return FormataValor(v).remove('.').trimmed(); }

} // namespace

frmConGecCCC::frmConGecCCC(QWidget* parent) : ConsultaComponentes(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    const ui::CamposMontados c = ui::MontaCampos(
        this, p, 0,
        {{.nome = "txtCompCustoInicial", .rotulo = "Componente de Custo", .largura = 3, .dica = "Informe o Componente de Custo Inicial. F2 - Consulta Componente de Custo no plano selecionado."},
         {.nome = "txtCompCustoFinal", .rotulo = nullptr, .largura = 3, .dica = "Informe o Componente de Custo Final. F2 - Consulta Componente de Custo no plano selecionado.", .coluna = 2}});
    // Must come before the members are used below: it sets both pointers by looking the built
    // fields up by name.
    ui::Liga(c, &txtCompCustoInicial, "txtCompCustoInicial", &txtCompCustoFinal, "txtCompCustoFinal");

    const QString dicaOpcao = u("Escolha um tipo de Calculo para o Saldo Inicial do período.");
    auto* opcoes = new QGroupBox(this);
    opcoes->setObjectName("Frame1");
    auto* grade = new QGridLayout(opcoes);
    QStringList legendas;
    for (const char* l : LegendasOpcao) legendas << u(l);
    // When button i reports a change, reconsulta gets null if that button is checked, else the
    // default button, number 2. The balance pair below does the same with its button 0.
    botoesOpcao(opcoes, "OptConsulta", legendas, OptConsulta, {dicaOpcao},
                [this](int i) { reconsulta(OptConsulta[i]->isChecked() ? nullptr : OptConsulta[2]); });
    // Options 4 and 0 on the left, 3, 1 and 2 on the right.
    const int lugar[5][2] = {{1, 0}, {1, 1}, {2, 1}, {0, 1}, {0, 0}};
    // botoesOpcao has already placed the buttons in its own order, so each is taken out and put
    // back at its row and column from lugar: option 3 has {0, 1}, the first row on the right.
    for (int i = 0; i < 5; ++i) {
        grade->removeWidget(OptConsulta[i]);
        grade->addWidget(OptConsulta[i], lugar[i][0], lugar[i][1]);
    }
    auto* saldo = ui::CaixaOpcoes(this, "Frame2", "Saldo");
    botoesOpcao(saldo, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo, {dicaOpcao},
                [this](int i) { reconsulta(OptSaldo[i]->isChecked() ? nullptr : OptSaldo[0]); });
    chkDetalhe = new QCheckBox("Detalhado", this);
    chkDetalhe->setObjectName("chkDetalhe");
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { reconsulta(nullptr); });
    p->addWidget(opcoes, c.linha, 0, 1, 4);
    p->addWidget(saldo, c.linha + 1, 0, 1, 2);
    p->addWidget(chkDetalhe, c.linha + 1, 2, 1, 2);

    setDica(txtCodigoPlano, u("Código do Plano de Contas. F2 - Consulta Planos"));
    ligaMes(txtCompCustoInicial);
    // Qt's default tab order is the order of creation, which would put the component fields after
    // those the base class made. Each call places its second widget right after its first, so the
    // chain has to be built from front to back.
    setTabOrder(txtInicial, txtCompCustoInicial);
    setTabOrder(txtCompCustoInicial, txtCompCustoFinal);
    setTabOrder(txtCompCustoFinal, txtContaInicial);
    aoEnter(txtCompCustoInicial, [this] {
        txtCompCustoFinal->setFocus();
        return true;
    });
    aoEnter(txtCompCustoFinal, [this] {
        txtContaInicial->setFocus();
        return true;
    });
    // plano() is read when F2 is pressed, so the picker follows the plan typed by then.
    for (QLineEdit* e : {txtCompCustoInicial, txtCompCustoFinal})
        aoF2(e, [this, e] { AbreComponentesDoPlano(e, plano()); });
    limpaOpcoes();
}

QWidget* frmConGecCCC::focoAposPlano() { return txtInicial; }

QWidget* frmConGecCCC::focoAposContas() { return OptConsulta[2]; }

bool frmConGecCCC::comDetalhe() const { return chkDetalhe->isChecked(); }

// The plan's picker lists the plans with links; the accounts' the linked
// accounts of the plan typed.
bool frmConGecCCC::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F2 && controle == txtCodigoPlano) {
        AbrePlanosVinculados(controle);
        return true;
    }
    if (evento->key() == Qt::Key_F2 && (controle == txtContaInicial || controle == txtContaFinal)) {
        AbreContasVinculadas(controle, plano());
        return true;
    }
    // F2 on the component fields is not handled here because the constructor binds it through
    // aoF2.
    return ConsultaBase::teclaPrevia(evento, controle);
}

// The codes are brought to their normal form in the fields first, since the comparisons below and
// executaConsulta read the texts from there. Equal account ends pass, as only a start greater than
// the end is refused.
bool frmConGecCCC::validaOpcoes() {
    for (QLineEdit* campo : {txtCompCustoInicial, txtCompCustoFinal}) ui::TextoDoCodigo(campo);
    for (QLineEdit* campo : {txtContaInicial, txtContaFinal}) ui::CodigoDoCampo<codigo::Conta>(campo);
    if (!verificaMes(txtCompCustoInicial)) return false;
    if (!FaixaEmOrdem(txtCompCustoInicial->text(), txtCompCustoFinal->text()))
        return ui::Aviso(u("Componente de Custo inicial maior que o Componente de Custo final"), txtCompCustoInicial);
    if (txtContaInicial->text() > txtContaFinal->text())
        return ui::Aviso(u("Conta Contábil inicial maior que a Conta Contábil final"), txtContaInicial);
    return true;
}

// ajustando_ stays up while the defaults go in, marking these changes as the program's and not the
// user's. The constructor calls this last, once the buttons and the detail box exist.
void frmConGecCCC::limpaOpcoes() {
    ajustando_ = true;
    txtCompCustoInicial->clear();
    txtCompCustoFinal->setText("ZZZ");
    txtContaFinal->setText("ZZZZZZZZZZ");
    OptConsulta[2]->setChecked(true);
    OptSaldo[0]->setChecked(true);
    chkDetalhe->setChecked(true);
    ajustando_ = false;
}

ui::ResultadoConsulta frmConGecCCC::executaConsulta() {
    CriteriosComponentes c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    // The month becomes its first day: 03/2024 gives the digits 032024, then 01032024, read as 1
    // March 2024.
    c.mes = QDate::fromString("01" + SoDigitos(txtInicial->text()), "ddMMyyyy");
    c.componenteInicial = txtCompCustoInicial->text();
    c.componenteFinal = txtCompCustoFinal->text();
    c.contaInicial = txtContaInicial->text();
    c.contaFinal = txtContaFinal->text();
    for (int i = 0; i < 5; ++i)
        if (OptConsulta[i]->isChecked()) c.opcao = OpcaoComponentes(i);
    c.calculado = OptSaldo[1]->isChecked();
    // Components without an account have nothing to break down, so the detail is dropped here and
    // the code below can test c.detalhado alone.
    c.detalhado = comDetalhe() && c.opcao != OpcaoComponentes::SemConta;
    const std::vector<SaldoComponente> componentes = LeSaldosComponentes(banco(), c);

    impressao_ = {c, SoDigitos(txtInicial->text()), planoDescrito()};
    const bool figura = TemFigura(c.opcao);
    ui::ResultadoConsulta r;
    // There are eight columns whatever the options; those that do not apply lose their title and
    // have the last flag set instead of being left out. Cell indexes therefore stay fixed, and
    // corpoImpressao can read the account from 4, 5 and 6.
    r.colunas = {{"Comp. de Custo"},
                 {u("Descrição")},
                 {figura ? "Saldo" : "", 6, 7, !figura},
                 {c.detalhado ? " " : "", 1, 1, !c.detalhado},
                 {c.detalhado ? "Cod. Conta" : "", 1, 1, !c.detalhado},
                 {c.detalhado ? u("Descrição") : "", 1, 1, !c.detalhado},
                 {c.detalhado && c.opcao == OpcaoComponentes::Saldos ? "Saldo na Conta" : "", 1, 7,
                  !(c.detalhado && c.opcao == OpcaoComponentes::Saldos)},
                 {"", 1, 1, true}};
    for (const SaldoComponente& s : componentes) {
        const QString valor = figura ? FormataValor(s.saldo) : QString();
        if (c.opcao == OpcaoComponentes::SemConta) {
            r.linhas.push_back({s.codigo, s.descricao, "", "", "", "", "", ""});
        } else if (!c.detalhado) {
            r.linhas.push_back({s.codigo, s.descricao, valor, " ", " ", " ", " ", " "});
        } else {
            // One row per account, with the component's code, description and balance on the first
            // one alone; corpoImpressao recognises a new component by that code. The last cell
            // repeats the component's balance on each row, without thousands marks. A component
            // with no accounts gives no row here.
            bool primeira = true;
            for (const ContaComponente& a : s.contas) {
                r.linhas.push_back({primeira ? s.codigo : "", primeira ? s.descricao : "", primeira ? valor : "", " ",
                                    FormataContaMascara(a.conta), a.descricao,
                                    c.opcao == OpcaoComponentes::Saldos ? FormataValor(a.saldo) : QString(),
                                    figura ? ValorSimples(s.saldo) : QString()});
                primeira = false;
            }
        }
    }
    r.semMovimento = "Sem movimento ";
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

// Lines 2 on of each page: title with the month, the ranges, the option and
// plan, the column headings (the accounts' with the detail).
QStringList frmConGecCCC::cabecalhoImpressao() {
    const CriteriosComponentes& c = impressao_.criterios;
    // The stored period is digits only: 032024 gives 03, which toInt turns into 3, and the rest
    // 2024, so the title says 3/2024.
    const QString mes = QString::number(impressao_.periodo.left(2).toInt()) + "/" + impressao_.periodo.mid(2);
    QStringList l;
    l << linhaComData(u("CONSULTA COMPONENTE DE CUSTO ") +
                      (c.calculado ? u("- SALDO CALCULADO PARA MÊS ") : u("- SALDO EFETIVO PARA MÊS ")) + mes);
    l << QString();
    l << ui::ComporLinha({{2, u("COMPONENTE DE CUSTO DE: ") + ChaveDaColuna(c.componenteInicial, 3) + u(" ATÉ ") +
                                  ChaveDaColuna(c.componenteFinal, 3)},
                          {50, u("CONTA CONTÁBIL DE: ") + c.contaInicial + u(" ATÉ ") + c.contaFinal}});
    l << ui::ComporLinha({{2, u(LegendasOpcao[int(c.opcao)]).toUpper() + " PLANO: " + impressao_.plano}});
    l << QString();
    // SALDO, 5 letters from 151, and SALDO NA CONTA, 14 characters from 142, both end at 155, the
    // last place of the 17-wide amount fields that start at 139.
    l << ui::ComporLinha({{1, "COMPONENTE DE CUSTO"}, {151, TemFigura(c.opcao) ? "SALDO" : ""}});
    if (c.detalhado)
        l << ui::ComporLinha({{5, u("CONTA CONTÁBIL")},
                              {142, c.opcao == OpcaoComponentes::Saldos ? "SALDO NA CONTA" : ""}});
    return l;
}

QString frmConGecCCC::linhaImpressa(int linha) {
    auto t = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{1, t(0)}, {5, t(1)}, {139, t(2), 17, true}});
}

// A grid row prints its component line (when it carries the component) and,
// with the detail, its account line; it starts a page unless two lines fit.
std::vector<reports::LinhaRelatorio> frmConGecCCC::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas;
    auto t = [this](int r, int col) { return grade()->textMatrix(r, col); };
    for (int r = grade()->fixedRows(); r < grade()->rows(); ++r) {
        // The second number asks for room on the page. A component line asks for two lines, its
        // own and its first account's, and that account line then asks for one; an account row
        // without a component keeps two. With three accounts in the detail this gives four lines,
        // asking for 2, 1, 2 and 2.
        int reserva = 2;
        if (!t(r, 0).trimmed().isEmpty()) {
            linhas.push_back({linhaImpressa(r), reserva});
            reserva = 1;
        }
        if (impressao_.criterios.detalhado) {
            linhas.push_back({ui::ComporLinha({{5, t(r, 4)}, {21, t(r, 5)}, {139, t(r, 6), 17, true}}), reserva});
        }
    }
    return linhas;
}

// The header counts one line more when it carries the accounts' headings.
void frmConGecCCC::imprimeQuadro(reports::QuadroRelatorio& quadro) {
    imprimePaginas(quadro, impressao_.criterios.detalhado, corpoImpressao());
}

} // namespace zeko::accounting
