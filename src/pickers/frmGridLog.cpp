/*
 * Shows a change log in a grid that is filled from the caller's SELECT once the window's button
 * takes the focus. definePedido must come before showing, since it sets the flag for the company
 * column; showEvent then focuses the button, which leads through carregaGrade and preenche to
 * finaliza. These steps share pendente_, which is cleared at the end of a fill, so one that threw
 * can run again. Clicks on the heading row afterwards sort the grid.
 */
#include "pickers/frmGridLog.h"
#include "common/ui/Picker.h"
#include "pickers/PreencheNoFoco.h"
#include "common/Textos.h"

#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/db/Value.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmGridLog> registerFrmGridLog("frmGridLog");

namespace {

constexpr int NumColunas = 7;
// Hidden column holding the date as yyyyMMddhhmmss: 05/03/2024 14:07:09 becomes 20240305140709, so
// comparing the texts also compares the times, which the day-first text on show would not do.
constexpr int ColunaChaveData = 6;
constexpr int LarguraEmpresa = 700;
const int Larguras[NumColunas] = {LarguraEmpresa, 1000, 2000, 1700, 1700, 1000, 0};
const QString Formato = QString::fromUtf8("<Empresa|<Data|<Operação|<Dado Original|<Novo|<Matrícula");

} // namespace

frmGridLog::frmGridLog(QWidget* parent) : ui::FormBase(parent) {
    Ampulheta ampulheta;
    setObjectName("frmGridLog");
    // The window deletes itself on closing, so a plain pointer kept to it would dangle afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFechaComEsc(true);
    const double tpp = ui::FlexGrid::twipsPerPixel();
    resize(qRound(9000 / tpp), qRound(5000 / tpp));

    auto* lay = new QGridLayout(this);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(1);
    grdconsulta->setCols(NumColunas);
    grdconsulta->setVisible(false);
    lay->addWidget(grdconsulta, 0, 0, 1, 2);
    lblMensagem = new QLabel(QString::fromUtf8("Selecione a coluna para ordenação. F2-Copia seleção"), this);
    lblMensagem->setObjectName("lblMensagem");
    lay->addWidget(lblMensagem, 1, 0);
    cmdFim = new QPushButton("&Cancelar", this);
    cmdFim->setObjectName("cmdFim");
    lay->addWidget(cmdFim, 1, 1);
    txtParamEmpresa = new QLineEdit("N", this);
    txtParamEmpresa->setObjectName("txtParamEmpresa");
    txtParamEmpresa->setVisible(false);
    lay->setRowStretch(0, 1);
    setTabOrder(cmdFim, grdconsulta);

    new PreencheNoFoco(cmdFim, &pendente_, [this] { carregaGrade(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { clique(); });
    PosicionaNaTela(this, 8);
}

void frmGridLog::definePedido(const ui::PedidoPicker& pedido) {
    ui::Picker::definePedido(pedido);
    setWindowTitle(pedido.titulo);
    txtParamEmpresa->setText(pedido.comEmpresa ? "S" : "N");
}

void frmGridLog::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    // This focus starts the first fill; until the button gets it, the grid stays hidden.
    cmdFim->setFocus(Qt::TabFocusReason);
}

void frmGridLog::carregaGrade() {
    if (!pendente_) return;
    try {
        preenche();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void frmGridLog::preenche() {
    Ampulheta ampulheta;
    const bool empresa = txtParamEmpresa->text() == "S";
    // Sorts by position because Datalog is the second column when Param comes first and the first
    // one otherwise; the caller's SELECT must therefore come without an ORDER BY of its own.
    const QString sql = pedido().sql + (empresa ? " ORDER BY 2 DESC " : " ORDER BY 1 DESC ");
    db::Recordset rs = banco().snapshot(sql, pedido().parametros);
    grdconsulta->setVisible(false);
    grdconsulta->setRows(1);
    grdconsulta->setRow(0);
    if (grdconsulta->textMatrix(0, 1).isEmpty()) grdconsulta->setFormatString(Formato);
    // Formato names six columns, so the count is set again to include the hidden date key.
    grdconsulta->setCols(NumColunas);
    for (int c = 1; c < NumColunas; ++c) grdconsulta->setColWidth(c, Larguras[c]);
    // An empty log still gets one blank row below the heading, because finaliza selects row 1.
    if (rs.eof()) grdconsulta->setRows(2);
    ui::LoteLinhas lote(1, this);
    lote.reserva(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        // When the grid can take no more, the rows gathered so far are kept; as the newest come
        // first, the ones left out are the oldest.
        if (!CabeLinha(lote.linhas(), NumColunas)) {
            ui::msgBox(MsgCapacidadeMostraParte, ui::MsgButtons::Ok);
            break;
        }
        const QDateTime quando = rs.field("Datalog").toDateTime();
        QString textos[NumColunas];
        textos[0] = empresa ? rs.field("Param").toString() : QString();
        textos[1] = quando.toString("dd/MM/yyyy hh:mm:ss");
        textos[2] = SemBrancosFinais(rs.field("Operacao").toString());
        textos[3] = SemBrancosFinais(rs.field("Original").toString());
        textos[4] = SemBrancosFinais(rs.field("Novo").toString());
        textos[5] = SemBrancosFinais(rs.field("CodigoMatricula").toString());
        // Seconds too, so that changes of one minute keep their order.
        textos[ColunaChaveData] = quando.toString("yyyyMMddhhmmss");
        lote.novaLinha();
        if (empresa) lote.celula(0, 1, textos[0]);
        else lote.texto(0, textos[0]);
        for (int c = 1; c <= 5; ++c) lote.celula(c, 1, textos[c], textos[c].trimmed());
        for (int c = 6; c < NumColunas; ++c) lote.texto(c, textos[c]);
    }
    lote.grava();
    finaliza(empresa);
}

void frmGridLog::finaliza(bool empresa) {
    grdconsulta->setFixedRows(1);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    // The company column is hidden, not removed, so that the column numbers stay the same with and
    // without it.
    if (!empresa) grdconsulta->setColWidth(0, 0);
    EsticaUltimaColuna(*grdconsulta, 5);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
    grdconsulta->setFocus();
    pendente_ = false;
}

void frmGridLog::clique() {
    if (grdconsulta->mouseRow() != 0) return;
    // The date sorts by its plain twin.
    static const QList<ui::ColunaOrdem> colunas = {{ui::OrdemPor::Generica}, {ui::OrdemPor::Data, ColunaChaveData}, {ui::OrdemPor::Generica}, {ui::OrdemPor::Generica}, {ui::OrdemPor::Generica}, {ui::OrdemPor::Generica}};
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol(), colunas);
}

} // namespace zeko::pickers
