/*
 * Lists the table TESTE in a two-column grid and hands the whole window to the grid export when
 * the second button is clicked. Each query refills the grid from scratch, so an export sees what
 * the last query left. Before the first query there is only the heading row.
 */
#include "support/FrmConsultaTeste.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "pickers/frmTabExpGrid.h"
#include "platform/ui/FormRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeko::test {

static const ui::RegisterForm<FrmConsultaTeste> registerFrmConsultaTeste("frmConsultaTeste");

FrmConsultaTeste::FrmConsultaTeste(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmConsultaTeste");
    auto* lay = new QVBoxLayout(this);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    lay->addWidget(grdconsulta);
    auto* consultar = new QPushButton("&Consultar", this);
    consultar->setObjectName("cmdConsultar");
    auto* gera = new QPushButton("&Gera Arq.", this);
    gera->setObjectName("cmdGeraArq");
    auto* comentario = new QLabel(this);
    comentario->setObjectName(QString::fromUtf8("lblComentário"));
    lay->addWidget(consultar);
    lay->addWidget(gera);
    lay->addWidget(comentario);
    connect(consultar, &QPushButton::clicked, this, &FrmConsultaTeste::consultar);
    connect(gera, &QPushButton::clicked, this, [this] { pickers::AbreExportacaoGrade(this); });
    grdconsulta->setRows(1);
    grdconsulta->setCols(2);
}

void FrmConsultaTeste::consultar() {
    db::Recordset rs = banco().snapshot("SELECT CODIGO, NOME FROM TESTE ORDER BY CODIGO");
    // Cutting back to one row drops the results of an earlier click and keeps row 0 for the
    // headings.
    grdconsulta->setRows(1);
    grdconsulta->setFormatString(QString::fromUtf8("<Código|<Descrição"));
    grdconsulta->setColWidth(0, 600);
    grdconsulta->setColWidth(1, 1100);
    for (; !rs.eof(); rs.moveNext()) {
        // The count before growing is the index of the new row: with only the heading, r is 1 and
        // setRows(2) creates that row before its cells are written.
        const int r = grdconsulta->rows();
        grdconsulta->setRows(r + 1);
        grdconsulta->setTextMatrix(r, 0, rs["CODIGO"].toString());
        grdconsulta->setCellAlignment(r, 0, 1);
        grdconsulta->setTextMatrix(r, 1, rs["NOME"].toString());
        grdconsulta->setCellAlignment(r, 1, 7);
    }
}

} // namespace zeko::test
