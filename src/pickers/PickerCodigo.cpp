/*
 * Shows the rows of a requested query in a grid that sorts by a clicked heading, and hands the
 * code of a double-clicked row back to the caller. The request must be set through definePedido
 * before the window is shown, because showEvent focuses cmdFim and that focus is what starts
 * carregaLista. preenche then runs consulta, turns each value into text with textoCampo and ends
 * in finalizaGrade, which clears pendente_ so that later focus changes do not read again.
 */
#include "pickers/PickerCodigo.h"
#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "pickers/PreencheNoFoco.h"

#include "common/Erro.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/ui/Messages.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace zeko::pickers {

namespace {
constexpr int AlinhaEsquerdaCentro = 1;
} // namespace

PickerCodigo::PickerCodigo(QWidget* parent, const QString& nome, QStringList campos, QString formatoPadrao)
    : ui::FormBase(parent), campos_(std::move(campos)), formatoPadrao_(std::move(formatoPadrao)) {
    Ampulheta ampulheta;
    setObjectName(nome);
    // The window deletes itself on closing, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // An error box shown while the picker is open names the calling window.
    setRegistraAtivacao(false);
    setFechaComEsc(true);
    const double tpp = ui::FlexGrid::twipsPerPixel();
    // Sizes are given in twips: at 15 twips per pixel this is 469 by 314 pixels.
    resize(qRound(7035 / tpp), qRound(4710 / tpp));

    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(0, 0, 4, 4);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(1);
    grdconsulta->setCols(int(campos_.size()));
    grdconsulta->setVisible(false);
    lay->addWidget(grdconsulta, 0, 0, 1, 2);
    lblMensagem = new QLabel(
        QString::fromUtf8("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."), this);
    lblMensagem->setObjectName("lblMensagem");
    lay->addWidget(lblMensagem, 1, 0);
    cmdFim = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    cmdFim->setObjectName("cmdFim");
    cmdFim->setDefault(true);
    lay->addWidget(cmdFim, 1, 1);
    lay->setRowStretch(0, 1);
    setTabOrder(cmdFim, grdconsulta);

    // The fill waits for the focus because the query is not known yet during construction.
    new PreencheNoFoco(cmdFim, &pendente_, [this] { carregaLista(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fecha(0); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &PickerCodigo::clique);
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, &PickerCodigo::escolhe);
    PosicionaNaTela(this);
}

void PickerCodigo::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    cmdFim->setFocus(Qt::TabFocusReason);
}

