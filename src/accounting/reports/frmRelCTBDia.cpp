/*
 * Prints the journal for a range of dates and, when the opening and closing terms are ticked,
 * treats it as the official book. cmdImprimir_Click() marks the run and calls executa(), which
 * checks the fields, takes the process lock for an official book and lets the user set up the
 * printer; imprime() then prints and registers the book. The lock is held by executa(), so it
 * covers both printing and registration. executando_ and fechar_ link the run with closeEvent(): a
 * close asked for meanwhile is remembered, breaks the printing off and is carried out at the end.
 */
#include "accounting/reports/frmRelCTBDia.h"

#include "accounting/batches/JanelaLote.h"
#include "accounting/common/BloqueioProcesso.h"
#include "accounting/reports/LivroDiario.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FaixaDatas.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBDia> registerFrmRelCTBDia("frmRelCTBDia");

namespace {

const QString MsgNumeroUsado = u("Numero de diário previamente utilizado, verifique e corrija");

// The company's journal book is issued by one station at a time.
const QString ProcessoDiario = "DIARIO";
const QString ParametroEmissao = "EMISSAO";

// The process code is padded with blanks to 20 characters, "DIARIO" plus 14, to match the stored
// column. When no row is found or the query fails, the message goes out without the user's line.
QString ocupadoPor(const QString& empresa) {
    QString quem;
    try {
        db::Recordset rs =
            banco().snapshot("SELECT CODIGOMATRICULA FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                             {empresa, ProcessoDiario.leftJustified(20, ' ')});
        if (!rs.eof()) quem = rs.field(0).toString().trimmed();
    } catch (const std::exception&) {
        // The holder is a courtesy: the message stands without it.
    }
    const QString msg = u("Emissão do Diário em uso por outra estação, tente mais tarde.");
    return quem.isEmpty() ? msg : msg + u("\n\rUsuário: ") + quem;
}

} // namespace

frmRelCTBDia::frmRelCTBDia(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBDia", "746", u("Diário"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {{.nome = "txtInicial", .rotulo = "Lançamento Inicial", .dica = "Informe a data de lançamento inicial, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblInicial"},
                                                        {.nome = "txtFinal", .rotulo = "Lançamento Final", .dica = "Informe a data de lançamento final, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblFinal"}});
    ui::Liga(campos, &txtInicial, "txtInicial", &txtFinal, "txtFinal");
    int linha = campos;
    // Short fields: the plan's description keeps the room of its 50 characters.
    ui::DimensionaCampo(plano_.descricao, 50, false);
    ChkTermo = new QCheckBox(u("Termo de Abertura/Encerramento"), this);
    ChkTermo->setObjectName("ChkTermo");
    setDica(ChkTermo, u("Se desejar imprimir o Termo de Abertura e Encerramento, marque esta opção"));
    lay->addWidget(ChkTermo, linha++, 1, 1, 3);
    ui::BarraBotoes botao(this, lay, linha);
    cmdImprimir = botao("cmdImprimir", "&Imprimir", "Inicia a impressão com os parâmetros solicitados");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    auto* comentario = new ui::RotuloComentario(this);
    comentario->setObjectName(u("lblComentário"));
    lay->addWidget(comentario, linha + 1, 0, 1, 5);

    focoAposPlano_ = txtInicial;
    aoEnterFoca(txtInicial, [this] { validaDataInicial(false); });
    aoEnterFoca(txtFinal, [this] { validaDataFinal(false); });
    aoEnterFoca(ChkTermo, [this] { cmdImprimir->setFocus(); });
    connect(ChkTermo, &QCheckBox::clicked, this, [this] { cmdImprimir->setFocus(); });
    for (QLineEdit* data : {txtInicial, txtFinal}) {
        aoF2(data, [data] { ui::EscolheData(data); });
        lote::expandeDataAoSair(data);
    }
    ligaComandos([this] { cmdImprimir_Click(); }, [this] { cmdLimpar_Click(); });
}

// Closing during a run would destroy the window while imprime() is still on the stack, so the
// event is refused and cmdImprimir_Click() calls close() again afterwards.
void frmRelCTBDia::closeEvent(QCloseEvent* e) {
    if (executando_) {
        // The run notices at its next page and ends the document itself.
        fechar_ = true;
        e->ignore();
        return;
    }
    JanelaRelatorioContabil::closeEvent(e);
}

// With silencioso true the focus stays where it is, which lets the check before printing run
// through the fields without jumping between them.
bool frmRelCTBDia::validaDataInicial(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereInicial()) return false;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmRelCTBDia::validaDataFinal(bool silencioso) {
    if (!ui::FaixaDatas(txtInicial, txtFinal).confereFinal()) return false;
    if (!silencioso) ChkTermo->setFocus();
    return true;
}

// The fields come first, so the database is asked only with a valid plan and dates. An ordinary
// printout ends there; an official one also needs complete book data and a number not yet used. A
// failed query counts as a refusal, since the number could not be confirmed.
bool frmRelCTBDia::ValidaParametrosDiario() {
    if (!validaPlano(true) || !validaDataInicial(true) || !validaDataFinal(true)) return false;
    if (!ChkTermo->isChecked()) return true;
    const QString empresa = sessao().EmpresaCodigo;
    try {
        const DadosLivro d = LeDadosLivro(banco(), empresa);
        const QString falta = FaltaParaLivroOficial(d);
        if (!falta.isEmpty()) return ui::Aviso(falta, ChkTermo);
        if (VerificaNumeroDiario(banco(), empresa, d.livro())) return ui::Aviso(MsgNumeroUsado, txtInicial);
    } catch (const std::exception& e) {
        MostraErro(e, u("Erro verificando número do diário contábil"));
        return false;
    }
    return true;
}

