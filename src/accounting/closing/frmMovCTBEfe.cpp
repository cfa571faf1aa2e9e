/*
 * Runs the window that effectuates a plan's batches and undoes it. Accepting the plan code fills
 * both lists, a double-click checks the batch of a row and enables the matching button, and the
 * button hands a check and a run to ui::ExecutaProcesso, after which both lists are read again.
 * The batch code is taken from column 0 of the grids, while abertos_ and planoAbertos_ keep the
 * open list for a run to walk. A failed list read closes the main window, so code that follows one
 * asks a GuardaJanela before it touches a widget.
 */
#include "accounting/closing/frmMovCTBEfe.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/closing/PlanoDigitado.h"
#include "accounting/batches/VerificaLote.h"
#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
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
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBEfe> registerFrmMovCTBEfe("frmMovCTBEfe");

namespace {

// The undo's question when the month after the batch already has movement.
bool confirmaDesfaz(const QString& pergunta) {
    return ui::msgBox(pergunta, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) ==
           ui::MsgResult::Yes;
}

// The columns of a date and time: "Cadastro", "Ult. Alteração" and "Efetivação" each follow their user.
bool ehDataHora(int c) { return c == 4 || c == 6 || c == 8; }

// An invalid date gives an empty text, so a batch without that date shows a blank cell.
QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString("dd/MM/yyyy HH:mm") : QString(); }

// The "Mês/Ano" text: the month with its leading zero where the server writes
// it so, without it on the others.
QString mesAno(const QDate& d) { return MesAnoComoServidor(d); }

} // namespace

