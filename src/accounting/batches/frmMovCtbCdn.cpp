/*
 * Lists the documents of one batch whose debits and credits differ, then sorts, prints or exports
 * that list from the grid itself. The three hidden fields hold the query key and must be filled
 * before the window is shown, since showEvent runs the query at once. consultar rebuilds the grid
 * and turns printing and export on only when it reaches its end. imprimir reads the rows back from
 * the grid, so paper follows the order last chosen on screen.
 */
#include "accounting/batches/frmMovCtbCdn.h"

#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/SaldoDocumento.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "pickers/Escolha.h"
#include "pickers/frmTabExpGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCtbCdn> registerFrmMovCtbCdn("frmMovCtbCdn");

namespace {

const char* const LegendaMenuLote = "7.2.1.1- Cadastro de Lote";

struct Coluna {
    const char* titulo;
    int alinhamento;
};
const Coluna Colunas[ColunasSaldoDocumento] = {
    {"Documento", ui::alinha::Esquerda}, {"Número", ui::alinha::Esquerda}, {"Linhas", ui::alinha::Esquerda}, {"Diferença", ui::alinha::Direita}, {"", ui::alinha::Esquerda}};
// Positions in Colunas: the difference as shown, and an untitled column that holds its sortable
// value. Code below indexes the rows with both, so a change in the column order must change them
// too.
constexpr int ColunaDiferenca = 3, ColunaChave = 4;

} // namespace

frmMovCtbCdn::frmMovCtbCdn(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovCtbCdn");
    setWindowTitle(QString::fromUtf8("Consistência de Saldos por Documento/Número"));
    auto* lay = new QGridLayout(this);
    auto oculto = [&](const char* nome, const char* texto) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(nome);
        e->setVisible(false);
        return e;
    };
    xCodigoEmp = oculto("xCodigoEmp", "Text3");
    xCodigoPlano = oculto("xCodigoPlano", "Text2");
    xCodigoLote = oculto("xCodigoLote", "Text1");
    ui::BarraBotoes botao(this, nullptr, 0, true);
    // "&Consultar" first in the tab order: the query runs when the window opens.
    cmdConsultar = botao("cmdConsultar", "&Consultar", "Inicia a consulta com os parâmetros solicitados");
    cmdImprimir = botao("cmdImprimir", "&Imprimir", "Inicia a impressão com os parâmetros solicitados");
    cmdGeraArq = botao("cmdGeraArq", "&Gera Arq.", "Gera arquivo com o resultado da consulta");
    cmdFim = botao("cmdFim", "&Voltar", "Termina a consulta");
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    grdconsulta->setRows(0);
    setDica(grdconsulta, QString::fromUtf8("Consultando conforme parâmetros solicitados. Selecione a coluna para "
                                           "ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 0, 0);
    lay->setRowStretch(0, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq, cmdFim}) botoes->addWidget(b);
    lay->addLayout(botoes, 1, 0);
    lay->addWidget(new ui::RotuloComentario(this), 2, 0);
    setTabOrder(cmdConsultar, cmdImprimir);
    setTabOrder(cmdImprimir, cmdGeraArq);
    setTabOrder(cmdGeraArq, cmdFim);
    setTabOrder(cmdFim, grdconsulta);

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    // Reaching the button with the keyboard is enough to run the query; no press is needed.
    lote::aoFoco(cmdConsultar, QEvent::FocusIn, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { pickers::AbreExportacaoGrade(this); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    // The grid reports clicks on data rows as well; ordena sorts out which ones count.
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { ordena(); });

    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        // The window sits a tenth of the spare screen height from the top left corner. With 1040
        // pixels available and a window of 640, that is 400 / 10 = 40. A window taller than the
        // screen would give a negative margin, so it is held at 0.
        const int margem = std::max(0, (tela->availableGeometry().height() - sizeHint().height()) / 10);
        move(margem, margem);
    }
}

// Set in the destructor body, which runs before the base class deletes the child widgets and the
// focus can move among them.
frmMovCtbCdn::~frmMovCtbCdn() { encerrando_ = true; }

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. It must not repeat the query, which would discard the user's sort order and selection.
void frmMovCtbCdn::showEvent(QShowEvent* evento) {
    ui::FormBase::showEvent(evento);
    // "&Consultar" comes first: the window opens with the query done (the grid then has the focus).
    if (!evento->spontaneous()) consultar();
}

