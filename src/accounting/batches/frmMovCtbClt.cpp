/*
 * Copies a batch to a new code within the same plan, with a new description and date. Enter in a
 * field runs its check, which on success moves the focus to the next one; the code checks also
 * reload the two grids that show source and target. CarregaGradesCopiaLote decides from the line
 * counts whether the copy button may be on. Pressing it repeats the checks in order with modo_
 * set, which keeps the focus still, and then copia writes and reloads the grids to show the
 * outcome.
 */
#include "accounting/batches/frmMovCtbClt.h"

#include "accounting/batches/GradeLote.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/common/CampoPlano.h"
#include "accounting/queries/FormatoConsulta.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCtbClt> registerFrmMovCtbClt("frmMovCtbClt");

using lote::aviso;

namespace {

// Colour of a code's label once the code has been accepted; normalizaDesde takes it back.
const QColor Vermelho(0xFF, 0, 0);
const QString MsgCodigoBranco = QString::fromUtf8("Código inválido, não pode estar em branco.");

struct Coluna {
    const char* titulo;
    int alinhamento;
};
const Coluna ColunasCopia[ColunasGradeCopia] = {{"Linha", ui::alinha::Esquerda}, {"Conta Contábil", ui::alinha::Esquerda}, {"Documento", ui::alinha::Esquerda}, {"Número", ui::alinha::Esquerda}, {"Data Lanc.", ui::alinha::Centro}, {"Débito", ui::alinha::Direita}, {"Crédito", ui::alinha::Direita}};
// Position of "Número" in the table above, the column that absorbs the spare width. It must follow
// if the columns are reordered.
constexpr int ColunaNumero = 3;

} // namespace

