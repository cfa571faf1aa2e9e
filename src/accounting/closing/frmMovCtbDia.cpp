/*
 * Runs the window that lists registered journal rows for a plan, a date range and a batch range,
 * and lets the listed rows be exported or deleted. Consultar validates the fields, packs them into
 * a criteria value and hands it to consulta, which fills the grid and keeps that value in
 * listados_ when records were found. Excluir works from listados_, not from the fields, and lists
 * the same criteria again afterwards. So a listing has to come before a deletion, and a new
 * listing or Limpar drops the earlier criteria.
 */
#include "accounting/closing/frmMovCtbDia.h"

#include "accounting/common/CampoPlano.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/EnchimentoGrade.h"
#include "accounting/batches/JanelaLote.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/Campos.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "pickers/frmTabExpGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCtbDia> registerFrmMovCtbDia("frmMovCtbDia");

namespace {

const char* const ItemMenu = "mnuMovCtbDia";
// Ten characters, the width given to the batch fields. Set when the window is built and again by
// Limpar, so leaving the field alone gives a range with a high upper end.
const QString LoteFinalPadrao = "ZZZZZZZZZZ";

QString confirmacao(long n) {
    return QString::fromUtf8("Confirma a exclusão de %1 linha(s) do Diário Registrado?").arg(n);
}

} // namespace

frmMovCtbDia::frmMovCtbDia(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCtbDia", "725", QString::fromUtf8("Manutenção do Diário Registrado"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        {CampoCodigoPlano,
         {.nome = "txtInicial", .rotulo = "Lançamento", .dica = "Informe a data de lançamento inicial, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblInicial"},
         {.nome = "txtFinal", .rotulo = nullptr, .dica = "Informe a data de lançamento final, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .coluna = 2},
         {.nome = "txtLoteInicial", .rotulo = "Lote", .largura = 10, .dica = "Informe o Lote inicial. F2 - Consulta Lotes registrados no Diário", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblLoteInicial"},
         {.nome = "txtLoteFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe o Lote final. F2 - Consulta Lotes registrados no Diário", .tipo = ui::TipoCampo::Codigo, .coluna = 2}});
    plano_ = LigaPlanoProcesso(this, campos, lay, 0, false);
    txtCodigoPlano = plano_.codigo;
    // The member pointers are found by object name, so these strings must match the names in the
    // list above. The handlers below use the pointers, so this has to come first.
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtLoteInicial, "txtLoteInicial",
             &txtLoteFinal, "txtLoteFinal");
    // Used as a number, campos gives the row for the grid; the button bar takes the next row and
    // the comment label the one after.
    int linha = campos;

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    lay->addWidget(grdconsulta, linha++, 0, 1, 5);
    ui::BarraBotoes botao(this, lay, linha);
    cmdConsultar = botao("cmdConsultar", "&Consultar", "Inicia a impressão com os parâmetros solicitados");
    cmdExcluir = botao("cmdExcluir", "&Excluir", "");
    cmdGeraArq = botao("cmdGeraArq", "&Gera Arq.", "");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 5);

    // Enter walks plan, initial date, final date, initial batch, final batch, then the buttons.
    // Passing false lets each validator move the focus on when its check succeeds.
    aoEnterFoca(txtCodigoPlano, [this] { ValidaPlanoDiario(false); });
    aoEnterFoca(txtInicial, [this] { validaDataInicial(false); });
    aoEnterFoca(txtFinal, [this] { validaDataFinal(false); });
    // The batch fields are not checked on Enter; their order is compared in
    // ValidaParametrosDiario.
    aoEnterFoca(txtLoteInicial, [this] { txtLoteFinal->setFocus(); });
    aoEnterFoca(txtLoteFinal, [this] { ui::FocaPrimeiroHabilitado({cmdConsultar, cmdFim}); });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(txtLoteInicial, [this] { abrePickerLote(txtLoteInicial); });
    aoF2(txtLoteFinal, [this] { abrePickerLote(txtLoteFinal); });
    for (QLineEdit* data : {txtInicial, txtFinal}) {
        // The pointer is captured by value because the handler outlives the loop variable.
        aoF2(data, [data] { ui::EscolheData(data); });
        lote::expandeDataAoSair(data);
    }
    connect(cmdConsultar, &QPushButton::clicked, this, &frmMovCtbDia::cmdConsultar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovCtbDia::cmdExcluir_Click);
    connect(cmdGeraArq, &QPushButton::clicked, this, &frmMovCtbDia::cmdGeraArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCtbDia::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    txtLoteFinal->setText(LoteFinalPadrao);
    // Nothing is listed yet, so there are no criteria to delete by and no rows to export.
    cmdExcluir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    grdconsulta->setRows(1);
    grdconsulta->setCols(ColunasDiario);
}

