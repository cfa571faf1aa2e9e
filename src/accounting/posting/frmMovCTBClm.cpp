/*
 * Posts the documents of one chosen origin as accounting entries, or undoes entries already
 * posted, for a plan and a final date. The checks work on a copy of `estado_`, and only when all
 * pass is the copy put back for the run to read. `datas_` holds the last posting date of each
 * origin; it feeds the labels, the window starts and the grid, so the grid must be loaded before
 * the dates are refreshed after a run. Steps that may close the window run under a GuardaJanela,
 * and `fechada()` is asked before members are used again.
 */
#include "accounting/posting/frmMovCTBClm.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/posting/DesfazContabilizacao.h"
#include "accounting/posting/ExecucaoContabilizacao.h"
#include "accounting/posting/OrigensContabilizacao.h"
#include "accounting/posting/VerificaContabilizacao.h"
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/VerificacaoAcao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBClm> registerFrmMovCTBClm("frmMovCTBClm");

namespace {

// Red marks an accepted plan here, not an error: validaPlano paints the plan's label with it and
// cmdLimpar_Click gives back the palette colour.
const QColor CorAceito(0xFF, 0, 0);
const char* DicaOrigem = "Escolha o Modulo a Contabilizar.";
const char* DicaDataOpcao = "Escolha o tipo de data a ser usada na Contabilização dos lançamentos.";
// Columns 0 to 10 are the ones with headings; 11 and 12 hold the raw date and the plain amount
// that sorting uses.
const int ColunasGrade = 13;

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

// Focus and double-click of one field, for what the form conventions do not cover.
class Vigia : public QObject {
public:
    // The watched field becomes the parent, so Qt deletes the watcher along with it and the
    // callers need not keep the pointer.
    Vigia(QWidget* campo, std::function<void(QEvent*)> f) : QObject(campo), f_(std::move(f)) {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonDblClick)
            f_(e);
        // False lets the event go on to the field, so the watcher observes without replacing the
        // field's own handling.
        return false;
    }

private:
    std::function<void(QEvent*)> f_;
};

// Gives a free origin code its fixed form of two characters: "x" becomes "X " and "abc" becomes
// "AB". An empty text turns into two blanks, which is why tests for a missing code trim first.
QString doisCaracteres(QString texto) {
    TiraAspas(texto);
    return texto.toUpper().leftJustified(2, ' ', true);
}

} // namespace

frmMovCTBClm::frmMovCTBClm(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovCTBClm");
    setCodigoAjuda("722");
    auto* lay = new QGridLayout(this);
    // The origins across the top, the free origin and the plan side by side
    // below them: the window fits a 1024-pixel workspace.
    lay->addWidget(montaOrigens(), 0, 0, 1, 2);
    lay->addWidget(montaOutros(), 1, 0);
    lay->addWidget(montaLancamento(), 1, 1);
    lay->setColumnStretch(1, 1);
    lay->addWidget(montaGrade(), 2, 0, 1, 2);
    lay->setRowStretch(2, 1);

    auto* botoes = new QHBoxLayout;
    ui::BarraBotoes botao(this, botoes);
    cmdImportar = botao("cmdImportar", "&Gerar", "Gerar lançamentos contabeis conforme opções selecionadas.");
    cmdDesfaz = botao("cmdDesfaz", "&Desfaz", "Excluir lançamentos contabeis conforme opções selecionadas.");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addLayout(botoes, 3, 0, 1, 2);
    lay->addWidget(new ui::RotuloComentario(this), 4, 0, 1, 2);

    // Runs after all fields and buttons exist, since it connects them, and before the plan is
    // filled in below, so that setting the plan already fires the reload of the dates.
    ligaCampos();

    ui::Ampulheta a;
    estado_.empresa = sessao().EmpresaCodigo;
    setWindowTitle(ui::LegendaJanela(QString::fromUtf8("Contabilização de Lançamentos")));
    cmdImportar->setEnabled(false);
    cmdDesfaz->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(TxtOutro), static_cast<QWidget*>(txtArqLog),
                       static_cast<QWidget*>(cmdbArqLog)})
        w->setEnabled(false);
    grdconsulta->setRows(1);
    grdconsulta->setCols(ColunasGrade);
    if (const auto plano = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*plano);
    // A plan set above has loaded the dates through textChanged and left its text in planoVisto_.
    // When that is still empty no load has taken place, so it is done here.
    if (planoVisto_.isEmpty()) CarregaUltimasDatas();
    // Starts as invalid so that the first entry into the plan field checks the plan.
    PlanoInvalido = true;
    // The first date button of each pair was ticked with setChecked, which does not emit clicked,
    // so the matching columns have to be put into the state here.
    colunasPadrao();
    try {
        CarregaImpostosContabilizacao(estado_);
    } catch (const std::exception& e) {
        falhaFatal(e);
    }
}