frmMovCtbClt::frmMovCtbClt(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCtbClt", "7213", QString::fromUtf8("Copia de Lote Contábil"));
    using ui::TipoCampo;
    // The plan row, then the window's own rows.
    const QList<ui::Campo> proprios = {
        {.nome = "txtCódigoLote", .rotulo = "Lote a Copiar", .largura = 10, .dica = "Informe o Número do Lote a copiar. F2 - Consulta Lotes.", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCódigoLote"},
        {.nome = "txtDescriçãoLote", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2, .colunas = 2},
        {.nome = "txtCódigoNovoLote", .rotulo = "Novo Lote", .largura = 10, .dica = "Informe o Número do Novo Lote.", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCódigoNovoLote"},
        {.nome = "txtDescriçãoNovoLote", .rotulo = nullptr, .largura = 50, .dica = "Descrição do Novo Lote de Lançamentos (até 50 caracteres)", .coluna = 2, .colunas = 2},
        {.nome = "txtDataInicial", .rotulo = "Nova Data", .dica = "Informe a nova data para os lançamentos do Lote Contábil, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data}};
    const ui::CamposMontados campos = ui::MontaCampos(this, lay, 0, lote::CamposPlanoLote() + proprios);
    // Read as a number, the mounted fields give the next free layout row, from which the grids and
    // buttons are placed.
    int linha = campos;
    auto campo = [&campos](const char* nome) { return campos.texto(nome); };
    auto rotuloDe = [&campos](const char* nome) { return campos.rotulo(nome); };
    // The lookups go by the names in the field lists, so renaming a field there means renaming it
    // here. The three plan fields come from CamposPlanoLote.
    txtCódigoPlano = campo("txtCódigoPlano");
    txtDescriçãoPlano = campo("txtDescriçãoPlano");
    txtMoedaPlano = campo("txtMoedaPlano");
    txtCódigoLote = campo("txtCódigoLote");
    txtDescriçãoLote = campo("txtDescriçãoLote");
    txtCódigoNovoLote = campo("txtCódigoNovoLote");
    txtDescriçãoNovoLote = campo("txtDescriçãoNovoLote");
    txtDataInicial = campo("txtDataInicial");
    lblCódigoPlano = rotuloDe("lblCódigoPlano");
    lblCódigoLote = rotuloDe("lblCódigoLote");
    lblCódigoNovoLote = rotuloDe("lblCódigoNovoLote");

    auto rotulo = [&](const QString& texto, const char* nome, int r, int c) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, r, c);
        return l;
    };
    // A batch's grid and its totals below it.
    auto bloco = [&](const char* titulo, const char* nomeTitulo, const char* nomeGrade, const char* dica,
                     const char* linhas, const char* debitos, const char* creditos, const char* valor,
                     QLabel** totais[4]) {
        // A block uses four rows and leaves linha at the start of the next one. Starting at 5, the
        // title goes to 5, the grid to 6, the captions to 7 and the figures to 8, and linha ends
        // at 9.
        rotulo(QString::fromUtf8(titulo), nomeTitulo, linha++, 0);
        auto* g = new ui::FlexGrid(this);
        g->setObjectName(nomeGrade);
        setDica(g, QString::fromUtf8(dica));
        lay->addWidget(g, linha++, 0, 1, 4);
        rotulo("Linhas", "", linha, 0);
        rotulo(QString::fromUtf8("Total Débitos"), "", linha, 1);
        rotulo(QString::fromUtf8("Total Créditos"), "", linha, 2);
        rotulo("Valor do Lote", "", linha++, 3);
        int c = 0;
        for (const char* nome : {linhas, debitos, creditos, valor}) {
            *totais[c] = rotulo({}, nome, linha, c);
            (*totais[c])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ++c;
        }
        ++linha;
        return g;
    };
    // Addresses of the label members, filled in by bloco. Their order must match the names passed
    // to it: lines, debits, credits, batch value.
    QLabel** imp[4] = {&lblTotalLancamentosImp, &lblTotalDebitosImp, &lblTotalCreditosImp, &lblValorLoteImp};
    grdconsulta = bloco("Lote Contábil a copiar", "lblLoteCopiar", "grdconsulta", "Lote Contábil a copiar. F2-Copia seleção",
                        "lblTotalLancamentosImp", "lblTotalDebitosImp", "lblTotalCreditosImp", "lblValorLoteImp",
                        imp);
    QLabel** novo[4] = {&lblTotalLancamentos, &lblTotalDebitos, &lblTotalCreditos, &lblValorLote};
    grdConsultaT = bloco("Novo Lote Contábil", "lblNovoLote", "grdConsultaT", "Lote Contábil copiado. F2-Copia seleção",
                         "lblTotalLancamentos", "lblTotalDebitos", "lblTotalCreditos", "lblValorLote", novo);

    ui::BarraBotoes botao(this, lay, linha, true);
    cmdCopiar = botao("cmdCopiar", "&Copiar", "Iniciar a Consulta no período", 0);
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", 1);
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", 2);
    lay->addWidget(new ui::RotuloComentario(this), ++linha, 0, 1, 4);

    aoEnter(txtCódigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtCódigoLote, [this] { return verificaLote(); });
    aoEnter(txtCódigoNovoLote, [this] { return verificaNovoLote(); });
    aoEnter(txtDescriçãoNovoLote, [this] { return verificaDescricao(); });
    aoEnter(txtDataInicial, [this] { return verificaData(); });
    LigaBuscaPlanos(this, txtCódigoPlano, "Selecione um Plano");
    // The plan is read when F2 is pressed, so the list follows whatever plan is in the field at
    // that moment.
    aoF2(txtCódigoLote, [this] {
        lote::abreListaCodigos(txtCódigoLote, "Selecione um Lote a Copiar",
                               "SELECT CODIGOLOTE AS Codigo, DESCRICAO AS Nome FROM LOTECONTABIL WHERE CodigoEmp = ? "
                               "and CodigoPlano = ?  ORDER BY 1 ",
                               {sessao().EmpresaCodigo, PreencheChave(txtCódigoPlano->text(), 3)});
    });
    aoF2(txtDataInicial, [this] { ui::EscolheData(txtDataInicial); });
    aoF2(grdConsultaT, [this] { ui::CopiaGradeAreaTransferencia(*grdConsultaT); });
    // A date of six digits takes its century on leaving.
    lote::aoFoco(txtDataInicial, QEvent::FocusOut, [e = txtDataInicial] {
        QString d = lote::digitos(e);
        // Eight digits already carry the century. A shorter or empty entry is left as typed for
        // verificaData to judge.
        if (d.size() != 6) return;
        ExpandeAnoData(d);
        e->setText(d);
    });
    // Numbers the key fields 0, 1 and 2 in the order of the labels in normalizaDesde; the two
    // lists must stay in step.
    int n = 0;
    for (QLineEdit* chave : {txtCódigoPlano, txtCódigoLote, txtCódigoNovoLote})
        lote::aoFoco(chave, QEvent::FocusIn, [this, n = n++] { normalizaDesde(n); });

    connect(cmdCopiar, &QPushButton::clicked, this, [this] { copiar(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    cmdCopiar->setEnabled(false);
    grdconsulta->setVisible(false);
    grdConsultaT->setVisible(false);
}

// The plan always comes from the plan field, so source and target can differ only in the batch
// code.
ContextoLote frmMovCtbClt::contexto(const QString& lote) const {
    return LoteDaSessao(txtCódigoPlano->text(), lote);
}

// Going back to a key field withdraws the approval of that field and of those after it. Entering
// the batch to copy (1) resets its label and the new batch's, while the plan keeps its mark.
// Copying stays off until the grids are loaded again.
void frmMovCtbClt::normalizaDesde(int campo) {
    cmdCopiar->setEnabled(false);
    const QColor normal = palette().color(QPalette::ButtonText);
    QLabel* rotulos[] = {lblCódigoPlano, lblCódigoLote, lblCódigoNovoLote};
    // Runs from the given field to the last one, because the later codes were checked under the
    // earlier ones.
    for (int i = campo; i < 3; ++i) ui::DefineCorTexto(rotulos[i], normal);
}

bool frmMovCtbClt::verificaPlano() {
    const std::optional<PlanoLote> p =
        lote::confirmaPlano(txtCódigoPlano, txtDescriçãoPlano, txtMoedaPlano, lblCódigoPlano,
                            [](const QString& plano, QString& m) { return VerificaPlanoCopia(sessao().EmpresaCodigo, plano, m); });
    planoInvalido_ = !p;
    if (!p) return false;
    // During the full check before a copy the plan is only verified: no code is proposed and the
    // focus stays put.
    if (!modo_.isEmpty()) return true;
    // A code is proposed only into an empty field, so one already typed by the user survives a
    // second Enter on the plan.
    if (txtCódigoNovoLote->text().trimmed().isEmpty()) {
        txtDescriçãoNovoLote->clear();
        if (!lote::propoeCodigoLote(p->codigo, txtCódigoNovoLote)) return false;
    }
    txtCódigoLote->setFocus();
    return true;
}

bool frmMovCtbClt::verificaLote() {
    loteInvalido_ = false;
    txtDescriçãoLote->clear();
    if (txtCódigoLote->text().trimmed().isEmpty()) {
        loteInvalido_ = true;
        return aviso(MsgCodigoBranco, txtCódigoLote);
    }
    std::optional<CabecalhoLote> c;
    try {
        const ContextoLote l = contexto(ui::CodigoDoCampo<codigo::Lote>(txtCódigoLote).texto());
        c = LeCabecalhoLote(l);
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    if (!c) {
        loteInvalido_ = true;
        return aviso(MsgLoteNaoCadastrado, txtCódigoLote);
    }
    ui::DefineCorTexto(lblCódigoLote, Vermelho);
    txtDescriçãoLote->setText(c->descricao);
    // False here means that the window was closed during the load, so its fields must not be
    // touched again.
    if (!CarregaGradesCopiaLote()) return false;
    // Moving the focus fires normalizaDesde(2), which turns copying off again even though the load
    // may just have allowed it. It comes back when verificaNovoLote reloads the grids.
    if (modo_.isEmpty()) txtCódigoNovoLote->setFocus();
    return true;
}

bool frmMovCtbClt::verificaNovoLote() {
    novoInvalido_ = false;
    if (txtCódigoNovoLote->text().trimmed().isEmpty()) {
        novoInvalido_ = true;
        return aviso(MsgCodigoBranco, txtCódigoNovoLote);
    }
    // The answer is kept until the grids are loaded, so that a refused code shows the lines of the
    // batch that already holds it.
    bool existe = false;
    try {
        const ContextoLote l = contexto(ui::CodigoDoCampo<codigo::Lote>(txtCódigoNovoLote).texto());
        existe = LeCabecalhoLote(l).has_value();
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    if (!CarregaGradesCopiaLote()) return false;
    if (existe) {
        novoInvalido_ = true;
        return aviso(QString::fromUtf8("Lote já cadastrado, verifique e corrija."), txtCódigoNovoLote);
    }
    ui::DefineCorTexto(lblCódigoNovoLote, Vermelho);
    // The description is not a key field, so this move leaves the copy button as the load set it.
    if (modo_.isEmpty()) txtDescriçãoNovoLote->setFocus();
    return true;
}

bool frmMovCtbClt::verificaDescricao() {
    descricaoInvalida_ = false;
    if (txtDescriçãoNovoLote->text().trimmed().isEmpty()) {
        descricaoInvalida_ = true;
        return aviso(QString::fromUtf8("Descrição do lote deverá ser informada, verifique e corrija."),
                     txtDescriçãoNovoLote);
    }
    // Quotes are removed before the text is fitted to 50, the length the field's hint announces.
    // The field shows the result, and copia takes the description from there.
    txtDescriçãoNovoLote->setText(PreencheChave(SemAspas(txtDescriçãoNovoLote->text()), 50));
    if (modo_.isEmpty()) txtDataInicial->setFocus();
    return true;
}

bool frmMovCtbClt::verificaData() {
    dataInvalida_ = false;
    QString data = lote::digitos(txtDataInicial);
    QString mensagem;
    // Created before the check, because the window may be closed while it runs; the fields are
    // used again only after fechada has been asked.
    GuardaJanela guarda(this);
    try {
        mensagem = Mostrado(VerificaDataCopia(contexto(txtCódigoNovoLote->text()), data));
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return false;
    }
    if (guarda.fechada()) return false;
    if (!mensagem.isEmpty()) {
        dataInvalida_ = true;
        return aviso(mensagem, txtDataInicial);
    }
    // The check works on the bare digits in data, and the field is then set from that same
    // variable.
    txtDataInicial->setText(data);
    // The copy button can still be off here, for instance when the date is confirmed before the
    // codes, and then the focus stays where it is.
    if (modo_.isEmpty() && cmdCopiar->isEnabled()) cmdCopiar->setFocus();
    return true;
}

bool frmMovCtbClt::ValidaCamposCopia() {
    // Any text in modo_ makes the checks skip their focus moves. Those moves would fire
    // normalizaDesde, which clears the labels and turns copying off in the middle of the check.
    modo_ = "V";
    // The order matters: both codes are looked up under the plan, and the first refusal stops the
    // rest. The result is held in ok so that modo_ is cleared after a refusal too, or Enter would
    // no longer move between the fields.
    const bool ok = verificaPlano() && verificaLote() && verificaNovoLote() && verificaDescricao() && verificaData();
    modo_.clear();
    return ok;
}

void frmMovCtbClt::copiar() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaCamposCopia(); }, [this](const GuardaJanela&) { return copia(); });
}

// The copy itself; false when it leaves the buttons off (the main window closing).
bool frmMovCtbClt::copia() {
    cmdCopiar->setEnabled(false);
    const ContextoLote origem = contexto(txtCódigoLote->text());
    // Only the batch code is taken from the second context, as company and plan are those of the
    // source. The date needs its full year: six digits such as 150324 would give an invalid QDate.
    const PedidoCopia pedido{origem, contexto(txtCódigoNovoLote->text()).lote, txtDescriçãoNovoLote->text(),
                             QDate::fromString(lote::digitos(txtDataInicial), "ddMMyyyy")};
    // This starting value stands when the write fails on a locked record. The switch then adds no
    // second message, and the reload turns copying back on, as the new code still names no batch.
    ResultadoCopia r = ResultadoCopia::Copiado;
    QString proximo;
    RecusaPeriodo recusa = RecusaPeriodo::Nenhuma;
    {
        pickers::Ampulheta a;
        try {
            // The two extra results have meaning only for their own outcome: proximo when the code
            // is taken, recusa when the period is refused.
            r = CopiaLote(pedido, &proximo, &recusa);
        } catch (const std::exception& e) {
            // A locked record: its message shown, nothing written; the copy may be tried again.
            if (ui::FalhaGravacao(e)) return false;
        }
    }
    switch (r) {
    // Both outcomes end without a message; the reloaded grids show what is now stored.
    case ResultadoCopia::Copiado:
    case ResultadoCopia::OrigemSemLinhas:
        break;
    case ResultadoCopia::CodigoEmUso:
        // Another station took the code: the next free one is proposed.
        aviso(proximo.isEmpty() ? MsgCodigosLoteEsgotados : MensagemCodigoEmUso(proximo));
        // Put in the field before the reload below, which then looks up the free code and can
        // allow copying at once.
        if (!proximo.isEmpty()) txtCódigoNovoLote->setText(proximo);
        break;
    case ResultadoCopia::OrigemInexistente:
        aviso(MsgLoteNaoCadastrado);
        break;
    case ResultadoCopia::PeriodoRecusado:
        aviso(MensagemRecusaPeriodo(recusa));
        break;
    }
    // After a successful copy the new code names a batch, so this reload leaves the button off and
    // the same copy cannot be repeated.
    return CarregaGradesCopiaLote();
}

// Fills one grid and its four totals. The flag is 1 for the batch to copy and 2 for the new one,
// and the same number goes to each grid helper so that they work on the same grid.
void frmMovCtbClt::carregaGrade(int flag, const QString& lote, QLabel* linhas, QLabel* debito, QLabel* credito,
                                QLabel* valor, int& quantidade) {
    ui::FlexGrid& g = *ui::GradeDoForm(flag, this);
    // Hidden while it is rebuilt, and shown again only after the rows and widths are in place.
    g.setVisible(false);
    g.setRows(1);
    g.setCols(ColunasGradeCopia);
    g.setFixedRows(0);
    g.setFixedCols(0);
    ui::ZeraLargurasGradeDoForm(flag, this, ColunasGradeCopia);
    for (int c = 0; c < ColunasGradeCopia; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(ColunasCopia[c].titulo));
        ui::AjustaCelulaGradeDoForm(flag, this, 0, c, ColunasCopia[c].alinhamento, g.textMatrix(0, c));
    }
    GradeCopia d;
    try {
        d = CarregaGradeCopia(contexto(lote));
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        return;
    }
    ui::LoteLinhas lg(flag, this);
    lg.reserva(int(d.linhas.size()) + 1);
    for (const QStringList& l : d.linhas) {
        lg.novaLinha();
        for (int c = 0; c < ColunasGradeCopia; ++c) lg.celula(c, ColunasCopia[c].alinhamento, l[c]);
    }
    // A blank row closes the list. With it even an empty or unknown batch has a second row, which
    // fixing the titles and selecting row 1 below rely on. Three lines give five rows: titles,
    // lines and blank.
    lg.novaLinha();
    lg.grava();
    // "Número" takes the spare width.
    int soma = 0;
    for (int c = 0; c < ColunasGradeCopia; ++c) soma += g.colWidth(c);
    const int util = pickers::LarguraGradeTwips(g) - 400;
    // With 8600 usable, columns adding up to 7000 and "Número" at 1200, it grows to 1200 + 8600 -
    // 7000 = 2800. Columns that already fill the width are left alone.
    if (soma < util) g.setColWidth(ColunaNumero, g.colWidth(ColunaNumero) + util - soma);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRow(1);
    g.setCol(0);
    g.setVisible(true);
    linhas->setText(FormataQuantidade(d.quantidade));
    debito->setText(FormataValorLote(d.debito));
    credito->setText(FormataValorLote(d.credito));
    valor->setText(FormataValorLote(d.valorLote));
    // Tells an empty batch from one that does not exist: 12 lines give 12, a batch without lines
    // gives 0, and an unknown code gives -1.
    quantidade = d.existe ? d.quantidade : -1;
}

bool frmMovCtbClt::CarregaGradesCopiaLote() {
    GuardaJanela guarda(this);
    // Off before the load, so that an early return cannot leave copying allowed on old counts.
    cmdCopiar->setEnabled(false);
    pickers::Ampulheta a;
    carregaGrade(1, txtCódigoLote->text(), lblTotalLancamentosImp, lblTotalDebitosImp, lblTotalCreditosImp,
                 lblValorLoteImp, linhasOrigem_);
    // Asked after each load, since the window may be closed during it; the labels and counts of a
    // closed window must not be used.
    if (guarda.fechada()) return false;
    carregaGrade(2, txtCódigoNovoLote->text(), lblTotalLancamentos, lblTotalDebitos, lblTotalCreditos, lblValorLote,
                 linhasNovo_);
    if (guarda.fechada()) return false;
    // A new code that names a batch, even an empty one, is never copied into.
    cmdCopiar->setEnabled(linhasOrigem_ > 0 && linhasNovo_ < 0);
    return true;
}

void frmMovCtbClt::limpar() {
    cmdCopiar->setEnabled(true);
    grdconsulta->setVisible(false);
    grdConsultaT->setVisible(false);
    normalizaDesde(0);
    cmdCopiar->setEnabled(true);
    GuardaJanela guarda(this);
    const Descricao plano = Mostrado(ObtemPlanoAtual());
    if (guarda.fechada()) return;
    // Without a current plan the field is left blank for the user to fill in.
    txtCódigoPlano->setText(plano.value_or(QString()).trimmed());
    for (QLineEdit* e : {txtDescriçãoPlano, txtMoedaPlano, txtCódigoLote, txtDescriçãoLote, txtCódigoNovoLote,
                         txtDescriçãoNovoLote, txtDataInicial})
        e->clear();
    for (QLabel* l : {lblTotalLancamentosImp, lblTotalLancamentos}) l->setText("0");
    for (QLabel* l : {lblTotalDebitosImp, lblTotalCreditosImp, lblValorLoteImp, lblTotalDebitos, lblTotalCreditos,
                      lblValorLote})
        l->setText("0,00");
    // Two zeros do not meet the copy condition, which wants lines in the source and a negative
    // count for the new code.
    linhasOrigem_ = linhasNovo_ = 0;
    // Coming from another control, this fires the plan field's focus hook. normalizaDesde(0) then
    // turns copying off until the codes have been checked again.
    txtCódigoPlano->setFocus();
}

} // namespace zeko::accounting
