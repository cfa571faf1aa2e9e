/*
 * Builds the window that generates a plan's annual closing batch and then lists its lines. Enter
 * in the plan field checks the plan, and Enter in the year field works out the batch code, looks
 * it up and, if it is new, enables generation. The click runs both checks again, because the
 * fields can change after the button is enabled. The grid is filled from the stored batch lines,
 * not from the generator's result. The refusal flags carry the outcome of the checks to the click,
 * and the code shown in the batch field is the key for loading the grid.
 */
#include "accounting/closing/frmMovCTBLoe.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/closing/GradeLinhasGeradas.h"
#include "accounting/closing/LoteEncerramento.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

// The object is not used by name: constructing it during static initialization is what registers
// the window class under this text.
static const ui::RegisterForm<frmMovCTBLoe> registerFrmMovCTBLoe("frmMovCTBLoe");

namespace {

const QString MsgAnoInvalido = QString::fromUtf8("Ano inválido. Verifique e corrija.");

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

} // namespace

frmMovCTBLoe::frmMovCTBLoe(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCTBLoe", "7216", "Lote de Encerramento Anual");
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        {CampoCodigoPlano,
         {.nome = "txtInicial", .rotulo = "Ano", .largura = 5, .dica = "Informe o ano a tratar.", .nomeRotulo = "Label1"},
         {.nome = "txtCódigoLote", .rotulo = "Lote", .largura = 10, .dica = "Número do Lote", .nomeRotulo = "lblCódigoLote"}});
    // txtCodigoPlano is the same widget that plano_ holds, so reading the field directly and
    // checking or clearing it through plano_ stay in step.
    plano_ = LigaPlanoProcesso(this, campos, lay);
    txtCodigoPlano = plano_.codigo;
    ui::Liga(campos, &txtInicial, "txtInicial", &txtCodigoLote, "txtCódigoLote", &lblCodigoLote, "lblCódigoLote");
    txtDescricaoLote = qobject_cast<QLineEdit*>(
        ui::CriaCampo(this, {.nome = "txtDescriçãoLote", .rotulo = nullptr, .largura = 50}));
    // Code and description are read-only because validaAno fills them, either from the stored
    // batch or derived from the year. A typed code would break the link between year and batch
    // that the duplicate check relies on.
    txtCodigoLote->setReadOnly(true);
    txtDescricaoLote->setReadOnly(true);
    lay->addWidget(ui::CriaRotulo(this, "lblDescriçãoLote", "Descrição"), 2, 2);
    lay->addWidget(txtDescricaoLote, 2, 3, 1, 2);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    setDica(grdconsulta, QString::fromUtf8("Lançamentos do Lote. Selecione a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 3, 0, 1, 6);
    txtLinhasDigitadas = ui::RotuloComValor(this, lay, "lblLinhasDigitadas", "Linhas", "txtLinhasDigitadas", 4, 0);
    txtDebito = ui::RotuloComValor(this, lay, "lblDébito", "Débito", "txtDébito", 4, 2);
    txtCredito = ui::RotuloComValor(this, lay, "lblCrédito", "Crédito", "txtCrédito", 4, 4);
    lblProgresso = ui::CriaRotulo(this, "lblProgresso");
    lay->addWidget(lblProgresso, 5, 0, 1, 6);

    ui::BarraBotoes botao(this, lay, 6);
    cmdImportar = botao("cmdImportar", "&Gerar",
                        "Gerar Lote de Fechamento Anual para o ano informado.(Os saldos considerados serão os efetivados)");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), 7, 0, 1, 6);

    // The handlers pass false so that a successful check moves the focus on. The click passes
    // true, which validates the same way without moving the focus forward.
    aoEnterFoca(txtCodigoPlano, [this] { validaPlano(false); });
    aoEnterFoca(txtInicial, [this] { validaAno(false); });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    connect(cmdImportar, &QPushButton::clicked, this, &frmMovCTBLoe::cmdImportar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBLoe::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    pickers::Ampulheta a;
    cmdImportar->setEnabled(false);
    // linhas_ is optional because it needs the grid, which exists only from this point. It must be
    // filled before the buttons can be used, since loading the grid dereferences it.
    linhas_.emplace(this, grdconsulta);
    // The current plan is only proposed as text; it is checked on Enter or when the batch is
    // generated.
    if (const auto plano = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*plano);
}

