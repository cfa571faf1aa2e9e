/*
 * Compares, for one plan and one month, what each cost component's rates make of the sub-centres'
 * hours with the movement of the ledger accounts linked to it. The constructor builds the options
 * and clears them. After validaOpcoes accepts the fields, executaConsulta turns them into
 * criteria, has the components read with a currency converter, and lays them out as grid rows. It
 * also leaves the criteria and grand totals in impressao_, from which aposConsulta fills the
 * second grid, so it has to run first. The printing methods take their rows from the grid and
 * everything else from impressao_, not from the fields, which may have changed since the query.
 */
#include "accounting/costs/frmConGecCCT.h"

#include "common/OrdemTexto.h"
#include "accounting/costs/CamposComponentes.h"
#include "accounting/costs/ComponentesCusto.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConGecCCT> registro("frmConGecCCT");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d = DefinicaoComponentes("frmConGecCCT", "Comparativo de Componentes de Custo",
                                                         "mnuConGecCCT", "7.5.5- Comparativo de Componentes de Custo",
                                                         "755", true);
    d.cargaCabecalho = 12;
    return d;
}

// A count followed directly by its word ("3 Subcentros"), or the "none" text.
QString Contagem(size_t n, const char* palavra, const char* nenhum) {
    // The word brings its own leading blank, so 3 with " Subcentros" gives "3 Subcentros"; zero
    // shows the "none" text alone, without a figure.
    return n == 0 ? u(nenhum) : FormataQuantidade(qint64(n)) + u(palavra);
}

QString Valor(Money v) { return FormataValor(v); }

// A currency other than the company's without a quotation up to the day
// stops the query: its costs would be counted as if quoted 1.
void ExigeCotacao(db::Database& db, const QString& moeda, const QString& dia) {
    // Both codes are padded to the column's five characters before they are compared, so "US$" and
    // "US$  " count as the same currency. The company's own currency needs no quotation and
    // returns without touching the database.
    if (moeda.leftJustified(5, ' ') == sessao().EmpresaMoeda.leftJustified(5, ' ')) return;
    // The day is compared as text, which works because yyyyMMdd sorts in calendar order:
    // "20240229" comes before "20240331". Callers must pass it in that form, and the message below
    // parses it back the same way.
    const db::Recordset rs =
        db.snapshot("SELECT ACOTA_MOEDA_COTA FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA <= ?",
                    {ChaveDaColuna(moeda, 5), dia});
    // One quotation on or before the day is enough, however old. Without any, the exception
    // abandons the calculation and names the currency and the day, shown day first.
    if (rs.eof())
        throw std::runtime_error(QString::fromUtf8("Moeda %1 sem cotação até %2")
                                     .arg(SemBrancosFinais(moeda), QDate::fromString(dia, "yyyyMMdd").toString("dd/MM/yyyy"))
                                     .toStdString());
}

} // namespace

