/*
 * Drives a window that copies pending entries of one origin and one period, read from CTBALCON,
 * into a new batch, then shows that batch in a grid. Enter moves the user from field to field,
 * each step checking its value and choosing the next focus. The import click repeats the checks
 * through VerificaImportacao, which leaves the accepted origin, dates, order, line count and value
 * in members; selecao() and the request are built from these, so they must be set first. Calls
 * that may show a box or end the main window are followed by a GuardaJanela test before the window
 * is used again.
 */
#include "accounting/import/frmMovCTBLoi.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/batches/PainelLote.h"
#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/GradeLote.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/common/ModCTB.h"
#include "accounting/posting/Pendentes.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/VerificacaoAcao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLoi> registerFrmMovCTBLoi("frmMovCTBLoi");

namespace {

const QColor CorAceito(0xFF, 0, 0);
// Twelve titled columns (0 to 11) plus three of zero width (12 to 14) that hold the sort keys.
const int ColunasGrade = 15;
// Both a text for the user and a marker: CarregaDatasPendentes writes it when an origin has no
// date, and regraOrigem compares the label with it to decide whether the start date is typed by
// hand.
const QString SemImportacao = QString::fromUtf8("Sem Importação");
const QString MsgSemImportar = QString::fromUtf8("Não existem lançamentos a importar para este período ");

struct Origem {
    const char *legenda, *codigo, *fimDica;
};
// Index of OptTipo: caption, origin code ("" = the free code typed), end of the hint.
const Origem Origens[12] = {
    {"Recebimento (RE)", "RE", "do recebimento de serviços e materiais."},
    {"Estoque (TR)", "TR", "de movimentação de materiais."},
    {"Pagamentos (CP)", "CP", "de Pagamentos."},
    {"Receb. do CRB (CR)", "CR", "de Recebimentos."},
    {"Faturamento (NF)", "NF", "de Faturamento."},
    {"Outros", "", "de outras origens."},
    {"Registro do CRB (RM)", "RM", "de registros no Contas a Receber."},
    {"Registro do CPA (PM)", "PM", "de registros do Contas a Pagar."},
    {"Ativo Fixo (AT)", "AT", "do Ativo Fixo."},
    {"Mov. Bancário (MB)", "MB", "do Movimento Bancário."},
    {"Var. Cambial CPA (PV)", "PV", "de Variação Cambial do Contas a Pagar."},
    {"Var. Cambial CRB (RV)", "RV", " de Variação Cambial do Contas a Receber."}};
// The order in which focaOrigemEscolhida looks for the checked button. It must hold each index
// from 0 to 11 once, or a chosen origin would be passed over.
const int OrdemFoco[12] = {7, 2, 6, 3, 10, 11, 8, 9, 0, 4, 1, 5};
// The same indexes in the order origemEscolhida tests them. The buttons share one group box and so
// exclude each other, which means that the order does not change the answer; a left-out index
// would read as "none chosen".
const int OrdemRegra[12] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 10, 5};
// Position of the row with the blank code in Origens. That slot gets the TxtOutro field instead of
// a date label, so code that walks lblData has to skip it.
const int Outros = 5;
// The eleven codes of Origens plus MV, which has no button. The text goes straight into a NOT IN
// list, so it has to stay a constant with its own quotes; a code added to Origens belongs here
// too.
const char* const Reservadas = "'RE', 'TR', 'CP', 'CR', 'NF', 'PM', 'RM', 'PV', 'RV', 'MB', 'AT', 'MV'";

// Indexes into ChkHist. They have to agree with the captions in montaOpcoes and with the order in
// which cmdImportar_Click fills p.historico.
enum {
    NomeEmpresa = 0,
    DocReferencia = 1,
    SemHistorico = 2,
    HistoricoPadrao = 3
};

// Runs f when the field takes the focus from the user or the program, not when
// its window comes back (after a box), so that a refusal shown there is not repeated.
class FocoEntrada : public QObject {
public:
    // The field becomes the parent, so Qt destroys the filter together with it and the caller need
    // not keep the pointer.
    FocoEntrada(QWidget* campo, std::function<void()> f) : QObject(campo), f_(std::move(f)) {
        campo->installEventFilter(this);
    }
    // The result is false in every case, so the field still gets its focus event and draws its
    // cursor as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) f_();
        }
        return false;
    }

private:
    std::function<void()> f_;
};

} // namespace