frmMovCTBEfe::frmMovCTBEfe(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovCTBEfe");
    setCodigoAjuda("723");
    auto* lay = new QGridLayout(this);
    // No layout is passed on, so the description and currency labels are placed below, next to
    // their own headings.
    plano_ = LigaPlanoProcesso(this, ui::MontaCampos(this, lay, 0, {CampoCodigoPlano}));
    txtCodigoPlano = plano_.codigo;
    lay->addWidget(ui::CriaRotulo(this, "lblDescriçãoPlano", "Descrição"), 0, 2);
    lay->addWidget(plano_.descricao, 0, 3);
    lay->addWidget(ui::CriaRotulo(this, "lblMoedaPlano", "Moeda"), 0, 4);
    lay->addWidget(plano_.moeda, 0, 5);

    auto grade = [&](const QString& nome, const char* dica) {
        auto* g = new ui::FlexGrid(this);
        g->setObjectName(nome);
        setDica(g, QString::fromUtf8(dica));
        return g;
    };
    lay->addWidget(ui::CriaRotulo(this, "Label1", "Lotes a Efetivar"), 1, 0, 1, 6);
    grdconsulta = grade(ui::NomeGrade, "Clique duas vezes para efetivar o lote. F2-Copia seleção");
    lay->addWidget(grdconsulta, 2, 0, 1, 6);
    lay->addWidget(ui::CriaRotulo(this, "Label2", "Lotes Efetivados"), 3, 0, 1, 6);
    grdConsultaT = grade(ui::NomeGradeT, "Clique duas vezes para desfazer a efetivação do lote. F2-Copia seleção");
    lay->addWidget(grdConsultaT, 4, 0, 1, 6);
    chkTodosEfetivados = new QCheckBox(QString::fromUtf8("Mostrar todos os lotes efetivados"), this);
    chkTodosEfetivados->setObjectName("chkTodosEfetivados");
    lay->addWidget(chkTodosEfetivados, 5, 0, 1, 3);
    lblProgresso = ui::CriaRotulo(this, "lblProgresso");
    lay->addWidget(lblProgresso, 5, 3, 1, 3);

    ui::BarraBotoes botao(this, lay, 6);
    cmdEfetiva = botao("cmdEfetiva", "&Efetiva", "Efetiva o lote selecionado.");
    cmdEfetivaMes = botao("cmdEfetivaMes", "&Efetiva Mês", "Efetiva mês.");
    cmdDesefetiva = botao("cmdDesefetiva", "&Desfaz", "Desfaz a efetivação do lote selecionado.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), 7, 0, 1, 6);

    // Enter in the plan field is what first fills the lists; until then the grids have only their
    // heading row.
    aoEnter(txtCodigoPlano, [this] { return validaPlano(false); });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(grdConsultaT, [this] { ui::CopiaGradeAreaTransferencia(*grdConsultaT); });
    connect(grdconsulta, &ui::FlexGrid::dblClicked, this, [this] { verificaLoteSelecionado(false); });
    connect(grdConsultaT, &ui::FlexGrid::dblClicked, this, &frmMovCTBEfe::grdconsultaT_DblClick);
    connect(cmdDesefetiva, &QPushButton::clicked, this, &frmMovCTBEfe::cmdDesefetiva_Click);
    connect(cmdEfetiva, &QPushButton::clicked, this, &frmMovCTBEfe::cmdEfetiva_Click);
    connect(cmdEfetivaMes, &QPushButton::clicked, this, &frmMovCTBEfe::cmdEfetivaMes_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBEfe::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // cmdLimpar_Click raises chkSilencioso_ while it unticks the box, because it reloads both
    // lists itself; without the flag the effectuated list would be read twice.
    connect(chkTodosEfetivados, &QCheckBox::toggled, this, [this] {
        if (!chkSilencioso_) CarregaLotesEfetivados();
    });

    pickers::Ampulheta a;
    setWindowTitle(ui::LegendaJanela(QString::fromUtf8("Efetivação de Lotes")));
    // Each button waits for its condition: cmdEfetiva and cmdDesefetiva for a batch that passes
    // its check, cmdEfetivaMes for an open list with something in it.
    cmdEfetiva->setEnabled(false);
    cmdEfetivaMes->setEnabled(false);
    cmdDesefetiva->setEnabled(false);
    for (ui::FlexGrid* g : {grdconsulta, grdConsultaT}) {
        g->setRows(1);
        // The effectuated list has one column more, the date and time of effectuation; mostraLista
        // counts on the same 8 and 9.
        g->setCols(g == grdconsulta ? 8 : 9);
    }
}

QString frmMovCTBEfe::plano() const { return txtCodigoPlano->text(); }

QString frmMovCTBEfe::loteSelecionado() const {
    const int r = grdconsulta->rowSel();
    // The selection can rest on the heading or beyond the last row. Both give an empty code, which
    // the callers take as no batch selected.
    if (r < grdconsulta->fixedRows() || r >= grdconsulta->rows()) return QString();
    return grdconsulta->textMatrix(r, 0);
}

void frmMovCTBEfe::falhaLista(const std::exception& e) {
    // The override cursor goes first, so the error box is not shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

bool frmMovCTBEfe::validaPlano(bool silencioso) {
    PlanoInvalido = false;
    // Returning true makes confere answer Falhou. The error has been shown by then, and false
    // would add a second box calling the plan unregistered.
    const PlanoConferido c = plano_.confere([this](const std::exception& e) {
        falhaLista(e);
        return true;
    });
    if (c != PlanoConferido::Aceito) {
        PlanoInvalido = true;
        // After Falhou the main window is being closed, so only a refusal brings the focus back to
        // the field.
        if (c == PlanoConferido::Recusado) {
            setFocus();
            txtCodigoPlano->setFocus();
        }
        return false;
    }
    // The silent check before a run leaves the lists alone, so abertos_ still holds what the user
    // sees; only Enter in the field reloads them.
    if (!silencioso) {
        if (!recarregaListas()) return false;
        grdconsulta->setFocus();
    }
    return true;
}

// Both lists. False once a failure has closed the main window: the window is
// going, nothing more may run on it.
bool frmMovCTBEfe::recarregaListas() {
    // The guard is set up before the first read, since either read can close the main window; when
    // the first does, the second is not started.
    GuardaJanela guarda(this);
    CarregaLotesAEfetivar();
    if (guarda.fechada()) return false;
    CarregaLotesEfetivados();
    return !guarda.fechada();
}

// The headings of the two lists; the effectuated one adds when.
void frmMovCTBEfe::iniciaLista(int flag, bool efetivados) {
    // A heading stands over the user's column and the blank one after it over the date and time:
    // "Cadastro" is column 3 (who) and column 4 holds when.
    QStringList titulos{"Lote", QString::fromUtf8("Descrição"), QString::fromUtf8("Mês/Ano"), "Cadastro", " ",
                        QString::fromUtf8("Ult. Alteração"), " "};
    // Column 7 shows matrEfe in both lists. Effectuating and reopening both record their user in
    // MATREFE (SituacaoLote.cpp), so on a reopened batch it names who reopened it.
    titulos += efetivados ? QStringList{QString::fromUtf8("Efetivação"), " "} : QStringList{"Reabertura"};
    ui::IniciaGrade(this, flag, int(titulos.size()), titulos, [](int c) { return ehDataHora(c) ? 4 : 1; });
}

// The batches listed; "Descrição" takes up what the grid has left over, or
// gives back what it lacks.
void frmMovCTBEfe::mostraLista(int flag, const std::vector<LoteListado>& lotes, bool efetivados) {
    ui::FlexGrid& g = *ui::GradeDoForm(flag, this);
    const int colunas = efetivados ? 9 : 8;
    // An empty list keeps one blank row under the heading.
    if (lotes.empty()) g.setRows(2);
    ui::LoteLinhas lote(flag, this);
    lote.reserva(int(lotes.size()));
    for (const LoteListado& l : lotes) {
        // The order has to match the headings of iniciaLista and the columns ehDataHora names:
        // dates and times in 4, 6 and 8. The ninth cell exists only for effectuated batches, as
        // does the ninth column.
        QStringList celulas{l.codigo, l.descricao, mesAno(l.inicio), l.matrCad,
                            dataHora(l.cadastro), l.matrMov, dataHora(l.ultAtual), l.matrEfe};
        if (efetivados) celulas << dataHora(l.efetivado);
        lote.novaLinha();
        for (int c = 0; c < colunas; ++c) {
            // Month and date columns pass a fixed pattern as their measure; the others pass their
            // own text without the trailing blanks that codes and names may carry.
            const QString medida = c == 2 ? "99/9999" : ehDataHora(c) ? "99/99/9999 99:99"
                                                                      : SemBrancosFinais(celulas[c]);
            lote.celula(c, ehDataHora(c) ? 4 : 1, celulas[c], medida);
        }
    }
    lote.grava();
    ui::MostraGradeCheia(g, colunas, 1);
}

void frmMovCTBEfe::CarregaLotesAEfetivar() {
    pickers::Ampulheta a;
    iniciaLista(1, false);
    // Emptied before the read, so a failure does not leave the previous plan's batches behind for
    // a run to walk.
    abertos_.clear();
    planoAbertos_.clear();
    try {
        abertos_ = LotesAEfetivar(sessao().EmpresaCodigo, plano());
    } catch (const std::exception& e) {
        falhaLista(e);
        return;
    }
    // Set only after a successful read. executaEfetivacao compares it with the plan in the field
    // before it hands abertos_ on.
    planoAbertos_ = plano();
    if (abertos_.empty()) cmdEfetivaMes->setEnabled(false);
    mostraLista(1, abertos_, false);
    // EfetivacaoMesAtiva has to be false by now for the button to come on, which is why
    // executaEfetivacao clears it before reloading.
    if (!abertos_.empty() && !EfetivacaoMesAtiva) cmdEfetivaMes->setEnabled(true);
}

bool frmMovCTBEfe::CarregaMesAtual() {
    try {
        db::Recordset rs =
            banco().snapshot("SELECT MesAtual FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo});
        // No parameter row, or no month in it, gives false, and so does a failed read after its
        // message. The caller then lists without a starting date, and the window stays open.
        if (rs.eof() || rs.field(0).isNull()) return false;
        mesAtual_ = rs.field(0).toDate();
        return mesAtual_.isValid();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    return false;
}

void frmMovCTBEfe::CarregaLotesEfetivados() {
    pickers::Ampulheta a;
    iniciaLista(2, true);
    // With the box ticked the month is not even read, since && stops at the first false. The
    // invalid date then stands for all effectuated batches; otherwise the list starts at the open
    // month.
    const QDate desde = !chkTodosEfetivados->isChecked() && CarregaMesAtual() ? mesAtual_ : QDate();
    std::vector<LoteListado> lotes;
    try {
        lotes = LotesEfetivados(sessao().EmpresaCodigo, plano(), desde);
    } catch (const std::exception& e) {
        falhaLista(e);
        return;
    }
    mostraLista(2, lotes, true);
}

void frmMovCTBEfe::verificaLoteSelecionado(bool silencioso) {
    // A double-click on the heading row is ignored; a negative mouseRow is let through to the
    // selected row.
    if (!silencioso && grdconsulta->mouseRow() >= 0 && grdconsulta->mouseRow() < grdconsulta->fixedRows()) return;
    pickers::Ampulheta a;
    FalhaVerificacao = false;
    const QString lote = loteSelecionado();
    if (lote.trimmed().isEmpty()) {
        FalhaVerificacao = true;
        return;
    }
    GuardaJanela guarda(this);
    const ResultadoVerificaLote r =
        VerificaLote(LoteDaSessao(plano(), lote), ModoVerificaLote::Efetivacao);
    MostraAvisos(r.avisos);
    // Asked before any widget is used, because the check or its messages may have ended with the
    // main window closed.
    if (guarda.fechada()) return;
    FalhaVerificacao = !r.aprovado;
    // The button is enabled for the batch just checked, and not while a month run is marked as
    // active.
    cmdEfetiva->setEnabled(!FalhaVerificacao && !EfetivacaoMesAtiva);
    if (silencioso) return;
    if (FalhaVerificacao) txtCodigoPlano->setFocus();
    else cmdEfetiva->setFocus();
}

void frmMovCTBEfe::cmdEfetiva_Click() {
    executaEfetivacao(false);
}

void frmMovCTBEfe::cmdEfetivaMes_Click() {
    executaEfetivacao(true);
}

// "&Efetiva" (mes false) and "&Efetiva Mês": the plan is checked again, the run
// takes the lock and checks each batch right before writing it. A busy lock
// leaves the window as it was.
void frmMovCTBEfe::executaEfetivacao(bool mes) {
    // The code is copied from the grid up front, since the run takes rows out of it. Both lambdas
    // hold it by reference, so ExecutaProcesso has to call them before this method returns.
    const QString lote = loteSelecionado();
    auto valida = [this, &lote] { return validaPlano(true) && !lote.trimmed().isEmpty(); };
    ui::ExecutaProcesso(this, valida, [this, &lote, mes](const GuardaJanela& guarda) {
        pickers::Ampulheta a;
        // Kept for the busy case, which puts both buttons back as they were.
        const bool efetivaAntes = cmdEfetiva->isEnabled(), mesAntes = cmdEfetivaMes->isEnabled();
        cmdEfetiva->setEnabled(false);
        cmdEfetivaMes->setEnabled(false);
        chkTodosEfetivados->setEnabled(false);
        grdconsulta->setEnabled(false);
        EfetivacaoMesAtiva = mes;
        lblProgresso->clear();
        // A month run takes each batch done off the open list, so the user sees it
        // advance; both lists are read again once, at the end.
        // The screen is painted at most every tenth of a second: a paint of the
        // list costs more than posting a small batch.
        AoProgressoEfetivacao progresso;
        QString anterior;
        QElapsedTimer pintura;
        if (mes)
            progresso = [this, &guarda, &anterior, &pintura](int n, int m, const QString& atual) {
                if (guarda.fechada()) return;
                // A report comes before its batch is done, so it proves only that the previous one
                // is. With three batches, report 1 removes nothing, report 2 the first and report
                // 3 the second; the third leaves with the reload at the end.
                if (n > 1) tiraDaLista(anterior);
                anterior = atual;
                lblProgresso->setText(QString::fromUtf8("Efetivando lote %1 de %2: %3").arg(n).arg(m).arg(atual));
                // The timer is not valid until the first paint, so the first report is painted at
                // once. Later ones within 100 ms change only the label and the list.
                if (pintura.isValid() && pintura.elapsed() < 100) return;
                // Keys and clicks are held back, so the user cannot start something else in the
                // middle of the run.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                pintura.start();
            };
        // The shown list is passed only when it was read for the plan now in the field. If the
        // code was changed without pressing Enter, the pointer is null and the other plan's
        // batches are not used.
        const ResultadoEfetivacao r = EfetivaLotes(LoteDaSessao(plano(), lote), mes, progresso,
                                                   planoAbertos_ == plano() ? &abertos_ : nullptr);
        MostraAvisos(r.avisos);
        // The window is going: nothing is enabled again and no list is read.
        if (guarda.fechada()) return false;
        // Cleared ahead of recarregaListas, which would otherwise leave the month button off.
        EfetivacaoMesAtiva = false;
        chkTodosEfetivados->setEnabled(true);
        grdconsulta->setEnabled(true);
        if (r.ocupado) {
            cmdEfetiva->setEnabled(efetivaAntes);
            cmdEfetivaMes->setEnabled(mesAntes);
            setFocus();
            return true;
        }
        FalhaVerificacao = r.interrompido;
        lblProgresso->setText(QString::fromUtf8("Lotes efetivados: %1").arg(r.efetivados.size()));
        if (!recarregaListas()) return false;
        // The reload gives the list a new selected row that has not been checked, so the
        // single-batch button waits for another double-click.
        cmdEfetiva->setEnabled(false);
        if (mes) cmdEfetivaMes->setEnabled(true);
        txtCodigoPlano->setFocus();
        return true;
    });
}

// The row of a batch just effectuated leaves the open list; the top row becomes
// the selected one, as a refill would make it.
void frmMovCTBEfe::tiraDaLista(const QString& lote) {
    // Both codes are compared without trailing blanks, so padding on one side does not hide the
    // match.
    const QString codigo = SemBrancosFinais(lote);
    for (int r = grdconsulta->fixedRows(); r < grdconsulta->rows(); ++r)
        if (SemBrancosFinais(grdconsulta->textMatrix(r, 0)) == codigo) {
            grdconsulta->removeRow(r);
            break;
        }
    // When the last batch leaves, one blank row stays under the heading, as in an empty list;
    // setRow below needs a row to select.
    if (grdconsulta->rows() <= grdconsulta->fixedRows()) grdconsulta->setRows(grdconsulta->fixedRows() + 1);
    grdconsulta->setRow(grdconsulta->fixedRows());
}

QString frmMovCTBEfe::loteEfetivadoSelecionado() const {
    const int r = grdConsultaT->rowSel();
    if (r < grdConsultaT->fixedRows() || r >= grdConsultaT->rows()) return QString();
    return grdConsultaT->textMatrix(r, 0);
}

// The undo check of the effectuated batch selected; a refusal refills the list.
void frmMovCTBEfe::grdconsultaT_DblClick() {
    if (grdConsultaT->mouseRow() >= 0 && grdConsultaT->mouseRow() < grdConsultaT->fixedRows()) return;
    pickers::Ampulheta a;
    cmdDesefetiva->setEnabled(false);
    FalhaDesfaz = false;
    const QString lote = loteEfetivadoSelecionado();
    if (lote.trimmed().isEmpty()) {
        FalhaDesfaz = true;
        return;
    }
    GuardaJanela guarda(this);
    // The question is passed as a callback, so it is asked from within the check, and only when
    // that finds reason to.
    const ResultadoVerificaDesfaz r = VerificaDesfazEfetivacao(LoteDaSessao(plano(), lote), confirmaDesfaz);
    MostraAvisos(r.avisos);
    if (guarda.fechada()) return;
    FalhaDesfaz = !r.aprovado;
    // After a database error the list is not read again; the button stays off, as set at the
    // start.
    if (r.erroBanco) return;
    if (FalhaDesfaz) {
        CarregaLotesEfetivados();
        if (guarda.fechada()) return;
        txtCodigoPlano->setFocus();
        return;
    }
    cmdDesefetiva->setEnabled(true);
    cmdDesefetiva->setFocus();
}

// "&Desfaz": the plan is checked again; the run takes the lock and checks the
// batch again under it (asking once more when the next month has movement).
void frmMovCTBEfe::cmdDesefetiva_Click() {
    const QString lote = loteEfetivadoSelecionado();
    auto valida = [this, &lote] { return validaPlano(true) && !lote.trimmed().isEmpty(); };
    ui::ExecutaProcesso(this, valida, [this, &lote](const GuardaJanela& guarda) {
        pickers::Ampulheta a;
        // Only the month button's state is kept: cmdDesefetiva was enabled, or it could not have
        // been clicked, so the busy case simply turns it on again.
        const bool mesAntes = cmdEfetivaMes->isEnabled();
        cmdDesefetiva->setEnabled(false);
        cmdEfetivaMes->setEnabled(false);
        chkTodosEfetivados->setEnabled(false);
        grdConsultaT->setEnabled(false);
        const ResultadoDesfazEfetivacao desfaz = DesfazEfetivacao(LoteDaSessao(plano(), lote), confirmaDesfaz);
        MostraAvisos(desfaz.avisos);
        if (guarda.fechada()) return false;
        const DesfechoDesfaz d = desfaz.desfecho;
        chkTodosEfetivados->setEnabled(true);
        grdConsultaT->setEnabled(true);
        if (d == DesfechoDesfaz::Ocupado) {
            cmdDesefetiva->setEnabled(true);
            cmdEfetivaMes->setEnabled(mesAntes);
            setFocus();
            return true;
        }
        FalhaDesfaz = d != DesfechoDesfaz::Desfeito;
        // The reload also turns cmdEfetivaMes back on when the open list has batches.
        // cmdDesefetiva stays off until another batch passes the undo check.
        if (!recarregaListas()) return false;
        txtCodigoPlano->setFocus();
        return true;
    });
}

void frmMovCTBEfe::cmdLimpar_Click() {
    pickers::Ampulheta a;
    txtCodigoPlano->clear();
    plano_.descricao->clear();
    plano_.moeda->clear();
    // Holds back the toggled handler during the untick; the reload below reads the list once, with
    // the box already clear.
    chkSilencioso_ = true;
    chkTodosEfetivados->setChecked(false);
    chkSilencioso_ = false;
    // The plan field is blank by now, so both lists are read for an empty code. After a failure
    // the window is going, and the rest is skipped.
    if (!recarregaListas()) return;
    EfetivacaoMesAtiva = false;
    cmdEfetiva->setEnabled(false);
    cmdDesefetiva->setEnabled(false);
    lblProgresso->clear();
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
