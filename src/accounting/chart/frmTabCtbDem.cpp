/*
 * Edits the lines of an accounting statement layout, held in CCRegDemostra under company, plan and
 * report code, one line per sequence. Keys are confirmed in cascade, plan then code then sequence,
 * and a red label marks a part already checked. verificaSequencia looks the line up and so decides
 * whether including or altering is open; returning focus to a key field closes both again. Saving
 * runs valida first and then escreve, while deletion and record navigation use this window's own
 * routines. The grid lists the lines under the plan and code typed, and two satellites handle the
 * accounts of a line and the copying of a statement.
 */
#include "accounting/chart/frmTabCtbDem.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/chart/DemonstrativoGravacao.h"
#include "accounting/chart/frmTabCtbRelC.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

using namespace zeko::ui;

// Registered during static initialisation under the same text as the object name; the satellites
// opened below are likewise addressed by such a string.
static const RegisterForm<frmTabCtbDem> registerFrmTabCtbDem("frmTabCtbDem");

namespace {
const QString MsgCodigoEmBranco = QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
} // namespace

// Builds the window top to bottom, then wires it. The grid is filled last, once its headings, its
// field binding and the handlers exist; with plan and code still empty it is loaded for a blank
// key.
frmTabCtbDem::frmTabCtbDem(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCtbDem");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Registro para formar Demonstrativos")));
    setCodigoAjuda("7162");
    auto* lay = new QGridLayout(this);
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas com "
                                                                                "Demostrativo. ",
             .tipo = TipoCampo::Codigo,
             .nomeRotulo = "lblCódigoPlano"},
            {.nome = "txtCodRelatorio", .rotulo = "Código e Titulo da Consulta / Relatório", .largura = 10, .dica = "Código da Consulta/Relatório. F2 - Consulta Códigos", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCodRelatorio"},
            {.nome = "txtDescCodRelatorio", .rotulo = nullptr, .largura = 80, .dica = "Titulo da Consulta/Relatório", .coluna = 2, .colunas = 4},
            {.nome = "txtSequencia", .rotulo = "Sequência", .largura = 4, .dica = "Informe a sequência númerica do lançamento no relatório final.", .nomeRotulo = "lblSequência"},
            {.nome = "txtDescSequencia", .rotulo = "Descritivo do conteúdo da sequência", .largura = 80, .dica = "Titulo da sequencia no relatorio", .colunas = 5},
            {.nome = "cboGrau", .rotulo = "Nível", .largura = 1, .dica = "Informe o Nível de destaque na consulta/relatório", .tipo = TipoCampo::Combo},
            {.nome = "txtSinal", .rotulo = "Sinal", .largura = 1, .dica = "Informe o sinal do Lançamento (D) para débito ou (C) para crédito"},
            {.nome = "txtCodigoGrupo", .rotulo = "Grupo", .largura = 30, .dica = "Informe o Código de grupo das sequências.  F2 - Consulta Codigos previamente cadastrados"},
        });
    // Pairs each member pointer with the field built above through its text name, so a name
    // changed in one list must change in the other. Some names carry accents that the C++ members
    // lack, such as "txtCódigoPlano" for txtCodigoPlano.
    Liga(mc, &txtCodigoPlano, "txtCódigoPlano", &txtCodRelatorio, "txtCodRelatorio", &txtDescCodRelatorio,
         "txtDescCodRelatorio", &txtSequencia, "txtSequencia", &txtDescSequencia, "txtDescSequencia", &txtSinal,
         "txtSinal", &txtCodigoGrupo, "txtCodigoGrupo", &cboGrau, "cboGrau", &lblCodigoPlano, "lblCódigoPlano",
         &lblCodRelatorio, "lblCodRelatorio", &lblSequencia, "lblSequência");
    for (int g = 1; g <= 9; ++g) cboGrau->addItem(QString::number(g));
    // Starts with no level chosen, so verificaGrau refuses the combo until the user picks one or a
    // stored line is shown.
    cboGrau->setCurrentIndex(-1);
    txtDescricaoPlano = CriaRotulo(this, "txtDescriçãoPlano");
    txtMoedaPlano = CriaRotulo(this, "txtMoedaPlano");
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 3);
    lay->addWidget(txtMoedaPlano, 0, 5);
    // mc.linha continues the layout below the fields; every block added from here on advances
    // linha, so a block inserted in between must do the same or widgets share a row.
    int linha = mc.linha;
    chkTotalGrupo = new QCheckBox("Total do Grupo", this);
    chkTotalGrupo->setObjectName("chkTotalGrupo");
    chkTotalGeral = new QCheckBox(QString::fromUtf8("Total das sequências anteriores"), this);
    chkTotalGeral->setObjectName("chkTotalGeral");
    lay->addWidget(chkTotalGrupo, linha, 1, 1, 2);
    lay->addWidget(chkTotalGeral, linha, 3, 1, 3);
    ++linha;
    auto* par = new QButtonGroup(this);
    OptTipoValor[0] = new QRadioButton("Despesa", this);
    OptTipoValor[1] = new QRadioButton("Receita", this);
    // Index 1 (Receita) is placed first, in column 1, and index 0 (Despesa) in column 2. The
    // index, not the position, carries the meaning: mostra and linhaDigitada map 0 to "D" and 1 to
    // "R".
    for (int i : {1, 0}) {
        OptTipoValor[i]->setObjectName(QString("OptTipoValor(%1)").arg(i));
        par->addButton(OptTipoValor[i]);
        lay->addWidget(OptTipoValor[i], linha, i == 1 ? 1 : 2, 1, 1);
    }
    ++linha;
    grdconsulta = criaGrade(lay, linha++, 6,
                            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // Ties grid column 0 to txtSequencia, which is how a clicked row hands its key to
    // verificaSequencia. preencheGrade must therefore keep the sequence in column 0.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtSequencia}});
    linha = criaBotoes(lay, linha, {.dicaIncluir = "Incluir um registro", .dicaAlterar = "Alterar um registro", .dicaExcluir = "Excluir um registro", .navegacao = true, .porLinha = 6});
    cmdAlterar->setText("&Altera");
    BarraBotoes botao(this, lay, linha++);
    cmdContasApur = botao("cmdContasApur", "Co&ntas p/ Apur.", "Atualizar Contas Contábeis para apuração do registro ");
    cmdCopia = botao("cmdCopia", "&Copia", "Copia registros por plano\\código de consulta ");
    criaComentario(lay, linha, 6);

    aoEnterFoca(txtCodigoPlano, [this] { verificaPlano(); });
    aoEnterFoca(txtCodRelatorio, [this] { verificaCodigo(); });
    aoEnterFoca(txtDescCodRelatorio, [this] { txtSequencia->setFocus(); });
    aoEnterFoca(txtSequencia, [this] { verificaSequencia(); });
    aoEnterFoca(txtDescSequencia, [this] { cboGrau->setFocus(); });
    aoEnterFoca(cboGrau, [this] { verificaGrau(); });
    aoEnterFoca(txtSinal, [this] { verificaSinal(); });
    aoEnterFoca(txtCodigoGrupo, [this] { verificaGrupo(); });
    // activated fires on a user's choice only, so mostra can set the level from a stored line
    // without starting the check and moving the focus.
    connect(cboGrau, &QComboBox::activated, this, [this] { verificaGrau(); });
    TiraAspasAoSair({txtDescCodRelatorio, txtDescSequencia});
    LigaBuscaPlanos(this, txtCodigoPlano, QString::fromUtf8("Selecione um Plano"));
    LigaBuscaCodigosDemonstracao(this, txtCodRelatorio, txtCodigoPlano);
    aoF2(txtCodigoGrupo, [this] {
        // Offers only the groups already used under the plan and code typed. Groups have no
        // description here, so a blank stands in for Nome to keep the Codigo/Nome pair that the
        // other pickers also select.
        AbrePicker(txtCodigoGrupo, "frmGridAll", QString::fromUtf8("Selecione um Código de Grupo"),
                   "SELECT DISTINCT CODIGOGRUPO AS Codigo, ' ' AS Nome FROM CCRegDemostra WHERE CodigoEmp = ? "
                   "AND CodigoPlano = ? AND Codigo = ? ORDER BY 1 ",
                   {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()});
    });
    aoF2(txtSequencia, [this] {
        AbrePicker(txtSequencia, "frmGridAll", QString::fromUtf8("Selecione uma Sequência"),
                   "SELECT SEQUENCIA AS Codigo, CODIGOGRUPO AS Nome FROM CCRegDemostra WHERE CodigoEmp = ? "
                   "AND CodigoPlano = ? AND Codigo = ? ORDER BY 1",
                   {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()});
    });
    // Deletion goes through excluir() because it has to ask about associated accounts first;
    // escreve accordingly handles inclusion and alteration only.
    exclusaoPropria([this] { excluir(); });
    navegacaoPropria([this] { passa(true); }, [this] { passa(false); });
    connect(cmdContasApur, &QPushButton::clicked, this, [this] { contasApuracao(); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
    // The signal covers the whole application, so focoMudou compares the widget with the key
    // fields and ignores the rest. Passing this as context ends the connection when the window is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
    LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); },
        [this](int r) {
            // The row supplies just the key; the line is then read again from the database, which
            // also sets the buttons by what is stored now rather than by what the grid showed.
            if (mostraLinhaGrade(r)) verificaSequencia();
        });
    DesabilitaBotoesCadastro(this);
    cmdContasApur->setEnabled(false);
    preencheGrade();
}

