/*
 * Runs the ledger reconciliation queries on screen and on paper, with a shared frame for period,
 * currency, accounts and grouping, and a window on top of it that adds a range of party types and
 * codes. The validations write the cleaned texts back into the fields, and executaConsulta()
 * builds the criteria from those same fields. It gets the rows from the derived le() and keeps
 * them with the grouping, currency and criteria lines they were read with. The grid cells and the
 * printed lines both come from these kept rows, through CelulasConciliacao.
 */
#include "accounting/queries/ConciliacaoContabilJanela.h"

#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

// An invalid date gives an empty text, so the line is still composed, with a gap in that place.
QString dataImpressa(const QDate& d) { return d.toString("dd/MM/yyyy"); }

// A heading word that ends at its column.
ui::CampoImpresso termina(int coluna, const QString& texto) {
    // Both end columns count, hence the + 1: "SALDO" has five letters and ends at 155, so it
    // starts at 151.
    return {coluna - int(texto.size()) + 1, texto};
}

// The field covers coluna to coluna + largura - 1, and that last column is where the matching
// heading ends: 88 with width 16 gives 103, the end of "SALDO INICIAL".
ui::CampoImpresso valor(int coluna, int largura, const QString& texto) { return {coluna, texto, largura, true}; }

} // namespace

// Both heading lists need three entries, since indexes 0 to 2 are read without a check. The range
// fields belong to the derived constructor, which runs after this one, so validaFaixa(),
// limpaFaixa(), le() and faixaImpressa() must not be called from here.
JanelaConciliacao::JanelaConciliacao(QWidget* parent, Definicao definicao, QString tituloImpresso,
                                     QStringList colunasGrade, QStringList colunasImpressas)
    : ui::ConsultaBase(parent, std::move(definicao)), tituloImpresso_(std::move(tituloImpresso)),
      colunasGrade_(std::move(colunasGrade)), colunasImpressas_(std::move(colunasImpressas)) {
    // The account picker lists the company's current plan.
    txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QStringLiteral("   ")));
    setDica(txtInicial, u("Informe a data inicial. F2 - Consulta Calendário."));
    setDica(txtFinal, u("Informe a data final. F2 - Consulta Calendário."));
    auto* lblMoeda = new QLabel("Moeda", this);
    lblMoeda->setObjectName("lblMoeda");
    painel()->addWidget(lblMoeda, 0, 0);
    txtMoeda = campo(0, 0, "txtMoeda", 5, sessao().EmpresaMoeda,
                     u("Informe o código da moeda para consulta. F2 - Consulta Moedas."));
    // verificaMoeda() moves the focus itself, on to the first account or back to the currency, so
    // its result is not used here.
    aoEnter(txtMoeda, [this] {
        verificaMoeda();
        return false;
    });
    aoF2(txtMoeda, [this] {
        ui::AbrePicker(txtMoeda, "frmGridAll", {.titulo = "Selecione uma Moeda", .sql = "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ", .ordemTexto = true});
    });
    auto* caixa = ui::CaixaOpcoes(this, "frmOpcao", "Opção");
    // The order of the buttons is fixed: agrupamento() reads index 1 as month and index 2 as date
    // with document, and limpaOpcoes() goes back to index 0.
    botoesOpcao(caixa, "OptTipo", {"Data", u("Mês"), "Data/Documento"}, OptTipo, {}, [this](int) {
        // A result on the screen follows the new grouping at once.
        if (cmdImprimir->isEnabled()) consultar();
        else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
    });
    painel()->addWidget(caixa, 0, 2, 1, 7);
    // Row 0 is taken by the currency and the grouping, so a derived window starts its range on row
    // 1.
    linhaLivre_ = 1;
}

QWidget* JanelaConciliacao::campoInicial() const { return txtInicial; }

// coluna is the column of the label and the field goes one to its right: column 3 puts the field
// in 4. Two calls with columns 0 and 1 therefore set two fields side by side, in 1 and 2, after
// one label.
QLineEdit* JanelaConciliacao::campo(int linha, int coluna, const QString& nome, int largura, const QString& padrao,
                                    const QString& dica) {
    auto* c = new QLineEdit(padrao, this);
    c->setObjectName(nome);
    c->setMaxLength(largura);
    ui::DimensionaCampo(c, largura, false);
    painel()->addWidget(c, linha, coluna + 1);
    setDica(c, dica);
    return c;
}

