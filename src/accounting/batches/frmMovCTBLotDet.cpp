/*
 * Builds and runs the window where one entry line of a journal batch is typed, checked, written
 * and browsed. A field check copies the widgets into c_ with leCampos, lets a verification routine
 * correct or refuse it, and writes c_ back with escreveCampos, after which recusa puts the focus
 * on a refused field. Writing is split over hooks of the register frame, which pass their outcome
 * to aposGravar through members such as resultado_, versao_ and the one-shot flags. defineLote has
 * to run before any check, write or browsing, because contexto rebuilds the batch's key from the
 * plan and batch shown. After a write the header window's grid is refreshed, by row or as a whole.
 */
#include "accounting/batches/frmMovCTBLotDet.h"
#include "accounting/batches/ControleDoCampo.h"

#include "accounting/batches/HistoricoLinha.h"
#include "accounting/batches/VerificacaoComAvisos.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/frmMovCTBLot.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "pickers/Escolha.h"
#include "pickers/frmCalendar.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLotDet> registerFrmMovCTBLotDet("frmMovCTBLotDet");

using lote::aviso;

namespace {

// Marks the label of a field whose check has run. fimGravacao and limpar put the line label back
// to the palette's button text colour.
const QColor Vermelho(0xFF, 0, 0);
// Counted with ContaCaracteres. Spread over the 99 history rows that limitaHistorico speaks of,
// 4950 gives 50 characters a row.
constexpr int LimiteHistorico = 4950;

// Gives the digits without separators, so 5 March 2024 becomes "05032024". An invalid date gives
// an empty text, which leaves the date field blank.
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString("ddMMyyyy") : QString(); }

} // namespace

// The plain variant, with accounts typed by their full code. The other constructor does the
// building for both variants.
frmMovCTBLotDet::frmMovCTBLotDet(QWidget* parent) : frmMovCTBLotDet(parent, "frmMovCTBLotDet", CodigoConta::Completo) {}

