/*
 * Closes the accounting month typed in the window, or reopens a closed one. validaPeriodo is the
 * centre: it parses the month, compares it with the open month in PARAMCONTABIL, lists what stands
 * in the way and sets the buttons and the flags FechamentoRecusado and DesfazRecusado. Enter runs
 * it aloud; each button runs it again silently, takes the month from mesDigitado_, calls
 * FechaPeriodo or DesfazFechamento and leaves the outcome to aposDesfecho. Months without movement
 * are closed from inside the check itself, after a question.
 */
#include "accounting/closing/frmMovCTBFec.h"

#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/closing/MesesSemMovimento.h"
#include "accounting/common/ModCaleContabil.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBFec> registerFrmMovCTBFec("frmMovCTBFec");

namespace {

const QString MsgLotesAbertos =
    QString::fromUtf8("Existe Plano de Conta com Lotes em aberto, não pode realizar o fechamento");

const QString MsgPeriodoInvalido = QString::fromUtf8("Período inválido, informe mês e ano. Verifique e corrija");

const QString MsgForaDeSequencia =
    QString::fromUtf8("Período informado deve seguir a seqüência de fechamento. Verifique e corrija");

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

QString descricaoPlano(const QString& plano) {
    try {
        db::Recordset rs = banco().snapshot("SELECT DESCRICAO FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                            "ORDER BY CODIGOEMP, CODIGOPLANO",
                                            {sessao().EmpresaCodigo, plano});
        if (!rs.eof()) return rs.field(0).toString();
    } catch (const std::exception& e) {
        MostraErro(e, "Erro obtendo Plano de Contas: " + plano);
    }
    // A plan that is missing or cannot be read gives fifty blanks, so the list of pending entries
    // is still shown.
    return QString(50, ' ');
}

} // namespace