bool JanelaConciliacao::verificaMoeda() {
    if (txtMoeda->text().trimmed().isEmpty())
        return ui::Aviso(u("Moeda inválida, não pode estar em branco"), txtMoeda);
    // The text is blank-filled and cut to five characters, so "US" becomes US and three blanks.
    // executaConsulta() later takes the field as it stands here.
    txtMoeda->setText(SemAspas(txtMoeda->text()).leftJustified(5, ' ', true));
    // Tested a second time because a text of apostrophes alone passes the first test and is blank
    // after SemAspas.
    if (txtMoeda->text().trimmed().isEmpty())
        return ui::Aviso(u("Moeda inválida, não pode estar em branco"), txtMoeda);
    // A failed lookup is kept apart from an unknown code: it just brings the focus back, because
    // nothing is known about the currency and "não cadastrada" would be wrong.
    switch (Mostrado(ExisteMoeda(txtMoeda->text()))) {
    case Resposta::Falha: txtMoeda->setFocus(); return false;
    case Resposta::Nao: return ui::Aviso(u("Moeda não cadastrada. Verifique e corrija"), txtMoeda);
    case Resposta::Sim: break;
    }
    // The focus moves on after Enter in the field, but not while the whole form is being
    // validated.
    if (!validando()) txtContaInicial->setFocus();
    return true;
}

// The range is checked only after the currency has passed, so the user gets one message at a time.
bool JanelaConciliacao::validaOpcoes() { return verificaMoeda() && validaFaixa(); }

// Puts back the values the constructors gave, with limpaFaixa() for the derived window's own
// fields. The kept rows are not touched, so resultado() still returns those of the last query.
void JanelaConciliacao::limpaOpcoes() {
    txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QStringLiteral("   ")));
    txtMoeda->setText(sessao().EmpresaMoeda);
    OptTipo[0]->setChecked(true);
    limpaFaixa();
    campoInicial()->setFocus();
}

// Puts the currency between the dates and the accounts in the Enter order, as verificaMoeda() goes
// on to txtContaInicial.
QWidget* JanelaConciliacao::focoAposDatas() { return txtMoeda; }

// Data is also the answer when no button is checked.
AgrupamentoConciliacao JanelaConciliacao::agrupamento() const {
    if (OptTipo[1]->isChecked()) return AgrupamentoConciliacao::Mes;
    if (OptTipo[2]->isChecked()) return AgrupamentoConciliacao::DataDocumento;
    return AgrupamentoConciliacao::Data;
}