// Origins, each with its last posting date and, for PM, RM and CR, the date kind.
QGroupBox* frmMovCTBClm::montaOrigens() {
    auto* frmOrigem = new QGroupBox(
        QString::fromUtf8("Origem dos Lançamentos\\Ult. Data Contab. \\Opção de Data para Contabilização"), this);
    frmOrigem->setObjectName("frmOrigem");
    auto* layOrigem = new QGridLayout(frmOrigem);
    // The order must stay that of OrigensModulos, as row i takes its key from chaveOpcao(i). Index
    // 9 is the free origin, and the date choices below rely on PM, RM and CR being rows 0, 1 and
    // 5.
    const char* legendas[10] = {"Registros Contas a Pagar - Sigla: PM",
                                "Registros Contas a Receber - Sigla: RM",
                                "Mov. Bancário - Sigla para Imp.: MB",
                                "Ativo Fixo - Sigla para Imp.: AT",
                                "Pagamentos - Sigla para Imp.: CP",
                                "Recebimentos - Sigla para Imp.: CR",
                                "Variação Cambial (CPA) - Sigla para Imp.: PV",
                                "Variação Cambial (CRB) - Sigla para Imp.: RV",
                                "Variação Cambial (MB) - Sigla para Imp.: MV",
                                "Importação de Lançamentos (Outros)"};
    grupoOrigem_ = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        OptTipo[i] = new QRadioButton(QString::fromUtf8(legendas[i]), frmOrigem);
        OptTipo[i]->setObjectName(QString("OptTipo(%1)").arg(i));
        setDica(OptTipo[i], QString::fromUtf8(DicaOrigem));
        grupoOrigem_->addButton(OptTipo[i], i);
        layOrigem->addWidget(OptTipo[i], i, 0);
        const QString chave = chaveOpcao(i);
        auto* rotulo = ui::CriaRotulo(frmOrigem, ("lblData" + chave).toUtf8().constData());
        // Room for the no-entries text is reserved from the start, so that showing it later does
        // not need a wider column.
        rotulo->setMinimumWidth(rotulo->fontMetrics().horizontalAdvance(MsgSemLancamentos) + 8);
        lblData_.insert(chave, rotulo);
        layOrigem->addWidget(rotulo, i, 1);
        connect(OptTipo[i], &QAbstractButton::clicked, this, &frmMovCTBClm::OptTipo_Click);
        // setChecked does not emit clicked, so Enter has to call OptTipo_Click itself; by the time
        // this returns, that call has already placed the focus.
        aoEnter(OptTipo[i], [this, i] {
            OptTipo[i]->setChecked(true);
            OptTipo_Click();
            return false;
        });
    }
    // The date kinds: a frame per origin beside its option.
    auto opcoesData = [&](const char* frame, const char* titulo, const char* nome, const char* a, const char* b,
                          QRadioButton** botoes, int linha, QString* atual, const QString& colunaA,
                          const QString& colunaB) {
        // Radio buttons exclude each other within one parent, so a box per pair keeps the three
        // date choices independent of one another and of the origin.
        auto* caixa = new QGroupBox(QString::fromUtf8(titulo), frmOrigem);
        caixa->setObjectName(frame);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(4, 0, 4, 0);
        const char* textos[2] = {a, b};
        const QString colunas[2] = {colunaA, colunaB};
        for (int k = 0; k < 2; ++k) {
            botoes[k] = new QRadioButton(QString::fromUtf8(textos[k]), caixa);
            botoes[k]->setObjectName(QString("%1(%2)").arg(nome).arg(k));
            setDica(botoes[k], QString::fromUtf8(DicaDataOpcao));
            l->addWidget(botoes[k]);
            // Only the current column changes; the previous one keeps its value. `atual` points
            // into `estado_`, a member, so it stays good when a tested copy is assigned over the
            // state.
            auto escolhe = [this, atual, coluna = colunas[k]] { *atual = coluna; };
            connect(botoes[k], &QAbstractButton::clicked, this, escolhe);
            aoEnter(botoes[k], [b = botoes[k], escolhe] {
                b->setChecked(true);
                escolhe();
                return false;
            });
        }
        botoes[0]->setChecked(true);
        layOrigem->addWidget(caixa, linha, 2);
    };
    // The first column of each call must be the one colunasPadrao sets, because the first button
    // starts ticked.
    opcoesData("Frame1", "Opção de Data para Contabilização", "OptDataPM", "Chegada", "Emissão", OptDataPM, 0,
               &estado_.colunaAtualPM, "DOCUMENTOP.CHEGADA", "DOCUMENTOP.EMISSAO");
    opcoesData("Frame3", "", "OptDataRM", "Emissão", "Chegada", OptDataRM, 1, &estado_.colunaAtualRM,
               "DOCUMENTOR.EMISSAO", "DOCUMENTOR.CHEGADA");
    opcoesData("Frame2", "", "OptDataCR", "Recebimento", "Movimento", OptDataCR, 5, &estado_.colunaAtualCR,
               "PARCELAR.RECEBIMENTO", "PARCELAR.MOVIMENTO");
    return frmOrigem;
}

// The free origin and its posting file.
QGroupBox* frmMovCTBClm::montaOutros() {
    auto* fraOutros = new QGroupBox(QString::fromUtf8("Informações para Importação de Lançamentos "), this);
    fraOutros->setObjectName("fraOutros");
    auto* layOutros = new QGridLayout(fraOutros);
    const ui::CamposMontados outros = ui::MontaCampos(this, layOutros, 0,
                                                      {{.nome = "TxtOutro", .rotulo = "Sigla", .largura = 2, .dica = "Informe o tipo desejado para identificar os lançamentos a importar com até 2 caracteres e "
                                                                                                                     "diferente a AT, CP, CR, MB, MV, NF, PM, PV, RE, RM, RV, TR. F2 - Consulta Siglas.",
                                                        .nomeRotulo = "lblOutro"}});
    TxtOutro = outros.texto("TxtOutro");
    // A path is never cut: the field takes any length.
    txtArqLog = new QLineEdit(fraOutros);
    txtArqLog->setObjectName("txtArqLog");
    txtArqLog->setMinimumWidth(txtArqLog->fontMetrics().horizontalAdvance(QString(24, 'X')));
    setDica(txtArqLog, QString::fromUtf8("Clique duas vezes para selecionar o arquivo com os lançamentos a importar."));
    layOutros->addWidget(ui::CriaRotulo(fraOutros, "lblArqLog", "Nome do Arquivo"), 1, 0);
    layOutros->addWidget(txtArqLog, 1, 1);
    cmdbArqLog = ui::CriaBotao(this, "cmdbArqLog", "...", "Selecione o arquivo a importar");
    layOutros->addWidget(cmdbArqLog, 1, 2);
    return fraOutros;
}

