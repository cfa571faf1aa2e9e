/*
 * Maintains the ZekoMenuSel table, one row per function code, through four fields and a grid that
 * lists the whole table. Enter on the key, or choosing a grid row, leads to verificaCodigo, which
 * brings the code to its full width and reads its row. A save passes through valida and then
 * escreve, after which voltaAoCodigo returns to the key. Entering the key field disables the
 * buttons and reloads the grid, so a code must be confirmed before each write. Deleting a function
 * also deletes the authorisations that refer to it, once the user agrees.
 */
#include "registers/shell/frmTabFuncoes.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QScrollBar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::registers {

using namespace zeko::ui;

static const RegisterForm<frmTabFuncoes> registerFrmTabFuncoes("frmTabFuncoes");

namespace {

// Codes are brought to this width before they are looked up or compared, and navegaFuncao builds
// its end markers with it.
constexpr int LarguraCodigo = 8;
constexpr int LarguraTexto = 80;
const QColor Vermelho(Qt::red);

} // namespace

frmTabFuncoes::frmTabFuncoes(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabFuncoes");
    setCodigoAjuda("123");
    // The key is the field exactly as it stands, so it must already have been brought to full
    // width by verificaCodigo.
    defineRegistro({.tabela = "ZekoMenuSel",
                    .chaves = {"Funcao"},
                    .chave = [this] { return db::Params{txtCodigo->text()}; },
                    .mostraAtual = [this] { verificaCodigo(); },
                    .aposGravar = [this](Operacao, bool) { voltaAoCodigo(); },
                    .msgExclusao = QString::fromUtf8("Código não pode ser excluído, há registros associados a ele.")});
    setWindowTitle(LegendaJanela(QString::fromUtf8("Códigos de Funções do Sistema")));
    auto* lay = new QGridLayout(this);
    const QList<Campo> campos = {
        {.nome = "txtCódigo", .rotulo = "Código da Função", .largura = LarguraCodigo, .dica = "Código de Função do Sistema. F2 - Consulta Funções", .nomeRotulo = "lblCódigo"},
        {.nome = "txtDescrição", .rotulo = "Descrição", .largura = LarguraTexto, .dica = "Descrição do menu", .colunas = 3},
        {.nome = "txtNome", .rotulo = "Nome interno da Função", .largura = LarguraTexto, .dica = "Nome interno da função", .colunas = 3},
        {.nome = "txtModulo", .rotulo = "Módulo", .largura = LarguraTexto, .dica = "Módulo da função", .colunas = 3},
    };
    const CamposMontados mc = MontaCampos(this, lay, 0, campos);
    // Next free row of the layout; grid, note and buttons each take their place from it.
    int linha = mc.linha;
    Liga(mc, &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição", &txtNome, "txtNome", &txtModulo, "txtModulo",
         &lblCodigo, "lblCódigo");

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(NomeGrade);
    setDica(grdconsulta,
            QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    grdconsulta->setMinimumSize(760, 300);
    lay->addWidget(grdconsulta, linha++, 0, 1, 4);
    // These columns must keep the order in which preencheGrade fills its cells, or choosing a row
    // would put texts in the wrong fields.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo},
                                    {.coluna = 1, .controle = txtDescricao},
                                    {.coluna = 2, .controle = txtNome},
                                    {.coluna = 3, .controle = txtModulo}});

    lblNota = new QLabel(QString::fromUtf8("As funções podem ser incluídas automaticamente pela opção "
                                           "\"Incluir/Atualizar Funções\" do menu \"? - Sobre\". "
                                           "Deverá ser executado módulo a módulo."),
                         this);
    lblNota->setObjectName("lblNota");
    lblNota->setWordWrap(true);
    lay->addWidget(lblNota, linha++, 0, 1, 4);

    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir um Código de Função do Sistema",
                                .dicaAlterar = "Alterar os dados da Função do Sistema",
                                .dicaExcluir = "Excluir um Código de Função do Sistema",
                                .navegacao = true,
                                .porLinha = 4});
    criaComentario(lay, fim, 4);
    // Browsing shows the function and leaves the key to be confirmed again.
    navegacaoPropria([this] { navegaFuncao(true); }, [this] { navegaFuncao(false); });

    aoEnter(txtCodigo, [this] { return verificaCodigo(); });
    aoEnter(txtDescricao);
    aoEnter(txtNome);
    // Enter on the last field goes to the first enabled button in this order: include for a new
    // code, alter for an existing one, and close when neither is available.
    aoEnter(txtModulo, [this] {
        FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    });
    TiraAspasAoSair({txtDescricao, txtNome, txtModulo});
    aoF2(txtCodigo, [this] {
        AbrePicker(txtCodigo, "frmGridAll", {.titulo = QString::fromUtf8("Selecione um Código"), .sql = "SELECT Funcao as Codigo, Descricao as Nome FROM ZekoMenuSel ORDER BY Funcao ", .ordemTexto = true});
    });
    AoEntrar(this, txtCodigo, [this] { entraCodigo(); });
    // Sorting needs at least one row under the heading.
    ui::LigaGrade(
        grdconsulta, this, [this](int c) { if (grdconsulta->rows() >= 2) ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });

    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