frmMovCTBFec::frmMovCTBFec(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCTBFec", "724", QString::fromUtf8("Fechamento de Período"));
    txtMesCorrente = ui::MontaCampos(this, lay, 0,
                                     {{.nome = "txtMesCorrente", .rotulo = "Período Corrente ", .largura = 6, .dica = "Informe o período para processamento", .mascara = "##/####", .nomeRotulo = "Label1"}})
                         .texto("txtMesCorrente");

    lblTitulo2 = ui::CriaRotulo(this, "lblTitulo2", "Plano de Contas com Lotes não Efetivados");
    lay->addWidget(lblTitulo2, 1, 0, 1, 4);
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    setDica(grdconsulta, QString::fromUtf8("Plano de Lotes não Confirmados. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 2, 0, 1, 4);
    lblTitulo3 = ui::CriaRotulo(this, "lblTitulo3", "Origem de Lançamentos não Importados para Lotes");
    lay->addWidget(lblTitulo3, 3, 0, 1, 4);
    grdConsultaT = new ui::FlexGrid(this);
    grdConsultaT->setObjectName(ui::NomeGradeT);
    setDica(grdConsultaT, QString::fromUtf8("Lançamentos não importados. F2-Copia seleção"));
    lay->addWidget(grdConsultaT, 4, 0, 1, 4);
    lblProgresso = ui::CriaRotulo(this, "lblProgresso");
    lay->addWidget(lblProgresso, 5, 0, 1, 4);

    ui::BarraBotoes botao(this, lay, 6);
    cmdEfetiva = botao("cmdEfetiva", "&Fecha", "");
    cmdDesfaz = botao("cmdDesfaz", "&Desfaz", "");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), 7, 0, 1, 4);

    aoEnter(txtMesCorrente, [this] {
        validaPeriodo(false);
        return false; // the check moves the focus itself
    });
    aoF2(grdConsultaT, [this] { ui::CopiaGradeAreaTransferencia(*grdConsultaT); });
    // Lets eventFilter see the field being entered, which withdraws the result of the last check.
    txtMesCorrente->installEventFilter(this);
    ui::ExpandeMesAoSair(txtMesCorrente);
    connect(cmdEfetiva, &QPushButton::clicked, this, &frmMovCTBFec::cmdEfetiva_Click);
    connect(cmdDesfaz, &QPushButton::clicked, this, &frmMovCTBFec::cmdDesfaz_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    pickers::Ampulheta a;
    cmdEfetiva->setEnabled(false);
    cmdDesfaz->setEnabled(false);
    PreparaGradesFechamento();
    MostraAvisos(AtualizaCalendarioContabil());
    // This only proposes a month. Nothing has been checked yet, so both buttons stay off until
    // Enter.
    CarregaPeriodoCorrente();
}

bool frmMovCTBFec::eventFilter(QObject* objeto, QEvent* evento) {
    // A box closing gives the focus back without the field being entered again.
    if (objeto == txtMesCorrente && evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        // Entering the field means the month may change, so the buttons and lists of the previous
        // check no longer apply. A focus that merely returns from a message box or popup is left
        // out, or the check's own messages would wipe its lists.
        cmdEfetiva->setEnabled(false);
        cmdDesfaz->setEnabled(false);
        txtMesCorrente->setEnabled(true);
        PreparaGradesFechamento();
    }
    return ui::FormBase::eventFilter(objeto, evento);
}

bool frmMovCTBFec::falhaLeitura(const std::exception& e) {
    QApplication::restoreOverrideCursor();
    MostraErroGravacao(e);
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    // A locked record may be free again in a moment, so the window stays open for another try; any
    // other failure closes the main window.
    if (!d || d->number() != db::ErrRecordLocked) DescarregaJanelaPrincipal();
    // Both flags go up, so neither button's run continues after a check that could not finish.
    FechamentoRecusado = DesfazRecusado = true;
    return false;
}

// The field proposes the open month (MesesSemMovimento.h).
QDate frmMovCTBFec::CarregaPeriodoCorrente() {
    try {
        db::Recordset rs =
            banco().snapshot("SELECT MesAtual FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo});
        // Without a parameter row the field keeps its text, and the caller gets an invalid date.
        if (rs.eof()) return {};
        mesAtual_ = rs.field(0).toDate();
        const QDate proposto = PrimeiroMesAberto(mesAtual_);
        // Six digits without the slash, which belongs to the field's mask: a stored 31/05/2024
        // proposes May and is written as 052024.
        if (proposto.isValid()) txtMesCorrente->setText(proposto.toString("MMyyyy"));
        return proposto;
    } catch (const std::exception& e) {
        MostraErro(e);
        DescarregaJanelaPrincipal();
    }
    return {};
}

void frmMovCTBFec::PreparaGradesFechamento() {
    const QString plano = "Plano", descricao = QString::fromUtf8("Descrição do Plano");
    ui::IniciaGrade(this, 1, 4, {plano, descricao, "Lote", QString::fromUtf8("Descrição do Lote")});
    ui::IniciaGrade(this, 2, 4, {plano, descricao, "Origem", QString::fromUtf8("Número de Registros")},
                    [](int c) { return c == 2 ? 4 : 1; });
    // The titles stay hidden until mostraGrade shows the list they belong to.
    lblTitulo2->setVisible(false);
    lblTitulo3->setVisible(false);
}

void frmMovCTBFec::mostraGrade(ui::FlexGrid* grade, QLabel* titulo) {
    grade->setFixedRows(1);
    grade->setFixedCols(0);
    grade->setEnabled(true);
    grade->setVisible(true);
    titulo->setVisible(true);
}

// Adds one row per item. `celulas` has to return four texts in the order of the headings set by
// PreparaGradesFechamento, since the loop indexes 0 to 3 without looking at the size.
template <class Item, class Celulas>
void frmMovCTBFec::acrescenta(int flag, const std::vector<Item>& itens, Celulas celulas) {
    ui::LoteLinhas lote(flag, this);
    lote.reserva(int(itens.size()));
    for (const Item& item : itens) {
        const QStringList textos = celulas(item);
        lote.novaLinha();
        for (int c = 0; c < 4; ++c) lote.celula(c, flag == 2 && c == 2 ? 4 : 1, textos[c]);
    }
    lote.grava();
}

bool frmMovCTBFec::validaPeriodo(bool silencioso) {
    // Both flags start clear and are raised by whatever refuses. The return value speaks for the
    // closing alone, so an undo has to look at DesfazRecusado.
    FechamentoRecusado = DesfazRecusado = false;
    auto recusa = [&](const QString& texto) {
        FechamentoRecusado = DesfazRecusado = true;
        aviso(texto);
        // The silent check leaves the focus alone; entering the field would make eventFilter reset
        // the buttons and lists.
        if (!silencioso) txtMesCorrente->setFocus();
        return false;
    };
    QString texto = ui::DigitosCampo(txtMesCorrente);
    if (texto.isEmpty()) return recusa(MsgPeriodoInvalido);
    ExpandeAnoMes(texto);
    // The text has to be month and four-digit year by now: 052024 becomes 01052024 and parses as 1
    // May 2024. Anything of another length is refused.
    if (texto.size() != 6) return recusa(MsgPeriodoInvalido);
    QDate mes = QDate::fromString("01" + texto, "ddMMyyyy");
    if (!mes.isValid() || texto.left(2).toInt() > 12) return recusa(MsgPeriodoInvalido);
    txtMesCorrente->setText(texto);
    // The month the button handlers act on, as its first day; a text that does not parse leaves
    // the previous value.
    mesDigitado_ = mes;

    try {
        // A row comes back when the typed month is the open one or an earlier one. With 05/2024
        // open, 04/2024 and 05/2024 find it and 06/2024 does not, even if the month is stored as
        // its last day. No row therefore means months still to close before the typed one, or a
        // company without parameters.
        db::Recordset rs = banco().snapshot("SELECT MesAtual FROM PARAMCONTABIL WHERE CodigoEmp = ? AND MESATUAL >= ? ",
                                            {sessao().EmpresaCodigo, mes});
        if (rs.eof()) {
            GuardaJanela guarda(this);
            // The silent check does not offer to close earlier months; it treats them as having
            // movement and refuses the typed month as out of sequence.
            const MesesAntes antes = silencioso ? MesesAntes::ComMovimento : fechaMesesAntes(mes);
            if (guarda.fechada() || antes == MesesAntes::Falhou) return false;
            if (antes == MesesAntes::ComMovimento) {
                recusa(MsgForaDeSequencia);
                // Comes after the message, so the typed month is still in the field while the user
                // reads why it was refused.
                CarregaPeriodoCorrente();
                return false;
            }
            // Fechados passes both tests: the earlier months are closed, the typed month is now
            // the open one, and its own checks follow.
            if (antes == MesesAntes::Mantidos) {
                // Declined, or a closing that did not go through (it said why).
                FechamentoRecusado = DesfazRecusado = true;
                CarregaPeriodoCorrente();
                txtMesCorrente->setFocus();
                return false;
            }
        }
    } catch (const std::exception& e) {
        return falhaLeitura(e);
    }

    pickers::Ampulheta a;
    // Each check lists afresh, also when Enter is pressed twice in the field.
    PreparaGradesFechamento();
    const QString empresa = sessao().EmpresaCodigo;
    try {
        const std::vector<LoteAbertoNoMes> lotes = LotesAbertosNoMes(empresa, mes);
        acrescenta(1, lotes, [](const LoteAbertoNoMes& l) {
            return QStringList{l.plano, l.descricaoPlano, l.lote, l.descricaoLote};
        });
        mostraGrade(grdconsulta, lblTitulo2);
        if (!lotes.empty()) {
            aviso(MsgLotesAbertos);
            cmdEfetiva->setEnabled(false);
            // The check goes on after this refusal, so pending entries are listed in the same
            // pass.
            FechamentoRecusado = true;
        }

        const std::vector<PendentesDaOrigem> pendentes = Mostrado(LancamentosNaoImportados(empresa, mes));
        acrescenta(2, pendentes, [](const PendentesDaOrigem& p) {
            // The first three characters are what is looked up in PLANO, the same width the typed
            // plan code is brought to.
            return QStringList{p.plano, descricaoPlano(p.plano.left(3)), p.origem, QString::number(p.registros)};
        });
        if (!pendentes.empty()) {
            mostraGrade(grdConsultaT, lblTitulo3);
            aviso(QString::fromUtf8("Existem lançamentos a importar, não pode realizar o fechamento"));
            cmdEfetiva->setEnabled(false);
            FechamentoRecusado = true;
        }

        if (!FechamentoRecusado) {
            // A month with movement is only made ready here; the closing waits for the button.
            if (MovimentoDoMes(empresa, mes) > 0) {
                cmdEfetiva->setEnabled(true);
                if (!silencioso) cmdEfetiva->setFocus();
            } else {
                // A month without movement needs the user's consent. Yes closes it right here when
                // Enter started the check. In a silent check Yes only leaves FechamentoRecusado
                // clear, and cmdEfetiva_Click goes on to its own FechaPeriodo.
                const ui::MsgResult resposta = ui::msgBox(
                    QString::fromUtf8("Não existe movimento para este período.\n\rEncerrando o período serão "
                                      "projetados os saldos.\n\rEncerra o período ? "),
                    ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2);
                if (resposta != ui::MsgResult::Yes) {
                    cmdEfetiva->setEnabled(false);
                    FechamentoRecusado = true;
                    txtMesCorrente->setFocus();
                } else if (!silencioso) {
                    // Closed at once: only the months after it are carried forward.
                    const ResultadoFechamento fechamento = FechaPeriodo(empresa, mes, false);
                    MostraAvisos(fechamento.avisos);
                    const DesfechoFechamento d = fechamento.desfecho;
                    if (d == DesfechoFechamento::Falhou) {
                        close();
                        return false;
                    }
                    if (d == DesfechoFechamento::LotesAbertos) aviso(MsgLotesAbertos);
                    if (d == DesfechoFechamento::ForaDeSequencia) aviso(MsgForaDeSequencia);
                    // Raised even when the closing succeeded: it has been done here, so the check
                    // must not report a month still to be closed by the button.
                    FechamentoRecusado = true;
                    if (d == DesfechoFechamento::Concluido) {
                        // Closed: the field moves on to the next open month, and
                        // the reopening test below is that month's.
                        GuardaJanela guarda(this);
                        const QDate proximo = CarregaPeriodoCorrente();
                        // Reading the next open month can fail and close the main window; the
                        // reopening test below must not run then.
                        if (guarda.fechada()) return false;
                        if (proximo.isValid()) mes = mesDigitado_ = proximo;
                    }
                }
            }
        }

        // Reopening depends on this test alone, not on the refusals above, so a month with open
        // batches or pending entries can still be offered for undo.
        if (ExisteSaldoTransportado(empresa, mes)) {
            cmdDesfaz->setEnabled(true);
        } else {
            cmdDesfaz->setEnabled(false);
            DesfazRecusado = true;
        }
    } catch (const std::exception& e) {
        return falhaLeitura(e);
    }
    return !FechamentoRecusado;
}

// The typed month lies after the open month. When no month between holds
// anything, one question closes them all, in order, each a closing of its own.
frmMovCTBFec::MesesAntes frmMovCTBFec::fechaMesesAntes(const QDate& mes) {
    const QString empresa = sessao().EmpresaCodigo;
    db::Recordset rs = banco().snapshot("SELECT MesAtual FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {empresa});
    // With no open month there is nothing to count from, and the caller refuses the typed month as
    // out of sequence.
    if (rs.eof() || rs.field(0).isNull()) return MesesAntes::ComMovimento;
    // Brought to the first day, which MesesSemMovimento expects. A stored 31/05/2024 would also
    // differ from 01/05/2024 in the comparison that chooses the question's text.
    const QDate aberto(rs.field(0).toDate().year(), rs.field(0).toDate().month(), 1);
    {
        // The block ends the Ampulheta before the question is shown.
        pickers::Ampulheta a;
        GuardaJanela guarda(this);
        const bool vazios = Mostrado(MesesSemMovimento(empresa, aberto, mes));
        if (guarda.fechada()) return MesesAntes::Falhou;
        if (!vazios) return MesesAntes::ComMovimento;
    }
    // The typed month itself is left out. With 05/2024 open and 08/2024 typed, the question covers
    // 05/2024 to 07/2024, three closings; with 06/2024 typed, both ends are 05/2024 and the text
    // names one month.
    const QDate ultimo = mes.addMonths(-1);
    const QString texto =
        aberto == ultimo
            ? QString::fromUtf8("Não existe movimento para o período %1.\n\rEncerrando o período serão projetados os "
                                "saldos.\n\rEncerra o período %1 ? ")
                  .arg(aberto.toString("MM/yyyy"))
            : QString::fromUtf8("Não existe movimento para os períodos de %1 a %2.\n\rEncerrando os períodos serão "
                                "projetados os saldos, um mês de cada vez.\n\rEncerra os períodos ? ")
                  .arg(aberto.toString("MM/yyyy"), ultimo.toString("MM/yyyy"));
    if (ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) !=
        ui::MsgResult::Yes)
        return MesesAntes::Mantidos;
    // Locked before the first processEvents below, since events are handled between closings.
    bloqueiaBotoes();
    ResultadoMesesSemMovimento r;
    {
        pickers::Ampulheta a;
        // Lets the window repaint once the question box has gone, before the first closing holds
        // the thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        r = FechaMesesSemMovimento(empresa, aberto, mes, [this](int n, int m, const QDate& fechando) {
            lblProgresso->setText(
                QString::fromUtf8("Encerrando %1 (%2 de %3)").arg(fechando.toString("MM/yyyy")).arg(n).arg(m));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    lblProgresso->clear();
    // Only cmdFim comes back here; the other two buttons are left to the rest of validaPeriodo.
    cmdFim->setEnabled(true);
    MostraAvisos(r.fechamento.avisos);
    // Concluido means that every month closed. A stop halfway gives Mantidos while the months
    // already closed stay closed: if 05/2024 closes and 06/2024 does not, the caller puts 06/2024
    // in the field.
    switch (r.fechamento.desfecho) {
    case DesfechoFechamento::Concluido: return MesesAntes::Fechados;
    case DesfechoFechamento::Falhou: close(); return MesesAntes::Falhou;
    case DesfechoFechamento::LotesAbertos: aviso(MsgLotesAbertos); break;
    case DesfechoFechamento::ForaDeSequencia: aviso(MsgForaDeSequencia); break;
    // The other outcomes get no box of their own here; what they have to say is in the warnings
    // shown above.
    default: break;
    }
    return MesesAntes::Mantidos;
}

bool frmMovCTBFec::ValidaFechamento() {
    // The flag is read instead of the return value, in the same way as its twin for the undo.
    validaPeriodo(true);
    return !FechamentoRecusado;
}

bool frmMovCTBFec::ValidaDesfazFechamento() {
    // The return value is dropped on purpose: it is false whenever the closing is refused, which
    // does not forbid an undo.
    validaPeriodo(true);
    return !DesfazRecusado;
}

// After a run: the new open month is shown and checked, so the buttons match it.
void frmMovCTBFec::aposProcesso() {
    lblProgresso->clear();
    cmdFim->setEnabled(true);
    GuardaJanela guarda(this);
    CarregaPeriodoCorrente();
    if (guarda.fechada()) return;
    // The focus comes before the check. Entering the field makes eventFilter turn the buttons off
    // and empty the lists, and in the other order that would undo what validaPeriodo has just set.
    txtMesCorrente->setFocus();
    validaPeriodo(false);
}

void frmMovCTBFec::bloqueiaBotoes() {
    cmdEfetiva->setEnabled(false);
    cmdDesfaz->setEnabled(false);
    // cmdFim is locked too, so the window cannot be ended by its button while a run lets events
    // through; each path that keeps the window open has to enable it again.
    cmdFim->setEnabled(false);
}

// What follows a run. Refused before anything was written: the buttons as
// they were (`efetiva`, `desfaz`).
void frmMovCTBFec::aposDesfecho(DesfechoFechamento d, bool efetiva, bool desfaz) {
    switch (d) {
    case DesfechoFechamento::Concluido:
    case DesfechoFechamento::LotesAbertos: // the checks list what came in meanwhile
        aposProcesso();
        break;
    case DesfechoFechamento::ForaDeSequencia: // another station reopened earlier months meanwhile
        aviso(MsgForaDeSequencia);
        aposProcesso();
        break;
    case DesfechoFechamento::Ocupado:
    case DesfechoFechamento::Cancelado:
    case DesfechoFechamento::Recusado: // the routine said which balance: nothing was written
        lblProgresso->clear();
        cmdEfetiva->setEnabled(efetiva);
        cmdDesfaz->setEnabled(desfaz);
        cmdFim->setEnabled(true);
        break;
    // The failure leaves no state worth showing, so the window closes with its buttons still
    // locked.
    case DesfechoFechamento::Falhou: close(); break;
    default:
        lblProgresso->clear();
        cmdFim->setEnabled(true);
        break;
    }
}

void frmMovCTBFec::cmdEfetiva_Click() {
    if (!ValidaFechamento()) return;
    const QDate mes = mesDigitado_;
    // Read after the check, which sets the button for this month, and before bloqueiaBotoes, which
    // clears it.
    const bool desfazAntes = cmdDesfaz->isEnabled();
    bloqueiaBotoes();
    DesfechoFechamento d;
    {
        // The block ends the Ampulheta before aposDesfecho, which may show a message and run the
        // whole check again.
        pickers::Ampulheta a;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const ResultadoFechamento r =
            FechaPeriodo(sessao().EmpresaCodigo, mes, true, [this](int n, int m, const QDate& mesAtual) {
                lblProgresso->setText(QString::fromUtf8("Atualizando saldos de %1 (%2 de %3)")
                                          .arg(mesAtual.toString("MM/yyyy"))
                                          .arg(n)
                                          .arg(m));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        MostraAvisos(r.avisos);
        d = r.desfecho;
    }
    // cmdEfetiva was enabled when it was clicked, so true is its earlier state; only the other
    // button's had to be kept.
    aposDesfecho(d, true, desfazAntes);
}

void frmMovCTBFec::cmdDesfaz_Click() {
    if (!ValidaDesfazFechamento()) return;
    const QDate mes = mesDigitado_;
    auto confirma = [] {
        return ui::msgBox(QString::fromUtf8("Desfaz o Encerramento o período ? "), ui::MsgButtons::YesNo,
                          ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"), 2) == ui::MsgResult::Yes;
    };
    // Taken between the check and the lock, for the same reason as in cmdEfetiva_Click.
    const bool fechaAntes = cmdEfetiva->isEnabled();
    bloqueiaBotoes();
    // The confirmation is handed over rather than asked first, so DesfazFechamento decides when
    // the question appears.
    const ResultadoFechamento r = DesfazFechamento(sessao().EmpresaCodigo, mes, confirma);
    MostraAvisos(r.avisos);
    aposDesfecho(r.desfecho, fechaAntes, true);
}

} // namespace zeko::accounting