// Builds the window from top to bottom, with r as the running layout row. The order matters: the
// fields must exist before their pointers are looked up, and pointers and buttons must be set
// before the handlers and desabilitaBotoesLancamento use them. Whether accounts go by reduced or
// full code is settled here, as the two variants have different controls.
frmMovCTBLotDet::frmMovCTBLotDet(QWidget* parent, const char* nome, CodigoConta codigo)
    : ui::FrmCadastro(parent), codigo_(codigo) {
    auto* lay = ui::AbreJanela(this, nome, "", QString::fromUtf8("Cadastro de Lotes, Lançamentos"));
    using ui::TipoCampo;
    auto* fraLote = new QLabel(QString::fromUtf8("Dados do Lote "), this);
    fraLote->setObjectName("fraLote");
    lay->addWidget(fraLote, 0, 0);
    const ui::CamposMontados lote = ui::MontaCampos(this, lay, 1,
                                                    {{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .tipo = TipoCampo::Leitura},
                                                     {.nome = "txtDescriçãoPlano", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
                                                     {.nome = "txtMoedaPlano", .rotulo = nullptr, .largura = 5, .tipo = TipoCampo::Leitura, .coluna = 3},
                                                     {.nome = "txtCódigoLote", .rotulo = "Lote", .largura = 10, .tipo = TipoCampo::Leitura},
                                                     {.nome = "txtDescriçãoLote", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2},
                                                     {.nome = "txtLinhas", .rotulo = "Linhas", .largura = 5, .tipo = TipoCampo::Leitura},
                                                     {.nome = "txtValor", .rotulo = nullptr, .tipo = TipoCampo::ValorLido, .coluna = 2}});
    ligaCabecalho(lote);
    // A CamposMontados converts to a row number, and the next block of controls starts there. The
    // same is done after the entry fields and after the counterpart fields.
    int r = lote;
    auto* fraLancamento = new QLabel(QString::fromUtf8("Dados do Lançamento "), this);
    fraLancamento->setObjectName("fraLancamento");
    lay->addWidget(fraLancamento, r++, 0);
    const bool red = reduzido();
    QList<ui::Campo> campos = {
        {"txtLinha", "Linha", 5, "Número da Linha do Lote", TipoCampo::Texto, nullptr, 1, 1, "lblLinha"},
        {"txtDataLançamento", "Lançamento", 0,
         "Informe a data de contabilização do Lançamento, F2 - Consulta o Calendário.", TipoCampo::Data},
        {.nome = "txtDataReferência", .rotulo = "Referência", .dica = "Informe a data de referência para conversão monetária, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data}};
    // By reduced code the typed field is txtCódigoContaRed and the full code sits read-only beside
    // it, which moves the description from column 2 to 3. txtCódigoConta exists in both variants,
    // so leCampos and mostra can use it without asking which one runs.
    if (red)
        campos << ui::Campo{.nome = "txtCódigoContaRed", .rotulo = "Cta Reduzida", .largura = 6, .dica = "Código da Conta Reduzida. F2 - Consulta Contas"}
               << ui::Campo{.nome = "txtCódigoConta", .rotulo = nullptr, .largura = 10, .tipo = TipoCampo::Leitura, .coluna = 2}
               << ui::Campo{.nome = "txtDescriçãoConta", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 3};
    else
        campos << ui::Campo{.nome = "txtCódigoConta", .rotulo = "Conta", .largura = 10, .dica = "Código da Conta. F2 - Consulta Contas"}
               << ui::Campo{.nome = "txtDescriçãoConta", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2};
    const ui::CamposMontados lancamento = ui::MontaCampos(
        this, lay, r,
        campos + QList<ui::Campo>{
                     {"txtCódigoUnidade", "Unidade", 8, "Informe o Código da Unidade. F2 - Consulta Unidades."},
                     {"txtDescriçãoUnidade", nullptr, 50, "", TipoCampo::Leitura, nullptr, 2},
                     {"txtAplicação", "Aplicação", 15, "Informe o código da Aplicação. F2 - Consulta Aplicações.",
                      TipoCampo::Texto, nullptr, 1, 1, "lblAplicação"},
                     {"txtDescriçãoAplicação", nullptr, 50, "", TipoCampo::Leitura, nullptr, 2},
                     {"txtCódigoCentro", "Centro Contábil", 10,
                      red ? "Informe o código do Centro Contábil, F2 - Consulta Centro Contábil"
                          : "Informe o código do Centro Contábil. F2 - Consulta Centro Contábil."},
                     {"txtDescriçãoCentro", nullptr, 50, "", TipoCampo::Leitura, nullptr, 2},
                     {"txtCódigoDocumento", "Documento", 10,
                      red ? "Informe o Código do Documento. F2 - Consulta Documentos" : "Informe o Código do Documento"},
                     {"txtDescriçãoDocumento", nullptr, 30, "", TipoCampo::Leitura, nullptr, 2},
                     {"txtNúmeroDocumento", "Número", 10, "Informe o número do documento"},
                     {"txtValorLançamento", "Valor", 18, "Informe o valor do lançamento", TipoCampo::ValorColuna},
                     {"txtSinal", "Sinal", 1, "Informe o sinal do Lançamento (D) para débito ou (C) para crédito"},
                     {.nome = "txtCódigoHistórico", .rotulo = "Histórico", .largura = 3, .dica = "Código de Histórico padrão. F2 - Consulta Históricos"}});
    r = lancamento;
    txtHistórico = new QPlainTextEdit(this);
    txtHistórico->setObjectName(QString::fromUtf8("txtHistórico"));
    txtHistórico->setFont(QFont("Courier", 10));
    setDica(txtHistórico,
            QString::fromUtf8("Informe o complemento do histórico padrão ou o histórico completo conforme o caso"));
    lay->addWidget(txtHistórico, r++, 0, 1, 4);
    // txtContraPartida is the typed field in both variants but holds a different thing: the
    // reduced code in one, the full code in the other. By reduced code the full one is in
    // txtCodigoExtCC, and leCampos and escreveCampos follow this split.
    const ui::CamposMontados contra =
        red ? ui::MontaCampos(this, lay, r,
                              {{.nome = "txtContraPartida", .rotulo = "CC da contrapartida", .largura = 6, .dica = "Informe o código reduzido da Conta Contábil da contrapartida para geração automática "
                                                                                                                   "do lançamento. F2 - Consulta Contas"},
                               {.nome = "txtCodigoExtCC", .rotulo = nullptr, .largura = 10, .tipo = TipoCampo::Leitura, .coluna = 2},
                               {.nome = "txtDescriçãoContraPartida", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 3}})
            : ui::MontaCampos(this, lay, r,
                              {{.nome = "txtContraPartida", .rotulo = "CC da contrapartida", .largura = 10, .dica = "Informe a Conta Contábil da contrapartida para geração automática do lançamento. F2 - "
                                                                                                                    "Consulta Contas"},
                               {.nome = "txtDescriçãoContraPartida", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2}});
    r = contra;
    // Looks a control up by the name given in the lists above. The compiler doesn't check these
    // strings, so a field renamed there must be renamed here too.
    auto campo = [&lancamento](const char* nome) { return lancamento.texto(nome); };
    txtLinha = campo("txtLinha");
    txtDataLançamento = campo("txtDataLançamento");
    txtDataReferência = campo("txtDataReferência");
    txtCódigoConta = campo("txtCódigoConta");
    txtCódigoUnidade = campo("txtCódigoUnidade");
    txtAplicação = campo("txtAplicação");
    txtCódigoCentro = campo("txtCódigoCentro");
    txtCódigoDocumento = campo("txtCódigoDocumento");
    txtNúmeroDocumento = campo("txtNúmeroDocumento");
    txtValorLançamento = campo("txtValorLançamento");
    txtSinal = campo("txtSinal");
    txtCódigoHistórico = campo("txtCódigoHistórico");
    txtDescriçãoConta = campo("txtDescriçãoConta");
    txtDescriçãoUnidade = campo("txtDescriçãoUnidade");
    txtDescriçãoAplicação = campo("txtDescriçãoAplicação");
    txtDescriçãoCentro = campo("txtDescriçãoCentro");
    txtDescriçãoDocumento = campo("txtDescriçãoDocumento");
    txtContraPartida = contra.texto("txtContraPartida");
    txtDescriçãoContraPartida = contra.texto("txtDescriçãoContraPartida");
    // These two controls belong to the reduced variant alone, which is why limpar tests both
    // pointers before clearing them.
    if (red) {
        txtCódigoContaRed = campo("txtCódigoContaRed");
        txtCodigoExtCC = contra.texto("txtCodigoExtCC");
    }
    // The account field the user types in; Enter and F2 are tied to it and not to the read-only
    // full code.
    QLineEdit* campoConta = red ? txtCódigoContaRed : txtCódigoConta;
    lblLinha = lancamento.rotulo("lblLinha");
    lblAplicação = lancamento.rotulo("lblAplicação");
    // The history comes before the counterpart in the tab order.
    setTabOrder(txtCódigoHistórico, txtHistórico);
    setTabOrder(txtHistórico, txtContraPartida);

    r = criaBotoes(lay, r, {.dicaIncluir = "Incluir um novo lançamento.", .dicaAlterar = "Alterar os dados do lançamento.", .dicaExcluir = "Excluir o lançamento.", .porLinha = 5});
    ui::BarraBotoes botao(this, lay, r, true);
    // Lines walk by their number inside the batch.
    cmdAnterior = botao("cmdAnterior", "A&nterior", "Exibir o registro anterior", 0);
    cmdProximo = botao("cmdPróximo", "&Próximo", "Exibir o próximo registro", 1);
    criaComentario(lay, ++r, 5);
    // "&Alterar" writes only while the line and its history are as shown (the
    // frame's check, after the header's lock: every line write takes it first).
    defineRegistro({.tabela = "LOTEDETALHE",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOLOTE", "LINHALOTE"},
                    .colunas = ColunasLinhaComparadas,
                    .juntas = {"LOTEHISTORICO"},
                    .chave = [this] {
                        // The values must follow the order of .chaves: company, plan and batch
                        // from the context, then the line number brought to its key width of 5.
                        db::Params p = contexto().chave();
                        p.push_back(PreencheChave(txtLinha->text(), 5));
                        return p;
                    },
                    .msgExclusao = QString::fromUtf8("Lançamento não pode ser excluído, há registros associados a ele.")});

    // A handler returns whether its field was accepted. Fields with a plain check share verifica,
    // which takes the routine as a member pointer; those that also change the mode, the history or
    // the focus have a method of their own.
    aoEnter(txtLinha, [this] { return verificaLinha(); });
    aoEnter(txtDataLançamento, [this] { return verifica(&VerificacaoLancamento::dataLancamento); });
    aoEnter(txtDataReferência, [this] { return verifica(&VerificacaoLancamento::dataReferencia); });
    aoEnter(campoConta, [this] { return verifica(&VerificacaoLancamento::conta); });
    aoEnter(txtCódigoUnidade, [this] { return verifica(&VerificacaoLancamento::unidade); });
    aoEnter(txtAplicação, [this] {
        const bool ok = verifica(&VerificacaoLancamento::aplicacao);
        if (ok) ui::DefineCorTexto(lblAplicação, Vermelho);
        return ok;
    });
    aoEnter(txtCódigoCentro, [this] { return verifica(&VerificacaoLancamento::centro); });
    aoEnter(txtCódigoDocumento, [this] { return verificaDocumento(); });
    aoEnter(txtNúmeroDocumento);
    aoEnter(txtValorLançamento, [this] {
        // Text that can't be read as an amount leaves v empty and stays as typed, without a
        // refusal here. For a new line, 10.5 equals its value rounded to 2 places and is rewritten
        // with two decimals, while 10.555 differs from its rounding and is left alone, so that no
        // digit is lost.
        std::optional<Money> v;
        try {
            v = TextoParaValor(txtValorLançamento->text());
        } catch (const std::exception&) {
        }
        // Only an amount that the format shows whole is reformatted.
        if (cmdIncluir->isEnabled() && v && v->rounded(2) == *v) txtValorLançamento->setText(v->toBr(2, true));
        return true;
    });
    aoEnter(txtSinal, [this] {
        // A typed "d" becomes "D". This step refuses nothing, whatever the sign is.
        txtSinal->setText(SemAspas(txtSinal->text()).toUpper());
        return true;
    });
    aoEnter(txtCódigoHistórico, [this] { return verificaHistoricoPadrao(); });
    // The next stop depends on the mode set by modoLinha: a new line goes on to the counterpart,
    // which is enabled in that mode, and a stored line goes to the change button. With neither
    // button enabled no number has been accepted yet, so the focus returns to it.
    aoEnter(txtHistórico, [this] {
        if (cmdIncluir->isEnabled()) txtContraPartida->setFocus();
        else if (cmdAlterar->isEnabled()) cmdAlterar->setFocus();
        else txtLinha->setFocus();
        return true;
    });
    aoEnter(txtContraPartida, [this] { return verificaContraPartida(); });

    for (QLineEdit* conta : {campoConta, txtContraPartida})
        aoF2(conta, [conta] { ui::AbrePicker(conta, "frmBuscaCC"); });
    aoF2(txtCódigoUnidade, [this] {
        db::Params p;
        lote::abreListaCodigos(txtCódigoUnidade, "Selecione uma Unidade", ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
    });
    aoF2(txtCódigoCentro, [this] {
        db::Params p;
        // The list is asked for with the unit typed at that moment, so its content depends on the
        // unit field being filled first.
        lote::abreListaCodigos(txtCódigoCentro, QString::fromUtf8("Selecione um Centro Contábil"),
                               ui::ListaCentros(sessao().EmpresaCodigo, PreencheChave(txtCódigoUnidade->text(), 8), p),
                               p);
    });
    aoF2(txtCódigoHistórico, [this] {
        lote::abreListaCodigos(txtCódigoHistórico, QString::fromUtf8("Selecione um Histórico"),
                               "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo",
                               {sessao().EmpresaCodigo});
    });
    aoF2(txtAplicação, [this] { ui::AbrePicker(txtAplicação, QString::fromUtf8("frmGridAplicação")); });
    aoF2(txtCódigoDocumento, [this] { ui::AbrePicker(txtCódigoDocumento, "frmGridDocumento"); });
    aoF2(txtDataLançamento, [this] { f2Data(txtDataLançamento); });
    aoF2(txtDataReferência, [this] { f2Data(txtDataReferência); });

    // Runs on changes made by the program as well as on typing, so a history loaded with
    // setPlainText is held to the limit too.
    connect(txtHistórico, &QPlainTextEdit::textChanged, this, [this] { limitaHistorico(); });
    // The cleaned text is written back only when it differs, because setPlainText drops the undo
    // history and moves the cursor to the start even if the text is the same.
    lote::aoFoco(txtHistórico, QEvent::FocusOut, [e = txtHistórico] {
        const QString limpo = LimpaHistorico(e->toPlainText());
        if (limpo != e->toPlainText()) e->setPlainText(limpo);
    });
    lote::aoFoco(txtDataReferência, QEvent::FocusIn,
                 [ref = txtDataReferência, lanc = QPointer<QLineEdit>(txtDataLançamento)] {
                     if (lanc) ref->setText(lote::digitos(lanc));
                 });

    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navegaLinha(false); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navegaLinha(true); });
    // Nothing can be written until a line number has been checked, which tells whether the line is
    // new or stored.
    desabilitaBotoesLancamento();
}

frmMovCTBLotDet::~frmMovCTBLotDet() = default;

// Ties this window to the header window and shows the batch it works on. cabecalho must not be
// null, as its context is read at once. The plan and batch come from that context and the
// remaining texts are shown as passed.
void frmMovCTBLotDet::defineLote(frmMovCTBLot* cabecalho, const QString& descricaoPlano, const QString& moeda,
                                 const QString& descricaoLote, const QString& linhas, const QString& valor) {
    cabecalho_ = cabecalho;
    const ContextoLote l = cabecalho->contexto();
    txtCódigoPlano->setText(l.plano.texto());
    txtDescriçãoPlano->setText(descricaoPlano);
    txtMoedaPlano->setText(moeda);
    txtCódigoLote->setText(l.lote.texto());
    txtDescriçãoLote->setText(descricaoLote);
    txtLinhas->setText(linhas);
    txtValor->setText(valor);
}

// Leaves "S" in the header window's pDetalhe before closing. The field is found by object name
// because the member is private to that window, so the name has to stay the same on both sides.
void frmMovCTBLotDet::fim() {
    if (cabecalho_)
        if (auto* p = cabecalho_->findChild<QLineEdit*>("pDetalhe")) p->setText("S");
    close();
}

ContextoLote frmMovCTBLotDet::contexto() const {
    return LoteDaSessao(txtCódigoPlano->text(), txtCódigoLote->text());
}

// Copies the controls into c_ and touches nothing else there: descriptions, notices and results
// such as linhaExiste stay as the last check left them. The standard history code isn't copied,
// since verificaHistoricoPadrao reads it from its own field.
void frmMovCTBLotDet::leCampos() {
    c_.linha = txtLinha->text();
    c_.dataLancamento = lote::digitos(txtDataLançamento);
    c_.dataReferencia = lote::digitos(txtDataReferência);
    c_.conta = txtCódigoConta->text();
    c_.unidade = txtCódigoUnidade->text();
    c_.aplicacao = txtAplicação->text();
    c_.centro = txtCódigoCentro->text();
    c_.documento = txtCódigoDocumento->text();
    c_.numero = txtNúmeroDocumento->text();
    c_.valor = txtValorLançamento->text();
    c_.sinal = txtSinal->text();
    c_.historico = txtHistórico->toPlainText();
    if (reduzido()) {
        c_.contaReduzida = txtCódigoContaRed->text();
        c_.contraPartidaReduzida = txtContraPartida->text();
        c_.contraPartida = txtCodigoExtCC->text();
    } else {
        c_.contraPartida = txtContraPartida->text();
    }
}

// Writes back what a check corrected or looked up. A leCampos must come first, otherwise older
// values in c_ would overwrite what has been typed since.
void frmMovCTBLotDet::escreveCampos() {
    txtLinha->setText(c_.linha);
    txtDataLançamento->setText(c_.dataLancamento);
    txtDataReferência->setText(c_.dataReferencia);
    txtCódigoConta->setText(c_.conta);
    txtCódigoUnidade->setText(c_.unidade);
    txtAplicação->setText(c_.aplicacao);
    txtCódigoCentro->setText(c_.centro);
    txtCódigoDocumento->setText(c_.documento);
    txtNúmeroDocumento->setText(c_.numero);
    txtValorLançamento->setText(c_.valor);
    txtSinal->setText(c_.sinal);
    // Setting an equal text would still send the cursor to the start and drop the undo history,
    // which limitaHistorico relies on.
    if (txtHistórico->toPlainText() != c_.historico) txtHistórico->setPlainText(c_.historico);
    if (reduzido()) {
        txtCódigoContaRed->setText(c_.contaReduzida);
        txtContraPartida->setText(c_.contraPartidaReduzida);
        txtCodigoExtCC->setText(c_.contraPartida);
    } else {
        txtContraPartida->setText(c_.contraPartida);
    }
    txtDescriçãoConta->setText(c_.descricaoConta);
    txtDescriçãoUnidade->setText(c_.descricaoUnidade);
    txtDescriçãoAplicação->setText(c_.descricaoAplicacao);
    txtDescriçãoCentro->setText(c_.descricaoCentro);
    txtDescriçãoDocumento->setText(c_.descricaoDocumento);
    txtDescriçãoContraPartida->setText(c_.descricaoContraPartida);
}

// Finds the control for a refused field. By reduced code a refusal of the account points at the
// reduced code, because the full one can't be typed there.
QWidget* frmMovCTBLotDet::campoDe(CampoLancamento c) const {
    // The table must list the controls in the order of CampoLancamento. The assertion fails when
    // the position of the last value moves away from 12, but it doesn't notice two values swapped
    // in the middle.
    static_assert(std::size_t(CampoLancamento::ContraPartida) == 12);
    return ControleDoCampo(c, std::array<QWidget*, 12>{txtLinha, txtDataLançamento, txtDataReferência,
                                                       reduzido() ? txtCódigoContaRed : txtCódigoConta,
                                                       txtCódigoUnidade, txtAplicação, txtCódigoCentro,
                                                       txtCódigoDocumento, txtValorLançamento, txtSinal, txtHistórico,
                                                       txtContraPartida});
}

// Ends a check and returns true when nothing was refused. The fields are written back in either
// case, so corrections show even with a refusal. An empty message gives no notice but still moves
// the focus, and a disabled control, such as the counterpart of a stored line, doesn't get it.
bool frmMovCTBLotDet::recusa(const Recusa& r) {
    escreveCampos();
    if (!r) return true;
    if (!r->mensagem.isEmpty()) aviso(r->mensagem);
    if (QWidget* w = campoDe(r->campo); w && w->isEnabled()) w->setFocus();
    return false;
}

bool frmMovCTBLotDet::verifica(Recusa (VerificacaoLancamento::*f)(CamposLancamento&) const) {
    // A check that reads the closed months may close the main window: no
    // refusal then points at a field of this window.
    GuardaJanela guarda(this);
    leCampos();
    try {
        const Recusa r = (verificacao().*f)(c_);
        // The list is emptied as it is handed over, so the next check doesn't show the same
        // notices again. They come before the refusal, and the guard is tested after them and
        // before any widget is touched.
        MostraAvisos(std::exchange(c_.avisos, {}));
        if (guarda.fechada()) return false;
        return recusa(r);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

// Insertion and change exclude each other. The counterpart field goes with insertion because
// insere is the one write that takes a counterpart. Other handlers ask cmdIncluir->isEnabled() to
// learn whether the line is new, so the buttons also carry the mode.
void frmMovCTBLotDet::modoLinha(bool nova) {
    cmdIncluir->setEnabled(nova);
    txtContraPartida->setEnabled(nova);
    cmdAlterar->setEnabled(!nova);
    cmdExcluir->setEnabled(!nova);
}

// The state with neither a new nor a stored line: the three write buttons and the counterpart are
// off until modoLinha sets a mode.
void frmMovCTBLotDet::desabilitaBotoesLancamento() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdIncluir, cmdAlterar, cmdExcluir, txtContraPartida})
        w->setEnabled(false);
}

// Decides between a new and a stored line. A stored number loads its line and opens change and
// deletion; a free one is kept in linhaLivre_ and opens insertion. While validando_ is set neither
// the loading nor the focus move takes place.
bool frmMovCTBLotDet::verificaLinha() {
    leCampos();
    try {
        const Recusa r = verificacao().linha(c_);
        txtLinha->setText(c_.linha);
        if (r) return recusa(r);
        GuardaJanela guarda(this);
        // Loading during the checks of a write would replace the typed values with the stored
        // ones.
        if (c_.linhaExiste && !validando_) mostraLinha(c_.linha);
        if (guarda.fechada()) return false;
        // Remembered as the number found free, and given to the routine's valida when the line is
        // written.
        if (!c_.linhaExiste) linhaLivre_ = c_.linha;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    modoLinha(!c_.linhaExiste);
    ui::DefineCorTexto(lblLinha, Vermelho);
    if (!validando_) txtDataLançamento->setFocus();
    return true;
}

bool frmMovCTBLotDet::verificaDocumento() {
    leCampos();
    try {
        // The second argument tells the routine whether a new line is being typed, read from the
        // button state.
        const ResultadoDocumento d = verificacao().documento(c_, cmdIncluir->isEnabled());
        if (d.recusa) return recusa(d.recusa);
        // By reduced code the document's name shows before its warnings.
        if (reduzido()) escreveCampos();
        for (const QString& a : d.avisos) aviso(a);
        // A document that brings a history code fills that field; otherwise what was typed stays.
        // The escreveCampos that follows doesn't undo this, because the code isn't part of c_.
        if (!d.codigoHistorico.isEmpty()) txtCódigoHistórico->setText(d.codigoHistorico);
        escreveCampos();
        txtNúmeroDocumento->setFocus();
        return true;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

// Works straight on the controls and not through c_. A name found replaces the whole history text,
// and the focus moves there so it can be completed; with no name the text stays as it is.
bool frmMovCTBLotDet::verificaHistoricoPadrao() {
    try {
        Recusa r;
        const std::optional<QString> nome = verificacao().historicoPadrao(txtCódigoHistórico->text(), r);
        // The refusal comes back through r, so it has to be tested before nome is used.
        if (r) return aviso(r->mensagem, txtCódigoHistórico);
        if (nome) txtHistórico->setPlainText(*nome);
        txtHistórico->setFocus();
        return true;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
}

bool frmMovCTBLotDet::verificaContraPartida() {
    leCampos();
    try {
        // recusa has already shown the message and set the focus when this returns false.
        if (!recusa(verificacao().contraPartida(c_))) return false;
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    // Within the checks of a write the focus stays where it is, since that run isn't the user
    // moving from field to field.
    if (!validando_) cmdIncluir->setFocus();
    return true;
}

// The frame's check before a write; false stops it. The routine gathers its refusals in a list and
// asks its questions through the callback, while validando_ keeps the single checks from moving
// the focus or loading a line.
bool frmMovCTBLotDet::valida() {
    leCampos();
    const bool inclusao = operacao() == ui::Operacao::Inclusao;
    QList<RecusaLancamento> r;
    const bool inteira = lote::VerificaComAvisos(this, validando_, [&](const GuardaJanela& guarda) {
        // By reduced code No is the default answer.
        const int padrao = reduzido() ? 2 : 1;
        r = verificacao().valida(
            c_,
            [this, padrao, &guarda](const QString& texto) {
                // Notices gathered so far are shown before the question, so the user answers
                // knowing them. If the window closes meanwhile, the answer counts as No.
                MostraAvisos(std::exchange(c_.avisos, {}));
                if (guarda.fechada()) return false;
                return ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                                  QString::fromUtf8("ATENÇÃO!!!"), padrao) == ui::MsgResult::Yes;
            },
            inclusao, linhaLivre_);
        MostraAvisos(std::exchange(c_.avisos, {}));
    });
    // Leaves before the fields are written back, so an interrupted run doesn't touch the controls.
    if (!inteira) return false;
    escreveCampos();
    // A stored number typed for an insertion is refused and stays a new line:
    // the stored one was never shown, so it is not offered for a change.
    modoLinha(inclusao || !c_.linhaExiste);
    // The number may have been typed and written without Enter on its field, so the free number is
    // recorded here as well.
    if (inclusao && !c_.linhaExiste) linhaLivre_ = c_.linha;
    ui::DefineCorTexto(lblLinha, Vermelho);
    // The refusals are shown one after another, and the focus ends on the last one whose control
    // is enabled.
    for (const RecusaLancamento& x : r) recusa(x);
    return r.isEmpty();
}

// Common end of insertions and changes, including refused ones. gravadas names the rows to refresh
// in the header window's grid; an empty list means that what changed isn't known, so the batch is
// read again.
void frmMovCTBLotDet::fimGravacao(const QString& proximaLinha, const QStringList& gravadas) {
    ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
    if (cabecalho_) {
        // A save touches its own rows of the batch's grid; any other outcome reads the batch again.
        if (gravadas.isEmpty()) cabecalho_->recarregaLinhas();
        else cabecalho_->atualizaLinhas(gravadas, versao_);
    }
    // Null and empty differ here: a null text, as from fimGravacao({}), keeps the number shown,
    // while an empty but non-null one clears the field.
    if (!proximaLinha.isNull()) txtLinha->setText(proximaLinha);
    txtLinha->setFocus();
}

// Does the write and leaves its outcome in members, which aposGravar reads once the frame is done.
// A refusal such as a closed period comes back as a value of resultado_.
void frmMovCTBLotDet::escreve(ui::Operacao op) {
    // Each write keeps its own transaction (a savepoint inside the frame's).
    ultimaLinha_.clear();
    // altera and exclui don't fill the line numbers, so values left from an earlier insertion must
    // be gone before they run.
    proximaLivre_.clear();
    versao_ = {};
    switch (op) {
    case ui::Operacao::Inclusao:
        // The counterpart is passed when it was asked for and is empty otherwise. A second line
        // may then be written, so ultimaLinha_ can come back different from the number typed.
        resultado_ = GravacaoLinha::insere(contexto(), c_.paraGravar(), c_.historico,
                                           c_.contraPartidaPedida ? c_.contraPartida : QString(), &ultimaLinha_,
                                           &proximaLivre_, &versao_);
        break;
    case ui::Operacao::Alteracao:
        resultado_ = GravacaoLinha::altera(contexto(), c_.paraGravar(), c_.historico, &versao_);
        break;
    case ui::Operacao::Exclusao:
        // The number is taken from the field, as c_ holds whatever the last check left there.
        resultado_ = GravacaoLinha::exclui(contexto(), PreencheChave(txtLinha->text(), 5), &versao_);
        break;
    }
}

// Turns the outcome into messages, the next line number and a grid refresh. gravou alone doesn't
// mean that a line was stored, so resultado_ is read along with it. The outcomes with a path of
// their own return early: number taken, line changed elsewhere, batch or line gone.
void frmMovCTBLotDet::aposGravar(ui::Operacao op, bool gravou) {
    if (gravou && op == ui::Operacao::Inclusao && resultado_ == ResultadoGravacaoLinha::LinhaEmUso) {
        // Another station took the number: the next free one is proposed, the typed line stays.
        aviso(MensagemLinhaEmUso(proximaLivre_), txtLinha);
        if (cabecalho_) cabecalho_->recarregaLinhas();
        if (!proximaLivre_.isEmpty()) {
            // The typed entry stays, so the user can insert it again under the proposed number.
            // linhaLivre_ must follow the field, or the next check would compare with the number
            // just lost.
            txtLinha->setText(proximaLivre_);
            linhaLivre_ = proximaLivre_;
            modoLinha(true);
        }
        txtLinha->setFocus();
        return;
    }
    // std::exchange clears the flag as it is read, so one refusal can't be taken for the outcome
    // of the next write. The null line keeps the number shown, and the whole grid is read again.
    if (std::exchange(recusadaPorOutro_, false)) {
        fimGravacao({});
        return;
    }
    if (std::exchange(loteRemovido_, false)) {
        aviso(MsgLoteNaoCadastrado);
        fimGravacao({});
        return;
    }
    if (std::exchange(linhaRemovida_, false)) {
        aviso(QString::fromUtf8("Lançamento não cadastrado, verifique e corrija."));
        fimGravacao({});
        return;
    }
    if (gravou) {
        if (resultado_ == ResultadoGravacaoLinha::LoteEfetivado)
            aviso(QString::fromUtf8("Lote Efetivado, verifique e corrija."));
        else if (resultado_ == ResultadoGravacaoLinha::LoteInexistente)
            aviso(MsgLoteNaoCadastrado);
        else if (resultado_ == ResultadoGravacaoLinha::LimiteLinhas)
            aviso(MsgLimiteLinhas);
        else if (resultado_ == ResultadoGravacaoLinha::LinhaInexistente && op == ui::Operacao::Alteracao)
            aviso(QString::fromUtf8("Lançamento não cadastrado, verifique e corrija."));
        else if (resultado_ == ResultadoGravacaoLinha::PeriodoFechado)
            aviso(MensagemRecusaPeriodo(RecusaPeriodo::PeriodoFechado));
        else if (resultado_ == ResultadoGravacaoLinha::FechamentoEmCurso)
            aviso(MensagemRecusaPeriodo(RecusaPeriodo::FechamentoEmCurso));
    }
    // A line that no longer exists counts as done for the grid: refreshing that one row is enough
    // to take it off.
    const bool gravada = gravou && (resultado_ == ResultadoGravacaoLinha::Gravada ||
                                    resultado_ == ResultadoGravacaoLinha::LinhaInexistente);
    if (op == ui::Operacao::Exclusao) {
        // Read before limpar, which empties the field.
        const QString linha = PreencheChave(txtLinha->text(), 5);
        limpar();
        if (cabecalho_) {
            if (gravada) cabecalho_->atualizaLinhas({linha}, versao_);
            else cabecalho_->recarregaLinhas();
        }
        return;
    }
    QStringList gravadas;
    // An insertion with a counterpart touches two rows. If "00007" was typed and ultimaLinha_ came
    // back as "00008", both are refreshed and the next number proposed is "00009".
    if (gravada) {
        gravadas << PreencheChave(c_.linha, 5);
        if (op == ui::Operacao::Inclusao && !ultimaLinha_.isEmpty() && ultimaLinha_ != c_.linha)
            gravadas << PreencheChave(ultimaLinha_, 5);
    }
    // Stays null unless a line was inserted, which keeps the number shown. At MaximoLinhasLote it
    // becomes empty but not null, so fimGravacao clears the field and no number past the limit is
    // proposed.
    QString proxima;
    if (op == ui::Operacao::Inclusao && gravou && resultado_ == ResultadoGravacaoLinha::Gravada)
        proxima = ultimaLinha_.toInt() < MaximoLinhasLote
                      ? QString::number(ultimaLinha_.toInt() + 1).rightJustified(5, '0')
                      : QString("");
    if (!proxima.isEmpty()) linhaLivre_ = proxima;
    fimGravacao(proxima, gravadas);
}

QString frmMovCTBLotDet::msgBloqueado(ui::Operacao op) const {
    if (op != ui::Operacao::Exclusao) return MsgRegistroBloqueado;
    return reduzido() ? MsgRegistroBloqueado + "."
                      : QString::fromUtf8("Impossível gravar dados, registro está bloqueado por outro usuário.");
}

// Shows the next or previous stored line of the batch and wraps round at the ends. From the last
// line, "next" finds nothing, so the search starts again above "00000" and gives the first;
// "previous" does the same below "99999".
void frmMovCTBLotDet::navegaLinha(bool proximo) {
    // "7" becomes "00007" and an empty field "00000". The fixed width matters because the query
    // compares line numbers as text, where "7" would sort after "00010".
    const QString linha = ("00000" + SemAspas(txtLinha->text()).trimmed()).right(5);
    const ContextoLote l = contexto();
    auto le = [&](const QString& n) {
        return banco().snapshot(QString("SELECT LINHALOTE FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                        "AND CODIGOLOTE = ? AND LINHALOTE %1 ? ORDER BY CODIGOEMP, CODIGOPLANO, "
                                        "CODIGOLOTE, LINHALOTE%2")
                                    .arg(proximo ? ">" : "<", proximo ? "" : " DESC"),
                                {l.empresa, l.plano, l.lote, n});
    };
    GuardaJanela guarda(this);
    try {
        db::Recordset rs = le(linha);
        if (rs.eof()) {
            txtLinha->setText(proximo ? "00000" : "99999");
            rs = le(txtLinha->text());
        }
        if (!rs.eof()) mostraLinha(rs.field(0).toString());
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    if (guarda.fechada()) return;
    txtLinha->setFocus();
}

// Clears the entry but keeps the plan and batch, which contexto still needs for the next line.
// Without a line number there is no mode, so the buttons go off too.
void frmMovCTBLotDet::limpar() {
    pickers::Ampulheta a;
    desabilitaBotoesLancamento();
    ui::DefineCorTexto(lblLinha, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtLinha, txtDataLançamento, txtDataReferência, txtCódigoConta, txtCódigoUnidade,
                         txtAplicação, txtCódigoCentro, txtCódigoDocumento, txtNúmeroDocumento, txtValorLançamento,
                         txtSinal, txtCódigoHistórico, txtContraPartida})
        e->clear();
    txtHistórico->clear();
    for (QLineEdit* d : {txtDescriçãoConta, txtDescriçãoUnidade, txtDescriçãoAplicação, txtDescriçãoCentro,
                         txtDescriçãoDocumento, txtDescriçãoContraPartida})
        d->clear();
    for (QLineEdit* e : {txtCódigoContaRed, txtCodigoExtCC})
        if (e) e->clear();
    // A free number from the entry just dropped must not be carried into the next one.
    linhaLivre_.clear();
    txtLinha->setFocus();
}

// Loads and shows one stored line. If it isn't found the fields stay as they are, and a read
// failure is handled here, so callers get no result and test their window guard instead.
void frmMovCTBLotDet::mostraLinha(const QString& linha) {
    try {
        if (const std::optional<LinhaArmazenada> a = LeLinhaLote(contexto(), linha)) mostra(*a);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
    }
}

// Fills the controls directly and leaves c_ alone; the next check picks the values up through
// leCampos.
void frmMovCTBLotDet::mostra(const LinhaArmazenada& a) {
    MostraAvisos(a.avisos);
    const LinhaLote& l = a.dados;
    txtLinha->setText(l.linha);
    txtCódigoConta->setText(l.conta);
    if (reduzido()) txtCódigoContaRed->setText(a.contaReduzida);
    txtCódigoUnidade->setText(l.unidade);
    txtCódigoCentro->setText(l.centro);
    txtAplicação->setText(l.aplicacao);
    txtCódigoDocumento->setText(l.documento);
    txtNúmeroDocumento->setText(l.numero);
    txtDataLançamento->setText(dataTexto(l.dataLancamento));
    txtDataReferência->setText(dataTexto(l.dataReferencia));
    txtValorLançamento->setText(l.valor.toBr(2, true));
    txtSinal->setText(l.sinal);
    // Has no control in this window, so the line's value is kept in the member.
    manual_ = l.manual;
    txtHistórico->setPlainText(a.historico);
    txtDescriçãoConta->setText(a.descricaoConta);
    txtDescriçãoUnidade->setText(a.descricaoUnidade);
    txtDescriçãoCentro->setText(a.descricaoCentro);
    txtDescriçãoAplicação->setText(a.descricaoAplicacao);
    txtDescriçãoDocumento->setText(a.descricaoDocumento);
    // Comes last because the record's key is built from txtLinha, which must already hold this
    // line's number.
    guardaCarregada();
}

// Called when the stored line no longer matches the one shown. The flag is set before the read, so
// aposGravar ends on that path and refreshes the grid even if the read fails.
void frmMovCTBLotDet::mostraAtual() {
    // The line as another station left it; gone, the window is cleared.
    recusadaPorOutro_ = true;
    std::optional<LinhaArmazenada> a;
    try {
        a = LeLinhaLote(contexto(), c_.linha);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    if (a) mostra(*a);
    else limpar();
}

// Takes the header's lock first and then looks for the batch and the line. In the other order
// another station could delete one of them between the look and the lock. When either is gone, a
// flag tells aposGravar which message to show and the exception stops the write.
void frmMovCTBLotDet::travaAntes() {
    const ContextoLote l = contexto();
    TravaCabecalhoLote(l);
    // Deleted by another station, the batch or the line: no change to compare, said as such.
    if (!LeCabecalhoLote(l)) {
        loteRemovido_ = true;
        throw db::DbError(db::ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    }
    // Tests existence alone, within the batch locked above; whether the line's content has changed
    // is left to the frame's comparison.
    if (banco()
            .snapshot("SELECT 1 FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? "
                      "AND LINHALOTE = ? ",
                      {l.empresa, l.plano, l.lote, PreencheChave(txtLinha->text(), 5)})
            .eof()) {
        linhaRemovida_ = true;
        throw db::DbError(db::ErrNoCurrentRecord, QString::fromUtf8("Nenhum registro atual."), "DAO.Recordset");
    }
}

void frmMovCTBLotDet::f2Data(QLineEdit* campo) { ui::EscolheData(campo); }

void frmMovCTBLotDet::limitaHistorico() {
    // The box holds at most 99 history rows; typing stops there.
    const QString t = txtHistórico->toPlainText();
    if (ContaCaracteres(t) <= LimiteHistorico) return;
    // undo and setPlainText both change the text and would call this method again through
    // textChanged.
    QSignalBlocker b(txtHistórico);
    // Undoing comes first because it takes back the last edit: 30 characters pasted into 4940 give
    // 4970, and the undo returns to 4940. Text set by the program has no edit to undo, so a
    // history of 5000 is still too long afterwards and is cut to its first 4950.
    txtHistórico->undo();
    if (ContaCaracteres(txtHistórico->toPlainText()) > LimiteHistorico)
        txtHistórico->setPlainText(PrimeirosCaracteres(txtHistórico->toPlainText(), LimiteHistorico));
    txtHistórico->moveCursor(QTextCursor::End);
}

} // namespace zeko::accounting
