/*
 * Ties a satellite window to the party window that opened it: shows the party's type, code and
 * name taken from the caller's fields, and hands the focus back to a button there on hiding.
 * AbreSateliteCFT goes through SateliteEmpresaCFT, which installs the focus filter. Two helpers
 * refill a combo box from a query and report a refused field.
 */
#include "registers/parties/SateliteCFT.h"

#include "common/Sessao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

namespace {

// On hiding, the party window gives the focus to its button.
class FocoAoFechar : public QObject {
public:
    FocoAoFechar(QWidget* janela, QWidget* chamador, QString botao)
        : QObject(janela), chamador_(chamador), botao_(std::move(botao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // A spontaneous hide comes from the window system, as when minimizing, and must not move
        // the focus.
        if (evento->type() == QEvent::Hide && !evento->spontaneous() && chamador_) {
            // The satellite frame enables the party window right after this
            // filter; the button needs it enabled to take the focus.
            chamador_->setEnabled(true);
            if (auto* b = chamador_->findChild<QPushButton*>(botao_))
                if (b->isEnabled()) b->setFocus();
        }
        // The event is passed on, so the window and its other filters still receive it.
        return QObject::eventFilter(alvo, evento);
    }

private:
    // Turns null if the party window is destroyed first, which the filter tests before using it.
    QPointer<QWidget> chamador_;
    QString botao_;
};

} // namespace

ui::Satelite* SateliteEmpresaCFT(ui::FormBase* janela, QWidget* parent, const char* botao) {
    auto* satelite = new ui::Satelite(janela, parent);
    // Qt calls the filter installed last first, so the satellite has to be created before this one
    // is added. The filter belongs to the window and is deleted with it.
    if (QWidget* c = satelite->chamador())
        janela->installEventFilter(new FocoAoFechar(janela, c, QString::fromUtf8(botao)));
    return satelite;
}

EmpresaSateliteCFT AbreSateliteCFT(ui::FormBase* janela, QWidget* parent, QGridLayout* lay, int linha, int colunas,
                                   bool comTipo, const char* botao) {
    ui::Satelite* satelite = SateliteEmpresaCFT(janela, parent, botao);
    EmpresaSateliteCFT e;
    // Without a caller the three texts stay empty, but the labels are still created.
    if (QWidget* c = satelite->chamador()) {
        if (auto* tipo = c->findChild<QComboBox*>("txtTipoEmpresa")) e.tipo = tipo->currentText().left(1);
        e.codigo = satelite->textoDoChamador({QString::fromUtf8("txtCódigoEmpresa")});
        e.razaoSocial = satelite->textoDoChamador({"txtRazaoSocial"});
    }
    lay->addWidget(new QLabel("Empresa", janela), linha, 0);
    // With the type shown, type, code and name take columns 1, 2 and 3; without it, code and name
    // take 1 and 2.
    int coluna = 1;
    if (comTipo) {
        e.lbltxtTipo = CriaRotulo(janela, "lbltxtTipo");
        e.lbltxtTipo->setText(e.tipo);
        lay->addWidget(e.lbltxtTipo, linha, coluna++);
    }
    e.lbltxtCodigo = CriaRotulo(janela, "lbltxtCódigo");
    e.lbltxtCodigo->setText(e.codigo);
    lay->addWidget(e.lbltxtCodigo, linha, coluna++);
    e.lbltxtRazaoSocial = CriaRotulo(janela, "lbltxtRazaoSocial");
    e.lbltxtRazaoSocial->setText(e.razaoSocial);
    lay->addWidget(e.lbltxtRazaoSocial, linha, coluna, 1, colunas);
    return e;
}

void EncheListaCFT(QComboBox* lista, const QString& sql, const db::Params& valores) {
    const QString atual = lista->currentText();
    lista->clear();
    for (db::Recordset rs = banco().snapshot(sql, valores); !rs.eof(); rs.moveNext())
        lista->addItem(rs.field(0).toString());
    // Clearing and refilling change the text of an editable combo box, so what the user had typed
    // is put back, even if the new list lacks it.
    lista->setEditText(atual);
}

bool RecusaCFT(ui::FrmCadastro* janela, const FalhaCFT& f) {
    // During validation no control is passed, so the focus is not directed to the refused field.
    return ui::Aviso(f.mensagem, janela->validando() ? nullptr : janela->findChild<QWidget*>(f.campo));
}

} // namespace zeko::registers