// Every visit of the key asks for Enter again before a write.
void frmTabFuncoes::entraCodigo() {
    DesabilitaBotoesCadastro(this);
    preencheGrade();
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
}

// Confirms the key. A blank one is refused with a message; any other is widened, read, marked in
// red and followed by the description field.
bool frmTabFuncoes::verificaCodigo() {
    // Reset on each check. valida tests this flag as well as the result, because for a blank key
    // the result is merely what Aviso returns.
    codigoRecusado_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        codigoRecusado_ = true;
        return Aviso(QString::fromUtf8("Código de Função do Sistema inválido, verifique e corrija "), txtCodigo);
    }
    // Written back to the field, since the record key, the write and the deletion all take the
    // code from there.
    txtCodigo->setText(PreencheChave(SemAspas(txtCodigo->text()), LarguraCodigo));
    if (!leChave("SELECT * FROM ZekoMenuSel WHERE Funcao = ? ORDER BY Funcao", {txtCodigo->text()})) return false;
    DefineCorTexto(lblCodigo, Vermelho);
    avanca(txtDescricao);
    return true;
}

bool frmTabFuncoes::valida() {
    // Quotes are removed and the width adjusted in the fields themselves, because escreve binds
    // their text directly.
    for (QLineEdit* e : {txtDescricao, txtNome, txtModulo}) e->setText(AjustaLargura(SemAspas(e->text()), LarguraTexto));
    if (!verificaCodigo() || codigoRecusado_) return false;
    // Trimmed for the test: after the width adjustment a description may consist of blanks alone
    // and would not count as empty.
    if (txtDescricao->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtCodigo);
    return true;
}

void frmTabFuncoes::escreve(Operacao op) {
    switch (op) {
    case Operacao::Inclusao:
        banco().execute("INSERT INTO ZekoMenuSel( Funcao, Descricao, Nome, Modulo ) VALUES ( ?, ?, ?, ? )",
                        {txtCodigo->text(), txtDescricao->text(), txtNome->text(), txtModulo->text()});
        break;
    case Operacao::Alteracao:
        // The code appears only in the condition, so altering cannot rename a function. The
        // parameters follow the order of the placeholders, with the key last.
        banco().execute("UPDATE ZekoMenuSel SET Descricao = ?, Nome = ?, Modulo = ? WHERE Funcao = ?",
                        {txtDescricao->text(), txtNome->text(), txtModulo->text(), txtCodigo->text()});
        break;
    case Operacao::Exclusao:
        excluiFuncao();
        break;
    }
}

// Inside the frame's transaction: the authorisations and the function go
// together or not at all.
void frmTabFuncoes::excluiFuncao() {
    const db::Params codigo{txtCodigo->text()};
    const db::Recordset rs = banco().snapshot("SELECT count(*) AS TITULOS FROM AutorizaMatr WHERE Funcao = ?", codigo);
    const int autorizacoes = rs.eof() ? 0 : rs["TITULOS"].toInt();
    if (autorizacoes > 0) {
        // The arrow replaces any busy cursor while the question waits for an answer. Override
        // cursors are stacked, so the restore must run for either answer, and therefore comes
        // before the early return.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const MsgResult r = msgBox(QString::fromUtf8("Existem autorizações associadas a função.\n"
                                                     "Deseja prosseguir com a exclusão?"),
                                   MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO"), 2);
        QApplication::restoreOverrideCursor();
        // Any answer but yes leaves before both deletions, so the function and its authorisations
        // stay.
        if (r != MsgResult::Yes) return;
        // Authorisations go before the function they refer to, so none is left pointing at a
        // deleted code.
        banco().execute("DELETE FROM AutorizaMatr WHERE Funcao = ?", codigo);
    }
    banco().execute("DELETE FROM ZekoMenuSel WHERE Funcao = ?", codigo);
}

void frmTabFuncoes::mostraLinha(const db::Recordset& rs) {
    // The code keeps its trailing blanks, being part of a fixed-width key; the three texts lose
    // theirs for editing.
    txtCodigo->setText(rs["Funcao"].toString());
    txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    txtNome->setText(SemBrancosFinais(rs["Nome"].toString()));
    txtModulo->setText(SemBrancosFinais(rs["Modulo"].toString()));
}

// Focus to the key; entering it (or being there already) refreshes the grid once.
void frmTabFuncoes::voltaAoCodigo() {
    // Setting focus on a field that already has it raises no focus event, and a field that cannot
    // take it raises none either. In both cases entraCodigo is called by hand; otherwise entering
    // the field has already run it.
    const bool jaEstava = txtCodigo->hasFocus();
    txtCodigo->setFocus();
    if (jaEstava || !txtCodigo->hasFocus()) entraCodigo();
}