// The order matters here: the fields are created and tied to their members first, then the option
// boxes and the totals grid, then the focus order, and last the initial values, which touch nearly
// all of these widgets.
frmConGecCCT::frmConGecCCT(QWidget* parent) : ConsultaComponentes(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    const ui::CamposMontados c = ui::MontaCampos(
        this, p, 0,
        {{.nome = "txtCompCustoInicial", .rotulo = "Componente de Custo", .largura = 3, .dica = "Informe o Componente de Custo Inicial. F2 - Consulta Componente de Custo com taxas informadas. F3 - "
                                                                                                "Consulta Componente de Custo no plano selecionado."},
         {.nome = "txtCompCustoFinal", .rotulo = nullptr, .largura = 3, .dica = "Informe o Componente de Custo Final. F2 - Consulta Componente de Custo com taxas informadas. F3 - "
                                                                                "Consulta Componente de Custo no plano selecionado.",
          .coluna = 2},
         {.nome = "txtSubCentroInicial", .rotulo = "Subcentro", .largura = 15, .dica = "Informe o código do Subcentro inicial. F2 - Consulta os Subcentros."},
         {.nome = "txtSubCentroFinal", .rotulo = nullptr, .largura = 15, .dica = "Informe o código do Subcentro final. F2 - Consulta os Subcentros.", .coluna = 2}});
    // The member pointers get their values here, looked up by the names given above. Anything that
    // uses these four fields has to come after this call.
    ui::Liga(c, &txtCompCustoInicial, "txtCompCustoInicial", &txtCompCustoFinal, "txtCompCustoFinal",
             &txtSubCentroInicial, "txtSubCentroInicial", &txtSubCentroFinal, "txtSubCentroFinal");

    auto* saldo = ui::CaixaOpcoes(this, "Frame1", "Movimento");
    botoesOpcao(saldo, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo,
                {u("Escolha um tipo de Calculo para o Saldo Inicial do período.")},
                [this](int i) { reconsulta(OptSaldo[i]->isChecked() ? nullptr : OptSaldo[0]); });
    auto* moedas = ui::CaixaOpcoes(this, "Frame2", "Taxas informadas para ");
    auto* grupo = new QButtonGroup(moedas);
    // The index runs from 1 so that it agrees with the columns MOEDA1 to MOEDA3, the button
    // group's ids and the criteria's currency number. Slot 0 of optMoeda stays null, so a loop
    // over the array must not start there.
    for (int i = 1; i <= 3; ++i) {
        optMoeda[i] = new QRadioButton(moedas);
        optMoeda[i]->setObjectName(QString("optMoeda(%1)").arg(i));
        grupo->addButton(optMoeda[i], i);
        moedas->layout()->addWidget(optMoeda[i]);
        setDica(optMoeda[i], u("Selecione a taxa informada a consultar"));
        connect(optMoeda[i], &QRadioButton::clicked, this, [this, i] { escolheMoeda(i); });
        // Enter chooses the option as a click would. setChecked does not emit clicked, so
        // escolheMoeda has to be called by hand for MoedaTaxa to follow.
        aoEnter(optMoeda[i], [this, i] {
            optMoeda[i]->setChecked(true);
            escolheMoeda(i);
            return false;
        });
    }
    auto* taxa = ui::CaixaOpcoes(this, "Frame3", "Taxa");
    botoesOpcao(taxa, "OptTaxa", {"Real", "Prevista"}, OptTaxa, {u("Escolha o tipo de taxa a consultar.")},
                [this](int i) { reconsulta(OptTaxa[i]->isChecked() ? nullptr : OptTaxa[0]); });
    chkDetalhe = new QCheckBox("Detalhado", this);
    chkDetalhe->setObjectName("chkDetalhe");
    // clicked comes from the user only: the setChecked in limpaOpcoes does not set off a query
    // through this connection.
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { reconsulta(nullptr); });
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(saldo);
    opcoes->addWidget(moedas);
    opcoes->addWidget(taxa);
    opcoes->addWidget(chkDetalhe);
    p->addLayout(opcoes, c.linha, 0, 1, 4);

    grdConsultaT = new ui::FlexGrid(this);
    grdConsultaT->setObjectName(ui::NomeGradeT);
    // Room for four text lines is enough, since the totals have at most three rows: the heading,
    // the costs and the movement.
    grdConsultaT->setMaximumHeight(4 * grdConsultaT->fontMetrics().height() + 16);
    // Hidden until there are totals to show: aposConsulta shows the grid, while executaConsulta
    // and limpaOpcoes hide it again so that old totals do not stand beside a new or cleared
    // result.
    grdConsultaT->hide();
    acrescentaAbaixoDaGrade(grdConsultaT);

    ligaMes(txtCompCustoInicial);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back; calls in another order would give another sequence.
    setTabOrder(txtInicial, txtCompCustoInicial);
    setTabOrder(txtCompCustoInicial, txtCompCustoFinal);
    setTabOrder(txtCompCustoFinal, txtSubCentroInicial);
    setTabOrder(txtSubCentroInicial, txtSubCentroFinal);
    setTabOrder(txtSubCentroFinal, txtContaInicial);
    // Enter walks through the ranges in the same sequence as Tab. A field added to one chain
    // belongs in the other too.
    const std::pair<QLineEdit*, QWidget*> seguintes[] = {{txtCompCustoInicial, txtCompCustoFinal},
                                                         {txtCompCustoFinal, txtSubCentroInicial},
                                                         {txtSubCentroInicial, txtSubCentroFinal},
                                                         {txtSubCentroFinal, txtContaInicial}};
    for (const auto& [campo, seguinte] : seguintes)
        aoEnter(campo, [seguinte] {
            // The lambda holds its own copy of the pointer, so it stays valid after the local
            // table of pairs is gone.
            seguinte->setFocus();
            return true;
        });
    // The captions are read here because limpaOpcoes skips the reading on its first call, while
    // aberta_ is still false. Both calls need the option buttons, and limpaOpcoes also needs the
    // totals grid, so they close the constructor.
    leMoedas();
    limpaOpcoes();
}