frmMovCTBLoi::frmMovCTBLoi(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCTBLoi", "7214", QString::fromUtf8("Lotes, Importação de Lançamentos"));
    using ui::TipoCampo;
    // The first block of fields starts at row 0; mc.linha then gives the row where the next block
    // goes, and the rows below are counted on from it.
    const ui::CamposMontados mc = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblCódigoPlano"},
         {.nome = "txtCódigoLote", .rotulo = "Lote", .largura = 10, .dica = "Número do Lote", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblCódigoLote"},
         {.nome = "txtDescriçãoLote", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Lote de Lançamentos (até 50 caracteres)", .colunas = 3, .nomeRotulo = "lblDescriçãoLote"},
         {.nome = "txtLinhas", .rotulo = "Linhas", .largura = 5, .dica = "Informe a quantidade de linhas que o lote irá conter", .tipo = TipoCampo::Leitura, .nomeRotulo = "lblLinhas"},
         {.nome = "txtValor", .rotulo = "Valor", .dica = "Informe o valor total do Lote", .tipo = TipoCampo::ValorLido, .nomeRotulo = "lblValor"}});
    int linha = mc.linha;
    ui::Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtCodigoLote, "txtCódigoLote",
             &txtDescricaoLote, "txtDescriçãoLote", &txtLinhas, "txtLinhas", &txtValor, "txtValor",
             &lblCodigoPlano, "lblCódigoPlano", &lblCodigoLote, "lblCódigoLote");
    // Description and currency of the plan are labels, filled by consultaPlano, and they share row
    // 0 with the plan code.
    txtDescricaoPlano = ui::CriaRotulo(this, "txtDescriçãoPlano");
    txtMoedaPlano = ui::CriaRotulo(this, "txtMoedaPlano");
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 2);
    lay->addWidget(txtMoedaPlano, 0, 4);

    lay->addWidget(montaOrigens(), linha++, 0, 1, 6);

    const ui::CamposMontados datas = ui::MontaCampos(
        this, lay, linha,
        {{.nome = "txtInicial", .rotulo = "Data Inicial", .dica = "Informe a data de lançamento inicial, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblInicial"},
         {.nome = "txtFinal", .rotulo = "Data Final", .dica = "Informe a data de lançamento final, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblFinal"}});
    txtInicial = datas.texto("txtInicial");
    txtFinal = datas.texto("txtFinal");

    // The options start where the date fields ended, and the returned row is where the totals
    // panel begins.
    linha = montaOpcoes(lay, datas.linha);
    totais_ = MontaPainelTotaisLote(this, lay, linha);
    grdconsulta = totais_.grade;
    grdconsulta->setMinimumHeight(grdconsulta->fontMetrics().height() * 4);

    ui::BarraBotoes botao(this, lay, linha);
    cmdImportar = botao("cmdImportar", "&Importar", "Incluir um novo Lote no cadastro");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 6);

    // The signals are connected before the plan code is set further down, so that setting it fires
    // textChanged and loads the pending dates when the window opens.
    ligaCampos();

    ui::Ampulheta a;
    DesabilitaImportacao();
    grdconsulta->setRows(1);
    grdconsulta->setCols(ColunasGrade);
    // The sort keys stay in the grid but out of sight. CarregaGradeLote sets these widths to zero
    // again after each refill.
    for (int c = 12; c < ColunasGrade; ++c) grdconsulta->setColWidth(c, 0);
    // Without a current plan the field stays empty, no change is signalled and no pending date is
    // looked up.
    if (const auto plano = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*plano);
    planoLembrado_.clear();
}

// Origins with their oldest pending dates, and the free code.
QGroupBox* frmMovCTBLoi::montaOrigens() {
    auto* fraOrigem = new QGroupBox(QString::fromUtf8("Origem dos lançamentos (com sigla) / A Importar"), this);
    fraOrigem->setObjectName("fraOrigem");
    auto* layOrigem = new QGridLayout(fraOrigem);
    const QString inicioDica =
        QString::fromUtf8("Escolha o Tipo de Importação a efetuar, importação de lançamentos ");
    // The twelve origins fill three blocks of four rows, each block using one grid column for the
    // button and one for its date. Index 6, for example, goes to row 6 % 4 = 2 and column (6 / 4)
    // * 2 = 2, with its date in column 3.
    for (int i = 0; i < 12; ++i) {
        OptTipo[i] = new QRadioButton(QString::fromUtf8(Origens[i].legenda), fraOrigem);
        OptTipo[i]->setObjectName(QString("OptTipo(%1)").arg(i));
        setDica(OptTipo[i], inicioDica + QString::fromUtf8(Origens[i].fimDica));
        layOrigem->addWidget(OptTipo[i], i % 4, (i / 4) * 2);
        if (i == Outros) {
            TxtOutro = new QLineEdit(fraOrigem);
            TxtOutro->setObjectName("TxtOutro");
            ui::LimitaCaracteres(TxtOutro, 2);
            setDica(TxtOutro, QString::fromUtf8("Informe o outro tipo desejado, com até 2 caracteres e diferente a AT, "
                                                "CP, CR, MB, MV, NF, PM, PV, RE, RM, RV, TR "));
            layOrigem->addWidget(TxtOutro, i % 4, (i / 4) * 2 + 1);
        } else {
            // The object name is built from the code, so the label of the origin RE is called
            // lblDataRE.
            lblData[i] = ui::CriaRotulo(fraOrigem, QString("lblData" + QString(Origens[i].codigo)).toUtf8().constData());
            layOrigem->addWidget(lblData[i], i % 4, (i / 4) * 2 + 1);
        }
    }
    return fraOrigem;
}

// The grouping, the history options, the application flag and the order, from
// row `linha`; returns the row after them.
int frmMovCTBLoi::montaOpcoes(QGridLayout* lay, int linha) {
    auto* fraAgrupa = new QGroupBox(QString::fromUtf8("Agrupamento dos Lanç."), this);
    fraAgrupa->setObjectName("fraAgrupa");
    auto* layAgrupa = new QVBoxLayout(fraAgrupa);
    // The button's index is also the Agrupamento value: the caption comes from Agrupamento(i), and
    // the import casts the chosen index back the same way. Reordering the enumeration would
    // therefore change what each button does.
    for (int i = 0; i < 4; ++i) {
        Optagrupa[i] = new QRadioButton(LegendaAgrupamento(Agrupamento(i)), fraAgrupa);
        Optagrupa[i]->setObjectName(QString("Optagrupa(%1)").arg(i));
        setDica(Optagrupa[i], QString::fromUtf8("Selecionar o Tipo de Agrupamento de Lançamentos"));
        layAgrupa->addWidget(Optagrupa[i]);
    }
    auto* fraHist = new QGroupBox(QString::fromUtf8("Opção de Histórico"), this);
    fraHist->setObjectName("fraHist");
    auto* layHist = new QVBoxLayout(fraHist);
    // Captions in the order of the enum at the top of the file; the rules address these boxes by
    // that index.
    const char* const hist[4] = {"Nome Empresa", "Doc. Referência", "Sem Histórico", "Histórico Padrão"};
    for (int i = 0; i < 4; ++i) {
        ChkHist[i] = new QCheckBox(QString::fromUtf8(hist[i]), fraHist);
        ChkHist[i]->setObjectName(QString("ChkHist(%1)").arg(i));
        setDica(ChkHist[i], QString::fromUtf8("Selecionar outras informações para complementar o Histórico."));
        layHist->addWidget(ChkHist[i]);
    }
    ChkAplicacao = new QCheckBox("Usa Aplicação", this);
    ChkAplicacao->setText(QString::fromUtf8("Usa Aplicação"));
    ChkAplicacao->setObjectName(QString::fromUtf8("ChkAplicação"));
    setDica(ChkAplicacao, QString::fromUtf8("Selecionar para importar a Aplicação do lançamento."));
    CmbOrdenacao = new QComboBox(this);
    CmbOrdenacao->setObjectName(QString::fromUtf8("CmbOrdenação"));
    CmbOrdenacao->addItems(OrdenacoesImportacao);
    // Never narrower than its longest order: a long description beside it must not cut it.
    CmbOrdenacao->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // No order is selected at first, so currentText() is empty and VerificaImportacao refuses the
    // import until the user picks one.
    CmbOrdenacao->setCurrentIndex(-1);
    setDica(CmbOrdenacao, QString::fromUtf8("Selecionar a ordenação a usar na importação"));
    lay->addWidget(fraAgrupa, linha, 0, 3, 2);
    lay->addWidget(fraHist, linha, 2, 3, 2);
    lay->addWidget(ChkAplicacao, linha, 4, 1, 2);
    lay->addWidget(ui::CriaRotulo(this, "lblOrdenação", "Ordenação"), linha + 1, 4);
    lay->addWidget(CmbOrdenacao, linha + 2, 4, 1, 2);
    // Both group boxes span three rows, and the controls on the right use the same three, so the
    // next free row is three further down.
    linha += 3;

    return linha;
}