// Empties the key too, then goes through voltaAoCodigo so that the grid is reloaded.
void frmTabFuncoes::limpa() {
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtCodigo, txtDescricao, txtNome, txtModulo}) e->clear();
    voltaAoCodigo();
}

void frmTabFuncoes::preencheGrade() {
    // Rows whose description holds an ampersand. They are underlined after loading, when the grid
    // has its cells.
    QList<int> menus;
    const bool seguiu = CarregaGrade(this, 4, {{"Função", alinha::Esquerda}, {"Descrição", alinha::Esquerda}, {"Nome", alinha::Esquerda}, {"Módulo", alinha::Esquerda}},
                                     [&](LoteLinhas& lote) {
                                         db::Recordset rs = banco().snapshot("SELECT Funcao, Descricao, Nome, Modulo FROM ZekoMenuSel ORDER BY 1");
                                         lote.reserva(rs.recordCount());
                                         for (; !rs.eof(); rs.moveNext()) {
                                             QString descricao = SemBrancosFinais(rs["Descricao"].toString());
                                             if (descricao.contains('&')) {
                                                 TiraEComercial(descricao);
                                                 // Must be read before novaLinha: the count at this
                                                 // point is the zero-based number of the row about to
                                                 // be added.
                                                 menus << lote.linhas();
                                             }
                                             lote.novaLinha();
                                             lote.celula(0, alinha::Esquerda, rs["Funcao"].toString());
                                             lote.celula(1, alinha::Esquerda, descricao);
                                             lote.celula(2, alinha::Esquerda, SemBrancosFinais(rs["Nome"].toString()));
                                             lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["Modulo"].toString()));
                                         }
                                     });
    // When the load did not go through, the formatting below is skipped.
    if (!seguiu) return;
    for (int r : menus) {
        if (QTableWidgetItem* it = grdconsulta->item(r, 1)) {
            QFont f = it->font();
            f.setUnderline(true);
            it->setFont(f);
        }
    }
    // An empty table leaves only the heading. A blank row is added before the first is fixed, so
    // that one row remains outside the fixed part.
    if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
    grdconsulta->setFixedRows(1);
    grdconsulta->setFixedCols(1);
    int soma = 0;
    for (int c = 0; c < 4; ++c) soma += grdconsulta->colWidth(c);
    // The room inside the frame and the scroll bar.
    const int larguraTwips = int(grdconsulta->viewport()->width() * FlexGrid::twipsPerPixel());
    // Spare width goes to the description column. With 12000 twips of room and columns adding up
    // to 9000, it grows by 2600 and the total becomes 11600, leaving a margin of 400. Columns
    // already that wide are left alone.
    if (soma < larguraTwips - 400) grdconsulta->setColWidth(1, grdconsulta->colWidth(1) + larguraTwips - 400 - soma);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
    grdconsulta->scrollToTop();
    grdconsulta->horizontalScrollBar()->setValue(0);
}

void frmTabFuncoes::escolheLinhaGrade(int r) {
    // The chosen row goes through the same check as a typed key, so it is read from the table
    // again. That matters because the grid shows descriptions without their ampersands.
    if (mostraLinhaGrade(r) && txtCodigo->isEnabled()) verificaCodigo();
}

// The neighbouring function in code order, around the ends.
void frmTabFuncoes::navegaFuncao(bool anterior) {
    // Widened first, since the query compares the code as text with the stored ones.
    txtCodigo->setText(PreencheChave(SemAspas(txtCodigo->text()), LarguraCodigo));
    const QString sql = anterior ? "SELECT * FROM ZekoMenuSel WHERE Funcao < ? ORDER BY Funcao DESC"
                                 : "SELECT * FROM ZekoMenuSel WHERE Funcao > ? ORDER BY Funcao";
    try {
        db::Recordset rs = banco().snapshot(sql, {txtCodigo->text()});
        // Past the last code the search restarts from eight blanks and finds the first; before the
        // first it restarts from ZZZZZZZZ and finds the last. One retry only, so an empty table
        // simply shows nothing.
        if (rs.eof()) {
            txtCodigo->setText(anterior ? QString(LarguraCodigo, 'Z') : QString(LarguraCodigo, ' '));
            rs = banco().snapshot(sql, {txtCodigo->text()});
        }
        if (!rs.eof()) {
            mostraCarregada([&] { mostraLinha(rs); });
        }
    } catch (const std::exception& e) {
        // When FalhaLeitura returns true the method stops here, without moving the focus or
        // reloading the grid.
        if (FalhaLeitura(e)) return;
    }
    // The function shown has not been confirmed, so the buttons go off and the focus returns to
    // the key.
    DesabilitaBotoesCadastro(this);
    voltaAoCodigo();
}

} // namespace zeko::registers