// Callers pass at most one true: including is for a sequence not yet stored, altering for a stored
// one. Deleting and the accounts button follow alterar, since both need an existing line.
void frmTabCtbDem::edicao(bool incluir, bool alterar) {
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterar);
    cmdExcluir->setEnabled(alterar);
    cmdContasApur->setEnabled(alterar);
}

// Entering a key field withdraws the confirmation of that field and of those depending on it: the
// plan resets three labels, the code two, the sequence one. The write buttons go off as well, so a
// key that is being retyped cannot be written before verificaSequencia has looked it up.
void frmTabCtbDem::focoMudou(QWidget* agora) {
    const QColor normal = palette().color(QPalette::ButtonText);
    if (agora == txtCodigoPlano) {
        edicao(false, false);
        for (QLabel* l : {lblCodigoPlano, lblCodRelatorio, lblSequencia}) DefineCorTexto(l, normal);
        preencheGrade();
    } else if (agora == txtCodRelatorio) {
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        for (QLabel* l : {lblCodRelatorio, lblSequencia}) DefineCorTexto(l, normal);
        preencheGrade();
    } else if (agora == txtSequencia) {
        edicao(false, false);
        DefineCorTexto(lblSequencia, normal);
    }
}

bool frmTabCtbDem::verificaPlano() {
    if (!ConferePlanoRegistro(txtCodigoPlano, txtDescricaoPlano, txtMoedaPlano, lblCodigoPlano)) return false;
    avanca(txtCodRelatorio);
    return true;
}