QWidget* frmConGecCCT::focoAposPlano() { return txtInicial; }

QWidget* frmConGecCCT::focoAposContas() { return OptSaldo[0]; }

// The company's three cost currencies: the options' captions, the first the
// rates' currency.
void frmConGecCCT::leMoedas() {
    // The old values go first, so a company without a row in GRLAPCST, or a failed read, leaves
    // blank captions and an empty MoedaTaxa rather than those of an earlier reading.
    MoedaTaxa.clear();
    for (int i = 1; i <= 3; ++i) optMoeda[i]->setText(QString());
    try {
        const db::Recordset rs = banco().snapshot(
            "SELECT MOEDA_CUSTO1 AS MOEDA1, MOEDA_CUSTO2 AS MOEDA2, MOEDA_CUSTO3 AS MOEDA3 FROM GRLAPCST "
            "WHERE EMPRESA = ?",
            {sessao().EmpresaCodigo});
        if (rs.eof()) return;
        // The rates' currency starts as the first one, in step with limpaOpcoes, which checks
        // option 1.
        MoedaTaxa = rs["MOEDA1"].toString();
        for (int i = 1; i <= 3; ++i) optMoeda[i]->setText(rs[QString("MOEDA%1").arg(i)].toString());
    } catch (const std::exception& e) {
        // The error is shown and goes no further. The constructor calls this method too, and an
        // exception let through there would keep the window from being created.
        MostraErro(e);
    }
}

// Keeps MoedaTaxa in step with the checked option and then asks for the query again. While
// limpaOpcoes is setting the fields, ajustando_ makes it do nothing.
void frmConGecCCT::escolheMoeda(int i) {
    if (ajustando_) return;
    const bool escolhida = optMoeda[i]->isChecked();
    // If the button is not checked, the first currency is taken instead. The last argument also
    // cuts longer text, so the code has exactly five characters.
    MoedaTaxa = optMoeda[escolhida ? i : 1]->text().leftJustified(5, ' ', true);
    if (!escolhida || !cmdConsultar->isEnabled()) optMoeda[1]->setFocus();
    reconsulta(nullptr);
}