// Enter drives the user through the window.
void frmMovCTBLoi::ligaCampos() {
    aoEnterFoca(txtCodigoPlano, [this] { verificaPlano(); });
    aoEnterFoca(txtCodigoLote, [this] { VerificaCodigoLote(); });
    aoEnterFoca(txtDescricaoLote, [this] { focaOrigemEscolhida(); });
    // Enter and a mouse click both apply the origin's rule. The signal is clicked and not toggled,
    // so a button checked by code does not set the rule off.
    for (QRadioButton* o : OptTipo) {
        aoEnterFoca(o, [this] { regraOrigem(); });
        connect(o, &QRadioButton::clicked, this, [this] { regraOrigem(); });
    }
    aoEnterFoca(TxtOutro, [this] { verificaOutro(); });
    aoEnterFoca(txtInicial, [this] { VerificaDataInicial(); });
    aoEnterFoca(txtFinal, [this] { VerificaDataFinal(); });
    for (QRadioButton* o : Optagrupa) {
        aoEnterFoca(o, [this] { regraAgrupamento(); });
        connect(o, &QRadioButton::clicked, this, [this] { regraAgrupamento(); });
    }
    for (QCheckBox* c : ChkHist) {
        aoEnterFoca(c, [this] { CmbOrdenacao->setFocus(); });
        // setChecked does not emit clicked, so the boxes that regraHistorico unchecks do not call
        // it again.
        connect(c, &QCheckBox::clicked, this, [this] { regraHistorico(); });
    }
    aoEnterFoca(ChkAplicacao, [this] { CmbOrdenacao->setFocus(); });
    // Enter goes on to the import button only once VerificaCodigoLote has enabled it; until then
    // the focus stays on the order.
    aoEnterFoca(CmbOrdenacao, [this] { if (cmdImportar->isEnabled()) cmdImportar->setFocus(); });

    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(txtInicial, [this] {
        ui::EscolheData(txtInicial);
        // The start date may be locked by regraOrigem when the origin has a pending date, and a
        // disabled field cannot take the focus.
        if (txtInicial->isEnabled()) txtInicial->setFocus();
    });
    aoF2(txtFinal, [this] {
        ui::EscolheData(txtFinal);
        txtFinal->setFocus();
    });

    // The plan is looked up each time the field is entered, so description and currency match the
    // code before the user goes on. The field owns the filter object.
    new FocoEntrada(txtCodigoPlano, [this] { consultaPlano(); });
    // Each new plan text reloads the dates beside the origins. The text is remembered after the
    // load, and a signal that brings the same text again is ignored.
    connect(txtCodigoPlano, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == planoLembrado_) return;
        CarregaDatasPendentes();
        planoLembrado_ = t;
    });
    // Captures the pointer by value, since the lambda runs long after this method has returned.
    lote::aoFoco(txtDescricaoLote, QEvent::FocusOut, [e = txtDescricaoLote] { e->setText(SemAspas(e->text())); });
    lote::expandeDataAoSair(txtInicial);
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { ordena(); });
    connect(cmdImportar, &QPushButton::clicked, this, &frmMovCTBLoi::cmdImportar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBLoi::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

// Shows the error and then unloads the main window, which may take this window with it. Code that
// continues after a call able to reach this point needs a GuardaJanela test first.
void frmMovCTBLoi::falha(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

// Starting state of the window and of a cleared one: Importar stays off until a batch number is
// accepted.
void frmMovCTBLoi::DesabilitaImportacao() {
    cmdImportar->setEnabled(false);
    grdconsulta->setEnabled(false);
}

// Returns the index into Origens, or -1 when no button is checked; callers must test for -1 before
// using it as an index.
int frmMovCTBLoi::origemEscolhida() const {
    for (const int i : OrdemRegra)
        if (OptTipo[i]->isChecked()) return i;
    return -1;
}

// Returns 0 to 3, which is also the Agrupamento value, or -1 when nothing is chosen.
int frmMovCTBLoi::agrupamentoEscolhido() const {
    for (int i = 0; i < 4; ++i)
        if (Optagrupa[i]->isChecked()) return i;
    return -1;
}

// Gives an empty text when no origin is chosen, the typed text for the free origin and the fixed
// code for the others.
QString frmMovCTBLoi::codigoOrigem() const {
    const int i = origemEscolhida();
    if (i < 0) return {};
    return i == Outros ? TxtOutro->text() : QString(Origens[i].codigo);
}

// With no origin checked nothing happens, and the focus stays on the description.
void frmMovCTBLoi::focaOrigemEscolhida() {
    for (const int i : OrdemFoco)
        if (OptTipo[i]->isChecked()) {
            OptTipo[i]->setFocus();
            return;
        }
}

QSize frmMovCTBLoi::sizeHint() const { return cabeNaArea(ui::FormBase::sizeHint()); }

// Both labels are cleared before the lookup, so a blank or unknown code never keeps the
// description of the plan shown before. It runs on entering the field and again at the start of
// VerificaImportacao.
void frmMovCTBLoi::consultaPlano() {
    txtDescricaoPlano->clear();
    txtMoedaPlano->clear();
    if (txtCodigoPlano->text().trimmed().isEmpty()) {
        ui::msgBox(QString::fromUtf8("Código de Plano de Contas inválido, não pode estar em branco."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    try {
        db::Recordset rs = banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                                            {sessao().EmpresaCodigo, ui::CodigoDoCampo<codigo::Plano>(txtCodigoPlano)});
        if (rs.eof()) {
            ui::msgBox(QString::fromUtf8("Plano de Contas não cadastrado. Verifique e corrija."), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
            return;
        }
        txtDescricaoPlano->setText(rs.field(0).toString());
        txtMoedaPlano->setText(rs.field(1).toString());
    } catch (const std::exception& e) {
        falha(e);
    }
}

// Three conditions have to hold before the user leaves the plan: the code is accepted, it has at
// least one pending entry and there is a batch code left to propose. The proposal is then written
// into the batch field, where the user may change it.
void frmMovCTBLoi::verificaPlano() {
    std::optional<QString> proposta;
    try {
        const QString recusa = PlanoRecusado({txtCodigoPlano, txtDescricaoPlano, txtMoedaPlano, MsgPlanoNaoCadastrado});
        if (!recusa.isEmpty()) {
            ui::Aviso(recusa, txtCodigoPlano);
            return;
        }
        const QString empresa = sessao().EmpresaCodigo, plano = txtCodigoPlano->text();
        // A blank FLAG_CONT_LOTE is what counts an entry as pending. The plan is compared with two
        // blanks appended, so 001 is looked up as 001 followed by two spaces.
        db::Recordset pendentes = banco().snapshot("SELECT COUNT(*) FROM CTBALCON WHERE CODIGOEMP = ? "
                                                   "AND PLANO_CONTAS = ? AND FLAG_CONT_LOTE = ' ' ",
                                                   {empresa, plano + "  "});
        if (pendentes.eof() || pendentes.field(0).toInt() == 0) {
            ui::Aviso(QString::fromUtf8(
                          "Não existe lançamento para o Plano de Contas informado. Verifique e corrija."),
                      txtCodigoPlano);
            return;
        }
        proposta = ProximoCodigoLote(empresa, plano);
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    // An empty optional means that no further batch code can be proposed, which is a refusal and
    // not a database failure, so the window stays open.
    if (!proposta) {
        ui::Aviso(MsgCodigosLoteEsgotados, txtCodigoPlano);
        return;
    }
    txtCodigoLote->setText(*proposta);
    // The coloured label marks the plan as accepted; cmdLimpar_Click gives it back its normal
    // colour.
    ui::DefineCorTexto(lblCodigoPlano, CorAceito);
    txtCodigoLote->setFocus();
}

// Accepts only a number that is filled in and not yet used in this company and plan. Success
// enables Importar and moves the focus to the description, also when VerificaImportacao makes the
// call.
bool frmMovCTBLoi::VerificaCodigoLote() {
    erroLote_ = false;
    if (txtCodigoLote->text().isEmpty()) {
        erroLote_ = true;
        return ui::Aviso(QString::fromUtf8("Código inválido, não pode estar em branco."), txtCodigoLote);
    }
    bool existe = false;
    try {
        existe = !banco()
                      .snapshot("SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                                "CODIGOLOTE = ? ",
                                {sessao().EmpresaCodigo, txtCodigoPlano->text(),
                                 ui::CodigoDoCampo<codigo::Lote>(txtCodigoLote)})
                      .eof();
    } catch (const std::exception& e) {
        // A failed lookup counts as a refusal, so that an unchecked number is not taken as free.
        falha(e);
        erroLote_ = true;
        return false;
    }
    if (existe) {
        erroLote_ = true;
        return ui::Aviso(QString::fromUtf8("Número de Lote já existente"), txtCodigoLote);
    }
    cmdImportar->setEnabled(true);
    txtDescricaoLote->setFocus();
    return true;
}

// Accepts six digits, whose year is expanded, or eight digits as ddMMyyyy; any other length gives
// an invalid date and is refused. The day must also come after the closing date. Only then does
// inicio_ change, so after a refusal it still holds the last accepted day.
bool frmMovCTBLoi::VerificaDataInicial() {
    erroInicial_ = false;
    auto recusa = [this](const char* texto) {
        erroInicial_ = true;
        ui::msgBox(QString::fromUtf8(texto), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        // When regraOrigem has filled and locked the field, the box is shown but the focus cannot
        // go there.
        if (txtInicial->isEnabled()) txtInicial->setFocus();
        return false;
    };
    QString d = lote::digitos(txtInicial);
    if (d.size() == 6) {
        ExpandeAnoData(d);
        txtInicial->setText(d);
    }
    const QDate dia = d.size() == 8 ? QDate::fromString(d, "ddMMyyyy") : QDate();
    if (!dia.isValid()) return recusa("Data inicial inválida.");
    txtInicial->setText(d);
    // Reading the closing date can show a box, and the window may be gone when that returns. This
    // is reported as a refusal so that the caller stops.
    GuardaJanela guarda(this);
    const QDate fechamento = Mostrado(ObtemFechamentoImportacao(sessao().EmpresaCodigo)).date();
    if (guarda.fechada()) {
        erroInicial_ = true;
        return false;
    }
    // The closing day itself is already closed: with a closing on the 31st, the 1st of the next
    // month is the first day accepted.
    if (dia <= fechamento) return recusa("Data inicial inválida, Período Fechado. Verifique e corrija.");
    inicio_ = dia;
    // The silent mode holds back only the move of the focus. Refusals still show their box.
    if (!silencioso_) txtFinal->setFocus();
    return true;
}

// Checks the end date, then the start date again, because the comparison needs a current inicio_.
// fim_ is stored only when both are good and lie in the same month.
bool frmMovCTBLoi::VerificaDataFinal() {
    erroFinal_ = false;
    // Keeps the caller's mode, since the flag is raised below for the inner check and has to
    // return to what it was: true from VerificaImportacao, false after Enter.
    const bool silencioso = silencioso_;
    auto recusa = [this](const char* texto) {
        erroFinal_ = true;
        ui::Aviso(QString::fromUtf8(texto), txtFinal);
        return false;
    };
    QString d = lote::digitos(txtFinal);
    if (d.size() == 6) ExpandeAnoData(d);
    const QDate dia = d.size() == 8 ? QDate::fromString(d, "ddMMyyyy") : QDate();
    if (!dia.isValid()) return recusa("Data final inválida.");
    txtFinal->setText(d);
    silencioso_ = true;
    const bool inicial = VerificaDataInicial();
    silencioso_ = silencioso;
    if (!inicial) return false;
    // The range includes both ends, so a single day is allowed. From the 1st to the 30th of one
    // month passes; from the 15th to the 2nd of the next month is refused by the month test below.
    if (dia < inicio_) return recusa("Data final deve ser maior ou igual a data inicial");
    if (dia.month() != inicio_.month() || dia.year() != inicio_.year())
        return recusa("O período informado ultrapassa o mês.");
    fim_ = dia;
    if (silencioso) return true;
    const int g = agrupamentoEscolhido();
    // Goes to the grouping already chosen, or to the first button when there is none.
    Optagrupa[g < 0 ? 0 : g]->setFocus();
    return true;
}

// Sets the start date and the history boxes that the chosen origin allows, then moves on to the
// first date that can be edited. The grouping also counts here, because it can forbid the same
// boxes.
void frmMovCTBLoi::regraOrigem() {
    const int i = origemEscolhida();
    if (i < 0) return;
    const QString codigo = Origens[i].codigo;
    TxtOutro->setEnabled(i == Outros);
    // With no pending date to start from, the user types the start date. Otherwise the label's
    // date is copied and locked, so the import begins at the oldest pending day: 05/04/2020 on the
    // label becomes 05042020 in the field.
    if (i == Outros || lblData[i]->text() == SemImportacao) {
        txtInicial->clear();
        txtInicial->setEnabled(true);
    } else {
        const QDate d = QDate::fromString(lblData[i]->text(), "dd/MM/yyyy");
        if (d.isValid()) {
            txtInicial->setText(d.toString("ddMMyyyy"));
            txtInicial->setEnabled(false);
        }
    }
    const int g = agrupamentoEscolhido();
    auto desliga = [](QCheckBox* c) {
        c->setChecked(false);
        c->setEnabled(false);
    };
    // Only these six origins may use the document reference, and groupings 2 and 3 rule it out
    // even for them. For the other origins the box is unchecked and disabled.
    if (QStringList{"CP", "CR", "RM", "PM", "PV", "RV"}.contains(codigo)) {
        if (g == 2 || g == 3) desliga(ChkHist[DocReferencia]);
        else ChkHist[DocReferencia]->setEnabled(true);
        // For CP and CR the standard history box is left as the grouping rule set it; for RM, PM,
        // PV and RV it is decided here, and grouping 3 turns it off.
        if (codigo != "CP" && codigo != "CR") {
            if (g == 3) desliga(ChkHist[HistoricoPadrao]);
            else ChkHist[HistoricoPadrao]->setEnabled(true);
        }
    } else {
        desliga(ChkHist[DocReferencia]);
    }
    if (txtInicial->isEnabled()) txtInicial->setFocus();
    else txtFinal->setFocus();
}

// Enter on the free code. The code is put in upper case and must occur in CTBALCON without being
// one of the reserved ones; if not, the focus simply stays in the field, with no box.
void frmMovCTBLoi::verificaOutro() {
    TxtOutro->setText(TxtOutro->text().toUpper());
    bool existe = false;
    try {
        // GROUP BY is what makes eof() a valid test: an unknown code gives no group and no row,
        // while a bare COUNT(*) would return one row holding zero.
        existe = !banco()
                      .snapshot(QString("SELECT ORIGEM_LANC_CONT, COUNT(*) FROM CTBALCON WHERE ORIGEM_LANC_CONT NOT IN (") +
                                    Reservadas + ") AND ORIGEM_LANC_CONT = ? GROUP BY ORIGEM_LANC_CONT",
                                {TxtOutro->text()})
                      .eof();
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    if (!existe) return;
    if (txtInicial->isEnabled()) txtInicial->setFocus();
    else txtFinal->setFocus();
}

// Decides which history boxes a grouping allows. Grouping 2 drops the document reference, grouping
// 3 leaves only the box for no history, and the others allow all, with the document reference
// depending on the origin.
void frmMovCTBLoi::regraAgrupamento() {
    const int g = agrupamentoEscolhido();
    auto liga = [](QCheckBox* c) { c->setEnabled(true); };
    auto desliga = [](QCheckBox* c) {
        c->setChecked(false);
        c->setEnabled(false);
    };
    if (g == 2) {
        liga(ChkHist[NomeEmpresa]);
        desliga(ChkHist[DocReferencia]);
        liga(ChkHist[SemHistorico]);
        liga(ChkHist[HistoricoPadrao]);
    } else if (g == 3) {
        desliga(ChkHist[NomeEmpresa]);
        desliga(ChkHist[DocReferencia]);
        desliga(ChkHist[HistoricoPadrao]);
        liga(ChkHist[SemHistorico]);
    } else {
        liga(ChkHist[NomeEmpresa]);
        liga(ChkHist[SemHistorico]);
        liga(ChkHist[HistoricoPadrao]);
        // This branch only switches the box on. For the other origins it is left alone, since
        // regraOrigem is what disables it.
        if (QStringList{"RM", "PM", "PV", "RV", "CP", "CR"}.contains(codigoOrigem())) liga(ChkHist[DocReferencia]);
    }
    if (ChkHist[NomeEmpresa]->isEnabled()) ChkHist[NomeEmpresa]->setFocus();
    else ChkAplicacao->setFocus();
}

// No history and standard history each exclude the other three boxes. If both were checked, no
// history would win, being tested first.
void frmMovCTBLoi::regraHistorico() {
    auto desliga = [](QCheckBox* c) {
        c->setChecked(false);
        c->setEnabled(false);
    };
    if (ChkHist[SemHistorico]->isChecked()) {
        desliga(ChkHist[DocReferencia]);
        desliga(ChkHist[NomeEmpresa]);
        desliga(ChkHist[HistoricoPadrao]);
    } else if (ChkHist[HistoricoPadrao]->isChecked()) {
        desliga(ChkHist[DocReferencia]);
        desliga(ChkHist[NomeEmpresa]);
        desliga(ChkHist[SemHistorico]);
    } else {
        // With neither exclusive box checked, the grouping rule enables again what an earlier
        // choice had disabled. It also moves the focus, which the lines below then set anew.
        regraAgrupamento();
    }
    if (ChkHist[DocReferencia]->isEnabled()) ChkHist[DocReferencia]->setFocus();
    else ChkAplicacao->setFocus();
}

// Reads origem_, inicio_ and fim_ and not the fields on screen, so the result is valid only after
// VerificaImportacao has stored them. The account check and the import both use it and thus work
// on the same entries.
SelecaoImportacao frmMovCTBLoi::selecao() const {
    return {sessao().EmpresaCodigo, PreencheChave(txtCodigoPlano->text(), 3), origem_, inicio_, fim_};
}

// Repeats the checks of the single fields, because the button can be clicked without Enter having
// passed through them, and stops at the first refusal. After that it normalizes the texts, stores
// what selecao() needs and reads the count and the credit total of the selection. False means that
// nothing may be imported.
bool frmMovCTBLoi::VerificaImportacao() {
    GuardaJanela guarda(this);
    consultaPlano();
    // consultaPlano may have closed the window on a database error, so the guard is tested before
    // the next member call.
    if (guarda.fechada() || !VerificaCodigoLote()) return false;
    if (origemEscolhida() < 0) {
        return ui::Aviso(QString::fromUtf8("Não foi escolhida nenhuma opção de origem"), OptTipo[7]);
    }
    // In silent mode the date checks do not pull the focus away while the import is being
    // prepared. Their outcome is read from the error flags, and the mode is switched off again
    // after each one.
    silencioso_ = true;
    VerificaDataInicial();
    silencioso_ = false;
    if (erroInicial_) return false;
    silencioso_ = true;
    VerificaDataFinal();
    silencioso_ = false;
    if (erroFinal_) return false;
    const int g = agrupamentoEscolhido();
    if (g < 0) return ui::Aviso(QString::fromUtf8("Não foi escolhida nenhuma opção de Agrupamento"), Optagrupa[0]);
    if (CmbOrdenacao->currentText().trimmed().isEmpty())
        return ui::Aviso(QString::fromUtf8("Não foi escolhida nenhuma opção de Ordenação"), CmbOrdenacao);
    if (txtDescricaoLote->text().trimmed().isEmpty())
        return ui::Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtDescricaoLote);
    // The description is cleaned before it is brought to 50 positions, so characters removed by
    // the cleaning do not leave it short.
    QString descricao = txtDescricaoLote->text();
    TiraCaracteresControle(descricao);
    TrocaBarraVertical(descricao);
    TiraAspas(descricao);
    txtDescricaoLote->setText(PreencheChave(descricao, 50));
    txtLinhas->setText(txtLinhas->text().trimmed().rightJustified(5, '0'));
    // Has to be assigned before selecao() is called below, which takes the origin from this
    // member.
    origem_ = codigoOrigem();
    // The clause depends on the grouping as well as on the chosen order, so it is built here,
    // after both are known to be filled in.
    ordenacao_ = ClausulaOrdenacao(Agrupamento(g), CmbOrdenacao->currentText());
    DeclaracaoImportacao d;
    try {
        d = LeDeclaracaoImportacao(selecao());
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
    // A missing credit total, unlike a total of zero, means that there is nothing to import.
    if (!d.credito) return ui::Aviso(MsgSemImportar, nullptr);
    // The total is tested against the column before it is kept, so an oversized selection is
    // refused here and not during the write.
    if (!CabeNaColuna(*d.credito))
        return ui::Aviso(MsgValorExcedeColuna(QString::fromUtf8("O total dos créditos da seleção"), *d.credito), nullptr);
    valorDeclarado_ = *d.credito;
    txtValor->setText(FormataValorLote(valorDeclarado_));
    // The limit is tested before the count is narrowed to int below, so the conversion gets only a
    // number within the limit.
    if (d.linhas > MaximoLinhasLote)
        return ui::Aviso(QString::fromUtf8("O número de lançamentos excede o adequado para um lote, diminua o período "
                                           "ou opte por um agrupamento."),
                         nullptr);
    if (d.linhas == 0) return ui::Aviso(MsgSemImportar, nullptr);
    linhasDeclaradas_ = int(d.linhas);
    txtLinhas->setText(QString::number(d.linhas));
    return true;
}

void frmMovCTBLoi::cmdImportar_Click() {
    // A failure below may close the main window and this window with it.
    GuardaJanela guarda(this);
    // VerificaImportacao runs inside VerificaAcao, and any result other than Passou ends the click
    // with nothing written.
    if (ui::VerificaAcao(this, "N", [this] { return VerificaImportacao(); }) != ui::Verificacao::Passou) return;
    // Brings the buttons back after an interrupted import. Importar is enabled only on request,
    // because the failures before the write have not disabled it here.
    auto retoma = [this](bool importar) {
        if (importar) cmdImportar->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
    };
    // Accounts the plan does not have stop the run before anything is written;
    // a failed check is no pass.
    ContasInvalidas contas;
    try {
        contas = VerificaContasImportacao(selecao());
    } catch (const std::exception& e) {
        MostraErro(e);
        retoma(false);
        return;
    }
    if (contas.quantidade > 0) {
        ui::msgBox(MensagemContasInvalidas(contas), ui::MsgButtons::Ok, ui::MsgIcon::None);
        activateWindow();
        retoma(false);
        return;
    }

    // Text fields, check boxes and the values kept by the check are gathered into one request, so
    // the import routine does not touch the window.
    PedidoImportacao p;
    p.selecao = selecao();
    p.lote = txtCodigoLote->text();
    p.descricao = txtDescricaoLote->text();
    p.agrupamento = Agrupamento(agrupamentoEscolhido());
    p.usaAplicacao = ChkAplicacao->isChecked();
    // The order of the four flags is that of the ChkHist indexes.
    p.historico = {ChkHist[NomeEmpresa]->isChecked(), ChkHist[DocReferencia]->isChecked(),
                   ChkHist[SemHistorico]->isChecked(), ChkHist[HistoricoPadrao]->isChecked()};
    p.ordenacao = ordenacao_;
    // Count and value come from the members set by the check and not from the formatted texts on
    // screen.
    p.linhasDeclaradas = linhasDeclaradas_;
    p.valorDeclarado = valorDeclarado_;
    p.moedaPlano = txtMoedaPlano->text();

    ResultadoImportacao r;
    {
        ui::Ampulheta a;
        // Disabled for the length of the write, so that a second click cannot start another import
        // of the same entries.
        cmdImportar->setEnabled(false);
        grdconsulta->setEnabled(false);
        try {
            r = ImportaLancamentos(p);
        } catch (const RecusaImportacao& e) {
            // Notices come before the refusal itself. Showing them can let the window close, hence
            // the guard before the next box.
            MostraAvisos(e.avisos);
            if (guarda.fechada()) return;
            if (!e.mensagem().isEmpty()) ui::msgBox(e.mensagem(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            txtCodigoPlano->setFocus();
            retoma(true);
            return;
        } catch (const std::exception& e) {
            // True means that the window is going away and must not be touched; false returns the
            // buttons so that the user can try again.
            if (ui::FalhaGravacao(e)) return; // the main window is closing
            retoma(true);
            return;
        }
    }
    MostraAvisos(r.avisos);
    if (guarda.fechada()) return;
    // All outcomes except Importado return from inside the switch, so the code after it runs only
    // for a batch that was really written.
    switch (r.desfecho) {
    case DesfechoImportacao::Ocupada:
        ui::msgBox(MsgContabilizacaoEmUsoPor(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtCodigoPlano->setFocus();
        retoma(true);
        return;
    case DesfechoImportacao::CodigoEmUso:
        // The next code goes into the field so that the user can simply confirm it. An empty one
        // means there is none to offer, and Importar is then left disabled.
        txtCodigoLote->setText(r.proximoCodigo);
        ui::Aviso(MensagemCodigoEmUso(r.proximoCodigo), txtCodigoLote);
        retoma(!r.proximoCodigo.isEmpty());
        return;
    case DesfechoImportacao::SemLancamentos:
        ui::Aviso(MsgSemLancamentosImportacao, txtCodigoPlano);
        retoma(true);
        return;
    case DesfechoImportacao::SemCredito:
        ui::Aviso(MsgErroTotalizacaoImportacao, txtCodigoPlano);
        retoma(true);
        return;
    case DesfechoImportacao::Importado:
        break;
    }
    // The stored count and value replace the ones declared before the import, with the count
    // padded to five digits, 12 becoming 00012. CarregaGradeLote reads both fields, so they are
    // set before it runs.
    txtLinhas->setText(QString::number(r.linhas).rightJustified(5, '0'));
    txtValor->setText(FormataValorLote(r.valor));
    ui::msgBox(MsgImportacaoConcluida, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    // The imported entries are no longer pending, so the labels are refreshed here, before
    // regraOrigem takes the next start date from them.
    CarregaDatasPendentes();
    if (guarda.fechada()) return;
    CarregaGradeLote();
    if (guarda.fechada()) return;
    regraOrigem();
    grdconsulta->setEnabled(true);
    // Comes after regraOrigem, which leaves the focus on a date; the user starts the next import
    // from the plan. This path does not itself enable Importar again, as the number just used has
    // to be replaced first.
    txtCodigoPlano->setFocus();
    ui::HabilitaBotoesNavegacao(this, "N");
}

// Fills the label beside each origin with the date found for the plan typed, passing the closing
// date to the search. It runs when the plan text changes, after an import and when the window is
// cleared.
void frmMovCTBLoi::CarregaDatasPendentes() {
    QHash<QString, QDate> datas;
    GuardaJanela guarda(this);
    try {
        const QDate fechamento = Mostrado(ObtemFechamentoImportacao(sessao().EmpresaCodigo)).date();
        if (guarda.fechada()) return;
        datas = DatasPendentes(sessao().EmpresaCodigo, txtCodigoPlano->text(), fechamento);
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    for (int i = 0; i < 12; ++i) {
        // The free origin has no label.
        if (!lblData[i]) continue;
        const QDate d = datas.value(Origens[i].codigo);
        // An origin absent from the result gives an invalid date and so the marker text. The
        // format has to match the one regraOrigem uses to read the label back.
        lblData[i]->setText(d.isValid() ? d.toString("dd/MM/yyyy") : SemImportacao);
    }
}

// Reads the batch named by the plan and batch fields, rebuilds the grid while it is hidden and
// compares the totals with the line count and value on screen. All data is read before the grid's
// rows are replaced.
void frmMovCTBLoi::CarregaGradeLote() {
    ui::Ampulheta a;
    ui::FlexGrid* g = grdconsulta;
    g->setEnabled(false);
    g->setVisible(false);
    GradeLote dados;
    QHash<QString, QString> descricoes;
    try {
        const ContextoLote lote = LoteDaSessao(txtCodigoPlano->text(), txtCodigoLote->text());
        // The namespace is needed: inside the class, the plain name would find this method and not
        // the free function.
        dados = accounting::CarregaGradeLote(lote);
        // One query brings the descriptions of the accounts used in the batch, instead of one
        // lookup per line. Trailing blanks are removed from the key here and from the account when
        // it is looked up, so padding does not spoil the match.
        for (db::Recordset rs = banco().snapshot(
                 "SELECT P.CODIGOCONTA, P.DESCRICAO FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? "
                 "AND P.CODIGOCONTA IN (SELECT D.CODIGOCONTA FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? "
                 "AND D.CODIGOPLANO = ? AND D.CODIGOLOTE = ?)",
                 {lote.empresa, lote.plano, lote.empresa, lote.plano, lote.lote});
             !rs.eof(); rs.moveNext())
            descricoes.insert(SemBrancosFinais(rs.field(0).toString()), SemBrancosFinais(rs.field(1).toString()));
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    g->setRows(1);
    g->setCols(ColunasGrade);
    ui::ZeraLargurasGradeDoForm(1, this, ColunasGrade);
    const QStringList titulos{"Linha", "", QString::fromUtf8("C.Contábil"), "Unidade", QString::fromUtf8("Aplicação"),
                              "Centro Cont.", "Documento", QString::fromUtf8("Número"),
                              QString::fromUtf8("Lançamento"), QString::fromUtf8("Referência"), "Valor", "S"};
    auto alinhamento = [](int c) { return c == 10 ? 7 : (c == 8 || c == 9 || c == 11) ? 4
                                                                                      : 1; };
    for (int c = 0; c < titulos.size(); ++c) {
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, c == 10 ? 6 : alinhamento(c), titulos[c]);
        g->setTextMatrix(0, c, titulos[c]);
    }
    // The batch grid's row: line, account, unit, application, centre, document,
    // number, dates, value, sign, then the hidden sort keys.
    static const int DaGradeLote[ColunasGrade] = {0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    {
        ui::LoteLinhas grade(1, this);
        grade.reserva(int(dados.linhas.size()));
        for (const QStringList& l : dados.linhas) {
            grade.novaLinha();
            for (int c = 0; c < ColunasGrade; ++c) {
                // Column 2 is tested first, so the -1 is never used as an index. An account
                // without a description gives an empty text.
                const QString texto = c == 2 ? descricoes.value(SemBrancosFinais(l[1])) : l[DaGradeLote[c]];
                if (c == 8 || c == 9) grade.celula(c, alinhamento(c), texto, "99/99/9999");
                else if (c < 12) grade.celula(c, alinhamento(c), texto);
                else grade.texto(c, texto);
            }
        }
        grade.grava();
    }
    for (int c = 12; c < ColunasGrade; ++c) g->setColWidth(c, 0);
    // An empty batch still gets one blank row, because row 1 is selected below and needs to exist
    // under the fixed header.
    if (g->rows() == 1) g->setRows(2);
    else {
        // The description takes what the grid has left over.
        const int w = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
        int s = 0;
        for (int c = 0; c < 12; ++c)
            if (c != 2) s += g->colWidth(c);
        // With w at 13100 and the other visible columns adding up to 9000, the description gets
        // 4100. If nothing is left over, it keeps the width it has.
        if (w - s > 0) g->setColWidth(2, w - s);
    }
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRow(1);
    g->setCol(0);
    g->setVisible(true);

    QString m;
    // A text that is not a valid count is taken as zero. The message in m is not shown, since this
    // is only a comparison for display.
    const int linhas = LeLinhasDeclaradas(txtLinhas->text(), m).value_or(0);
    Money valor;
    try {
        // A blank value, or one that cannot be converted, leaves valor at its default and the
        // totals are still shown; this is why the exception is swallowed.
        if (!txtValor->text().trimmed().isEmpty()) valor = TextoParaValor(ValorParaSql17(txtValor->text()));
    } catch (const std::exception&) {
    }
    const TotaisLote t = CalculaTotaisLote(dados, linhas, valor);
    totais_.mostra(t, CorAceito);
    // Debits and credits are each compared with the declared value, not just with each other: with
    // 100.00 declared, 90.00 on both sides balances but still brings up the box.
    if (dados.debito != valor || dados.credito != valor)
        ui::msgBox(QString::fromUtf8("Existe diferença entre débitos e créditos para o lote, verifique"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
}

// A click on the header sorts: dates and the value by their hidden twins,
// numerically; one direction flag for every column.
void frmMovCTBLoi::ordena() {
    // Only a click on the header row sorts; clicks on the entries are ignored.
    if (grdconsulta->mouseRow() != 0) return;
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol());
}

// Returns the window to its starting texts and the current plan. The chosen origin, grouping,
// order and dates are not reset, so a similar import can follow.
void frmMovCTBLoi::cmdLimpar_Click() {
    GuardaJanela guarda(this);
    {
        ui::Ampulheta a;
        DesabilitaImportacao();
        ui::DefineCorTexto(lblCodigoPlano, palette().color(QPalette::ButtonText));
        ui::DefineCorTexto(lblCodigoLote, palette().color(QPalette::ButtonText));
        const auto plano = Mostrado(ObtemPlanoAtual());
        if (guarda.fechada()) return;
        if (plano) txtCodigoPlano->setText(*plano);
        for (QLineEdit* e : {txtCodigoLote, txtDescricaoLote, txtLinhas, txtValor, TxtOutro}) e->clear();
        txtDescricaoPlano->clear();
        txtMoedaPlano->clear();
        totais_.limpa();
        ChkAplicacao->setChecked(false);
        for (QCheckBox* c : ChkHist) {
            c->setChecked(false);
            // Boxes disabled by an earlier origin or grouping are opened again; the rules apply
            // anew at the next choice.
            c->setEnabled(true);
        }
        // Called directly because setText signals no change when the plan is the same as before,
        // and the dates would then stay as they were.
        CarregaDatasPendentes();
        if (guarda.fechada()) return;
    }
    // The batch code has been cleared by now, so the reload empties the grid of the previous
    // batch's lines.
    CarregaGradeLote();
    if (guarda.fechada()) return;
    grdconsulta->setEnabled(false);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