ui::ResultadoConsulta JanelaConciliacao::executaConsulta() {
    CriteriosConciliacao c;
    c.empresa = sessao().EmpresaCodigo;
    c.inicio = dataInicial();
    c.fim = dataFinal();
    c.moeda = txtMoeda->text();
    c.moedaEmpresa = sessao().EmpresaMoeda;
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.agrupamento = agrupamento();
    // Emptied before the read, so that a le() that throws leaves no rows of the previous query
    // behind.
    resultado_.clear();
    resultado_ = le(c, DescreveContasPlano(banco(), c.empresa, plano()));

    // The printout repeats the criteria of this result, whatever is typed afterwards.
    agrupamentoImpresso_ = c.agrupamento;
    moedaImpressa_ = c.moeda;
    // The period takes 6 + 10 + 5 + 10 = 31 characters from column 1, which leaves it clear of the
    // accounts at column 35.
    std::vector<ui::CampoImpresso> linha = {
        {1, "DATA: " + dataImpressa(c.inicio) + u(" ATÉ ") + dataImpressa(c.fim)},
        {35, u("CONTA CONTÁBIL DE: ") + c.contaInicial + u(" ATÉ ") + c.contaFinal}};
    QStringList extras;
    const QStringList faixa = faixaImpressa();
    criteriosImpressos_.clear();
    // A first line that starts with EMPRESA shares the line of the period and accounts, at column
    // 86. Other range lines are printed below it, one by one.
    for (int i = 0; i < faixa.size(); ++i) {
        if (i == 0 && faixa[i].startsWith(u("EMPRESA")))
            linha.push_back({86, faixa[i]});
        else
            extras << faixa[i];
    }
    criteriosImpressos_ << ui::ComporLinha(linha) << extras;

    const bool porDocumento = c.agrupamento == AgrupamentoConciliacao::DataDocumento;
    ui::ResultadoConsulta r;
    // The columns must follow the order of the cells from CelulasConciliacao, which
    // linhaImpressa() also reads by index: 2 is the date, 3 the document, 4 to 7 the amounts. The
    // document column therefore stays in the list in the other groupings, with an empty heading
    // and its last flag set; leaving it out would shift the amounts.
    r.colunas = {{"Conta", 1, 1},
                 {colunasGrade_[0], 1, 1},
                 {c.agrupamento == AgrupamentoConciliacao::Mes ? u("Mês") : "Data", 4, 4},
                 {porDocumento ? "Documento" : "", 1, 1, !porDocumento},
                 {"Saldo Inicial", 6, 7},
                 {colunasGrade_[1], 6, 7},
                 {colunasGrade_[2], 6, 7},
                 {"Saldo", 6, 7}};
    r.semMovimento = SemMovimentoConciliacao;
    for (const LinhaConciliacao& l : resultado_) r.linhas.push_back(CelulasConciliacao(l));
    // A single SemMovimento row is a notice and not data, so there is nothing to output.
    r.habilitaSaida = !(resultado_.size() == 1 && resultado_[0].tipo == TipoLinhaConciliacao::SemMovimento);
    return r;
}

// Works from the kept grouping and not from the buttons. The headings end where linhaImpressa()
// ends its amounts, at 103, 120, 137 and 155 with the document and at 96, 115, 134 and 155 without
// it, so change both methods together.
QStringList JanelaConciliacao::cabecalhoImpressao() {
    const bool porDocumento = agrupamentoImpresso_ == AgrupamentoConciliacao::DataDocumento;
    const QString data = agrupamentoImpresso_ == AgrupamentoConciliacao::Mes ? u("MÊS") : "DATA";
    std::vector<ui::CampoImpresso> titulos = {{1, colunasImpressas_[0]}, {68, data}};
    if (porDocumento)
        titulos.insert(titulos.end(), {{76, "DOCUMENTO"},
                                       termina(103, "SALDO INICIAL"),
                                       termina(120, colunasImpressas_[1]),
                                       termina(137, colunasImpressas_[2]),
                                       termina(155, "SALDO")});
    else
        titulos.insert(titulos.end(), {termina(96, "SALDO INICIAL"), termina(115, colunasImpressas_[1]),
                                       termina(134, colunasImpressas_[2]), termina(155, "SALDO")});
    // The title texts end in "EM ", and the currency of the kept result completes them.
    QStringList r = {linhaComData(tituloImpresso_ + moedaImpressa_), QString()};
    r << criteriosImpressos_ << QString() << u("CONTA CONTÁBIL") << ui::ComporLinha(titulos);
    return r;
}

QString JanelaConciliacao::linhaImpressa(int linha) {
    // A row above the data gives a negative difference, which wraps to a huge size_t, so the one
    // test below catches both ends. With one fixed row, grid row 1 is resultado_[0].
    const size_t i = size_t(linha - grade()->fixedRows());
    if (i >= resultado_.size()) return {};
    const LinhaConciliacao& l = resultado_[i];
    switch (l.tipo) {
    case TipoLinhaConciliacao::Conta:
    case TipoLinhaConciliacao::SemMovimento: return ui::ComporLinha({{1, l.conta + " " + l.texto}});
    case TipoLinhaConciliacao::Separador: return {};
    default: break;
    }
    // The account in c[0] is left out of the detail lines because it has its own line, printed by
    // the Conta case above.
    const QStringList c = CelulasConciliacao(l);
    std::vector<ui::CampoImpresso> campos = {{1, c[1]}, {65, c[2]}};
    // Without the document its space goes to the amounts, which grow from 16, 16, 16 and 17
    // characters to 18, 18, 18 and 20. Both layouts end at column 155.
    if (agrupamentoImpresso_ == AgrupamentoConciliacao::DataDocumento)
        campos.insert(campos.end(), {{76, c[3]},
                                     valor(88, 16, c[4]),
                                     valor(105, 16, c[5]),
                                     valor(122, 16, c[6]),
                                     valor(139, 17, c[7])});
    else
        campos.insert(campos.end(),
                      {valor(79, 18, c[4]), valor(98, 18, c[5]), valor(117, 18, c[6]), valor(136, 20, c[7])});
    return ui::ComporLinha(campos);
}

