/*
 * Searches the program's functions by description and shows them in a grid that can be printed or
 * used to open a menu. consultar runs executaConsulta, which reads the matching rows, fills the
 * grid, underlines the menus and has marcaModuloAtual paint or filter the current module's rows.
 * The grid itself holds state used later: the underline marks a menu for abreMenu and imprimir,
 * and columns 2 and 3 carry the function code and the name matched against the menu actions. An
 * enabled cmdImprimir means that a result is on show, and reconsulta relies on it.
 */
#include "shell/frmGridConFun.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "common/ui/Picker.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "shell/mdiMain.h"
#include "common/ui/Formulario.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zeko::shell {
namespace {

const ui::RegisterForm<frmGridConFun> registro("frmGridConFun");

// A menu's direct options have a code one or two characters longer that starts
// with the menu's code.
QString testePai(const QString& x, bool naTabelaDeMenus) {
    // The condition either opens a WHERE clause or continues one with AND. The outer parentheses
    // keep the OR below from escaping into the rest of the query.
    QString s = naTabelaDeMenus ? " WHERE ((RTRIM(" : "  AND ((RTRIM(";
    // Cuts the option's code by one or two characters to get the codes its menu may have: option
    // "1203" gives "120" and "12". ZEKOMENUSEL1 is a fixed alias that the calling query has to
    // declare.
    const QString corte = SubstrSql("ZEKOMENUSEL1.Funcao", "1", TamanhoSql("RTRIM(ZEKOMENUSEL1.Funcao)") + " - %1");
    s += x + ".Funcao) = " + corte.arg(1) + ") ";
    s += "  OR   (RTRIM(" + x + ".Funcao) = " + corte.arg(2) + ")) ";
    return s;
}

// The underline, set by executaConsulta from the "&" in the description, is the only mark in the
// grid that a row is a menu. Changing the font of column 0 elsewhere would change what abreMenu
// accepts and imprimir stars.
bool sublinhada(ui::FlexGrid* g, int row) {
    QTableWidgetItem* it = g->item(row, 0);
    return it && it->font().underline();
}

// Red is the mark marcaModuloAtual puts on the current module's rows and then uses to choose which
// ones to keep.
bool vermelha(ui::FlexGrid* g, int row) {
    QTableWidgetItem* it = g->item(row, 0);
    return it && it->foreground().color() == QColor(Qt::red);
}

} // namespace

// Text with a wildcard of its own is used untouched, blanks included; other text is searched for
// anywhere in the description. "banco" becomes "%banco%", "banco%" stays as it is, and an empty
// field gives "%%", which matches any description that is not null.
QString frmGridConFun::Padrao(const QString& texto) {
    if (texto.contains('%') || texto.contains('_')) return texto;
    return "%" + texto.trimmed() + "%";
}