// The plan is read from its field when F2 is pressed, so the picker offers the batches of the plan
// typed at that moment, within the current company.
void frmMovCtbDia::abrePickerLote(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll", "Selecione um Lote",
                   "SELECT CODIGOLOTE AS Codigo, ' ' AS Nome FROM DIARIO WHERE CodigoEmp = ? AND CODIGOPLANO = ? "
                   "ORDER BY 1 ",
                   {sessao().EmpresaCodigo, txtCodigoPlano->text()});
}

// silencioso only holds back the move to the next field; the check and its result are the same
// either way.
bool frmMovCtbDia::ValidaPlanoDiario(bool silencioso) {
    // A read the box lets pass counts as no plan.
    if (plano_.confere([](const std::exception& e) { return ui::FalhaLeitura(e); }) != PlanoConferido::Aceito)
        return false;
    if (!silencioso) txtInicial->setFocus();
    return true;
}

// Both date fields go into the range object, so that one end can be checked with the other at
// hand.
bool frmMovCtbDia::validaDataInicial(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereInicial()) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmMovCtbDia::validaDataFinal(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereFinal()) return false;
    if (!silencioso) txtLoteInicial->setFocus();
    return true;
}

// The checks stop at the first failure, in field order, so the user deals with one problem at a
// time. Equal batch codes pass; only an initial code above the final one is refused.
bool frmMovCtbDia::ValidaParametrosDiario() {
    const codigo::Lote loteInicial = ui::CodigoDoCampo<codigo::Lote>(txtLoteInicial);
    const codigo::Lote loteFinal = ui::CodigoDoCampo<codigo::Lote>(txtLoteFinal);
    if (!ValidaPlanoDiario(true) || !validaDataInicial(true) || !validaDataFinal(true)) return false;
    if (loteInicial > loteFinal)
        return ui::Aviso("Lote inicial maior que o Lote final", txtLoteInicial);
    return true;
}

void frmMovCtbDia::cmdConsultar_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametrosDiario(); }, [this](const GuardaJanela&) {
        // The criteria are taken as values here, so later typing in the fields does not change
        // what the listing stands for.
        consulta({sessao().EmpresaCodigo, txtCodigoPlano->text(), txtLoteInicial->text(), txtLoteFinal->text(),
                  ui::FaixaDatas::le(txtInicial), ui::FaixaDatas::le(txtFinal)});
        return true; });
}

void frmMovCtbDia::consulta(const CriteriosDiario& c) {
    // Dropped before the read, so a listing that fails or finds nothing leaves no criteria for
    // Excluir to act on.
    listados_.reset();
    for (QPushButton* b : {cmdConsultar, cmdExcluir, cmdGeraArq}) b->setEnabled(false);
    ui::FlexGrid* g = grdconsulta;
    // Declared outside the block because registros is still needed after the wait cursor has gone.
    ListaDiario lista;
    {
        ui::Ampulheta a;
        g->setVisible(false);
        try {
            lista = LeDiarioRegistrado(c);
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e)) return; // the main window is closing
        }
        // One entry per column, in the order of the titles below. Headings and cells share the
        // table, so a new column needs an entry here, a title and a matching ColunasDiario.
        const int alinhamentos[ColunasDiario] = {1, 4, 4, 4, 1, 7, 7};
        ui::IniciaGrade(this, 1, ColunasDiario,
                        {QString::fromUtf8("Nº do Diário"), "Lote", "Linha", "Data", QString::fromUtf8("Histórico"),
                         QString::fromUtf8("Débito"), QString::fromUtf8("Crédito")},
                        [&](int col) { return alinhamentos[col]; });
        ui::LoteLinhas lote(1, this);
        // At least one row is reserved, since an empty result still writes the "Sem movimento"
        // line.
        lote.reserva(std::max(1, int(lista.linhas.size())));
        if (lista.linhas.isEmpty()) {
            lote.novaLinha();
            lote.celula(0, alinhamentos[0], "Sem movimento");
        }
        for (const QStringList& linha : lista.linhas) {
            lote.novaLinha();
            for (int col = 0; col < ColunasDiario; ++col) lote.celula(col, alinhamentos[col], linha[col]);
        }
        lote.grava();
        ui::MostraGradeCheia(*g);
    }
    // This is the one place where listados_ is set, together with enabling the two buttons that
    // depend on it.
    if (lista.registros > 0) {
        listados_ = c;
        cmdExcluir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    cmdConsultar->setEnabled(true);
    g->setFocus();
}