// The checks run in the order of the fields and stop at the first that fails, so the user gets one
// message at a time.
bool frmConGecCCT::validaOpcoes() {
    // The results of these calls are discarded: they are made for their effect on the fields, and
    // must come before the range checks, which read the fields' text again.
    for (QLineEdit* campo : {txtCompCustoInicial, txtCompCustoFinal, txtSubCentroInicial, txtSubCentroFinal})
        ui::TextoDoCodigo(campo);
    for (QLineEdit* campo : {txtContaInicial, txtContaFinal}) ui::CodigoDoCampo<codigo::Conta>(campo);
    if (!verificaMes(txtCompCustoInicial)) return false;
    if (!FaixaEmOrdem(txtCompCustoInicial->text(), txtCompCustoFinal->text()))
        return ui::Aviso(u("Componente de Custo inicial maior que o Componente de Custo final"), txtCompCustoInicial);
    if (!FaixaEmOrdem(txtSubCentroInicial->text(), txtSubCentroFinal->text()))
        return ui::Aviso(u("Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                         txtSubCentroInicial);
    // A plain text comparison, in which equal limits pass and an empty initial account sorts
    // before any other: "" to "ZZZZZZZZZZ" is a valid range.
    if (txtContaInicial->text() > txtContaFinal->text())
        return ui::Aviso(u("Conta Contábil inicial maior que a Conta Contábil final"), txtContaInicial);
    // executaConsulta takes the currency number from the checked option and assigns none if all
    // three are off, so the query must not go on without one. MoedaTaxa is put back to the first
    // currency and the focus goes to its option.
    if (!optMoeda[1]->isChecked() && !optMoeda[2]->isChecked() && !optMoeda[3]->isChecked()) {
        MoedaTaxa = optMoeda[1]->text().leftJustified(5, ' ', true);
        ui::msgBox(u("Opção inválida, escolha uma das opções de taxa informada"));
        optMoeda[1]->setFocus();
        return false;
    }
    return true;
}

// Puts the options back to the widest query: every range open, "Efetivo", the first currency, real
// rates, with detail. The constructor and "&Limpar" both come through here.
void frmConGecCCT::limpaOpcoes() {
    ajustando_ = true;
    grdConsultaT->hide();
    grdConsultaT->setRows(0);
    // The reading comes before option 1 is checked below. That setChecked does not call
    // escolheMoeda, so it is leMoedas that brings MoedaTaxa back to the first currency.
    if (aberta_) leMoedas(); // "&Limpar" reads them again
    aberta_ = true;
    txtCompCustoInicial->clear();
    // An open range is an empty start and an end filled with Z to the width of the field: 3 for
    // the component, 15 for the sub-centre, 10 for the account.
    txtCompCustoFinal->setText("ZZZ");
    txtSubCentroInicial->clear();
    txtSubCentroFinal->setText("ZZZZZZZZZZZZZZZ");
    txtContaFinal->setText("ZZZZZZZZZZ");
    OptSaldo[0]->setChecked(true);
    optMoeda[1]->setChecked(true);
    OptTaxa[0]->setChecked(true);
    chkDetalhe->setChecked(true);
    ajustando_ = false;
}

// Opens the list that belongs to the focused field and answers true, meaning that the key has been
// dealt with. Keys and fields not treated here go on to the base class.
bool frmConGecCCT::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    const bool f2 = evento->key() == Qt::Key_F2, f3 = evento->key() == Qt::Key_F3;
    const QString empresa = sessao().EmpresaCodigo;
    if (f2 && controle == txtCodigoPlano) {
        AbrePlanosVinculados(controle);
        return true;
    }
    if (f2 && (controle == txtSubCentroInicial || controle == txtSubCentroFinal)) {
        // Only the company's sub-centres that occur in CSTATCTR are offered, not the whole
        // register.
        ui::AbrePicker(controle, "frmGridAll", {.titulo = "Selecione um Subcentro", .sql = "SELECT DISTINCT S.SUBCENTRO AS CODIGO, S.DESC_SUBCENTRO AS NOME FROM GRLASBCT S "
                                                                                           "WHERE S.EMPRESA = ? AND EXISTS (SELECT 1 FROM CSTATCTR T WHERE T.ATCTR_EMPRESA = S.EMPRESA "
                                                                                           "AND T.ATCTR_SUBCENTRO = S.SUBCENTRO) ORDER BY 1",
                                                .parametros = {empresa},
                                                .ordemTexto = true});
        return true;
    }
    if (f2 && (controle == txtContaInicial || controle == txtContaFinal)) {
        AbreContasVinculadas(controle, plano());
        return true;
    }
    // The two keys give different lists for the same field: F2 the components with rates, whatever
    // the plan, F3 those of the plan selected on screen.
    if ((f2 || f3) && (controle == txtCompCustoInicial || controle == txtCompCustoFinal)) {
        if (f2) ui::AbrePicker(controle, "frmGridAll", "Selecione um Componente de Custo", SqlComponentesComTaxa, {empresa});
        else AbreComponentesDoPlano(controle, plano());
        return true;
    }
    return ConsultaBase::teclaPrevia(evento, controle);
}

// Reads the options once, has the components calculated, and builds rows in which the same three
// amount columns serve two purposes: costs of hours on the sub-centre rows, credit, debit and
// balance on the account rows.
ui::ResultadoConsulta frmConGecCCT::executaConsulta() {
    grdConsultaT->hide();
    CriteriosComparativo c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    // The field holds only month and year, so the first day is put in front: the digits "032024"
    // become "01032024", which is 1 March 2024.
    c.mes = QDate::fromString("01" + SoDigitos(txtInicial->text()), "ddMMyyyy");
    c.componenteInicial = txtCompCustoInicial->text();
    c.componenteFinal = txtCompCustoFinal->text();
    c.subcentroInicial = txtSubCentroInicial->text();
    c.subcentroFinal = txtSubCentroFinal->text();
    c.contaInicial = txtContaInicial->text();
    c.contaFinal = txtContaFinal->text();
    for (int i = 1; i <= 3; ++i)
        if (optMoeda[i]->isChecked()) c.moeda = i;
    c.prevista = OptTaxa[1]->isChecked();
    c.calculado = OptSaldo[1]->isChecked();
    const bool detalhado = chkDetalhe->isChecked();
    const QString moedaPlano = txtMoedaPlano->text();
    const QString moedaTaxa = MoedaTaxa;
    // The rates' currency equal to the plan's leaves the costs as they are;
    // a currency other than the company's must have a quotation by that day.
    bool cotacoesVistas = false;
    const ConversaoCusto converte = [&](Money custo, const QString& dia) -> std::optional<Money> {
        // This test comes before the quotation check, so a query that converts nothing does not
        // fail for want of a quotation.
        if (moedaTaxa.leftJustified(5, ' ') == moedaPlano.leftJustified(5, ' ')) return custo;
        // The lambda captures the flag by reference, so the two quotations are looked up at the
        // first conversion and not again for every cost. The flag is set only after both
        // currencies have passed.
        if (!cotacoesVistas) {
            for (const QString& m : {moedaTaxa, moedaPlano}) ExigeCotacao(banco(), m, dia);
            cotacoesVistas = true;
        }
        return Mostrado(ConverteMoeda(moedaPlano, moedaTaxa, custo, dia));
    };
    const std::vector<ComponenteComparativo> componentes = LeComparativoComponentes(banco(), c, converte);

    const QString moeda = SemBrancosFinais(moedaPlano);
    const QString custo = (c.prevista ? u("Custo Previsto em ") : u("Custo Real em ")) + moeda;
    ui::ResultadoConsulta r;
    r.colunas = {{"Comp. de Custo"},
                 {u("Descrição")},
                 {""},
                 {"Subcentro"},
                 {u("Descrição")},
                 {"Custo em Horas Apuradas", 6, 7},
                 {"Custo em Horas Apontadas", 6, 7},
                 {custo, 6, 7}};
    // The second heading row names the columns for the account rows, the first one for the
    // sub-centre rows; the two must keep the same eight columns.
    r.cabecalhos = {{"", "", "", u("Conta Contábil"), u("Descrição"), u("Mov. Crédito"), u("Mov. Débito"),
                     u("Saldo no mês em ") + moeda}};
    Money apurado, apontado, credito, debito;
    for (const ComponenteComparativo& comp : componentes) {
        // Only the first row written for a component carries its code and description.
        // corpoImpressao relies on this: a filled first column is how it recognises where a
        // component starts.
        bool primeira = true;
        auto detalhe = [&](const QString& tipo, const QString& codigo, const QString& descricao, Money a, Money b,
                           Money soma) {
            r.linhas.push_back({primeira ? comp.codigo : "", primeira ? comp.descricao : "", tipo, codigo, descricao,
                                Valor(a), Valor(b), Valor(soma)});
            primeira = false;
        };
        if (detalhado) {
            for (const SubcentroComparativo& s : comp.subcentros)
                detalhe("SBCT", s.codigo, s.descricao, s.apurado, s.apontado, s.apurado + s.apontado);
            // The blank row is added only if something has been written, so a component without
            // sub-centres does not open with an empty row. Two sub-centres and one account give
            // eight rows in all: 2, a blank, 1, a blank, the two totals and the closing blank.
            if (!primeira) r.linhas.push_back(QStringList(8, QString()));
            for (const ContaComparativo& a : comp.contas)
                detalhe("CC", FormataContaMascara(a.conta), a.descricao, a.credito, a.debito, a.debito - a.credito);
            if (!primeira) r.linhas.push_back(QStringList(8, QString()));
        }
        const Money ca = comp.apurado(), cp = comp.apontado(), cc = comp.credito(), cd = comp.debito();
        // The index is taken before the row is added, so the size of the list is the position the
        // total is about to occupy. Moved below push_back, it would mark the following row.
        if (detalhado) r.negrito.push_back(int(r.linhas.size()));
        // In the summary no detail row has been written, so primeira is still true and this total
        // carries the component's code and description.
        r.linhas.push_back({primeira ? comp.codigo : "", primeira ? comp.descricao : "", "", "TOTAL",
                            Contagem(comp.subcentros.size(), " Subcentros", "Sem Subcentros"), Valor(ca), Valor(cp),
                            Valor(ca + cp)});
        if (detalhado) r.negrito.push_back(int(r.linhas.size()));
        // The balance is debit minus credit: a debit of 500.00 and a credit of 200.00 show 300.00,
        // and a larger credit gives a negative figure.
        r.linhas.push_back({"", "", "", "TOTAL", Contagem(comp.contas.size(), " Contas Contábeis", "Sem Contas Contábeis"),
                            Valor(cc), Valor(cd), Valor(cd - cc)});
        r.linhas.push_back(QStringList(8, QString()));
        // The grand totals add up the components' own totals, not the grid rows, so they are the
        // same with and without detail.
        apurado += ca;
        apontado += cp;
        credito += cc;
        debito += cd;
    }
    r.semMovimento = "Sem movimento ";
    r.habilitaSaida = !componentes.empty();

    // The values follow the order in which the struct declares its members. The totals start empty
    // and are filled through the reference below.
    impressao_ = {c, detalhado, moedaTaxa, plano(), SemBrancosFinais(txtDescricaoPlano->text()), moedaPlano, {}};
    std::vector<QStringList>& t = impressao_.totais;
    // Row 0 is the heading of the totals: aposConsulta fixes it in the grid and corpoImpressao
    // skips it, so the amounts must start at row 1.
    t.push_back({"", "Total Geral", "", "", "", "", "", ""});
    if (componentes.empty()) {
        t.push_back({"Sem movimento ", "", "", "", "", "", "", ""});
    } else {
        t.push_back({"", Contagem(componentes.size(), " Componentes", "Sem Componentes"), "", "", custo,
                     Valor(apurado), Valor(apontado), Valor(apurado + apontado)});
        t.push_back({"", "", "", "",
                     (c.calculado ? u("Movimento Calculado em ") : u("Movimento Efetivo em ")) + moeda,
                     Valor(credito), Valor(debito), Valor(debito - credito)});
    }
    return r;
}

// The grand totals under the result, each column as wide as the result's.
void frmConGecCCT::aposConsulta() {
    ui::FlexGrid* g = grdConsultaT;
    const std::vector<QStringList>& t = impressao_.totais;
    g->setRows(0);
    g->setCols(8);
    g->setRows(int(t.size()));
    // One row can be fixed because executaConsulta leaves at least two: the heading and either the
    // amounts or the "no movement" text.
    g->setFixedRows(1);
    for (int l = 0; l < int(t.size()); ++l)
        for (int col = 0; col < 8; ++col) {
            g->setTextMatrix(l, col, t[l].value(col));
            if (col >= 5) g->setCellAlignment(l, col, ui::alinha::Direita);
        }
    for (int col = 0; col < 8; ++col) {
        QList<QString> textos;
        for (const QStringList& l : t) textos << " " + l.value(col) + " ";
        // Each column takes the wider of the result's width and its longest total, and both grids
        // are set to it so that the amounts stay aligned. If the result has 80 and a total needs
        // 95, both become 95.
        const int largura = std::max(grade()->colWidth(col), ui::LarguraMaximaTextos(this, textos));
        g->setColWidth(col, largura);
        grade()->setColWidth(col, largura);
    }
    g->show();
}

// Lines 2 on of each page: the title with the date, the ranges, the rates and
// the plan, the three headings.
QStringList frmConGecCCT::cabecalhoImpressao() {
    const Impressao& i = impressao_;
    const CriteriosComparativo& c = i.criterios;
    const QString mes = QString::number(c.mes.month()) + "/" + QString::number(c.mes.year());
    QStringList l;
    l << linhaComData(u("COMPARATIVO DE COMPONENTE DE CUSTO ") + (i.detalhado ? "DETALHADO " : "") +
                      (c.prevista ? "- CUSTO PREVISTO" : "- CUSTO REAL") +
                      (c.calculado ? u(" E MOV. CALCULADO PARA MÊS ") : u(" E MOV. EFETIVO PARA MÊS ")) + mes +
                      " EM " + i.moedaPlano);
    l << QString();
    l << ui::ComporLinha(
        {{2, u("COMPONENTE DE CUSTO DE: ") + c.componenteInicial + u(" ATÉ ") + c.componenteFinal},
         {42, u("SUBCENTRO DE: ") + c.subcentroInicial + u(" ATÉ ") + c.subcentroFinal},
         {96, u("CONTA CONTÁBIL DE: ") + c.contaInicial + u(" ATÉ ") + c.contaFinal}});
    l << ui::ComporLinha({{2, "TAXAS INFORMADAS PARA " + i.moedaTaxa + " - PLANO: " + i.plano + " - " +
                                  i.descricaoPlano + " MOEDA: " + i.moedaPlano}});
    l << QString();
    l << QString("COMPONENTE DE CUSTO").leftJustified(155);
    // The headings start where they must to end above the right-aligned amounts: "CUSTO PREVISTO"
    // has 14 characters from column 142 and "CUSTO REAL" 10 from column 146, both ending at 155.
    l << ui::ComporLinha({{5, "SUBCENTRO"},
                          {101, "CUSTO EM HH APUR."},
                          {120, "CUSTO EM HH APON."},
                          c.prevista ? ui::CampoImpresso{142, "CUSTO PREVISTO"} : ui::CampoImpresso{146, "CUSTO REAL"}})
             .leftJustified(155);
    // The two sets differ in their start columns because the words differ in length: "CRÉDITO
    // CALCULADO" from 101 and "CRÉDITO EFETIVO" from 103 both end at 117. A changed text needs a
    // new start column.
    if (c.calculado)
        l << ui::ComporLinha({{5, u("CONTA CONTÁBIL")},
                              {101, u("CRÉDITO CALCULADO")},
                              {121, u("DÉBITO CALCULADO")},
                              {141, "SALDO CALCULADO"}})
                 .leftJustified(155);
    else
        l << ui::ComporLinha({{5, u("CONTA CONTÁBIL")},
                              {103, u("CRÉDITO EFETIVO")},
                              {123, u("DÉBITO EFETIVO")},
                              {143, "SALDO EFETIVO"}})
                 .leftJustified(155);
    return l;
}

// The row line: sub-centre or account, its description and three amounts
// ending at columns 117, 136 and 155.
QString frmConGecCCT::linhaImpressa(int linha) {
    // The first three grid columns are left out: corpoImpressao prints the component on a line of
    // its own, and the "SBCT" or "CC" mark stays on screen.
    auto t = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    return ui::ComporLinha({{5, t(3)}, {21, t(4)}, {101, t(5), 17, true}, {120, t(6), 17, true}, {139, t(7), 17, true}});
}

// The detailed result starts each component on a page of its own and prints
// no grand totals; the summary runs the components on and ends with them. A
// row that opens a component prints the component line and then its own.
std::vector<reports::LinhaRelatorio> frmConGecCCT::corpoImpressao() {
    std::vector<reports::LinhaRelatorio> linhas;
    const bool detalhado = impressao_.detalhado;
    auto t = [this](int r, int col) { return grade()->textMatrix(r, col); };
    for (int r = grade()->fixedRows(); r < grade()->rows(); ++r) {
        // Tests the first column, which executaConsulta fills only in a component's first row.
        const bool abre = !t(r, 0).trimmed().isEmpty();
        if (abre)
            linhas.push_back({ui::ComporLinha({{1, t(r, 0)}, {5, t(r, 1)}}), detalhado ? 1 : 2, detalhado});
        // In the summary, the component line has already asked for two lines, itself and this one,
        // so the row after it asks for one; the other rows ask for two.
        linhas.push_back({linhaImpressa(r), detalhado || abre ? 1 : 2});
    }
    if (detalhado) return linhas;
    linhas.push_back({QString(), 2});
    linhas.push_back({"TOTAL GERAL", 1});
    // Starts at 1 because row 0 is the grid's heading, whose place is taken here by the "TOTAL
    // GERAL" line.
    for (size_t i = 1; i < impressao_.totais.size(); ++i) {
        const QStringList& l = impressao_.totais[i];
        linhas.push_back({ui::ComporLinha({{5, l.value(1)},
                                           {25, l.value(4)},
                                           {101, l.value(5), 17, true},
                                           {120, l.value(6), 17, true},
                                           {139, l.value(7), 17, true}}),
                          3});
    }
    return linhas;
}

} // namespace zeko::accounting