// ---- Payables and receivables ------------------------------------------------

namespace {

// One class serves two menu entries, and this is where each gets its own name, menu item and help
// code.
ui::ConsultaBase::Definicao definicaoEmpresas(ModuloConciliacao modulo) {
    const bool pagar = modulo == ModuloConciliacao::Pagar;
    ui::ConsultaBase::Definicao d;
    d.nome = pagar ? "frmConPagPCoc" : "frmConRecPCoc";
    d.titulo = pagar ? u("Conciliação Contábil de Empresas no Contas a Pagar")
                     : u("Conciliação Contábil de Empresas no Contas a Receber");
    d.itemMenu = pagar ? "mnuConPagPCoc" : "mnuConRecPCoc";
    d.legendaMenu = pagar ? u("8.1.2.15- Conciliação Contábil de Empresas - CPA")
                          : u("8.1.3.17- Conciliação Contábil de Empresas - CRB");
    d.codigoAjuda = pagar ? "81215" : "81317";
    return d;
}

} // namespace

// Works on its own copy of the definition. The six settings below replace whatever the caller
// gave, while name, title, menu and help code pass through unchanged.
ui::ConsultaBase::Definicao DefinicaoConciliacao(ui::ConsultaBase::Definicao d) {
    d.planoVisivel = false;
    d.rotuloDatas = u("Período");
    d.rotuloContas = u("Conta Contábil");
    d.contasForaDeOrdem = u("Conta Contábil inicial maior que a Conta Contábil final");
    d.dicaConsultar = u("Inicia a consulta com os parâmetros solicitados");
    d.dicaGrade = u("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    return d;
}

// The base is built before modulo_ is set, so its arguments are chosen from the parameter. The
// defaults given to the fields here are repeated in limpaFaixa() and have to be changed in both
// places.
JanelaConciliacaoEmpresas::JanelaConciliacaoEmpresas(QWidget* parent, ModuloConciliacao modulo)
    : JanelaConciliacao(parent, DefinicaoConciliacao(definicaoEmpresas(modulo)),
                        modulo == ModuloConciliacao::Pagar
                            ? u("CONCILAÇÃO CONTÁBIL DE EMPRESAS NO CONTAS A PAGAR EM ")
                            : u("CONCILAÇÃO CONTÁBIL DE EMPRESAS NO CONTAS A RECEBER EM "),
                        {"Empresa", "Faturado (Bruto)", "Pago (Bruto)"}, {"EMPRESA", "VALOR FAT.(BRT)", "VALOR PAG.(BRT)"}),
      modulo_(modulo) {
    const bool pagar = modulo == ModuloConciliacao::Pagar;
    // The parties' advance accounts sit in the bank and agency of the company's 'AD' account.
    const QString ad = Mostrado(ObtemContaPadrao(sessao().EmpresaCodigo, "AD")).value_or(QString());
    // Characters 0 to 2 are the bank and 3 to 12 the agency. Without an 'AD' account both parts
    // stay empty.
    bancoAdiantamento_ = ad.mid(0, 3);
    agenciaAdiantamento_ = ad.mid(3, 10);
    const int l = linhaLivre_;
    painel()->addWidget(new QLabel("Tipo", this), l, 0);
    txtTipoEmpresaInicial = campo(l, 0, "txtTipoEmpresaInicial", 1, "C", "Informe o tipo de Empresa Inicial");
    // Payables start with the types C to T, receivables with C alone.
    txtTipoEmpresaFinal = campo(l, 1, "txtTipoEmpresaFinal", 1, pagar ? "T" : "C", "Informe o tipo de Empresa Final");
    painel()->addWidget(new QLabel("Empresa", this), l, 3);
    txtCodigoEmpresaInicial = campo(l, 3, u("txtCódigoEmpresaInicial"), 5, "00000",
                                    u("Informe o Código de Empresa inicial. F2 - Consulta Empresas."));
    txtCodigoEmpresaFinal = campo(l, 4, u("txtCódigoEmpresaFinal"), 5, "99999",
                                  u("Informe o Código da Empresa Final. F2 - Consulta Empresas."));
    const QList<QLineEdit*> ordem = {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaInicial,
                                     txtCodigoEmpresaFinal};
    // Enter walks through the fields in list order and goes from the last one to the query button.
    // The list is captured by value because the handlers run long after the constructor has
    // returned.
    for (int i = 0; i < ordem.size(); ++i) {
        aoEnter(ordem[i], [this, i, ordem] {
            if (i + 1 < ordem.size()) ordem[i + 1]->setFocus();
            else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
            return false;
        });
        aoF2(ordem[i], [pagar, campo = ordem[i]] {
            // Suppliers, carriers and representatives; or the customers.
            ui::PedidoPicker pedido;
            for (int t : pagar ? QList<int>{1, 3, 4} : QList<int>{2}) pedido.marcadas << QString("CheckTipo(%1)").arg(t);
            ui::AbrePicker(campo, "frmBuscaCFT", pedido);
        });
    }
}

QWidget* JanelaConciliacaoEmpresas::focoAposContas() { return txtTipoEmpresaInicial; }

// The fields are brought to fixed width first, because the comparisons here and the keys in le()
// are made from their plain text.
bool JanelaConciliacaoEmpresas::validaFaixa() {
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal})
        t->setText(SemAspas(t->text()).leftJustified(1, ' ', true));
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        c->setText(ZerosEsquerda(SemAspas(c->text()), 5));
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return ui::Aviso(u("Tipo de Empresa inicial deve ser menor ou igual ao final."), txtTipoEmpresaInicial);
    // Type and code are compared as one text, so the code matters only within the same type:
    // C50000 to T00001 passes, C50000 to C00001 is refused.
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return ui::Aviso(u("Código de Empresa inicial deve ser menor ou igual ao final."), txtCodigoEmpresaInicial);
    return true;
}