void frmMovCTBLoe::falha(const std::exception& e) {
    // Takes one wait cursor off before the message appears, so that the user does not answer it
    // under an hourglass. Qt ignores the call when no override cursor is set.
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

bool frmMovCTBLoe::validaPlano(bool silencioso) {
    // Every result other than Aceito counts as refused, including a failed read, which the
    // callback has already reported through falha.
    PlanoRecusado = plano_.confere([this](const std::exception& e) {
        falha(e);
        return true;
    }) != PlanoConferido::Aceito;
    if (PlanoRecusado) return false;
    if (!silencioso) txtInicial->setFocus();
    return true;
}

// Separates two kinds of refusal: AnoRecusado for a bad year or a failed read, LoteExistente for a
// batch already generated or posted. Both are reset first, so the flags describe the latest check
// and ValidaGeracaoEncerramento can read them afterwards.
bool frmMovCTBLoe::validaAno(bool silencioso) {
    AnoRecusado = false;
    LoteExistente = false;
    auto recusa = [&](const QString& texto) {
        aviso(texto);
        AnoRecusado = true;
        txtInicial->setFocus();
        return false;
    };
    QString ano = txtInicial->text();
    if (!SoNumeros(ano)) return recusa(MsgAnoInvalido);
    if (ano.size() == 2) {
        txtInicial->setText(ExpandeAnoMes(ano));
    } else if (ano.size() != 4) {
        // A longer year would not fit the batch code: refused, never cut.
        return recusa(MsgAnoInvalido);
    } else {
        std::optional<QDateTime> fechamento;
        // The window may be closed while the closing date is being read and its notices shown. The
        // guard is asked before the fields are touched again, and the year then counts as refused
        // so that generation does not go on.
        GuardaJanela guarda(this);
        try {
            fechamento = Mostrado(FechamentoImportacaoRegistrado(sessao().EmpresaCodigo));
        } catch (const std::exception& e) {
            falha(e);
            AnoRecusado = true;
            return false;
        }
        if (guarda.fechada()) {
            AnoRecusado = true;
            return false;
        }
        // Only the years are compared. With a closing dated 31/12/2023, 2022 is refused while 2023
        // and later pass; with no closing registered there is no limit.
        if (fechamento && ano.toInt() < fechamento->date().year())
            return recusa(QString::fromUtf8("Ano inválido, Período Fechado, verifique e corrija."));
    }
    const QString lote = CodigoLoteEncerramento(ano);
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT CODIGOLOTE, DESCRICAO, PROCESSADO FROM LOTECONTABIL WHERE CODIGOEMP = ? AND "
                              "CODIGOPLANO = ? AND CODIGOLOTE = ? ",
                              {sessao().EmpresaCodigo, txtCodigoPlano->text(), lote});
    } catch (const std::exception& e) {
        falha(e);
        AnoRecusado = true;
        return false;
    }
    // A stored batch is shown as it is. PROCESSADO "S" or "N" blocks the year; another value
    // leaves msg empty and the year accepted, but this path returns before the code that enables
    // the button.
    if (!rs.eof()) {
        txtCodigoLote->setText(rs.field(0).toString());
        txtDescricaoLote->setText(rs.field(1).toString());
        const QString processado = rs.field(2).toString();
        QString msg;
        if (processado == "S") msg = QString::fromUtf8("Lote de Fechamento para este ano já foi Efetivado.");
        else if (processado == "N")
            msg = MsgLoteEncerramentoGerado;
        if (!msg.isEmpty()) {
            aviso(msg);
            LoteExistente = true;
            // The focus goes back to the plan even in a silent check, because this plan and year
            // already have their batch.
            txtCodigoPlano->setFocus();
        }
        return !LoteExistente;
    }
    txtCodigoLote->setText(lote);
    txtDescricaoLote->setText(DescricaoLoteEncerramento(ano));
    ui::DefineCorTexto(lblCodigoLote, CorCampoAceito);
    // Enabled in silent checks too. A later refusal does not disable it again, which is one more
    // reason for the click to validate everything anew.
    cmdImportar->setEnabled(true);
    if (!silencioso) cmdImportar->setFocus();
    return true;
}

// The plan comes first because the batch lookup uses its code. The result of validaAno is dropped
// and the two flags are read instead; they cover each of its false returns.
bool frmMovCTBLoe::ValidaGeracaoEncerramento() {
    if (!validaPlano(true)) return false;
    validaAno(true);
    return !AnoRecusado && !LoteExistente;
}

