/*
 * Shows the text found by a request's SELECT in a small read-only window. The constructor builds
 * the widgets and leaves the box empty; definePedido then takes the request and fills it, so it
 * has to be called before there is anything to read.
 */
#include "pickers/frmConsTextoVarEm.h"

#include "common/ui/Picker.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmConsTextoVarEm> registerFrmConsTextoVarEm("frmConsTextoVarEm");

frmConsTextoVarEm::frmConsTextoVarEm(QWidget* parent) : ui::FormBase(parent) {
    Ampulheta ampulheta;
    setObjectName("frmConsTextoVarEm");
    setAttribute(Qt::WA_DeleteOnClose);
    setFechaComEsc(true);
    auto* lay = new QGridLayout(this);
    txtObservacoes = new QPlainTextEdit(this);
    txtObservacoes->setObjectName(QString::fromUtf8("txtObservações"));
    txtObservacoes->setReadOnly(true);
    setDica(txtObservacoes, QString());
    lay->addWidget(txtObservacoes, 0, 0, 1, 2);
    auto* lblComentario = new QLabel(this);
    lblComentario->setObjectName(ui::NomeRotuloComentario);
    lay->addWidget(lblComentario, 1, 0);
    auto* cmdFim = new QPushButton("&Voltar", this);
    cmdFim->setObjectName("cmdFim");
    lay->addWidget(cmdFim, 1, 1);
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    const double tpp = ui::FlexGrid::twipsPerPixel();
    // Sizes are in twips: at 15 twips per pixel, 9000 by 3000 gives 600 by 200 pixels.
    resize(qRound(9000 / tpp), qRound(3000 / tpp));
    PosicionaNaTela(this);
}

void frmConsTextoVarEm::definePedido(const ui::PedidoPicker& pedido) {
    ui::Picker::definePedido(pedido);
    setWindowTitle(pedido.titulo);
    Ampulheta ampulheta;
    db::Recordset rs = banco().snapshot(pedido.sql, pedido.parametros);
    QString texto;
    // Without a row or a column the text stays empty, and the box is set all the same, so a second
    // request cannot leave the first one's text on view.
    if (!rs.eof() && rs.fieldCount() > 0) {
        texto = rs.field(0).toString();
        TiraCaracteresControle(texto);
    }
    txtObservacoes->setPlainText(texto);
}

} // namespace zeko::pickers