bool frmTabCtbDem::verificaCodigo() {
    // Copying stays off until a stored statement is found further down; a blank or new code leaves
    // nothing to copy.
    cmdCopia->setEnabled(false);
    if (txtCodRelatorio->text().trimmed().isEmpty()) {
        txtDescCodRelatorio->clear();
        return Aviso(MsgCodigoEmBranco, txtCodRelatorio);
    }
    TextoDoCodigo(txtCodRelatorio);
    DefineCorTexto(lblCodRelatorio, Qt::red);
    // During validation the stored heading is not fetched, because it would replace the title just
    // typed and switch txtSequencia to another line right before the write.
    if (validando()) return true;
    try {
        const std::optional<CabecaDemonstrativo> c =
            CabecaDe({sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()});
        // An unknown code is not an error but the start of a new statement: the old title is
        // cleared, focus goes to the title, and the answer is still true.
        if (!c) {
            txtDescCodRelatorio->clear();
            txtDescCodRelatorio->setFocus();
            return true;
        }
        txtDescCodRelatorio->setText(c->titulo);
        txtSequencia->setText(c->sequencia);
        cmdCopia->setEnabled(true);
        txtSequencia->setFocus();
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    return true;
}

// Normalises the sequence and looks the line up. Not found opens inclusion, found opens
// alteration; a failed read answers false and leaves the buttons as they were.
bool frmTabCtbDem::verificaSequencia() {
    const std::optional<QString> seq = SequenciaDemonstrativo(txtSequencia->text());
    if (!seq) return Aviso(QString::fromUtf8("Sequência inválida, não pode estar em branco."), txtSequencia);
    txtSequencia->setText(*seq);
    try {
        const std::optional<LinhaDemonstrativo> l =
            LeLinha({sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()}, *seq);
        edicao(!l, bool(l));
        // The stored values are shown only outside validation; otherwise the edits about to be
        // saved would be overwritten by the old line.
        if (l && !validando()) mostra(*l);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    preencheGrade();
    DefineCorTexto(lblSequencia, Qt::red);
    avanca(txtDescSequencia);
    return true;
}

bool frmTabCtbDem::verificaGrau() {
    const QString g = cboGrau->currentText().trimmed();
    // With the length fixed at one character, the text comparison amounts to a digit test: "0"
    // sorts before "1" and "A" after "9", so both fail, as do an empty choice and "10".
    if (g.size() != 1 || g < "1" || g > "9") return Aviso(QString::fromUtf8("Grau inválido, verifique e corrija."), cboGrau);
    avanca(txtSinal);
    return true;
}

bool frmTabCtbDem::verificaSinal() {
    if (txtSinal->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Sinal inválido, deverá ser informado."), txtSinal);
    // Upper-casing comes before the comparison, so "d" is accepted and stored as "D". Blanks are
    // not trimmed from the field: " d" becomes " D" and is refused.
    txtSinal->setText(txtSinal->text().toUpper());
    if (txtSinal->text() != "D" && txtSinal->text() != "C")
        return Aviso(QString::fromUtf8("Sinal inválido, verifique e corrija."), txtSinal);
    avanca(txtCodigoGrupo);
    return true;
}

bool frmTabCtbDem::verificaGrupo() {
    // The group is optional: blank passes at once, without the width adjustment and without
    // advancing the focus.
    if (txtCodigoGrupo->text().trimmed().isEmpty()) return true;
    txtCodigoGrupo->setText(AjustaLargura(txtCodigoGrupo->text(), 4));
    avanca(chkTotalGrupo);
    return true;
}

// Fills the detail fields only; plan, code, title and sequence are left to the callers. A
// tipoValor other than "D" or "R" leaves the radio buttons as the previous line set them.
void frmTabCtbDem::mostra(const LinhaDemonstrativo& l) {
    txtDescSequencia->setText(l.tituloDet);
    cboGrau->setCurrentText(l.grau);
    txtSinal->setText(l.sinal);
    txtCodigoGrupo->setText(l.grupo);
    chkTotalGrupo->setChecked(l.totalGrupo);
    chkTotalGeral->setChecked(l.totalGeral);
    if (l.tipoValor == "D") OptTipoValor[0]->setChecked(true);
    else if (l.tipoValor == "R") OptTipoValor[1]->setChecked(true);
}

bool frmTabCtbDem::valida() {
    // Quotes are removed and the group is brought to width 4 before the checks, so what is checked
    // is what linhaDigitada later reads.
    txtCodigoGrupo->setText(AjustaLargura(SemAspas(txtCodigoGrupo->text()), 4));
    txtDescCodRelatorio->setText(SemAspas(txtDescCodRelatorio->text()));
    txtDescSequencia->setText(SemAspas(txtDescSequencia->text()));
    // The order follows the key cascade, and && stops at the first failure, so the user gets one
    // message with the focus on its field. verificaSequencia also looks the line up again and sets
    // the buttons afresh.
    if (!(verificaPlano() && verificaCodigo() && verificaSequencia() && verificaGrau() && verificaSinal() &&
          verificaGrupo()))
        return false;
    if (!OptTipoValor[0]->isChecked() && !OptTipoValor[1]->isChecked())
        return Aviso(QString::fromUtf8("Indicador da situação do valor deverá ser informado"), OptTipoValor[0]);
    return true;
}

LinhaDemonstrativo frmTabCtbDem::linhaDigitada() const {
    LinhaDemonstrativo l;
    l.sequencia = txtSequencia->text();
    l.tituloDet = txtDescSequencia->text();
    l.grau = cboGrau->currentText().trimmed();
    l.grupo = txtCodigoGrupo->text();
    l.totalGrupo = chkTotalGrupo->isChecked();
    l.totalGeral = chkTotalGeral->isChecked();
    // Neither button checked would come out as "R"; valida rules that case out, so it has to run
    // before this.
    l.tipoValor = OptTipoValor[0]->isChecked() ? "D" : "R";
    l.sinal = txtSinal->text();
    return l;
}

void frmTabCtbDem::escreve(Operacao op) {
    const ChaveDemonstrativo d{sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()};
    // The buttons go off before the write, which keeps the same line from being sent twice;
    // confirming the sequence again turns them back on.
    edicao(false, false);
    if (op == Operacao::Inclusao) IncluiLinha(d, txtDescCodRelatorio->text(), linhaDigitada());
    else if (op == Operacao::Alteracao) AlteraLinha(d, txtDescCodRelatorio->text(), linhaDigitada());
}

void frmTabCtbDem::aposGravar(Operacao op, bool gravou) {
    Q_UNUSED(op)
    if (gravou) preencheGrade();
    // Focus returns to the sequence whether or not the write succeeded, ready for the next line;
    // the grid is reloaded only when something was stored.
    txtSequencia->setFocus();
}

// Deletes the line of the key shown, asking first when accounts hang on it. Answering anything but
// Yes leaves the data and the buttons untouched. After the delete, or after a refusal because of
// associated records, the grid is reloaded and focus goes to the sequence.
void frmTabCtbDem::excluir() {
    const ChaveDemonstrativo d{sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text()};
    const QString seq = txtSequencia->text();
    GuardaJanela guarda(this);
    try {
        if (ContasDaLinha(d, seq) > 0 &&
            msgBox(QString::fromUtf8("Registro possui Contas Contábeis associadas.\n\rDeseja prosseguir com a "
                                     "exclusão? "),
                   MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) !=
                MsgResult::Yes) {
            txtSequencia->setFocus();
            return;
        }
        edicao(false, false);
        Ampulheta a;
        ExcluiLinha(d, seq);
    } catch (const std::exception& e) {
        // Three outcomes: associated records give their own message and fall through to the
        // reload; a failure for which FalhaGravacao answers true ends here; otherwise fechada() is
        // asked, after the message handling, so that the grid and fields are not touched once the
        // window is closed.
        if (ClassificaFalha(e, true) == FalhaBanco::Associado)
            msgBox(QString::fromUtf8("Registro não pode ser excluído, há registros associados a ele."), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        else if (FalhaGravacao(e) || guarda.fechada())
            return;
    }
    preencheGrade();
    txtSequencia->setFocus();
}

void frmTabCtbDem::contasApuracao() {
    if (!cmdContasApur->isEnabled()) return;
    // A totalling line sums other lines and takes no accounts of its own, so either total box
    // stops the action before any validation.
    if (chkTotalGeral->isChecked() || chkTotalGrupo->isChecked()) {
        msgBox(QString::fromUtf8("Registros totalizadores são restrictos a soma de valores totais de outros registros"));
        return;
    }
    bool ok;
    {
        // The inner block ends validation mode before the satellite opens; otherwise the mode
        // would still be on during that call and the checks would skip loading stored data.
        EmValidacao v(this);
        ok = valida();
    }
    if (ok) Satelite::abre("frmTabCtbDemD", this);
}

void frmTabCtbDem::copia() {
    {
        EmValidacao v(this);
        // Only plan and code are needed, as the copy concerns the whole statement; sequence and
        // detail fields may be empty or incomplete.
        if (!(verificaPlano() && verificaCodigo())) return;
    }
    Satelite::abre("frmTabCtbDemC", this);
}

void frmTabCtbDem::limpa() {
    Ampulheta a;
    edicao(false, false);
    for (QLineEdit* e : {txtCodigoPlano, txtCodRelatorio, txtDescCodRelatorio, txtSequencia, txtDescSequencia,
                         txtCodigoGrupo, txtSinal})
        e->clear();
    txtDescricaoPlano->clear();
    txtMoedaPlano->clear();
    chkTotalGrupo->setChecked(false);
    chkTotalGeral->setChecked(false);
    const QColor normal = palette().color(QPalette::ButtonText);
    for (QLabel* l : {lblCodigoPlano, lblCodRelatorio, lblSequencia}) DefineCorTexto(l, normal);
    const bool jaNoPlano = QApplication::focusWidget() == txtCodigoPlano;
    txtCodigoPlano->setFocus();
    // focoMudou normally runs through the focus signal, but Qt sends none if the field already had
    // the focus or could not take it. In those two cases it is called directly, so the grid is
    // emptied of the old statement either way and not loaded twice.
    if (jaNoPlano || QApplication::focusWidget() != txtCodigoPlano) focoMudou(txtCodigoPlano);
}

void frmTabCtbDem::preencheGrade() {
    // The keys are fitted to their column widths, 3 and 10, because this also runs while the
    // fields hold text that no check has normalised yet.
    const ChaveDemonstrativo d{sessao().EmpresaCodigo, ChaveDaColuna(txtCodigoPlano->text(), 3),
                               ChaveDaColuna(txtCodRelatorio->text(), 10)};
    if (!CarregaGrade(this, 8,
                      {{"Seq.", alinha::Esquerda}, {"Descritivo", alinha::Esquerda}, {"Grau", alinha::Centro}, {"S", alinha::Centro}, {"Grupo", alinha::Esquerda}, {"Total no Grupo", alinha::Centro}, {"Total Geral", alinha::Centro}, {"Tipo", alinha::Centro}},
                      [&](LoteLinhas& lote) {
                          // The read happens inside the callback, so its failure is CarregaGrade's
                          // to handle; on a false answer TerminaGrade is skipped. The cells below
                          // must keep the order of the headings above, eight in each.
                          const QList<LinhaDemonstrativo> linhas = LinhasDe(d);
                          lote.reserva(int(linhas.size()));
                          for (const LinhaDemonstrativo& l : linhas) {
                              lote.novaLinha();
                              lote.celula(0, alinha::Esquerda, l.sequencia);
                              lote.celula(1, alinha::Esquerda, l.tituloDet);
                              lote.celula(2, alinha::Centro, l.grau);
                              lote.celula(3, alinha::Centro, l.sinal);
                              lote.celula(4, alinha::Esquerda, l.grupo);
                              lote.celula(5, alinha::Centro, l.totalGrupo ? "S" : "N");
                              lote.celula(6, alinha::Centro, l.totalGeral ? "S" : "N");
                              lote.celula(7, alinha::Centro, l.tipoValor, "W");
                          }
                      }))
        return;
    TerminaGrade(*grdconsulta, 8, 1);
}

// Steps to the neighbouring statement, backwards when anterior is true, and shows the line that
// comes with it. The fields are normalised first because the search starts from their contents.
void frmTabCtbDem::passa(bool anterior) {
    CodigoDoCampo<codigo::Plano>(txtCodigoPlano);
    TextoDoCodigo(txtCodRelatorio);
    std::optional<PassoDemonstrativo> p;
    try {
        p = PassaDemonstrativo(sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodRelatorio->text(), anterior);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return;
    }
    if (!p) {
        // At either end the key jumps to the opposite extreme, so the next press in the same
        // direction goes round. Going forward past the last statement leaves "000" and ten blanks,
        // from which the following step reaches the first one. Title, sequence and grid stay as
        // they are.
        txtCodigoPlano->setText(anterior ? "999" : "000");
        txtCodRelatorio->setText(anterior ? "ZZZZZZZZZZ" : QString(10, ' '));
        return;
    }
    txtCodigoPlano->setText(p->plano);
    txtCodRelatorio->setText(p->codigo);
    txtDescCodRelatorio->setText(p->titulo);
    txtSequencia->setText(p->sequencia);
    try {
        // The line is shown here because the checks below run in validation mode, where
        // verificaSequencia does not call mostra.
        if (const auto l = LeLinha({sessao().EmpresaCodigo, p->plano, p->codigo}, p->sequencia)) mostra(*l);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return;
    }
    EmValidacao v(this);
    // The checks set labels, buttons and grid for the new key. verificaCodigo turns copying off
    // and, in validation mode, returns before turning it on again, so it is enabled here for a
    // statement known to exist.
    if (verificaPlano() && verificaCodigo() && verificaSequencia()) cmdCopia->setEnabled(true);
}

bool frmTabCtbDem::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    // F3 narrows the choice to plans that already have statement lines, unlike the general plan
    // search on F2. On other controls F3 opens nothing, yet the answer is still true and the base
    // class does not see the key.
    if (controle == txtCodigoPlano)
        AbrePicker(controle, "frmGridAll", QString::fromUtf8("Selecione um Plano"),
                   "SELECT DISTINCT D.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM CCRegDemostra D, PLANO P "
                   "WHERE D.CODIGOEMP = ? AND P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO ORDER BY 1 ",
                   {sessao().EmpresaCodigo});
    return true;
}

} // namespace zeko::accounting