void frmMovCtbCdn::consultar() {
    if (encerrando_) return;
    // Printing and export stay off while the grid is being rebuilt, and remain off if the query
    // fails.
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    pickers::Ampulheta a;
    ui::FlexGrid& g = *grdconsulta;
    g.setRows(1);
    g.setCols(ColunasSaldoDocumento);
    // The title row is an ordinary row during the fill and is fixed again below, once it is known
    // whether data follows.
    g.setFixedRows(0);
    g.setFixedCols(0);
    ui::ZeraLargurasGradeDoForm(1, this, ColunasSaldoDocumento);
    for (int c = 0; c < ColunasSaldoDocumento; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(Colunas[c].titulo));
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, Colunas[c].alinhamento, g.textMatrix(0, c));
    }
    SaldoPorDocumento s;
    try {
        s = ConsultaSaldoDocumento(
            {codigo::Empresa(xCodigoEmp->text()), codigo::Plano(xCodigoPlano->text()), codigo::Lote(xCodigoLote->text())});
    } catch (const std::exception& e) {
        lote::falhaFatal(e);
        // On a first query that fails, the grid is still hidden and disabled, as the constructor
        // left it.
        return;
    }
    bool excedeu = false;
    ui::LoteLinhas lg(1, this);
    // Each row must bring a cell for the hidden column too, because l is indexed up to ColunaChave
    // without a size check.
    const QList<QStringList> linhas = LinhasSaldoDocumento(s);
    lg.reserva(int(linhas.size()));
    for (const QStringList& l : linhas) {
        // The first row that does not fit ends the fill. Those before it are still written and
        // shown, and the user is told afterwards that the list is cut short.
        if (!pickers::CabeLinha(lg.linhas(), ColunasSaldoDocumento)) {
            excedeu = true;
            break;
        }
        lg.novaLinha();
        for (int c = 0; c < ColunaChave; ++c) lg.celula(c, Colunas[c].alinhamento, l[c]);
        lg.texto(ColunaChave, l[ColunaChave]);
    }
    lg.grava();
    if (excedeu) ui::msgBox(QString::fromUtf8("Informação selecionada excede a capacidade da consulta."));
    // Hidden by width only: the text stays in the grid, where ordena sorts by it and imprimir
    // reads it.
    g.setColWidth(ColunaChave, 0);
    // With no differences found the grid holds just its titles, so there is no row to select and
    // nothing is fixed.
    if (g.rows() > 1) {
        g.setFixedRows(1);
        g.setRow(1);
    }
    g.setCol(0);
    // The difference is the last visible column, so it takes the spare width instead of the hidden
    // one after it.
    pickers::EsticaUltimaColuna(g, ColunaDiferenca);
    g.setEnabled(true);
    g.setVisible(true);
    // The focus leaves the query button here, so returning to it later raises a new focus event
    // and runs the query again.
    g.setFocus();
    cmdImprimir->setEnabled(true);
    cmdGeraArq->setEnabled(true);
}

void frmMovCtbCdn::ordena() {
    // Only a click on the titles sorts, and only when at least one data row lies below them.
    if (grdconsulta->mouseRow() != 0 || grdconsulta->rows() < 2) return;
    // The difference sorts by its plain twin, as a number.
    static const QList<ui::ColunaOrdem> colunas = {{ui::OrdemPor::Generica},
                                                   {ui::OrdemPor::Generica},
                                                   {ui::OrdemPor::Generica},
                                                   {ui::OrdemPor::Numero, ColunaChave}};
    // The list above is matched to the columns by position and its fourth entry is the difference.
    // Moving that column stops the build here instead of sorting by the wrong rule.
    static_assert(ColunaDiferenca == 3);
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol(), colunas);
}

void frmMovCtbCdn::imprimir() {
    // Cancelling the options ends the method before the printer setup is asked for, and cancelling
    // either one leaves the window as it was.
    if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoRetrato)) return;
    activateWindow();
    // Off while the report runs so that it cannot be started twice. After a failure it stays off
    // until the next query turns it on.
    cmdImprimir->setEnabled(false);
    {
        pickers::Ampulheta a;
        QList<QStringList> linhas;
        // Row 0 holds the titles. An empty result therefore gives an empty list, and the hidden
        // column is passed along with the visible ones.
        for (int r = 1; r < grdconsulta->rows(); ++r) {
            QStringList l;
            for (int c = 0; c < ColunasSaldoDocumento; ++c) l << grdconsulta->textMatrix(r, c);
            linhas << l;
        }
        // The page header callback captures these by reference, so they are declared outside the
        // try block and outlive the report object.
        const QString plano = xCodigoPlano->text(), lote = xCodigoLote->text();
        try {
            reports::QuadroRelatorio q(ui::Impressora(), ParametrosSaldoDocumento(), QString::fromUtf8(LegendaMenuLote),
                                       sessao().EmpresaNome, QDateTime::currentDateTime(),
                                       [&](reports::QuadroRelatorio& r) { CabecalhoSaldoDocumento(r, plano, lote); });
            q.inicia();
            ImprimeSaldoDocumento(q, linhas);
            ui::ReiniciaImpressora();
        } catch (const std::exception& e) {
            // A report that broke off is dropped, not left half printed, provided there is a
            // printer to cancel it on.
            if (ui::TemImpressora()) ui::Impressora().killDoc();
            lote::falhaFatal(e);
            return;
        }
    }
    cmdImprimir->setEnabled(true);
    cmdFim->setFocus();
}

} // namespace zeko::accounting