void frmMovCtbDia::cmdExcluir_Click() {
    if (!listados_) return;
    // A copy is needed: consulta resets listados_ at its start, and a reference into it would be
    // left dangling while the list is read again.
    const CriteriosDiario c = *listados_;
    GuardaJanela guarda(this);
    ui::DesabilitaBotoesNavegacao(this, "N");
    for (QPushButton* b : {cmdConsultar, cmdExcluir, cmdGeraArq}) b->setEnabled(false);
    long n = 0;
    try {
        // Counted just before asking, so the question quotes the rows the criteria match now
        // rather than the number listed earlier.
        n = ContaDiarioRegistrado(c);
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return;
    }
    if (ui::msgBox(confirmacao(n), ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes) {
        // All three can be enabled again because Excluir is reachable only after a listing that
        // enabled them; listados_ is untouched, so the user may retry.
        for (QPushButton* b : {cmdConsultar, cmdExcluir, cmdGeraArq}) b->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    try {
        ui::Ampulheta a;
        MostraAvisos(ExcluiDiarioRegistrado(c).avisos);
    } catch (const std::exception& e) {
        // A locked or referenced record is reported and the code goes on to list again, showing
        // what is still there. Other errors unload the main window, so nothing after the switch
        // may run.
        switch (ui::ClassificaFalha(e, true)) {
        case ui::FalhaBanco::Bloqueado:
            ui::msgBox(QString::fromUtf8("Impossível gravar dados, Registro está bloqueado por outro usuário."),
                       ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            break;
        case ui::FalhaBanco::Associado:
            ui::msgBox(QString::fromUtf8("Registro não pode ser excluído, há registros associados a ele."),
                       ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            break;
        default:
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
    }
    // What remains of the criteria deleted, shown with them.
    txtCodigoPlano->setText(c.plano);
    txtInicial->setText(ui::DataDigitos(c.inicial));
    txtFinal->setText(ui::DataDigitos(c.final));
    txtLoteInicial->setText(c.loteInicial);
    txtLoteFinal->setText(c.loteFinal);
    // Setting the text from code does not fire the Enter handler, so the plan is checked here to
    // bring its data in line with the code. The window may close meanwhile, hence the test that
    // follows.
    ValidaPlanoDiario(true);
    if (guarda.fechada()) return;
    // Sets listados_ and the buttons afresh: Excluir comes back only if records remain under these
    // criteria.
    consulta(c);
    if (guarda.fechada()) return;
    ui::HabilitaBotoesNavegacao(this, "N");
}

void frmMovCtbDia::cmdGeraArq_Click() {
    // The menu item stays disabled for the length of the export call.
    lote::habilitaItemMenu(false, ItemMenu);
    pickers::AbreExportacaoGrade(this);
    lote::habilitaItemMenu(true, ItemMenu);
}

void frmMovCtbDia::cmdLimpar_Click() {
    listados_.reset();
    for (QPushButton* b : {cmdConsultar, cmdExcluir, cmdGeraArq}) b->setEnabled(false);
    // The grid is hidden rather than emptied; consulta rebuilds its contents before showing it
    // again.
    grdconsulta->setVisible(false);
    plano_.limpa();
    for (QLineEdit* e : {txtInicial, txtFinal, txtLoteInicial}) e->clear();
    txtLoteFinal->setText(LoteFinalPadrao);
    cmdConsultar->setEnabled(true);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