void JanelaConciliacaoEmpresas::limpaFaixa() {
    txtTipoEmpresaInicial->setText("C");
    txtTipoEmpresaFinal->setText(modulo_ == ModuloConciliacao::Pagar ? "T" : "C");
    txtCodigoEmpresaInicial->setText("00000");
    txtCodigoEmpresaFinal->setText("99999");
}

std::vector<LinhaConciliacao> JanelaConciliacaoEmpresas::le(const CriteriosConciliacao& base,
                                                            const DescreveConta& descreve) {
    CriteriosEmpresasConciliacao c;
    // Copies the common criteria into the base part of c; the lines below fill what the derived
    // structure adds.
    static_cast<CriteriosConciliacao&>(c) = base;
    c.modulo = modulo_;
    // The keys are one type character and five code characters, such as C00000 to T99999, the form
    // validaFaixa() compares.
    c.partidaInicial = txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text();
    c.partidaFinal = txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text();
    c.bancoAdiantamento = bancoAdiantamento_;
    c.agenciaAdiantamento = agenciaAdiantamento_;
    return LeConciliacaoEmpresas(banco(), c, descreve);
}

// executaConsulta() looks for the leading word EMPRESA to place this text at column 86, so a
// change of wording here moves the line.
QStringList JanelaConciliacaoEmpresas::faixaImpressa() const {
    return {"EMPRESA: " + txtTipoEmpresaInicial->text() + "-" + txtCodigoEmpresaInicial->text() + u(" ATÉ ") +
            txtTipoEmpresaFinal->text() + "-" + txtCodigoEmpresaFinal->text()};
}

} // namespace zeko::accounting