void PickerCodigo::carregaLista() {
    if (!pendente_) return;
    try {
        // If this throws before finalizaGrade, pendente_ stays true and a later call can try the
        // fill again.
        preenche();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void PickerCodigo::definePedido(const ui::PedidoPicker& pedido) {
    ui::Picker::definePedido(pedido);
    setWindowTitle(pedido.titulo);
}

db::Recordset PickerCodigo::consulta() {
    db::Recordset rs = banco().snapshot(pedido().sql, pedido().parametros);
    if (!pedido().ordemTexto || rs.fieldCount() == 0) return rs;
    std::vector<std::vector<QVariant>> linhas(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) linhas[size_t(r)].push_back(rs.at(r, c).raw());
    // An out-of-range column falls to the nearest valid one: with 3 fields, 7 becomes 2 and -1
    // becomes 0. The early return for no fields keeps the upper bound from going below zero.
    const size_t coluna = size_t(std::clamp(pedido().colunaTexto, 0, rs.fieldCount() - 1));
    // Equal texts are ordered by the first column, and rows equal in both keep the order of the
    // query.
    std::stable_sort(linhas.begin(), linhas.end(), [coluna](const auto& a, const auto& b) {
        const QString ca = a[coluna].toString(), cb = b[coluna].toString();
        if (ca != cb) return AntesNaOrdem(ca, cb);
        return AntesNaOrdem(a[0].toString(), b[0].toString());
    });
    return db::Recordset(rs.fieldNames(), std::move(linhas));
}

int PickerCodigo::alinhamento(int) const { return AlinhaEsquerdaCentro; }

void PickerCodigo::preenche() {
    Ampulheta ampulheta;
    db::Recordset rs = consulta();
    grdconsulta->setVisible(false);
    grdconsulta->setRows(1);
    grdconsulta->setRow(0);
    const int nc = int(campos_.size());
    grdconsulta->setCols(nc);
    // The default headings go in only when the first and last header cells are both empty, so
    // headings already set survive a refill.
    if (!formatoPadrao_.isEmpty() && grdconsulta->textMatrix(0, 0).isEmpty() &&
        grdconsulta->textMatrix(0, nc - 1).isEmpty())
        grdconsulta->setFormatString(formatoPadrao_);
    if (rs.eof()) {
        // One blank row under the header, since finalizaGrade shows the grid only when it has more
        // than one row. Its empty code makes escolhe return without a choice.
        grdconsulta->setRows(2);
    }
    ui::LoteLinhas lote(1, this);
    lote.reserva(rs.recordCount());
    // The names are looked up once here, and the readers refer to rs, so both must live through
    // the loop.
    std::vector<CampoLido> lidos;
    for (const QString& campo : campos_) lidos.emplace_back(rs, campo);
    QList<QString> textos(nc);
    QList<bool> ajusta(nc);
    for (; !rs.eof(); rs.moveNext()) {
        // Tested before the row is added; when it no longer fits, the rows gathered so far are
        // still written and shown.
        if (!CabeLinha(lote.linhas(), nc)) {
            ui::msgBox(MsgCapacidadeMostraParte, ui::MsgButtons::Ok);
            break;
        }
        // All texts of a row are composed before novaLinha, so a null that raises an error leaves
        // no half-filled row in the batch.
        for (int c = 0; c < nc; ++c) {
            bool a = true;
            textos[c] = textoCampo(c, lidos[size_t(c)].valor().raw(), a);
            ajusta[c] = a;
        }
        lote.novaLinha();
        for (int c = 0; c < nc; ++c) {
            if (ajusta[c]) lote.celula(c, alinhamento(c), textos[c]);
            else lote.texto(c, textos[c]);
        }
    }
    lote.grava();
    finalizaGrade();
}

void PickerCodigo::finalizaGrade() {
    if (grdconsulta->rows() > 1) {
        grdconsulta->setFixedRows(1);
        grdconsulta->setRow(1);
        grdconsulta->setCol(0);
        grdconsulta->setVisible(true);
        if (esticaUltimaColuna_) EsticaUltimaColuna(*grdconsulta, grdconsulta->cols() - 1);
        grdconsulta->setEnabled(true);
        grdconsulta->setFocus();
    }
    // Cleared even when the grid has no rows to show, so an empty list is not read again.
    pendente_ = false;
}

bool PickerCodigo::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    // "&Cancelar" is the default button: Enter closes without a choice.
    const int k = evento->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && evento->modifiers() == Qt::NoModifier) {
        fecha(0);
        return true;
    }
    return ui::FormBase::teclaPrevia(evento, controle);
}

void PickerCodigo::clique() {
    const int c = grdconsulta->mouseCol();
    // Only a click on the heading row sorts; clicks on data rows or beyond the last column do
    // nothing.
    if (grdconsulta->mouseRow() != 0 || c < 0 || c >= grdconsulta->cols()) return;
    ordem_.ordena(*grdconsulta, c, ui::ColunaOrdem{ui::OrdemPor::Generica});
}

void PickerCodigo::escolhe() {
    // Rejects a double click on the heading, which would otherwise return the current row.
    if (grdconsulta->mouseRow() < 1) return;
    const int linha = grdconsulta->row();
    if (linha < 1 || linha >= grdconsulta->rows()) return;
    const QString valor = valorEscolhido(linha);
    if (valor.isEmpty()) return;
    devolve(this, {{{.campo = {}, .texto = valor}}});
}

QString PickerCodigo::textoCampo(int coluna, const QVariant& valor, bool& ajusta) const {
    const db::Value v(valor);
    // Only the optional column may be null: it shows a single blank and skips the alignment. A
    // null elsewhere raises an error that ends the fill and is reported by carregaLista.
    if (coluna == colunaOpcional_ && v.isNull()) {
        ajusta = false;
        return " ";
    }
    if (v.isNull()) throw ErroExecucao(94, objectName());
    return v.toString();
}

QString PickerCodigo::valorEscolhido(int linha) const {
    const QString codigo = grdconsulta->textMatrix(linha, colunaValor_);
    // With valorAparado_ set, a code of blanks counts as no choice; any other code is returned
    // with its blanks untouched.
    return valorAparado_ && codigo.trimmed().isEmpty() ? QString() : codigo;
}

} // namespace zeko::pickers
