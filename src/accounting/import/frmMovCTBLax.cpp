/*
 * Runs the window that enters, browses, changes and deletes auxiliary accounting entries, with a
 * sortable grid of the existing ones. Each check copies the fields into the shared c_, lets the
 * validator v_ work on it, writes c_ back to the screen and then reports a refusal. Enter on the
 * entry number comes first, because it decides between a new and an existing entry and enables the
 * matching buttons. An action then checks the whole entry again, writes it through executa, and
 * returns to the number field with the grid refilled. Two flags steer this: validando_ marks a
 * check run from inside another, recarregaGrade_ asks the next focus on the number field to reload
 * the grid.
 */
#include "accounting/import/frmMovCTBLax.h"
#include "accounting/batches/ControleDoCampo.h"

#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/VerificacaoComAvisos.h"
#include "accounting/common/CampoPlano.h"
#include "accounting/posting/Pendentes.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/VerificacaoAcao.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace zeko::accounting {

// Registers the class under its name during static initialisation; the name is the same one the
// constructor passes to AbreJanela.
static const ui::RegisterForm<frmMovCTBLax> registerFrmMovCTBLax("frmMovCTBLax");

namespace {

const QColor Vermelho(0xFF, 0, 0);
// Columns 0 to 16 are shown with headings; 17 to 21 are zero-width sort keys that ordena picks.
// The alignment table below needs an entry for each column: C++ fills missing ones with zero
// without complaint.
constexpr int ColunasGrade = 22;
// Alignment codes of the grid's columns (1 left, 4 centre, 7 right).
const int Alinhamentos[ColunasGrade] = {ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Centro, ui::alinha::Centro, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Centro, ui::alinha::Direita, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda};

// Turns eight digits into a date with slashes, so "05032024" becomes "05/03/2024". Text of any
// other length gives an empty string, which leaves the reference date field blank rather than half
// formatted.
QString comBarras(const QString& ddmmaaaa) {
    return ddmmaaaa.size() == 8 ? ddmmaaaa.left(2) + "/" + ddmmaaaa.mid(2, 2) + "/" + ddmmaaaa.mid(4, 4) : QString();
}
// Takes the date from the server, not from the workstation's clock, in the eight-digit form that
// comBarras expects.
QString hoje() { return ObtemDataHoraServidor().date().toString("ddMMyyyy"); }

} // namespace