void frmMovCTBLoe::cmdImportar_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaGeracaoEncerramento(); }, [this](const GuardaJanela& guarda) {
        pickers::Ampulheta a;
        // Button and grid are disabled before the long run, so that neither can be used while the
        // progress callback lets events through.
        cmdImportar->setEnabled(false);
        grdconsulta->setEnabled(false);
        const ResultadoEncerramento r = GeraLoteEncerramento(
            sessao().EmpresaCodigo, txtCodigoPlano->text(), txtInicial->text(), [this](int n, int m) {
                // Limits repainting to each 50th account and the last one: of 120 accounts, the
                // label changes at 50, 100 and 120.
                if (n % 50 != 0 && n != m) return;
                lblProgresso->setText(QString::fromUtf8("Gerando lançamentos: conta %1 de %2").arg(n).arg(m));
                // Lets the label repaint during the run. Clicks and keys stay queued until it is
                // over, so they cannot start another action halfway.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        MostraAvisos(r.avisos);
        // Asked after the notices, since the window may be closed while they are open; the label
        // and the grid must not be touched after that.
        if (guarda.fechada()) return false;
        lblProgresso->clear();
        if (r.desfecho == DesfechoEncerramento::Gerado) CarregaGradeLoteEncerramento();
        return true; });
}

void frmMovCTBLoe::CarregaGradeLoteEncerramento() {
    pickers::Ampulheta a;
    // One rule serves both the grid setup and each cell, so the value column cannot end up aligned
    // differently in the two.
    auto alinhamento = [](int c) { return c == ColunaValorGerado ? 7 : 1; };
    linhas_->inicia(alinhamento);
    Money debito, credito;
    int linhas = 0;
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT * FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? ORDER BY "
            "CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE",
            {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodigoLote->text()});
        ui::LoteLinhas lote(1, this);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            const Money valor = rs["VALOR"].toMoney();
            // "D" adds to the debit and any other sign to the credit: lines D 100, C 60 and C 40
            // give 100 on both sides.
            const QString sinal = rs["SINAL"].toString();
            (sinal == "D" ? debito : credito) += valor;
            ++linhas;
            const QDate lanc = rs["DATALANCAMENTO"].toDate(), ref = rs["DATAREFERENCIA"].toDate();
            // Needs one entry for each of the ColunasLinhasGeradas columns, in grid order. The
            // last three repeat both dates and the value in another form: 05/02/2024 becomes
            // 20240205, whose text order is also date order.
            const QString celulas[] = {rs["LINHALOTE"].toString(), rs["CODIGOCONTA"].toString(),
                                       rs["CODIGOUNIDADE"].toString(), rs["CODIGOCENTRO"].toString(),
                                       rs["APLICACAO"].toString(), lanc.toString("dd/MM/yyyy"),
                                       ref.toString("dd/MM/yyyy"), valor.toBr(2),
                                       sinal, lanc.toString("yyyyMMdd"),
                                       ref.toString("yyyyMMdd"), valor.toPlain(2)};
            lote.novaLinha();
            for (int c = 0; c < ColunasLinhasGeradas; ++c) {
                if (c < 9) lote.celula(c, alinhamento(c), celulas[c], SemBrancosFinais(celulas[c]));
                else lote.texto(c, celulas[c]);
            }
        }
        lote.grava();
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    // The Brazilian locale groups thousands with a point, so 1234 lines appear as 1.234.
    txtLinhasDigitadas->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(linhas));
    txtDebito->setText(debito.toBr(2));
    txtCredito->setText(credito.toBr(2));
    linhas_->termina();
}

void frmMovCTBLoe::cmdLimpar_Click() {
    cmdImportar->setEnabled(false);
    grdconsulta->setEnabled(false);
    plano_.limpa();
    // Undoes the accepted colour that validaAno gave the label.
    ui::DefineCorTexto(lblCodigoLote, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtCodigoLote, txtDescricaoLote, txtInicial}) e->clear();
    // The reload below writes these totals again; cleared first, they stay blank if its read
    // fails.
    for (QLabel* l : {txtLinhasDigitadas, txtDebito, txtCredito}) l->clear();
    // Runs after the batch code is cleared, so that grid and totals are rebuilt and do not keep
    // the previous batch's lines.
    CarregaGradeLoteEncerramento();
    // Repeated because the reload works on the grid after the first disabling; the cleared window
    // must end with it disabled.
    grdconsulta->setEnabled(false);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