frmGridConFun::frmGridConFun(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmGridConFun");
    auto* lay = new QGridLayout(this);
    auto* label1 = new QLabel(QString::fromUtf8("Descrição da Função"), this);
    label1->setObjectName("Label1");
    txtFuncaoInicial = new QLineEdit(this);
    txtFuncaoInicial->setObjectName("txtFuncaoInicial");
    chkModuloAtual = new QCheckBox(QString::fromUtf8("Mostar só as opções do módulo atual"), this);
    chkModuloAtual->setObjectName("chkModuloAtual");
    chkTodos = new QCheckBox(QString::fromUtf8("Mostar os menus independente da pesquisa"), this);
    chkTodos->setObjectName("chkTodos");
    chkTodos->setChecked(true);
    lblCorAtual = new ui::RotuloValor(this);
    lblCorAtual->setObjectName("lblCorAtual");
    lblCorAtual->setFixedSize(12, 12);
    lblCorAtual->setStyleSheet("background-color: red;");
    lblAtual = new QLabel(QString::fromUtf8("Opções do Módulo Atual"), this);
    lblAtual->setObjectName("lblAtual");
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    cmdConsultar = ui::CriaBotao(this, "cmdConsultar", "&Consultar");
    cmdImprimir = ui::CriaBotao(this, "cmdImprimir", "&Imprimir");
    cmdLimpar = ui::CriaBotao(this, "cmdLimpar", "&Limpar");
    cmdFim = ui::CriaBotao(this, "cmdFim", "&Fim");
    // The two hidden fields hold the names of the authorisation and function tables. They are
    // joined into the SQL as they stand, so they must remain plain table names.
    txtArqMatr = new QLineEdit("AutorizaMatr", this);
    txtArqMatr->setObjectName("txtArqMatr");
    txtArqMatr->hide();
    txtArqMenu = new QLineEdit("ZekoMenuSel", this);
    txtArqMenu->setObjectName("txtArqMenu");
    txtArqMenu->hide();
    auto* comentario = new QLabel(this);
    comentario->setObjectName(QString::fromUtf8("lblComentário"));
    lay->addWidget(label1, 0, 0);
    lay->addWidget(txtFuncaoInicial, 0, 1, 1, 3);
    lay->addWidget(chkModuloAtual, 1, 1);
    lay->addWidget(chkTodos, 2, 1);
    lay->addWidget(lblCorAtual, 1, 2);
    lay->addWidget(lblAtual, 1, 3);
    lay->addWidget(grdconsulta, 3, 0, 1, 4);
    lay->addWidget(cmdConsultar, 4, 0);
    lay->addWidget(cmdImprimir, 4, 1);
    lay->addWidget(cmdLimpar, 4, 2);
    lay->addWidget(cmdFim, 4, 3);
    lay->addWidget(comentario, 5, 0, 1, 4);

    setDica(txtFuncaoInicial, QString::fromUtf8("Informe a descrição da função que deseja consultar. Use % ou _ para "
                                                "definir filtros. F2 - Consulta Funções"));
    setDica(chkModuloAtual, QString::fromUtf8("Selecione caso deseje consultar só as opções do módulo em uso."));
    setDica(chkTodos, QString::fromUtf8("Selecione caso deseje consultar os menus independente da pesquisa."));
    setDica(cmdConsultar, QString::fromUtf8("Iniciar a consulta conforme os parâmetros informados"));
    setDica(cmdLimpar, QString::fromUtf8("Cancelar a operação em andamento"));
    setDica(cmdFim, "Termina o programa");
    setDica(grdconsulta, QString::fromUtf8("Consultando conforme parâmetros solicitados. Selecione a opção de menu "
                                           "para abrir um programa. F2-Copia seleção"));
    // The handlers for Enter return false because they place the focus themselves or run the
    // query, so the usual move to the next field must not follow.
    aoEnter(txtFuncaoInicial, [this] {
        if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
        else if (cmdFim->isEnabled()) cmdFim->setFocus();
        return false;
    });
    aoEnter(chkModuloAtual, [this] {
        reconsulta();
        return false;
    });
    aoEnter(chkTodos, [this] {
        reconsulta();
        return false;
    });
    aoF2(txtFuncaoInicial, [this] {
        ui::AbrePicker(txtFuncaoInicial, "frmGridAll", {.titulo = QString::fromUtf8("Selecione uma Função"), .sql = "SELECT DISTINCT Descricao AS CODIGO, Modulo AS NOME FROM " + txtArqMenu->text() + " ORDER BY 1 ", .ordemTexto = true});
    });
    ui::TiraAspasAoSair({txtFuncaoInicial});
    // With the filter on, the rows left all belong to the current module and lose their red, so
    // the colour legend is hidden along with it.
    connect(chkModuloAtual, &QCheckBox::clicked, this, [this] {
        lblCorAtual->setVisible(!chkModuloAtual->isChecked());
        lblAtual->setVisible(!chkModuloAtual->isChecked());
        reconsulta();
    });
    connect(chkTodos, &QCheckBox::clicked, this, &frmGridConFun::reconsulta);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridConFun::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmGridConFun::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGridConFun::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &frmGridConFun::abreMenu);

    // Also tells reconsulta that there is no result to refresh yet.
    cmdImprimir->setEnabled(false);
    grdconsulta->hide();
    setWindowTitle(QString::fromUtf8("Consulta Funções - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNome.trimmed() + ") - " +
                   ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
}

void frmGridConFun::ativada() {}

// A changed option repeats the query only if a result is already on show; otherwise the focus just
// goes to cmdConsultar. limpando_ keeps it idle while limpar resets the controls.
void frmGridConFun::reconsulta() {
    if (limpando_) return;
    if (cmdImprimir->isEnabled()) consultar();
    else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
}