// Builds the controls, connects them, then loads the starting plan and date. The order matters:
// the lambdas set up by the three liga methods use the field and button pointers, so these must be
// assigned before.
frmMovCTBLax::frmMovCTBLax(QWidget* parent) : ui::FormBase(parent), v_(sessao().EmpresaCodigo) {
    ui::Ampulheta ampulheta;
    auto* lay = ui::AbreJanela(this, "frmMovCTBLax", "7217", QString::fromUtf8("Lançamento Auxiliar"));
    using ui::TipoCampo;
    // The names in this list are the keys that Liga uses below to fill the member pointers, so a
    // renamed field has to change in both places. Entries with a null label share the row of the
    // field before them, in the column given.
    const ui::CamposMontados mc = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtLinha", .rotulo = "Lançamento", .largura = 10, .dica = "Informe o lançamento a alterar ou <Enter> para incluir novo lançamento. ", .nomeRotulo = "lblLinha"},
         {.nome = "txtDataReferência", .rotulo = nullptr, .largura = 10, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos"},
         {.nome = "txtDescriçãoPlano", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtMoedaPlano", .rotulo = nullptr, .largura = 5, .tipo = TipoCampo::Leitura, .coluna = 3},
         {.nome = "txtOrigem", .rotulo = "Origem ", .largura = 2, .dica = "Código da origem da informação. F2 - Consulta Origens"},
         {.nome = "txtDataLançamento", .rotulo = "Data", .dica = "Informe a data do fato que representa o lançamento, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data},
         {.nome = "txtCódigoConta", .rotulo = "Conta", .largura = 10, .dica = "Código da Conta Contábil. F2 - Consulta Contas"},
         {.nome = "txtDescriçãoConta", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtCódigoUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade. F2 - Consulta Unidades."},
         {.nome = "txtDescriçãoUnidade", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o código da Aplicação. F2 - Consulta Aplicações."},
         {.nome = "txtDescriçãoAplicação", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtTipoEmpresa", .rotulo = "Empresa", .largura = 1, .dica = "Escolha um dos tipos de Empresa", .tipo = TipoCampo::Combo},
         {.nome = "txtCódigoEmpresa", .rotulo = nullptr, .largura = 5, .dica = "Informe o Código da Empresa. F2- Consulta Empresa", .coluna = 2},
         {.nome = "txtCódigoDocumento", .rotulo = "Documento", .largura = 10, .dica = "Informe o Código do Documento. F2 - Consulta Códigos de Documentos"},
         {.nome = "txtDescriçãoDocumento", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
         {.nome = "txtNúmeroDocumento", .rotulo = "Número", .largura = 10, .dica = "Informe o número do documento"},
         {.nome = "txtValorLançamento", .rotulo = "Valor", .largura = 18, .dica = "Informe o valor do lançamento", .tipo = TipoCampo::ValorColuna},
         {.nome = "txtSinal", .rotulo = "Sinal", .largura = 1, .dica = "Informe o sinal do Lançamento (D) para débito ou (C) para crédito"},
         {.nome = "txtCódigoHistórico", .rotulo = "Histórico", .largura = 3, .dica = "Código de Histórico padrão. F2 - Consulta Históricos"},
         {.nome = "txtHistórico", .rotulo = nullptr, .largura = 55, .dica = "Informe o complemento do histórico padrão ou o histórico completo conforme o caso", .coluna = 2, .colunas = 2},
         {.nome = "txtContraPartida", .rotulo = "CC da contrapartida", .largura = 10, .dica = "Informe a Conta Contábil da contrapartida, caso exista. F2 - Consulta Contas"},
         {.nome = "txtDescriçãoContraPartida", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2}});
    int r = mc.linha;
    ui::Liga(mc, &txtLinha, "txtLinha", &txtDataReferência, "txtDataReferência", &txtCódigoPlano, "txtCódigoPlano",
             &txtDescriçãoPlano, "txtDescriçãoPlano", &txtMoedaPlano, "txtMoedaPlano", &txtOrigem, "txtOrigem",
             &txtDataLançamento, "txtDataLançamento", &txtCódigoConta, "txtCódigoConta",
             &txtDescriçãoConta, "txtDescriçãoConta", &txtCódigoUnidade, "txtCódigoUnidade",
             &txtDescriçãoUnidade, "txtDescriçãoUnidade", &txtAplicação, "txtAplicação",
             &txtDescriçãoAplicação, "txtDescriçãoAplicação", &txtCódigoEmpresa, "txtCódigoEmpresa",
             &txtCódigoDocumento, "txtCódigoDocumento", &txtDescriçãoDocumento, "txtDescriçãoDocumento",
             &txtNúmeroDocumento, "txtNúmeroDocumento", &txtValorLançamento, "txtValorLançamento",
             &txtSinal, "txtSinal", &txtCódigoHistórico, "txtCódigoHistórico", &txtHistórico, "txtHistórico",
             &txtContraPartida, "txtContraPartida", &txtDescriçãoContraPartida, "txtDescriçãoContraPartida",
             &txtTipoEmpresa, "txtTipoEmpresa");
    txtTipoEmpresa->addItems({"C", "F", "T", "R", "O"});
    // Adding items to an empty combo selects the first one, so the index is put back to -1: the
    // window opens with no company type chosen instead of "C".
    txtTipoEmpresa->setCurrentIndex(-1);
    lblLinha = mc.rotulo("lblLinha");
    lblNomeEmpresa = ui::CriaRotulo(this, "lblNomeEmpresa");
    {
        // The name of the party beside its code.
        int linha, coluna, a, b;
        lay->getItemPosition(lay->indexOf(txtCódigoEmpresa), &linha, &coluna, &a, &b);
        lay->addWidget(lblNomeEmpresa, linha, 3);
    }
    txtValorLançamento->setAlignment(Qt::AlignRight);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta, QString::fromUtf8("Consultando lançamentos. Selecione o lançamento para alterar, a coluna "
                                           "para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, r++, 0, 1, 4);
    ui::BarraBotoes botao(this, lay);
    cmdIncluir = botao("cmdIncluir", "&Incluir", "Incluir um novo lançamento.", r, 0);
    cmdAlterar = botao("cmdAlterar", "&Alterar", "Alterar os dados do lançamento.", r, 1);
    cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir o lançamento.", r, 2);
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", ++r, 0);
    cmdPróximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", r, 1);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", r, 2);
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", r, 3);
    lay->addWidget(new ui::RotuloComentario(this), ++r, 0, 1, 4);

    ligaVerificacoes();
    ligaBuscas();
    ligaEventos();

    // No action is possible until Enter on the entry number has run verificaNumero, which finds
    // out whether the entry exists and calls modo.
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
    try {
        txtCódigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()).trimmed());
        c_.dataReferencia = hoje();
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
    }
    txtDataReferência->setText(comBarras(c_.dataReferencia));
    setTabOrder(txtHistórico, txtContraPartida);
}

// Enter in each field runs its check.
void frmMovCTBLax::ligaVerificacoes() {
    // The lambdas return whether the check passed. Some first run the check of an earlier field,
    // and && stops at the first refusal: Enter on the origin with a bad plan reports the plan and
    // does not look at the origin.
    aoEnter(txtLinha, [this] { return verificaNumero(); });
    aoEnter(txtCódigoPlano, [this] { return verifica(CampoAuxiliar::Plano); });
    aoEnter(txtOrigem, [this] { return silencioso(CampoAuxiliar::Plano) && verifica(CampoAuxiliar::Origem); });
    aoEnter(txtDataLançamento, [this] { return silencioso(CampoAuxiliar::Origem) && verifica(CampoAuxiliar::Data); });
    aoEnter(txtCódigoConta, [this] { return verifica(CampoAuxiliar::Conta); });
    aoEnter(txtCódigoUnidade, [this] { return verifica(CampoAuxiliar::Unidade); });
    aoEnter(txtAplicação, [this] { return verificaAplicacao(); });
    aoEnter(txtTipoEmpresa, [this] { return verifica(CampoAuxiliar::TipoEmpresa); });
    aoEnter(txtCódigoEmpresa, [this] { return verifica(CampoAuxiliar::CodigoEmpresa); });
    aoEnter(txtCódigoDocumento, [this] { return verificaDocumento(); });
    aoEnter(txtNúmeroDocumento);
    aoEnter(txtValorLançamento, [this] { return verifica(CampoAuxiliar::Valor); });
    aoEnter(txtSinal, [this] { return verificaSinal(); });
    aoEnter(txtCódigoHistórico, [this] { return verificaHistoricoPadrao(); });
    aoEnter(txtHistórico, [this] {
        // Only a new entry goes on to the counterpart account. For an existing one the history is
        // the last stop, and focus jumps to the Alterar button through proximoAposUltimo.
        if (cmdIncluir->isEnabled()) txtContraPartida->setFocus();
        else proximoAposUltimo();
        return true;
    });
    aoEnter(txtContraPartida, [this] { return verificaContraPartida(); });
}

// F2 in each coded field opens its list.
void frmMovCTBLax::ligaBuscas() {
    // Copied once and captured by value, so the lists that use it keep the company that was
    // current when the window was built.
    const QString empresa = sessao().EmpresaCodigo;
    LigaBuscaPlanos(this, txtCódigoPlano, "Selecione um Plano");
    // The origins offered are those already used in the company's own entries, not a separate
    // table of codes. The fixed list of codes is left out, and so are rows with another lot flag
    // or with control 'G'. A null in any of the tested columns also drops the row, since SQL
    // comparisons with null are not true. The constant blank Nome fills the list's second column.
    aoF2(txtOrigem, [empresa, this] {
        ui::AbrePicker(txtOrigem, "frmGridAll",
                       {.titulo = "Selecione uma Origem",
                        .sql = "SELECT DISTINCT ORIGEM_LANC_CONT AS Codigo, '    ' AS Nome FROM CTBALCON "
                               "WHERE CODIGOEMP = ? AND ORIGEM_LANC_CONT NOT IN ('CP', 'CR', 'TR', 'RE', 'PM', "
                               "'RM', 'NF', 'MB', 'AT', 'PV', 'RV') AND FLAG_CONT_LOTE = ' ' "
                               "AND CONTROLE_LANC_CONT <> 'G'",
                        .parametros = {empresa},
                        .ordemTexto = true});
    });
    for (QLineEdit* conta : {txtCódigoConta, txtContraPartida})
        aoF2(conta, [conta] { ui::AbrePicker(conta, "frmBuscaCC"); });
    aoF2(txtCódigoUnidade, [empresa, this] {
        db::Params p;
        lote::abreListaCodigos(txtCódigoUnidade, "Selecione uma Unidade", ui::ListaUnidades(empresa, p), p);
    });
    aoF2(txtAplicação, [this] { ui::AbrePicker(txtAplicação, QString::fromUtf8("frmGridAplicação")); });
    aoF2(txtCódigoEmpresa, [this] { ui::AbrePicker(txtCódigoEmpresa, "frmBuscaCFT"); });
    aoF2(txtCódigoDocumento, [this] { ui::AbrePicker(txtCódigoDocumento, "frmGridDocumento"); });
    aoF2(txtCódigoHistórico, [empresa, this] {
        lote::abreListaCodigos(txtCódigoHistórico, QString::fromUtf8("Selecione um Histórico"),
                               "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo",
                               {empresa});
    });
    aoF2(txtDataLançamento, [this] { ui::EscolheData(txtDataLançamento); });
}

void frmMovCTBLax::ligaEventos() {
    // Leaving the date expands its year; leaving the history cleans it.
    lote::expandeDataAoSair(txtDataLançamento);
    // The text is set again only if the cleaning changed it, because QLineEdit::setText moves the
    // cursor to the end and drops the undo history even for equal text.
    lote::aoFoco(txtHistórico, QEvent::FocusOut, [e = txtHistórico] {
        QString t = e->text();
        TiraCaracteresControle(t);
        TrocaBarraVertical(t);
        TiraAspas(t);
        if (t != e->text()) e->setText(t);
    });
    // Coming back to the entry number ends the previous mode: the buttons go off and the red label
    // returns to its normal colour, since the number may now change. The reload flag is cleared
    // before the grid is filled, so a further focus event during the load does not start a second
    // one. Code that wants to return here without a reload clears the flag before calling
    // setFocus.
    lote::aoFoco(txtLinha, QEvent::FocusIn, [this] {
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
        ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
        if (recarregaGrade_) {
            recarregaGrade_ = false;
            CarregaGradeAuxiliares();
        }
    });

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navega(true); });
    connect(cmdPróximo, &QPushButton::clicked, this, [this] { navega(false); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { ordena(); });
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, [this] { dblClickGrade(); });
}

// ---- Fields in and out -------------------------------------------------------------

void frmMovCTBLax::leCampos() {
    // Only what the user can type is read back. The descriptions, the reference date and the
    // existente mark live in c_ alone, so whoever shows another entry must update them there as
    // well as on the screen. The date is read as bare digits, without its separators.
    c_.linha = txtLinha->text();
    c_.plano = txtCódigoPlano->text();
    c_.origem = txtOrigem->text();
    c_.data = ui::DigitosCampo(txtDataLançamento);
    c_.conta = txtCódigoConta->text();
    c_.unidade = txtCódigoUnidade->text();
    c_.aplicacao = txtAplicação->text();
    c_.tipoEmpresa = txtTipoEmpresa->currentText();
    c_.codigoEmpresa = txtCódigoEmpresa->text();
    c_.documento = txtCódigoDocumento->text();
    c_.numeroDocumento = txtNúmeroDocumento->text();
    c_.valor = txtValorLançamento->text();
    c_.sinal = txtSinal->text();
    c_.codigoHistorico = txtCódigoHistórico->text();
    c_.historico = txtHistórico->text();
    c_.contraPartida = txtContraPartida->text();
}

// Puts c_ back on the screen, including what a check has corrected or looked up. Fields that
// already show the right text are left alone, so their cursor does not move.
void frmMovCTBLax::escreveCampos() {
    auto poe = [](QLineEdit* e, const QString& t) {
        if (e->text() != t) e->setText(t);
    };
    poe(txtLinha, c_.linha);
    poe(txtCódigoPlano, c_.plano);
    poe(txtOrigem, c_.origem);
    // Compared digit by digit because the field's own text may hold separators that c_.data never
    // has; a plain text comparison would see a difference each time.
    if (ui::DigitosCampo(txtDataLançamento) != c_.data) txtDataLançamento->setText(c_.data);
    poe(txtCódigoConta, c_.conta);
    poe(txtCódigoUnidade, c_.unidade);
    poe(txtAplicação, c_.aplicacao);
    if (txtTipoEmpresa->currentText() != c_.tipoEmpresa) txtTipoEmpresa->setEditText(c_.tipoEmpresa);
    poe(txtCódigoEmpresa, c_.codigoEmpresa);
    poe(txtCódigoDocumento, c_.documento);
    poe(txtNúmeroDocumento, c_.numeroDocumento);
    poe(txtValorLançamento, c_.valor);
    poe(txtSinal, c_.sinal);
    poe(txtCódigoHistórico, c_.codigoHistorico);
    poe(txtHistórico, c_.historico);
    poe(txtContraPartida, c_.contraPartida);
    poe(txtDataReferência, comBarras(c_.dataReferencia));
    poe(txtDescriçãoPlano, c_.descricaoPlano);
    poe(txtMoedaPlano, c_.moedaPlano);
    poe(txtDescriçãoConta, c_.descricaoConta);
    poe(txtDescriçãoUnidade, c_.descricaoUnidade);
    poe(txtDescriçãoAplicação, c_.descricaoAplicacao);
    lblNomeEmpresa->setText(c_.nomeEmpresa);
    poe(txtDescriçãoDocumento, c_.descricaoDocumento);
    poe(txtDescriçãoContraPartida, c_.descricaoContraPartida);
}

// Finds the control that a refusal should focus. The array must follow the order of the enum, and
// the assertion pins its last member at 14: a value inserted ahead of it that shifts the number
// stops the build until the array gets its control. The document number and the standard history
// code have no place here.
QWidget* frmMovCTBLax::campoDe(CampoAuxiliar c) const {
    static_assert(std::size_t(CampoAuxiliar::ContraPartida) == 14);
    return ControleDoCampo(c, std::array<QWidget*, 14>{txtLinha, txtCódigoPlano, txtOrigem, txtDataLançamento,
                                                       txtCódigoConta, txtCódigoUnidade, txtAplicação, txtTipoEmpresa,
                                                       txtCódigoEmpresa, txtCódigoDocumento, txtValorLançamento,
                                                       txtSinal, txtHistórico, txtContraPartida});
}

// Shows the refusal and then moves the focus, so that the user lands on the refused field once the
// box is closed. An empty message only moves the focus. The result is false in every case, which
// lets a check end with "return recusa(...)".
bool frmMovCTBLax::recusa(const RecusaAuxiliar& r) {
    QWidget* campo = campoDe(r.campo);
    if (!r.mensagem.isEmpty()) ui::msgBox(r.mensagem, ui::MsgButtons::Ok, r.simples ? ui::MsgIcon::None : ui::MsgIcon::Exclamation);
    if (campo) campo->setFocus();
    return false;
}

void frmMovCTBLax::aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

// Common path of the single-field checks. The validator works directly on c_ and may change it, so
// the fields are written back even when the value is refused; after an exception nothing is
// written back. Fields without a case here, such as the entry number, would pass unchecked, as r
// stays empty.
bool frmMovCTBLax::verifica(CampoAuxiliar campo) {
    // The checks read the closed period and the party's status: a failure there
    // closes the main window, and nothing more may run on this one.
    GuardaJanela guarda(this);
    leCampos();
    RecusaAux r;
    const AvisoAuxiliar avisa = [this, &guarda](const QString& t) {
        // Warnings already collected come out before the new one, to keep their order. Taking the
        // list with std::exchange empties it first, so the same warnings are not shown again after
        // the check. Showing them may end with the window closed, hence the test before the next
        // box.
        MostraAvisos(std::exchange(c_.avisos, {}));
        if (!guarda.fechada()) aviso(t);
    };
    try {
        switch (campo) {
        case CampoAuxiliar::Plano: r = v_.plano(c_); break;
        case CampoAuxiliar::Origem: r = v_.origem(c_); break;
        case CampoAuxiliar::Data: r = v_.data(c_); break;
        // The flag tells the validator whether the user is leaving this very field or the check is
        // only a step of another one.
        case CampoAuxiliar::Conta: r = v_.conta(c_, !validando_); break;
        case CampoAuxiliar::Unidade: r = v_.unidade(c_); break;
        case CampoAuxiliar::Aplicacao: r = v_.aplicacao(c_); break;
        case CampoAuxiliar::TipoEmpresa: r = v_.tipoEmpresa(c_); break;
        case CampoAuxiliar::CodigoEmpresa: r = v_.codigoEmpresa(c_, avisa); break;
        case CampoAuxiliar::Documento: r = v_.documento(c_, cmdIncluir->isEnabled() && !validando_, avisa); break;
        case CampoAuxiliar::Valor: r = v_.valor(c_); break;
        case CampoAuxiliar::Sinal: r = v_.sinal(c_); break;
        case CampoAuxiliar::ContraPartida: r = v_.contraPartida(c_); break;
        default: break;
        }
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    MostraAvisos(std::exchange(c_.avisos, {}));
    // Must come before escreveCampos: if the window was closed during the check or its warnings,
    // its controls may no longer be touched.
    if (guarda.fechada()) return false;
    escreveCampos();
    return r ? recusa(*r) : true;
}

// Runs the check of an earlier field as a step of the current one. A refusal still shows its
// message and moves the focus; what changes is validando_, which drops the extra work meant for
// the field being left. A call made while another check is already running returns true at once,
// so checks do not nest without end.
bool frmMovCTBLax::silencioso(CampoAuxiliar campo) {
    if (validando_) return true;
    validando_ = true;
    const bool ok = verifica(campo);
    validando_ = false;
    return ok;
}

// Checks the unit first, then the application. The date is checked in between only for an
// application closed as of a date; for one with no closing data, or in another state, that step is
// skipped.
bool frmMovCTBLax::verificaAplicacao() {
    if (!silencioso(CampoAuxiliar::Unidade)) return false;
    if (!validando_) {
        // A closed application is held against the entry's date: check that first.
        const auto enc = Mostrado(LeEncerramentoAplicacao(txtAplicação->text()));
        if (enc && enc->estado == EncerramentoAplicacao::Estado::EncerradaEm && !silencioso(CampoAuxiliar::Data))
            return false;
    }
    return verifica(CampoAuxiliar::Aplicacao);
}

bool frmMovCTBLax::verificaDocumento() { return verifica(CampoAuxiliar::Documento); }

// A new entry goes on to the standard history code, while an existing one goes straight to the
// history text, so its recorded text is not replaced by a standard one.
bool frmMovCTBLax::verificaSinal() {
    if (!verifica(CampoAuxiliar::Sinal)) return false;
    (cmdIncluir->isEnabled() ? txtCódigoHistórico : txtHistórico)->setFocus();
    return true;
}

// Fetches the standard text for the code and moves on to the history field. It reports refusals
// itself instead of through recusa, as campoDe has no control for this field.
bool frmMovCTBLax::verificaHistoricoPadrao() {
    leCampos();
    RecusaAux r;
    std::optional<QString> nome;
    try {
        nome = v_.historicoPadrao(c_.codigoHistorico, r);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    txtCódigoHistórico->setText(c_.codigoHistorico);
    if (r) {
        ui::msgBox(r->mensagem, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtCódigoHistórico->setFocus();
        return false;
    }
    // A text that was found replaces the whole history, including anything already typed. Without
    // a result the typed history stays.
    if (nome) txtHistórico->setText(*nome);
    txtHistórico->setFocus();
    return true;
}

// Picks the button of the current mode. If neither is enabled, the entry number has not been
// confirmed yet, so the focus goes back there, and clearing the flag avoids reloading the grid on
// the way.
void frmMovCTBLax::proximoAposUltimo() {
    if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
    else if (cmdAlterar->isEnabled()) cmdAlterar->setFocus();
    else {
        recarregaGrade_ = false;
        txtLinha->setFocus();
    }
}

bool frmMovCTBLax::verificaContraPartida() {
    if (!verifica(CampoAuxiliar::ContraPartida)) return false;
    proximoAposUltimo();
    return true;
}

// Sets the mode of the window. The state of these buttons is also read as data: the other methods
// take an enabled cmdIncluir to mean that a new entry is being typed, so enabling it elsewhere
// would change the path through the fields and the document check.
void frmMovCTBLax::modo(bool novo, bool existente) {
    cmdIncluir->setEnabled(novo);
    cmdAlterar->setEnabled(existente);
    cmdExcluir->setEnabled(existente);
}

// Decides whether the typed number is an existing entry or a new one. The validator sets
// c_.existente and, for an existing entry, can hand back its data, which is then shown with a red
// label and Alterar and Excluir enabled. Otherwise only Incluir is enabled and the reference date
// is shown.
bool frmMovCTBLax::verificaNumero() {
    leCampos();
    std::optional<LancamentoAuxiliarLido> lido;
    RecusaAux r;
    try {
        r = v_.numero(c_, &lido);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    // Written back before the refusal is tested, so the user sees the number as the validator left
    // it in c_.
    txtLinha->setText(c_.linha);
    if (r) {
        // The refusal may put the focus on the number field, whose focus handler would otherwise
        // reload the whole grid for a mere typing error.
        recarregaGrade_ = false;
        return recusa(*r);
    }
    if (c_.existente) {
        if (!validando_ && lido) MostraLancamentoAuxiliar(*lido);
        ui::DefineCorTexto(lblLinha, Vermelho);
        modo(false, true);
    } else {
        txtDataReferência->setText(comBarras(c_.dataReferencia));
        modo(true, false);
    }
    if (!validando_) txtCódigoPlano->setFocus();
    return true;
}

// Fills the window from a stored entry, for both Enter on the number and browsing. It sets neither
// c_.existente nor the buttons; verificaNumero does that.
void frmMovCTBLax::MostraLancamentoAuxiliar(const LancamentoAuxiliarLido& l) {
    const QString empresa = sessao().EmpresaCodigo;
    txtLinha->setText(l.numero);
    // The two dates cross over: dataLancamento becomes the reference date, while the field
    // txtDataLançamento shows dataCadastro. Keep this pairing when touching either line.
    c_.dataReferencia = DataGravadaMostrada(l.dataLancamento);
    txtDataReferência->setText(comBarras(c_.dataReferencia));
    txtCódigoPlano->setText(l.plano.left(3));
    txtOrigem->setText(l.origem);
    c_.ultimaDataImportada.clear();
    txtDataLançamento->setText(DataGravadaMostrada(l.dataCadastro));
    txtCódigoConta->setText(l.conta.left(10));
    txtCódigoUnidade->setText(l.unidade);
    txtAplicação->setText(l.aplicacao);
    txtTipoEmpresa->setEditText(l.tipoEmpresa);
    txtCódigoEmpresa->setText(l.codigoEmpresa);
    txtCódigoDocumento->setText(l.documento);
    txtNúmeroDocumento->setText(l.numeroDocumento);
    txtValorLançamento->setText(l.valor.toBr(2, true));
    txtSinal->setText(l.sinal);
    txtContraPartida->setText(l.contraPartida.left(10));
    // A description that was not found becomes an empty field, and trailing blanks are cut from
    // the others.
    auto texto = [](const Descricao& d) { return d ? SemBrancosFinais(*d) : QString(); };
    try {
        // The history is read separately from the rest of the entry. If that fails, the error is
        // shown and the field is emptied, so the previous entry's history cannot remain;
        // verificaGravacao then refuses to save until a history is filled in.
        txtHistórico->setText(ObtemHistoricoAuxiliar(empresa, l.unidade, l.numero).value_or(QString()));
    } catch (const std::exception& e) {
        MostraErro(e, QString::fromUtf8("Erro obtendo histórico do lançamento"));
        txtHistórico->clear();
    }
    const QString plano = l.plano.left(3);
    txtDescriçãoConta->setText(texto(Mostrado(ObtemDescricaoConta(empresa, plano, l.conta.left(10)))));
    txtDescriçãoUnidade->setText(texto(Mostrado(ObtemDescricaoUnidade(empresa, l.unidade, "N"))));
    lblNomeEmpresa->setText(texto(Mostrado(ObtemNomeCFT(l.tipoEmpresa, l.codigoEmpresa, "R"))));
    txtDescriçãoAplicação->setText(texto(Mostrado(ObtemDescricaoAplicacao(l.aplicacao, "N"))));
    txtDescriçãoDocumento->setText(texto(Mostrado(ObtemDescricaoDocumento(empresa, l.documento))));
    txtDescriçãoContraPartida->setText(
        l.contraPartida.trimmed().isEmpty() ? QString()
                                            : texto(Mostrado(ObtemDescricaoConta(empresa, plano, l.contraPartida.left(10)))));
    // The descriptions stay as shown: the plan check below only reads its own.
    c_.descricaoConta = txtDescriçãoConta->text();
    c_.descricaoUnidade = txtDescriçãoUnidade->text();
    c_.nomeEmpresa = lblNomeEmpresa->text();
    c_.descricaoAplicacao = txtDescriçãoAplicação->text();
    c_.descricaoDocumento = txtDescriçãoDocumento->text();
    c_.descricaoContraPartida = txtDescriçãoContraPartida->text();
    // This check ends in escreveCampos, which writes each description from c_. Without the copies
    // made just above, the texts of the entry shown before would come back over the new ones.
    validando_ = true;
    verifica(CampoAuxiliar::Plano);
    validando_ = false;
}

// Checks the whole entry before an action. If the check did not run to its end, the method leaves
// without touching the fields; otherwise the values are written back first and a refusal is
// reported after that.
bool frmMovCTBLax::VerificaLancamentoAuxiliar() {
    leCampos();
    RecusaAux r;
    const bool inteira = lote::VerificaComAvisos(this, validando_, [&](const GuardaJanela& guarda) {
        r = v_.valida(c_, [this, &guarda](const QString& t) {
            MostraAvisos(std::exchange(c_.avisos, {}));
            if (!guarda.fechada()) aviso(t);
        });
        MostraAvisos(std::exchange(c_.avisos, {}));
    });
    if (!inteira) return false;
    escreveCampos();
    if (r) return recusa(*r);
    // A number without a stored entry leaves the window in the mode for including.
    if (!c_.existente) modo(true, false);
    return true;
}

// ---- Browsing and the grid ---------------------------------------------------------

void frmMovCTBLax::navega(bool anterior) {
    // Pads the number to ten digits: "42" becomes "0000000042" and an empty field "0000000000".
    // Quotes and outer blanks are removed first, and of a longer text only the last ten characters
    // remain.
    const QString numero = ("0000000000" + SemAspas(txtLinha->text()).trimmed()).right(10);
    txtLinha->setText(numero);
    try {
        const std::optional<LancamentoAuxiliarLido> l =
            NavegaLancamentoAuxiliar(sessao().EmpresaCodigo, numero, anterior);
        // When there is no entry in that direction, the number jumps to the opposite end: after
        // the first entry, Anterior leaves "9999999999", so the next click on it searches down
        // from the top. Próximo does the same from "0000000000".
        if (l) MostraLancamentoAuxiliar(*l);
        else txtLinha->setText(anterior ? "9999999999" : "0000000000");
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    recarregaGrade_ = false;
    txtLinha->setFocus();
    // The focus may already be there: the action buttons wait for Enter.
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void frmMovCTBLax::CarregaGradeAuxiliares() {
    ui::Ampulheta ampulheta;
    ui::FlexGrid& g = *grdconsulta;
    // Disabled and hidden while it is rebuilt, so the user neither sees nor clicks a half-filled
    // grid; both are undone at the end.
    g.setEnabled(false);
    g.setVisible(false);
    g.setCols(ColunasGrade);
    g.setRows(1);
    ui::ZeraLargurasGradeDoForm(1, this, ColunasGrade);
    const QStringList cabecalho = CabecalhoGradeAuxiliares();
    for (int col = 0; col < 17; ++col) {
        ui::AjustaCelulaGradeDoForm(1, this, 0, col, col == 15 ? 6 : Alinhamentos[col], cabecalho[col]);
        g.setTextMatrix(0, col, cabecalho[col]);
    }
    QList<LinhaGradeAuxiliar> linhas;
    try {
        linhas = LeGradeAuxiliares(sessao().EmpresaCodigo);
    } catch (const std::exception& e) {
        // If FalhaLeitura returns false, the work goes on with an empty list, and the grid appears
        // with a single blank row.
        if (ui::FalhaLeitura(e)) return;
    }
    ui::LoteLinhas lote(1, this);
    lote.reserva(std::max(1, int(linhas.size())));
    // The grid needs a row below the heading, because setRow(1) further down selects it.
    // dblClickGrade recognises this blank row by its empty first cell.
    if (linhas.isEmpty()) lote.novaLinha();
    for (const LinhaGradeAuxiliar& l : linhas) {
        lote.novaLinha();
        for (int col = 0; col < ColunasGrade; ++col) {
            // The sort keys go in as plain text, without alignment or format, since they are never
            // seen. Columns 3 and 4 are dates and carry a date mask.
            if (col >= 17) lote.texto(col, l.colunas[col]);
            else if (col == 3 || col == 4) lote.celula(col, Alinhamentos[col], l.colunas[col], "99/99/9999");
            else lote.celula(col, Alinhamentos[col], l.colunas[col]);
        }
    }
    lote.grava();
    // The width has to be zero for the keys to stay hidden; they remain readable for sorting.
    for (int col = 17; col < ColunasGrade; ++col) g.setColWidth(col, 0);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRow(1);
    // A column of 99 means that no heading has been clicked since the last reset, and the rows
    // keep the order in which they were read.
    if (colunaOrdem_ < 99) {
        // The last click's order again (the turn has flipped since).
        ui::OrdenaGrade(g, colunaOrdem_, ordemNumerica_ ? ui::OrdemPor::Numero : ui::OrdemPor::Texto, !ascendente_);
        g.setCol(0);
    }
    g.setEnabled(true);
    g.setVisible(true);
}

void frmMovCTBLax::ordena() {
    ui::FlexGrid& g = *grdconsulta;
    // Only a click on the heading row sorts; a click on an entry does nothing here.
    if (g.mouseRow() != 0) return;
    const int clicada = g.mouseCol();
    int coluna = clicada;
    bool numerica = false;
    // Some columns sort badly as shown: as text, "02/01/2024" comes before "31/12/2023". For these
    // a hidden key column is sorted as a number instead: a click on column 4 uses 4 + 14 = 18,
    // column 7 uses 20 and column 15 uses 21. The other columns sort by their own text.
    if (clicada >= 3 && clicada <= 5) coluna = clicada + 14, numerica = true;
    else if (clicada == 7) coluna = 20, numerica = true;
    else if (clicada == 15) coluna = 21, numerica = true;
    // Remembered for CarregaGradeAuxiliares, which sorts the refilled grid by the same column.
    colunaOrdem_ = coluna;
    ordemNumerica_ = numerica;
    // The first click sorts descending, each next one the other way.
    ui::OrdenaColunaGrade(g, coluna, ascendente_, numerica);
}

void frmMovCTBLax::dblClickGrade() {
    ui::FlexGrid& g = *grdconsulta;
    const int linha = g.mouseRow();
    // Ignores the heading, clicks outside the rows and the blank row of an empty grid.
    if (linha < 1 || g.textMatrix(linha, 0).trimmed().isEmpty()) return;
    txtLinha->setText(g.textMatrix(linha, 0));
    recarregaGrade_ = false;
    // The focus must move before the check. Its handler switches the buttons off, and
    // verificaNumero then enables the right ones; the other way round they would end up disabled.
    txtLinha->setFocus();
    verificaNumero();
}

// ---- Actions -------------------------------------------------------------------------

void frmMovCTBLax::fimAcao() {
    // Lets pending events run before the window is made ready for the next entry.
    QApplication::processEvents();
    // Set before setFocus, because the focus handler reads it and clears it once the grid is
    // loaded. If the flag is still set after the call, no focus event came, and the same work is
    // done below.
    recarregaGrade_ = true;
    ui::HabilitaBotoesNavegacao(this, "S");
    txtLinha->setFocus();
    // Already focused: the refill runs now.
    if (recarregaGrade_) {
        recarregaGrade_ = false;
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
        CarregaGradeAuxiliares();
    }
}

// Says who holds the accounting lock and gives the buttons back. The typed fields stay as they are
// and the grid is not reloaded, so the user can try again.
bool frmMovCTBLax::travaOcupada() {
    ui::msgBox(MsgContabilizacaoEmUsoPor(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    recarregaGrade_ = false;
    ui::HabilitaBotoesNavegacao(this, "S");
    txtLinha->setFocus();
    return false;
}

// Turns a failed write into a message. The exception types with a message of their own are tested
// first, and only the rest is classified as a database failure. Known cases return with the window
// still open; an unknown one closes the main window, which executa has to check for before going
// on.
void frmMovCTBLax::falhaGravacao(const std::exception& e, bool exclusao) {
    // The message should appear with the normal cursor. Qt ignores this call if no override cursor
    // is set.
    QApplication::restoreOverrideCursor();
    if (const auto* r = dynamic_cast<const RecusaGravacaoAuxiliar*>(&e)) {
        ui::msgBox(r->mensagem(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    if (dynamic_cast<const ErroControleAcesso*>(&e)) {
        // The entry is written; only the lock row stayed behind.
        ui::msgBox(QString::fromUtf8("Erro na gravação do controle de acesso."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        return;
    }
    if (const auto* r = dynamic_cast<const RecusaContabilizacao*>(&e)) {
        ui::msgBox(r->mensagem(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    switch (ui::ClassificaFalha(e, exclusao)) {
    case ui::FalhaBanco::Bloqueado:
        ui::msgBox(exclusao ? MsgRegistroBloqueado + "." : MsgRegistroBloqueado, ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        return;
    case ui::FalhaBanco::Associado:
        ui::msgBox(QString::fromUtf8("Lançamentos não podem ser excluídos, há registros associados a ele."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    case ui::FalhaBanco::Duplicado:
        ui::msgBox(MsgRegistroJaCadastrado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    default:
        MostraErro(e);
        DescarregaJanelaPrincipal();
    }
}

// The check before "&Incluir" and "&Alterar", with the buttons off; a refusal
// gives them back. False too when a failure closed the window.
bool frmMovCTBLax::verificaGravacao() {
    if (ui::VerificaAcao(this, "S", [this] { return VerificaLancamentoAuxiliar(); }) != ui::Verificacao::Passou)
        return false;
    // This test comes after VerificaAcao has passed, so the buttons are still off and have to be
    // given back here. A history made only of blanks counts as missing.
    if (c_.historico.trimmed().isEmpty()) {
        ui::msgBox(QString::fromUtf8("Lançamento deve ter Histórico"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        ui::HabilitaBotoesNavegacao(this, "S");
        txtHistórico->setFocus();
        return false;
    }
    return true;
}

void frmMovCTBLax::incluir() {
    if (!verificaGravacao()) return;
    bool contra = c_.contraPartidaPedida;
    if (contra &&
        ui::msgBox(QString::fromUtf8("Deseja efetuar a geração automática") + "\n\r" +
                       QString::fromUtf8(" do lançamento da contrapartida?"),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) !=
            ui::MsgResult::Yes) {
        contra = false;
        c_.contraPartidaPedida = false;
    }
    executa(false, [this, contra] {
        const GravacaoAuxiliar g = IncluiLancamentoAuxiliar(c_, contra);
        // The number comes from the result of the write and is shown in the field. With the lock
        // busy there is no new number to show, and the field keeps what it had.
        if (g.resultado != ResultadoAuxiliar::TravaOcupada) txtLinha->setText(g.numero);
        return g;
    });
}

void frmMovCTBLax::alterar() {
    if (!verificaGravacao()) return;
    executa(false, [this] {
        // Returns no result that is used here, so a failure can reach executa only as an
        // exception; the empty GravacaoAuxiliar just satisfies the signature.
        AlteraLancamentoAuxiliar(c_);
        return GravacaoAuxiliar{};
    });
}

// Uses the full check but not verificaGravacao, so an entry with a blank history can still be
// deleted.
void frmMovCTBLax::excluir() {
    if (ui::VerificaAcao(this, "S", [this] { return VerificaLancamentoAuxiliar(); }) != ui::Verificacao::Passou) return;
    executa(true, [this] { return ExcluiLancamentoAuxiliar(c_); });
}

// The write of an action with its buttons off: a busy lock is said and ends it,
// a failure is shown; then the action ends unless a failure closed the window.
void frmMovCTBLax::executa(bool exclusao, const std::function<GravacaoAuxiliar()>& grava) {
    // A failure below may close the main window and this window with it.
    GuardaJanela guarda(this);
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
    try {
        // Declared inside the try block, so on an exception it is destroyed before the handler
        // shows its message.
        ui::Ampulheta a;
        // travaOcupada has already restored the buttons and the focus, so fimAcao is skipped along
        // with its reload of the grid.
        if (grava().resultado == ResultadoAuxiliar::TravaOcupada) {
            travaOcupada();
            return;
        }
    } catch (const std::exception& e) {
        falhaGravacao(e, exclusao);
    }
    // After a failure that leaves the window open, fimAcao still runs: the buttons come back and
    // the grid is read again.
    if (guarda.fechada()) return;
    fimAcao();
}

void frmMovCTBLax::limpar() {
    GuardaJanela guarda(this);
    ui::Ampulheta a;
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
    ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
    // Drops everything remembered from the last entry, including descriptions and pending
    // warnings, before the plan and the date are read afresh. The screen follows in escreveCampos.
    c_ = CamposAuxiliar{};
    try {
        c_.plano = Mostrado(ObtemPlanoAtual()).value_or(QString()).trimmed();
        c_.dataReferencia = hoje();
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    if (guarda.fechada()) return;
    escreveCampos();
    txtDataLançamento->clear();
    // escreveCampos changes only the combo's text, which would leave the old item selected
    // underneath, so the index is reset as well.
    txtTipoEmpresa->setCurrentIndex(-1);
    txtTipoEmpresa->setEditText(QString());
    // Forgets the sorted column, so the reload below shows the entries in the order they are read.
    colunaOrdem_ = 99;
    validando_ = true;
    // Checks the plan so that its description and currency are filled in again after the reset.
    // This can close the window, hence the second test of guarda before the focus moves.
    verifica(CampoAuxiliar::Plano);
    validando_ = false;
    if (guarda.fechada()) return;
    recarregaGrade_ = true;
    txtLinha->setFocus();
    // Still set only when the focus was already on the number field and its handler did not run;
    // the grid is then loaded here.
    if (recarregaGrade_) {
        recarregaGrade_ = false;
        CarregaGradeAuxiliares();
    }
}

} // namespace zeko::accounting