// Plan and final date.
QGroupBox* frmMovCTBClm::montaLancamento() {
    auto* fraLancamento = new QGroupBox(QString::fromUtf8("Informações para Lançamentos "), this);
    fraLancamento->setObjectName("fraLancamento");
    auto* layLanc = new QGridLayout(fraLancamento);
    const ui::CamposMontados lanc = ui::MontaCampos(this, layLanc, 0,
                                                    {{.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos", .nomeRotulo = "lblCódigoPlano"},
                                                     {.nome = "txtFinal", .rotulo = "Data Final", .dica = "Informe a data final do período a contabilizar, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "lblFinal"}});
    // The names must match those in the field list above, accents included.
    ui::Liga(lanc, &txtCodigoPlano, "txtCódigoPlano", &lblCodigoPlano, "lblCódigoPlano", &txtFinal, "txtFinal");
    txtDescricaoPlano =
        ui::RotuloComValor(fraLancamento, layLanc, "lblDescriçãoPlano", "Descrição", "txtDescriçãoPlano", 0, 2);
    txtMoedaPlano = ui::RotuloComValor(fraLancamento, layLanc, "lblMoedaPlano", "Moeda", "txtMoedaPlano", 0, 4);
    lblNumDocumentos =
        ui::RotuloComValor(fraLancamento, layLanc, "lblDocumentos", "Nº de Documentos", "lblNumDocumentos", 1, 2);
    layLanc->setColumnStretch(3, 1);
    return fraLancamento;
}

// The entries of the origin in its last window, with their totals.
QGroupBox* frmMovCTBClm::montaGrade() {
    auto* fraGrade = new QGroupBox(QString::fromUtf8("Lançamentos "), this);
    fraGrade->setObjectName("fraGrade");
    auto* layGrade = new QGridLayout(fraGrade);
    grdconsulta = new ui::FlexGrid(fraGrade);
    grdconsulta->setObjectName(ui::NomeGrade);
    setDica(grdconsulta,
            QString::fromUtf8("Lançamentos Contabilizados. Selecione a coluna para ordenação. F2-Copia seleção"));
    grdconsulta->setMinimumHeight(grdconsulta->fontMetrics().height() * 6);
    layGrade->addWidget(grdconsulta, 0, 0, 1, 6);
    // The labels are handed to their members by index below, so the order here decides which total
    // each one shows.
    const struct {
        const char *nome, *rotulo;
    } totais[] = {{"txtLinhasDigitadas", "Linhas"}, {"txtDébito", "Débito"}, {"txtCrédito", "Crédito"}};
    QLabel* valores[3];
    for (int i = 0; i < 3; ++i) {
        layGrade->addWidget(ui::CriaRotulo(fraGrade, "", totais[i].rotulo), 1, 2 * i);
        valores[i] = ui::CriaRotulo(fraGrade, totais[i].nome);
        valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layGrade->addWidget(valores[i], 1, 2 * i + 1);
    }
    txtLinhasDigitadas = valores[0];
    txtDebito = valores[1];
    txtCredito = valores[2];
    return fraGrade;
}

void frmMovCTBClm::ligaCampos() {
    // Enter on the plan passes on the result of validaPlano, whereas the three handlers below
    // place the focus themselves.
    aoEnter(txtCodigoPlano, [this] { return validaPlano(false); });
    aoEnterFoca(txtFinal, [this] { validaDataFinal(false); });
    aoEnterFoca(TxtOutro, [this] { verificaSigla(false); });
    aoEnterFoca(txtArqLog, [this] { escolheArquivo(false); });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(TxtOutro, [this] { abrePickerOrigens(TxtOutro); });
    aoF2(txtFinal, [this] { ui::EscolheData(txtFinal); });
    // The last posting dates follow the plan as it is typed.
    connect(txtCodigoPlano, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // planoVisto_ avoids a second database read for the same text, and lets the constructor
        // see whether a load has run.
        if (texto == planoVisto_) return;
        planoVisto_ = texto;
        CarregaUltimasDatas();
    });
    // A plan left invalid is checked again, quietly, when the field is entered
    // (not when a box it showed hands the focus back).
    new Vigia(txtCodigoPlano, [this](QEvent* e) {
        // validaPlano gives the focus back to this field while PlanoInvalido is set. Without
        // verificandoPlano_ that FocusIn would start another check, and a refused plan would show
        // its box again and again.
        if (e->type() != QEvent::FocusIn || !PlanoInvalido || verificandoPlano_) return;
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return;
        validaPlano(true);
    });
    new Vigia(TxtOutro, [this](QEvent* e) {
        // The code is brought to two characters on leaving the field, so later readers find "X "
        // even if Enter was not pressed.
        if (e->type() == QEvent::FocusOut) TxtOutro->setText(doisCaracteres(TxtOutro->text()));
    });
    new Vigia(txtArqLog, [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) escolheArquivo(false);
    });
    connect(cmdbArqLog, &QPushButton::clicked, this, [this] { escolheArquivo(false); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, &frmMovCTBClm::grdconsulta_Click);
    connect(cmdImportar, &QPushButton::clicked, this, &frmMovCTBClm::cmdImportar_Click);
    connect(cmdDesfaz, &QPushButton::clicked, this, &frmMovCTBClm::cmdDesfaz_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBClm::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

// Drops the hourglass before the error box, then unloads the main window. Callers should return
// straight after it, without going on with the work that failed.
void frmMovCTBClm::falhaFatal(const std::exception& e) {
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

// The key indexes `datas_` and the labels, while codigoOpcao gives the code that goes with the
// entries. They agree for the nine modules, such as "AT" for option 3, but option 9 has the key
// ChaveOutros and the code typed in TxtOutro.
QString frmMovCTBClm::chaveOpcao(int opcao) const {
    return opcao >= 0 && opcao < OrigensModulos.size() ? OrigensModulos[opcao] : ChaveOutros;
}

QString frmMovCTBClm::codigoOpcao(int opcao) const {
    return opcao == 9 ? TxtOutro->text() : chaveOpcao(opcao);
}

int frmMovCTBClm::opcaoEscolhida() const {
    for (int i = 0; i < 10; ++i)
        if (OptTipo[i]->isChecked()) return i;
    return -1;
}

QLabel* frmMovCTBClm::rotuloData(const QString& chave) const { return lblData_.value(chave); }

QHash<QString, QString> frmMovCTBClm::rotulosDatas() const {
    QHash<QString, QString> r;
    for (auto it = lblData_.begin(); it != lblData_.end(); ++it) r.insert(it.key(), it.value()->text());
    return r;
}

QDate frmMovCTBClm::dataFinal() const { return ui::LeDataDigitada(ui::DigitosCampo(txtFinal)); }

void frmMovCTBClm::colunasPadrao() {
    // Puts the start and the end of each window on the same column; choosing a date kind
    // afterwards moves only the end.
    estado_.colunaAtualPM = estado_.colunaAnteriorPM = "DOCUMENTOP.CHEGADA";
    estado_.colunaAtualRM = estado_.colunaAnteriorRM = "DOCUMENTOR.EMISSAO";
    estado_.colunaAtualCR = estado_.colunaAnteriorCR = "PARCELAR.RECEBIMENTO";
}

void frmMovCTBClm::limpaOpcoes() {
    // An exclusive group refuses to untick its checked button, so exclusivity is lifted while all
    // are cleared.
    grupoOrigem_->setExclusive(false);
    for (QRadioButton* b : OptTipo) b->setChecked(false);
    grupoOrigem_->setExclusive(true);
}

// The dates as the origins read them: the start (excluded) of each window.
void frmMovCTBClm::aplicaDatas() {
    // Emptied first, so an origin missing from `datas_` does not keep the start of an earlier
    // plan.
    estado_.ultimaData.clear();
    for (auto it = datas_.begin(); it != datas_.end(); ++it) estado_.ultimaData.insert(it.key(), it.value().data);
}

void frmMovCTBClm::CarregaUltimasDatas() {
    GuardaJanela guarda(this);
    try {
        // Replaces the whole set, so it takes the plan and the free code as they stand in the
        // fields at this moment, checked or not.
        datas_ = Mostrado(UltimasDatasContabilizacao(sessao().EmpresaCodigo, txtCodigoPlano->text(), TxtOutro->text()));
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    if (guarda.fechada()) return;
    // An origin missing from `datas_` yields a default entry, so its label is rewritten too
    // instead of keeping the text of the previous plan.
    for (auto it = lblData_.begin(); it != lblData_.end(); ++it) it.value()->setText(datas_.value(it.key()).rotulo());
    if (TxtOutro->text().trimmed().isEmpty()) rotuloData(ChaveOutros)->clear();
    // Comes last because the state's window starts are copied from the dates just loaded; leaving
    // it out would show new dates and count with old ones.
    aplicaDatas();
}

// Checks the plan and, when accepted, copies its code and currency into the state. `silencioso`
// skips only the reload of the dates; a refusal shows its box either way. PlanoInvalido is raised
// again on both failure paths, so the next entry into the field repeats the check.
bool frmMovCTBClm::validaPlano(bool silencioso) {
    PlanoInvalido = false;
    QString recusa;
    verificandoPlano_ = true;
    try {
        recusa = PlanoRecusado({txtCodigoPlano, txtDescricaoPlano, txtMoedaPlano, MsgPlanoNaoCadastrado});
    } catch (const std::exception& e) {
        verificandoPlano_ = false;
        PlanoInvalido = true;
        falhaFatal(e);
        return false;
    }
    if (!recusa.isEmpty()) {
        PlanoInvalido = true;
        aviso(recusa);
        // Focus goes to the window first, so that the field gets a fresh FocusIn even if it
        // already had the focus. The checking flag is lowered only afterwards, to keep the watcher
        // out of it.
        setFocus();
        txtCodigoPlano->setFocus();
        verificandoPlano_ = false;
        return false;
    }
    verificandoPlano_ = false;
    estado_.plano = txtCodigoPlano->text();
    estado_.moedaPlano = txtMoedaPlano->text();
    ui::DefineCorTexto(lblCodigoPlano, CorAceito);
    if (silencioso) return true;
    GuardaJanela guarda(this);
    CarregaUltimasDatas();
    // The reload may have failed and closed the window, in which case the caller must not carry
    // on.
    return !guarda.fechada();
}

// Checks only that the date exists; the comparisons with today and with the last posting are left
// to the callers. The field is rewritten in one fixed form. `silencioso` leaves the buttons alone,
// while Enter in the field is what enables the run and the undo.
bool frmMovCTBClm::validaDataFinal(bool silencioso) {
    DataFinalInvalida = false;
    const QDate d = dataFinal();
    if (!d.isValid()) {
        DataFinalInvalida = true;
        aviso(MsgDataInvalida);
        setFocus();
        txtFinal->setFocus();
        return false;
    }
    txtFinal->setText(ui::DataDigitos(d));
    estado_.dataFinal = ui::DataDigitos(d);
    if (!silencioso) {
        cmdImportar->setEnabled(true);
        cmdDesfaz->setEnabled(true);
        cmdImportar->setFocus();
    }
    return true;
}

bool frmMovCTBClm::verificaSigla(bool silencioso) {
    SiglaInvalida = false;
    const QString recusa = RecusaSiglaOutros(TxtOutro->text());
    // A blank code is refused before the field is rewritten. Any other text is brought to two
    // characters first, so a refused "pmx" is shown as "PM", the part that was judged.
    if (recusa == MsgSiglaBranca) {
        SiglaInvalida = true;
        aviso(recusa);
        setFocus();
        TxtOutro->setFocus();
        return false;
    }
    TxtOutro->setText(doisCaracteres(TxtOutro->text()));
    if (!recusa.isEmpty()) {
        SiglaInvalida = true;
        aviso(recusa);
        TxtOutro->setFocus();
        return false;
    }
    GuardaJanela guarda(this);
    try {
        // Only the free origin's entry is replaced, as a new code does not affect the dates of the
        // modules. aplicaDatas must follow, or the window would still start at the date of the
        // previous code.
        datas_.insert(ChaveOutros, Mostrado(UltimaDataOrigem(sessao().EmpresaCodigo, txtCodigoPlano->text(),
                                                             TxtOutro->text().trimmed())));
    } catch (const std::exception& e) {
        SiglaInvalida = true;
        falhaFatal(e);
        return false;
    }
    if (guarda.fechada()) return false;
    rotuloData(ChaveOutros)->setText(datas_.value(ChaveOutros).rotulo());
    aplicaDatas();
    // The file field is enabled only while the free origin is selected, and a disabled field
    // cannot take the focus.
    if (!silencioso && txtArqLog->isEnabled()) txtArqLog->setFocus();
    return true;
}

// The file posted is always the one chosen last in the dialog.
bool frmMovCTBClm::escolheArquivo(bool silencioso) {
    // With `silencioso` no dialog opens, and the method only confirms that a file was chosen
    // earlier. Cancelling the dialog returns true if an earlier choice still stands.
    SemArquivo = false;
    if (!silencioso) {
        const QString escolhido = ui::dialogs().openFileName(
            windowTitle(), txtArqLog->text(),
            "Todos os Arquivos (*.*);;Arquivos Texto (*.txt);;Arquivos de Troca de Dados (*.csv)");
        if (escolhido.isEmpty()) return !arquivoEscolhido_.isEmpty(); // cancelled: nothing changes
        arquivoEscolhido_ = escolhido;
    }
    if (arquivoEscolhido_.isEmpty()) {
        SemArquivo = true;
        if (!silencioso) {
            ui::msgBox(QString::fromUtf8("Selecione o arquivo a importar"));
            txtArqLog->setFocus();
        }
        return false;
    }
    // Puts the chosen path back over whatever was typed in the field, so that the text shown and
    // the file in the state agree.
    txtArqLog->setText(arquivoEscolhido_);
    estado_.arquivo = arquivoEscolhido_;
    if (!silencioso && cmdImportar->isEnabled()) cmdImportar->setFocus();
    return true;
}

// Passes at once for the modules. The free origin needs a usable code, then for "DESFAZ" a final
// date not after its last posting, and for other purposes a chosen file. False may thus mean a bad
// code or a bad date; SiglaInvalida tells the caller which.
bool frmMovCTBClm::VerificaOrigemOutros(const QString& finalidade) {
    if (!OptTipo[9]->isChecked()) return true;
    if (!verificaSigla(true)) return false;
    if (finalidade == "DESFAZ") return dataFinal() <= datas_.value(ChaveOutros).data.date();
    return escolheArquivo(true);
}

void frmMovCTBClm::OptTipo_Click() {
    // All three go off first and come back only for option 9, so leaving the free origin also
    // closes its fields.
    for (QWidget* w : {static_cast<QWidget*>(TxtOutro), static_cast<QWidget*>(txtArqLog),
                       static_cast<QWidget*>(cmdbArqLog)})
        w->setEnabled(false);
    const int opcao = opcaoEscolhida();
    if (opcao < 0) {
        ui::msgBox(QString::fromUtf8(DicaOrigem));
        OptTipo[0]->setFocus();
        return;
    }
    if (opcao == 9)
        for (QWidget* w : {static_cast<QWidget*>(TxtOutro), static_cast<QWidget*>(txtArqLog),
                           static_cast<QWidget*>(cmdbArqLog)})
            w->setEnabled(true);
    colunasPadrao();
    if (opcao == 9) TxtOutro->setFocus();
    else txtFinal->setFocus();
}

// The origin's own checks: its posting accounts, the date order and the count
// of documents of its window.
bool frmMovCTBClm::verificaOrigem(EstadoContabilizacao& teste, const QString& chave) {
    const QDate final = dataFinal();
    if (chave != ChaveOutros) {
        QString msg;
        try {
            msg = ConfereContasOrigem(teste);
        } catch (const std::exception& e) {
            // The accounts are kept in `estado_` whatever the outcome, although the rest of
            // `teste` is dropped when a check fails.
            estado_.contas = teste.contas;
            falhaFatal(e);
            return false;
        }
        estado_.contas = teste.contas;
        if (!msg.isEmpty()) return ui::Aviso(msg, txtCodigoPlano);
    } else if (!VerificaOrigemOutros("IMPORTAR")) {
        return false;
    }
    // verificaSigla and escolheArquivo write to `estado_`, not to this copy, which was taken
    // before them. Without these two lines the free origin would be tested with an outdated start
    // and file.
    teste.ultimaData = estado_.ultimaData;
    teste.arquivo = estado_.arquivo;
    // The last posted day is outside the new window: after a posting up to the 10th, a final date
    // of the 10th is refused and the 11th passes. An origin with no date also passes, because a
    // null QDate sorts before any valid one.
    if (final <= datas_.value(chave).data.date()) return ui::Aviso(MsgDataInicial, txtFinal);
    // The end is the last second of the day, so rows stamped with a time during the final day
    // still satisfy `<= ?`.
    teste.fimJanela = QDateTime(final, QTime(23, 59, 59));
    int documentos = 0;
    try {
        // The free origin has no tables to count, so the lines of its file stand for the
        // documents. A file error shows its own text, and a file without lines gets the same
        // refusal as an empty period.
        if (chave == ChaveOutros) {
            const ConferenciaArquivoOutros c = ConfereArquivoOutros(teste.arquivo);
            lblNumDocumentos->setText(QString::number(std::max(c.linhas, 0)));
            if (!c.erro.isEmpty()) {
                ui::msgBox(c.erro);
                return false;
            }
            if (c.linhas < 1) return ui::Aviso(MsgSemDocumentosPeriodo, txtFinal);
            return true;
        }
        documentos = ContaDocumentosOrigem(teste);
    } catch (const std::exception& e) {
        // Unlike a failure while loading the accounts, a failed count shows the error and refuses
        // but leaves the program open.
        MostraErro(e);
        return false;
    }
    lblNumDocumentos->setText(QString::number(std::max(documentos, 0)));
    if (documentos < 1) return ui::Aviso(MsgSemDocumentosPeriodo, txtFinal);
    return true;
}

QSize frmMovCTBClm::sizeHint() const { return cabeNaArea(ui::FormBase::sizeHint()); }

// Runs the checks from cheap to costly and stops at the first refusal, which has already been
// shown to the user. The plan comes first because accepting it reloads the last posting dates that
// the later checks compare with.
bool frmMovCTBClm::VerificaContabilizacao() {
    if (!validaPlano(false)) return false;
    const int opcao = opcaoEscolhida();
    if (opcao < 0) {
        aviso(MsgNenhumaOrigem);
        setFocus();
        OptTipo[0]->setFocus();
        return false;
    }
    if (!validaDataFinal(true)) return false;
    // Today itself is refused: on the 15th the latest final date is the 14th.
    if (dataFinal() >= ui::HojeServidor()) return ui::Aviso(MsgDataHoje, txtFinal);
    // Copied only now, after validaPlano and validaDataFinal have put the plan, its currency and
    // the date into `estado_`.
    EstadoContabilizacao teste = estado_;
    teste.origem = codigoOpcao(opcao);
    if (!verificaOrigem(teste, chaveOpcao(opcao))) return false;
    teste.origem = codigoOpcao(opcao); // the free code as the checks left it
    teste.dataFinal = ui::DataDigitos(dataFinal());
    // The single point where a fully checked state replaces the old one; a refusal above leaves
    // the previous origin in place.
    estado_ = teste;
    return true;
}

void frmMovCTBClm::cmdImportar_Click() {
    // A failure below may close the main window and this window with it.
    GuardaJanela guarda(this);
    if (ui::VerificaAcao(this, "N", [this] { return VerificaContabilizacao(); }) != ui::Verificacao::Passou) return;
    cmdDesfaz->setEnabled(false);
    cmdImportar->setEnabled(false);
    ResultadoExecucao r;
    {
        // The inner block ends the hourglass before the boxes below are shown. The catch is still
        // inside it, so there the cursor is restored by hand.
        ui::Ampulheta a;
        try {
            r = ExecutaContabilizacao(estado_, rotulosDatas());
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            if (ui::FalhaGravacao(e)) return; // the main window is closing
            // A failure that leaves the program open is handled as a refusal without text, so the
            // grid and the dates are still reloaded.
            r.desfecho = DesfechoExecucao::Recusada;
        }
    }
    if (guarda.fechada()) return;
    MostraAvisos(r.avisos);
    if (guarda.fechada()) return;
    switch (r.desfecho) {
    // Nothing was posted, so there is nothing to reload; the buttons come back on for another try.
    case DesfechoExecucao::Ocupada:
        aviso(MsgContabilizacaoEmUsoPor());
        txtCodigoPlano->setFocus();
        cmdDesfaz->setEnabled(true);
        cmdImportar->setEnabled(true);
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    case DesfechoExecucao::Recusada:
        if (!r.mensagem.isEmpty()) aviso(r.mensagem);
        break;
    case DesfechoExecucao::Concluida:
        if (r.vazia) {
            aviso(MsgSemDocumentos);
            txtCodigoPlano->setFocus();
        } else if (estado_.semVariacao && (estado_.origem == "PV" || estado_.origem == "RV" || estado_.origem == "MV"))
            aviso(QString::fromUtf8(
                "Contabilização concluída com sucesso. Não houve variação cambial nos documentos selecionados"));
        else aviso(QString::fromUtf8("Contabilização concluída com sucesso"));
        break;
    }
    // Must come before CarregaUltimasDatas, because the grid starts after the date held in
    // `datas_`. With a last posting on the 10th and a run up to the 20th it lists the 11th to the
    // 20th; with the dates refreshed first it would start after the 20th and find nothing.
    CarregaGradeLancamentos();
    if (guarda.fechada()) return;
    CarregaUltimasDatas();
    if (guarda.fechada()) return;
    ui::HabilitaBotoesNavegacao(this, "N");
}

void frmMovCTBClm::cmdDesfaz_Click() {
    GuardaJanela guarda(this);
    cmdDesfaz->setEnabled(false);
    cmdImportar->setEnabled(false);
    auto ocupada = [this] {
        aviso(MsgContabilizacaoEmUsoPor());
        txtCodigoPlano->setFocus();
        cmdDesfaz->setEnabled(true);
        cmdImportar->setEnabled(true);
    };
    try {
        // Looks at the lock before any other check, so that the user is not taken through the
        // checks for an undo that could not start.
        if (TravaContabilizacaoOcupada()) return ocupada();
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    // Steps that refuse end with the refresh; a busy lock or a failure that
    // closes the program does not.
    const bool atualiza = [&] {
        const bool planoValido = validaPlano(false);
        if (guarda.fechada()) return false;
        if (!planoValido) return true;
        const int opcao = opcaoEscolhida();
        if (opcao < 0) {
            aviso(QString::fromUtf8("Não foi escolhido nenhum Modulo."));
            setFocus();
            OptTipo[0]->setFocus();
            return true;
        }
        const bool dataValida = validaDataFinal(true);
        if (guarda.fechada()) return false;
        if (!dataValida) return true;
        const QString msgData =
            QString::fromUtf8("Data para Desfazer lançamentos deve ser menor ou igual a ult. data cont.");
        const QString chave = chaveOpcao(opcao);
        if (opcao < 9) {
            // The undo works from the final date onwards, so that date may not lie after the last
            // posting: with a last posting on the 20th, the 11th is accepted and the 21st refused.
            // An origin with no posting date is refused as well.
            if (dataFinal() > datas_.value(chave).data.date()) {
                ui::Aviso(msgData, txtFinal);
                return true;
            }
        } else if (!VerificaOrigemOutros("DESFAZ")) {
            if (guarda.fechada()) return false;
            // verificaSigla has already shown a box for a bad code, so the date message appears
            // only when the code was accepted.
            if (!SiglaInvalida) ui::Aviso(msgData, txtFinal);
            return true;
        }
        PedidoDesfaz pedido;
        pedido.empresa = sessao().EmpresaCodigo;
        pedido.plano = txtCodigoPlano->text();
        pedido.origem = codigoOpcao(opcao);
        pedido.desde = dataFinal();
        pedido.rotuloUltimaData = rotuloData(chave)->text();
        pedido.colunaAnteriorCR = estado_.colunaAnteriorCR;
        ResultadoDesfaz r;
        {
            ui::Ampulheta a;
            try {
                r = DesfazContabilizacao(pedido);
            } catch (const std::exception& e) {
                QApplication::restoreOverrideCursor();
                if (ui::FalhaGravacao(e)) return false; // the main window is closing
                // The failure left the program open, so the result is true and the grid and dates
                // are read again to show what is stored now.
                txtCodigoPlano->setFocus();
                return true;
            }
        }
        if (guarda.fechada()) return false;
        switch (r.desfecho) {
        case DesfechoDesfazContabilizacao::Ocupado:
            // The lock may have been taken after the first look, so the operation can still answer
            // busy.
            ocupada();
            return false;
        case DesfechoDesfazContabilizacao::Importados:
            ui::Aviso(QString::fromUtf8("Existem lançamentos importados no período, verifique."), txtFinal);
            return true;
        case DesfechoDesfazContabilizacao::Feito:
            lblNumDocumentos->setText(QString::number(r.excluidos));
            return true;
        }
        return true;
    }();
    if (!atualiza) return;
    // The same order as after a run: the grid needs the old last posting date, which the next
    // reload replaces.
    CarregaGradeLancamentos();
    if (guarda.fechada()) return;
    CarregaUltimasDatas();
}

void frmMovCTBClm::cmdLimpar_Click() {
    GuardaJanela guarda(this);
    {
        ui::Ampulheta a;
        cmdImportar->setEnabled(false);
        cmdDesfaz->setEnabled(false);
        ui::DefineCorTexto(lblCodigoPlano, palette().color(QPalette::ButtonText));
        const auto plano = Mostrado(ObtemPlanoAtual());
        if (guarda.fechada()) return;
        // A plan different from the one shown fires textChanged and loads its dates at once, while
        // the free code is still in its field.
        if (plano) txtCodigoPlano->setText(*plano);
        txtDescricaoPlano->clear();
        txtMoedaPlano->clear();
        limpaOpcoes();
        for (QLineEdit* e : {TxtOutro, txtArqLog}) {
            e->clear();
            e->setEnabled(false);
        }
        cmdbArqLog->setEnabled(false);
        txtFinal->clear();
        // Blanked here and filled again only if validaPlano below accepts the plan, so a refused
        // plan leaves no dates of an earlier one.
        for (const QString& o : OrigensModulos) rotuloData(o)->clear();
        lblNumDocumentos->clear();
    }
    // Outside the block above, so that a refusal box does not appear under the hourglass.
    validaPlano(false);
    if (guarda.fechada()) return;
    colunasPadrao();
    CarregaGradeLancamentos();
    if (guarda.fechada()) return;
    txtCodigoPlano->setFocus();
}

void frmMovCTBClm::CarregaGradeLancamentos() {
    ui::Ampulheta a;
    ui::FlexGrid* g = grdconsulta;
    // Hidden while it is rebuilt, so the user does not see the rows and widths change one by one.
    g->setVisible(false);
    g->setRows(1);
    g->setCols(ColunasGrade);
    ui::ZeraLargurasGradeDoForm(1, this, ColunasGrade);
    // The account code goes under the blank heading, column 3, and its description under the next,
    // column 4. Headings, alignments and the cells of each row are matched by position, so a new
    // column has to go into all three.
    const QStringList titulos{"Unidade", "Documento", QString::fromUtf8("Número"), "",
                              QString::fromUtf8("C.Contábil"), QString::fromUtf8("Aplicação"), "Origem", "Plano",
                              QString::fromUtf8("Lançamento"), "Valor", "S"};
    const int alinhamentos[11] = {ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Esquerda, ui::alinha::Centro, ui::alinha::Esquerda, ui::alinha::Centro, ui::alinha::Direita, ui::alinha::Centro};
    for (int c = 0; c < titulos.size(); ++c) {
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, alinhamentos[c], titulos[c]);
        g->setTextMatrix(0, c, titulos[c]);
    }
    ResumoLancamentos resumo;
    const int opcao = opcaoEscolhida();
    // Stays empty when no origin is selected; otherwise it is the excluded start of the listing,
    // taken from `datas_` before its refresh.
    std::optional<QDate> depoisDe;
    if (opcao >= 0) depoisDe = datas_.value(chaveOpcao(opcao)).data.date();
    try {
        // Before the first checked run there is no origin in the state, so the summary stays empty
        // and the grid shows only its headings.
        if (!estado_.origem.isEmpty())
            resumo = LancamentosContabilizados(sessao().EmpresaCodigo, estado_.origem, depoisDe, dataFinal());
    } catch (const std::exception& e) {
        falhaFatal(e);
        return;
    }
    {
        GuardaJanela guarda(this);
        MostraAvisos(resumo.avisos);
        if (guarda.fechada()) return;
    }
    // One blank row is kept when there are no entries, because the fixed heading and the selection
    // of row 1 below need a row under it.
    if (resumo.linhas.empty()) g->setRows(2);
    ui::LoteLinhas lote(1, this);
    lote.reserva(int(resumo.linhas.size()));
    for (const LinhaResumo& l : resumo.linhas) {
        const QDate d = QDate::fromString(l.data.trimmed(), "yyyyMMdd");
        // A date that cannot be read as yyyyMMdd is shown as stored instead of as an empty cell.
        const QString celulas[11] = {l.unidade, l.documento, l.numero, l.conta,
                                     l.descricaoConta, l.aplicacao, l.origem, l.plano,
                                     d.isValid() ? d.toString("dd/MM/yyyy") : l.data, l.valor.toBr(2),
                                     l.debitoCredito};
        lote.novaLinha();
        for (int c = 0; c < 11; ++c) {
            // The date column is measured by a fixed pattern, so its width does not depend on the
            // entries; the others are measured without their padding blanks.
            const QString medida = c == 8 ? "99/99/9999" : SemBrancosFinais(celulas[c]).trimmed();
            lote.celula(c, alinhamentos[c], celulas[c], medida);
        }
        // The shown dd/MM/yyyy text would sort by day first, and the formatted amount by its
        // separators. These two columns carry forms that keep the true order.
        lote.texto(11, l.data);
        lote.texto(12, l.valor.toPlain(2));
    }
    lote.grava();
    // The account description takes what the grid has left, or gives back what it lacks.
    const int w = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    int s = 0;
    for (int c = 0; c <= 10; ++c) s += g->colWidth(c);
    const int descricao = g->colWidth(4);
    if (s < w) g->setColWidth(4, w - (s - descricao));
    else if (s > w && descricao > s - w) g->setColWidth(4, descricao - (s - w));
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRow(1);
    g->setCol(0);
    g->setRowSel(1);
    g->setEnabled(true);
    g->setVisible(true);
    txtLinhasDigitadas->setText(Money::fromInteger(int(resumo.linhas.size())).toBr(0));
    txtDebito->setText(resumo.debito.toBr(2));
    txtCredito->setText(resumo.credito.toBr(2));
}

// A click on a heading sorts by its column; the date and the amount by their
// hidden keys, as numbers. Each click turns the order.
void frmMovCTBClm::grdconsulta_Click() {
    // Row 0 is the heading; clicks on entries change nothing.
    if (grdconsulta->mouseRow() != 0) return;
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol());
}

void frmMovCTBClm::abrePickerOrigens(QWidget* campo) {
    // Offers the free codes already present in CTBALCON for the company, leaving out the same
    // twelve codes the field's hint names. A code not yet used does not appear and has to be
    // typed. The blank Nome fills the picker's second column, as these codes have no description
    // here.
    ui::AbrePicker(campo, "frmGridAll", {.titulo = "Selecione uma Origem", .sql = "SELECT DISTINCT ORIGEM_LANC_CONT AS Codigo, ' ' AS Nome FROM CTBALCON WHERE CODIGOEMP = ? "
                                                                                  "AND ORIGEM_LANC_CONT NOT IN ('RE', 'TR', 'CP', 'CR', 'NF', 'PM', 'RM', 'PV', 'RV', 'MB', "
                                                                                  "'AT', 'MV') ORDER BY 1",
                                         .parametros = {sessao().EmpresaCodigo},
                                         .ordemTexto = true});
}

} // namespace zeko::accounting