// Buttons and grid are switched off while the query runs, and the grid comes back only with a
// result. An empty search leaves cmdImprimir off and returns to the text field. An exception
// closes the main window as well as this form, so that path does not restore the buttons.
void frmGridConFun::consultar() {
    ui::DesabilitaBotoesNavegacao(this, "N");
    txtFuncaoInicial->setText(SemAspas(txtFuncaoInicial->text()));
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grdconsulta->hide();
    grdconsulta->setEnabled(false);
    bool ok = false;
    try {
        ok = executaConsulta();
    } catch (const std::exception& e) {
        // Override cursors are stacked, so each way out has to undo the one set above exactly
        // once, here before the error box appears.
        QApplication::restoreOverrideCursor();
        MostraErro(e);
        if (auto* m = mdiMain::principal()) m->close();
        close();
        return;
    }
    QApplication::restoreOverrideCursor();
    cmdConsultar->setEnabled(true);
    cmdImprimir->setEnabled(ok);
    ui::HabilitaBotoesNavegacao(this, "N");
    if (!ok) {
        ui::msgBox(QString::fromUtf8("Não existe informação para os parâmetros informados."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        txtFuncaoInicial->setFocus();
        return;
    }
    grdconsulta->setEnabled(true);
    grdconsulta->show();
    grdconsulta->setFocus();
}

// False when nothing the user may use matches.
bool frmGridConFun::executaConsulta() {
    const QString A = txtArqMatr->text(), M = txtArqMenu->text();
    const QString empresa = sessao().EmpresaCodigo;
    const QString P = Padrao(txtFuncaoInicial->text());
    db::Database& db = banco();
    const MatriculasDoUsuario ids = DireitosDoUsuario(db, empresa, sessao().UsuarioMatricula);
    // With no ids the queries read the function table alone; otherwise each row must also be tied
    // to one of the user's authorisations through R.
    const bool restrito = !ids.vazio();
    db::Params doUsuario{empresa};
    // Every casing of the id: one set, as the authorisations register shows it.
    const QString R = " WHERE " + A + ".CodigoEmp = ?   AND  " + ids.condicao(A + ".Matricula", doUsuario) +
                      "   AND  " + A + ".Funcao    = " + M + ".Funcao ";
    // Copies the values belonging to R and adds the patterns after them. The order has to follow
    // the question marks in the SQL text, where R comes before the LIKE.
    auto comPadrao = [&doUsuario](std::initializer_list<QString> padroes) {
        db::Params p = doUsuario;
        for (const QString& v : padroes) p.push_back(v);
        return p;
    };
    // A first query only finds out whether any description matches, so that an empty search
    // returns before the grid is touched.
    db::Recordset existe =
        restrito ? db.snapshot("SELECT DISTINCT CodigoEmp AS EMPRESA FROM " + A + ", " + M + " " + R + "  AND  " + M +
                                   ".Descricao LIKE ?  ORDER BY 1 ",
                               comPadrao({P}))
                 : db.snapshot("SELECT DISTINCT Funcao AS EMPRESA FROM " + M + "  WHERE " + M +
                                   ".Descricao LIKE ?  ORDER BY 1 ",
                               {P});
    if (existe.eof() || existe.field(0).isNull()) return false;

    grdconsulta->setRows(1);
    grdconsulta->setCols(4);
    // Only columns 0 and 1 get a title and a width below. Columns 2 and 3 carry the function code
    // for marcaModuloAtual and the name for abreMenu.
    ui::ZeraLargurasGradeDoForm(1, this, 4);
    const QString titulos[] = {QString::fromUtf8("Descrição"), QString::fromUtf8("Módulo")};
    for (int c = 0; c < 2; ++c) {
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, 1, titulos[c]);
        grdconsulta->setTextMatrix(0, c, titulos[c]);
    }
    grdconsulta->setColWidth(0, 5750);
    grdconsulta->setColWidth(1, 2750);

    const QString S = "SELECT  " + M + ".Funcao AS Funcao, " + M + ".Descricao AS DescricaoF, " + M +
                      ".Modulo AS MODULO,  " + M + ".Nome   AS NOME ";
    QString sql;
    db::Params params;
    const bool todos = chkTodos->isChecked();
    if (restrito) {
        if (todos) {
            // The option's row may be held under another casing of the id than
            // the menu's: both are the user's, as the menu bar applies them.
            params = comPadrao({P});
            // Called at this point on purpose: its values must land in params after the first P
            // and before the second, as its condition stands between the two LIKEs in the text.
            const QString daOpcao = ids.condicao("AUTORIZAMATR1.Matricula", params);
            params.push_back(P);
            // This half lists menus only, those with "&" in the description. A menu enters if its
            // own description matches or if one of its direct options, authorised for the user and
            // not itself a menu, matches. Searching "bancos" thus shows menu "12" because option
            // "1203" has that word.
            sql += S + " FROM " + A + ", " + M + " " + R + "  AND  ((" + M + ".Descricao LIKE ?)  OR (EXISTS (SELECT "
                                                                             "'1' FROM " +
                   A + " AUTORIZAMATR1, " + M + " ZEKOMENUSEL1  WHERE AUTORIZAMATR1.CodigoEmp = " + A +
                   ".CodigoEmp   AND  " + daOpcao + " " + testePai(A, false) +
                   "  AND  AUTORIZAMATR1.Funcao    = ZEKOMENUSEL1.Funcao   AND  ZEKOMENUSEL1.Descricao LIKE ?   AND  "
                   "ZEKOMENUSEL1.Descricao NOT LIKE '%&%')))   AND  " +
                   M + ".Descricao LIKE '%&%'  UNION ALL ";
        }
        sql += S + " FROM " + A + ", " + M + " " + R + "  AND  " + M + ".Descricao LIKE ? ";
        const db::Params resto = comPadrao({P});
        params.insert(params.end(), resto.begin(), resto.end());
    } else {
        if (todos) {
            // Same rule for menus as in the restricted query, but without the authorisation table:
            // testePai compares the function table with its own alias and opens the inner WHERE.
            // The two question marks take the two P values set below.
            sql += S + " FROM " + M + "  WHERE ((" + M + ".Descricao LIKE ?)  OR (EXISTS (SELECT '1' FROM " + M +
                   " ZEKOMENUSEL1 " + testePai(M, true) + "  AND  ZEKOMENUSEL1.Descricao LIKE ?   AND  "
                                                          "ZEKOMENUSEL1.Descricao NOT LIKE '%&%')))   AND  " +
                   M + ".Descricao LIKE '%&%'  UNION ALL ";
            params = {P, P};
        }
        sql += S + " FROM " + M + "  WHERE " + M + ".Descricao LIKE ? ";
        params.push_back(P);
    }
    // Both branches end with the half that lists plain matches, so this lands in its WHERE.
    // Leaving out "&" there keeps the halves of the UNION ALL apart; a matching menu would
    // otherwise come twice.
    if (todos) sql += "  AND  " + M + ".Descricao NOT LIKE '%&%' ";
    // Sorting by position, on function code and module, serves the union as well as the single
    // query. It puts "12" before "1203", so a menu stands above its options, and brings repeated
    // rows together for the comparison with anterior below.
    sql += " ORDER BY 1,3";

    db::Recordset rs = db.snapshot(sql, params);
    if (rs.eof()) {
        grdconsulta->setRows(2);
        grdconsulta->setTextMatrix(1, 0, "Sem movimento");
    }
    ui::LoteLinhas lote(1, this);
    QList<int> menus;
    QString anterior;
    for (; !rs.eof(); rs.moveNext()) {
        const QString funcao = rs["Funcao"].toString().trimmed();
        // A function held under two casings of the id is listed once.
        const QString linha = funcao + '|' + rs["MODULO"].toString() + '|' + rs["NOME"].toString();
        if (restrito && linha == anterior) continue;
        anterior = linha;
        QString descricao = SemBrancosFinais(rs["DescricaoF"].toString());
        if (descricao.contains('&')) {
            TiraEComercial(descricao);
            // Noted before novaLinha, while the count still equals the index the new row will get.
            // The underline itself waits until grava has created the cells.
            menus << lote.linhas();
        }
        lote.novaLinha();
        // One dash per character of the code shows the depth: "12" gives "--Tabelas" and "1203"
        // gives "----Bancos".
        lote.celula(0, 1, QString(funcao.size(), '-') + descricao);
        lote.celula(1, 1, SemBrancosFinais(rs["MODULO"].toString()));
        lote.texto(2, SemBrancosFinais(rs["Funcao"].toString()));
        lote.texto(3, SemBrancosFinais(rs["NOME"].toString()));
    }
    lote.grava();
    // The widths are fixed whatever the texts.
    grdconsulta->setColWidth(0, 5750);
    grdconsulta->setColWidth(1, 2750);
    // The indexes in menus hold only while no row has been removed, so this has to run before
    // marcaModuloAtual. Rows that stay keep their font.
    for (int r : menus) {
        QFont f = grdconsulta->item(r, 0)->font();
        f.setUnderline(true);
        grdconsulta->item(r, 0)->setFont(f);
    }
    marcaModuloAtual();
    if (grdconsulta->rows() > 1) {
        grdconsulta->setFixedRows(1);
        grdconsulta->setRow(1);
        grdconsulta->setCol(0);
    }
    return true;
}

// Paints the rows whose function code belongs to a menu action of the main window and, when
// chkModuloAtual is checked, removes the others. Without a main window no code is collected, so no
// row is painted.
void frmGridConFun::marcaModuloAtual() {
    QSet<QString> codigos;
    if (auto* m = mdiMain::principal()) {
        for (QAction* a : m->itensMenu()) {
            // An action without the property reads as 0 and is skipped, as is one whose name does
            // not start with "mnu" in any casing.
            const int ajuda = a->property("HelpContextID").toInt();
            if (a->objectName().left(3).toUpper() == "MNU" && ajuda != 0) codigos.insert(QString::number(ajuda));
        }
    }
    for (int r = 1; r < grdconsulta->rows(); ++r) {
        const QString funcao = grdconsulta->textMatrix(r, 2).trimmed();
        // Codes are compared as text on their first eight characters: "1234567890" is looked up as
        // "12345678", and "012" does not match an action numbered 12.
        if (funcao.isEmpty() || funcao == "0" || !codigos.contains(funcao.left(8).trimmed())) continue;
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* it = grdconsulta->item(r, c)) it->setForeground(QColor(Qt::red));
    }
    if (!chkModuloAtual->isChecked()) return;
    // Removing a row shifts those below it, so the search starts again from row 1 each time. With
    // only the title and one unpainted row left, the cells are blanked instead of removing the
    // row, and the loop ends.
    for (;;) {
        int alvo = -1;
        for (int r = 1; r < grdconsulta->rows() && alvo < 0; ++r)
            if (!vermelha(grdconsulta, r)) alvo = r;
        if (alvo < 0) break;
        if (grdconsulta->rows() > 2) {
            grdconsulta->removeRow(alvo);
        } else {
            for (int r = 0; r < grdconsulta->rows(); ++r)
                for (int c = 0; c < grdconsulta->cols(); ++c) grdconsulta->setTextMatrix(r, c, "");
            break;
        }
    }
    // The rows still here passed the filter, so the colour no longer tells them apart and goes
    // back to the normal text colour.
    for (int r = 1; r < grdconsulta->rows(); ++r)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* it = grdconsulta->item(r, c)) it->setForeground(grdconsulta->palette().text());
}

