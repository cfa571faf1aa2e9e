/*
 * Lets a user look up, insert and list rows of TESTE, and adds a chooser, a question and a
 * printout. Enter in the code field fetches the name, and a double-click in the grid copies a code
 * back without fetching it. Printing is locked until gravar has stored a record. The chooser and
 * the question leave their outcome in the comment label, where it can be read afterwards.
 */
#include "support/FrmTeste.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zeko::test {

static const ui::RegisterForm<FrmTeste> registerFrmTeste("frmTeste");

FrmTeste::FrmTeste(QWidget* parent) : QWidget(parent) {
    setObjectName("frmTeste");
    setWindowTitle("Teste");
    auto* lay = new QVBoxLayout(this);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName("txtCodigo");
    txtCodigo->installEventFilter(this);
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QString::fromUtf8("lblComentário"));
    grdconsulta = new QTableWidget(0, 2, this);
    grdconsulta->setObjectName("grdconsulta");
    // The item exists for each row because consultar fills column 0 of every row it inserts.
    connect(grdconsulta, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { txtCodigo->setText(grdconsulta->item(r, 0)->text()); });
    lay->addWidget(txtCodigo);
    lay->addWidget(txtNome);
    lay->addWidget(grdconsulta);
    lay->addWidget(lblComentario);
    auto button = [&](const char* name, const char* caption, void (FrmTeste::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        lay->addWidget(b);
        return b;
    };
    button("cmdGravar", "&Gravar", &FrmTeste::gravar);
    button("cmdConsultar", "&Consultar", &FrmTeste::consultar);
    button("cmdEscolher", "&Escolher", &FrmTeste::escolher);
    button("cmdPergunta", "&Pergunta", &FrmTeste::perguntar);
    // gravar finds this button again by its object name, so the two names must stay equal.
    button("cmdImprimir", "&Imprimir", &FrmTeste::imprimir)->setEnabled(false);
}

// Catches Return before the line edit does; returning true consumes the key. The keypad's Enter
// has another code in Qt, Key_Enter, and passes on like other events.
bool FrmTeste::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCodigo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        codigoConfirmado();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmTeste::codigoConfirmado() {
    db::Recordset rs = banco().snapshot("SELECT NOME FROM TESTE WHERE CODIGO = ?", {txtCodigo->text()});
    // An unknown code only brings the message: the name field keeps its text and the focus is not
    // moved.
    if (rs.eof()) {
        ui::msgBox(QString::fromUtf8("Código não cadastrado"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    txtNome->setText(rs["NOME"].toString().trimmed());
    txtNome->setFocus();
}

void FrmTeste::gravar() {
    try {
        // If the insert throws, t goes out of scope without a commit before the handler shows its
        // message. On success the commit comes before the message box, so the record does not wait
        // for the user's answer.
        db::Transaction t(banco());
        banco().execute("INSERT INTO TESTE (CODIGO, NOME) VALUES (?, ?)", {txtCodigo->text(), txtNome->text()});
        t.commit();
        ui::msgBox(QString::fromUtf8("Registro incluído"));
        findChild<QPushButton*>("cmdImprimir")->setEnabled(true);
    } catch (const db::DbError& e) {
        // A duplicate key has its own wording; other database errors show just their number.
        if (e.number() == db::ErrDuplicateKey) ui::msgBox(QString::fromUtf8("Código já cadastrado"));
        else ui::msgBox(QString("Error #  %1\r").arg(e.number()));
    }
}

void FrmTeste::consultar() {
    db::Recordset rs = banco().snapshot("SELECT CODIGO, NOME FROM TESTE ORDER BY CODIGO");
    // Without this a second click would append the same rows again. The table owns the items set
    // below and deletes them with their rows.
    grdconsulta->setRowCount(0);
    for (; !rs.eof(); rs.moveNext()) {
        const int r = grdconsulta->rowCount();
        grdconsulta->insertRow(r);
        grdconsulta->setItem(r, 0, new QTableWidgetItem(rs["CODIGO"].toString()));
        grdconsulta->setItem(r, 1, new QTableWidgetItem(rs["NOME"].toString()));
    }
}

void FrmTeste::escolher() {
    FrmEscolha dlg(this);
    if (dlg.exec() == QDialog::Accepted) txtNome->setText(dlg.escolhido);
    // Set after OK and Cancel alike, so the label tells that the modal dialog has returned, not
    // what was chosen.
    lblComentario->setText("escolha encerrada");
}

void FrmTeste::perguntar() {
    const auto r = ui::msgBox("Confirma?", ui::MsgButtons::YesNo, ui::MsgIcon::Question);
    // Whatever result is not Yes counts as Não.
    lblComentario->setText(r == ui::MsgResult::Yes ? "Sim" : QString::fromUtf8("Não"));
}

void FrmTeste::imprimir() {
    auto p = print::printers().open({}, {}, print::Orientation::Portrait, 1);
    p->setFontName("Courier New");
    p->setFontSize(10);
    p->print("RELATORIO DE TESTE");
    // Starts the second line five blanks in. The width depends on the current font, so name and
    // size must be set before it is measured.
    p->currentX = p->textWidth("     ");
    p->print(txtCodigo->text() + " " + txtNome->text());
    p->endDoc();
}

FrmEscolha::FrmEscolha(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEscolha");
    auto* lay = new QVBoxLayout(this);
    lstOpcoes = new QListWidget(this);
    lstOpcoes->setObjectName("lstOpcoes");
    lstOpcoes->addItems({"ALFA", "BETA", "GAMA"});
    lay->addWidget(lstOpcoes);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOk");
    lay->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        // With no current item escolhido stays empty, but the dialog is still accepted, and
        // escolher then clears the name.
        if (lstOpcoes->currentItem()) escolhido = lstOpcoes->currentItem()->text();
        accept();
    });
    auto* cancel = new QPushButton("&Cancelar", this);
    cancel->setObjectName("cmdCancelar");
    lay->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace zeko::test