// Undoes what executa() and imprime() disabled. An interrupted run skips it because the window is
// about to close.
void frmRelCTBDia::fimDaExecucao() {
    for (QPushButton* b : {cmdImprimir, cmdLimpar, cmdFim}) b->setEnabled(true);
    ui::HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

void frmRelCTBDia::cmdImprimir_Click() {
    if (!isVisible()) return; // closed before the click was handled
    // A close asked for during the run is carried out once the run has ended.
    executando_ = true;
    executa();
    executando_ = false;
    if (fechar_) close();
}

void frmRelCTBDia::executa() {
    ui::DesabilitaBotoesNavegacao(this, "N");
    if (!ValidaParametrosDiario()) {
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    const QString empresa = sessao().EmpresaCodigo;
    // Declared before the lock and the guard: locals are destroyed in reverse order, so the list
    // still exists when releasing the lock adds its warnings.
    Avisos avisosBloqueio;
    std::optional<BloqueioProcesso> bloqueio;
    // A release that fails is shown once the lock is given back, on every path out.
    const auto liberacao = qScopeGuard([&] {
        bloqueio.reset();
        MostraAvisos(avisosBloqueio);
    });
    if (ChkTermo->isChecked()) {
        bloqueio.emplace(empresa, ProcessoDiario, ParametroEmissao, avisosBloqueio);
        // Shows the warnings of taking the lock and empties the list, so the guard later shows
        // those of the release alone.
        MostraAvisos(std::exchange(avisosBloqueio, {}));
        if (bloqueio->ocupado()) {
            ui::msgBox(ocupadoPor(empresa), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            ui::HabilitaBotoesNavegacao(this, "N");
            return;
        }
    }
    // Giving up in either dialog ends the run; the guard then returns the lock, if one was taken.
    if (!ui::TelaOptImp().mostra() || !ui::ConfiguraImpressora(ui::OrientacaoRetrato)) {
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    imprime();
}

void frmRelCTBDia::imprime() {
    activateWindow();
    // The callback below processes pending events while printing, so an enabled button could start
    // a second run inside this one.
    for (QPushButton* b : {cmdImprimir, cmdLimpar, cmdFim}) b->setEnabled(false);
    const CriteriosLivro c{sessao().EmpresaCodigo, txtCodigoPlano->text(), ui::FaixaDatas::le(txtInicial),
                           ui::FaixaDatas::le(txtFinal), ChkTermo->isChecked()};
    // Kept outside the block because the registration needs them after the hourglass of the
    // printing has gone.
    DadosLivro dados;
    ResultadoLivro r;
    {
        ui::Ampulheta a;
        try {
            // Read again rather than kept from the check: for an official book the lock is held by
            // now.
            dados = LeDadosLivro(banco(), c.empresa);
            LivroDiario livro(banco(), ui::Impressora(), c, dados, sessao().EmpresaNome, QDateTime::currentDateTime(),
                              ObtemDataHoraServidor(), [this] {
                                  // Processing events is what lets closeEvent() run and set
                                  // fechar_. The exception then unwinds out of livro.imprime().
                                  QCoreApplication::processEvents();
                                  if (fechar_) throw LivroInterrompido();
                              });
            // An interruption is the user's wish, not an error: the document is ended without a
            // message, and the return skips the registration.
            try {
                r = livro.imprime();
            } catch (const LivroInterrompido&) {
                livro.quadro().InterrompeImpressaoRelatorio();
                ui::ReiniciaImpressora();
                return;
            }
            livro.quadro().FinalizaImpressaoRelatorio();
            ui::ReiniciaImpressora();
        } catch (const std::exception& e) {
            // The failure may have come before a printer was in use, for instance while reading
            // the book data, so its presence is tested before the document is dropped.
            if (ui::TemImpressora()) ui::Impressora().killDoc();
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
    }
    // A period without entries gives 0 lines and is not registered, even with the terms ticked.
    if (c.oficial && r.linhas > 0) {
        try {
            ui::Ampulheta a;
            // The book is already printed here. A refusal or a locked record is reported and the
            // window goes back to normal use; another failure unloads the main window.
            RegistraLivroDiario(banco(), c, dados, r);
        } catch (const RecusaRegistroLivro& e) {
            ui::msgBox(e.mensagem, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        } catch (const std::exception& e) {
            if (ui::ClassificaFalha(e) == ui::FalhaBanco::Bloqueado) {
                ui::msgBox(MsgRegistroBloqueado, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            } else {
                MostraErro(e);
                DescarregaJanelaPrincipal();
                return;
            }
        }
    }
    fimDaExecucao();
}

// Dates, terms and plan are emptied, and the focus returns to the plan, the first field checked.
void frmRelCTBDia::cmdLimpar_Click() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtInicial->clear();
    txtFinal->clear();
    ChkTermo->setChecked(false);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