// Opens the selected menu at the mouse pointer. Blank rows and the title row are ignored, and a
// row that is not underlined is refused with a message. A menu absent from the main window is
// reported with its module; one that is hidden, disabled or without a submenu is reported as not
// permitted.
void frmGridConFun::abreMenu() {
    const int r = grdconsulta->row();
    if (r < 1 || grdconsulta->textMatrix(r, 3).isEmpty()) return;
    grdconsulta->setCol(0);
    if (!sublinhada(grdconsulta, r)) {
        ui::msgBox(QString::fromUtf8("Selecione uma opção de menu (opção sublinhada)"));
        return;
    }
    // Names are compared without trailing blanks and in upper case, so the stored name need not
    // have the casing of the action's object name. If several actions match, the last one is used.
    const QString nome = SemBrancosFinais(grdconsulta->textMatrix(r, 3)).toUpper();
    QAction* achada = nullptr;
    if (auto* m = mdiMain::principal())
        for (QAction* a : m->itensMenu())
            if (SemBrancosFinais(a->objectName()).toUpper() == nome) achada = a;
    if (!achada) {
        ui::msgBox(QString::fromUtf8("Opção selecionada pertence ao módulo: ") + grdconsulta->textMatrix(r, 1));
        return;
    }
    if (!achada->isVisible() || !achada->isEnabled() || !achada->menu()) {
        ui::msgBox(QString::fromUtf8("Não tem permissão para a opção selecionada"));
        return;
    }
    achada->menu()->popup(QCursor::pos());
}

void frmGridConFun::limpar() {
    // setChecked does not emit clicked, so the handler that shows the colour legend does not run;
    // that is why the two labels are shown by hand below.
    limpando_ = true;
    cmdImprimir->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    chkModuloAtual->setChecked(false);
    chkTodos->setChecked(true);
    lblCorAtual->show();
    lblAtual->show();
    txtFuncaoInicial->clear();
    txtFuncaoInicial->setFocus();
    limpando_ = false;
}

// Expects margem_ and the font to be set already by imprimir, because column positions are
// multiples of the width of "W". Columns count from 1, so column 1 starts at the margin and column
// 102 lies 101 widths to its right.
void frmGridConFun::imprimeCabecalho(int pagina) {
    print::Printer& p = ui::Impressora();
    const double w = p.textWidth("W");
    auto em = [&](int coluna, const QString& texto) {
        p.currentX = margem_ + (coluna - 1) * w;
        p.print(texto, false);
    };
    auto fimLinha = [&] { p.print(); };
    const double y = p.currentY;
    p.line(margem_, y, margem_ + 155 * w, y);
    em(1, SufixoTituloRelatorio(QString::fromUtf8("Consulta Funções")) + sessao().EmpresaNome);
    em(139, QString::fromUtf8("PÁGINA :"));
    em(151, QLocale().toString(pagina).rightJustified(5));
    fimLinha();
    QString titulo = QString::fromUtf8("RELAÇÃO DE FUNÇÕES");
    titulo += chkModuloAtual->isChecked() ? QString::fromUtf8(" DO MÓDULO ") + QApplication::applicationName().toUpper()
                                          : QString::fromUtf8(" DE TODOS OS MÓDULOS");
    if (chkTodos->isChecked()) titulo += " MOSTRANDO MENUS INDEPENDENTE DA PESQUISA";
    em(1, titulo);
    em(133, "DATA :");
    em(140, QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm"));
    fimLinha();
    fimLinha();
    em(1, QString::fromUtf8("DESCRIÇÃO DA FUNÇÃO: ") + txtFuncaoInicial->text());
    fimLinha();
    fimLinha();
    em(1, QString::fromUtf8("DESCRIÇÃO"));
    em(102, QString::fromUtf8("MÓDULO"));
    fimLinha();
    p.line(margem_, p.currentY, margem_ + 155 * w, p.currentY);
}

// Prints the rows as the grid holds them, without a new query, so the module filter already
// applied counts here too. Giving up in either printer step only restores the buttons.
void frmGridConFun::imprimir() {
    ui::DesabilitaBotoesNavegacao(this, "N");
    if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(2)) {
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    ui::ImprimeDocumento([this](print::Printer& p) {
        p.setFontName("Courier New");
        p.setFontSize(8);
        p.setFontBold(false);
        const double w = p.textWidth("W");
        // Centres a block of 155 characters. This needs the fixed-pitch font chosen above, and has
        // to precede the first imprimeCabecalho, which reads margem_.
        margem_ = (p.scaleWidth() - 155 * w) / 2;
        const int linhasPorPagina = int(p.scaleHeight() / p.textHeight("H"));
        // 9999 forces a header before the first row, and pagina still being 0 keeps newPage from
        // leaving a blank sheet in front.
        int linhas = 9999, pagina = 0;
        for (int r = 1; r < grdconsulta->rows(); ++r) {
            if (linhas == 9999 || linhas + 1 >= linhasPorPagina) {
                if (pagina > 0) p.newPage();
                imprimeCabecalho(++pagina);
                // The space for the header is counted as 9 lines. If 60 lines fit, rows are
                // printed while the count runs from 9 to 58, which makes 50 rows per page.
                linhas = 9;
            }
            const QString prefixo = sublinhada(grdconsulta, r) ? "* " : "  ";
            p.currentX = margem_;
            // The text is padded or cut to 100 characters, so a long description cannot run into
            // the module, which starts at column 102 and takes the remaining 54 of the 155.
            p.print((prefixo + grdconsulta->textMatrix(r, 0).trimmed()).leftJustified(100, ' ', true), false);
            p.currentX = margem_ + 101 * w;
            p.print(grdconsulta->textMatrix(r, 1).trimmed().leftJustified(54, ' ', true));
            ++linhas;
        }
    });
    ui::HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

} // namespace zeko::shell
