#include "accounting/chart/frmConTabLog.h"

#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Impressora.h"
#include "platform/print/Printer.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmConTabLog> registerFrmConTabLog("frmConTabLog");

namespace {
const QString LegendaMenu = QString::fromUtf8("7.1.7.6- Histórico de Operações");
} // namespace

frmConTabLog::frmConTabLog(QWidget* parent) : FormBase(parent) {
    Ampulheta a;
    auto* lay = AbreJanela(
        this, "frmConTabLog", "7176",
        QString::fromUtf8("Histórico de Operações com Lançamentos De Contabilização e Lotes Importados"));
    const CamposMontados mc = MontaCampos(this, lay, 0,
                                          {{.nome = "txtInicial", .rotulo = "Registro", .largura = 10, .dica = "Informe a data inicial, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data},
                                           {.nome = "txtFinal", .rotulo = nullptr, .largura = 10, .dica = "Informe a data final, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .coluna = 2}});
    txtInicial = mc.texto("txtInicial");
    txtFinal = mc.texto("txtFinal");
    auto* historicos = new QGroupBox(QString::fromUtf8("Históricos"), this);
    auto* hh = new QHBoxLayout(historicos);
    auto marca = [&](const char* nome, const char* legenda) {
        auto* c = new QCheckBox(QString::fromUtf8(legenda), historicos);
        c->setObjectName(nome);
        c->setChecked(true);
        hh->addWidget(c);
        return c;
    };
    chkImportado = marca("chkImportado", "Importação de Lotes");
    chkContDesfaz = marca("chkContDesfaz", "Desfaz Contabilização");
    chkContabiliza = marca("chkContabiliza", "Contabilização");
    chkExcLote = marca("chkExcLote", "Exclusão de Lote Imp.");
    chkLancAuxiliar = marca("chkLancAuxiliar", "Lanc. Auxiliares");
    lay->addWidget(historicos, 1, 0, 1, 4);
    const CamposMontados mc2 = MontaCampos(this, lay, 2,
                                           {{.nome = "txtAssunto", .rotulo = "Operação", .largura = 55, .dica = "Informe a operação, informar % para determinar a seleção."},
                                            {.nome = "txtHistorico", .rotulo = "Descrição", .largura = 250, .dica = "Informe o descrição, informar % para determinar a seleção."}});
    txtAssunto = mc2.texto("txtAssunto");
    txtHistorico = mc2.texto("txtHistorico");
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(NomeGrade);
    grdconsulta->setRows(0);
    setDica(grdconsulta, QString::fromUtf8("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 4, 0, 1, 4);
    lay->setRowStretch(4, 1);
    cmdConsultar = CriaBotao(this, "cmdConsultar", "&Consultar", "Inicia a consulta com os parâmetros solicitados");
    cmdImprimir = CriaBotao(this, "cmdImprimir", "&Imprimir");
    cmdLimpar = CriaBotao(this, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = CriaBotao(this, "cmdFim", "&Fim", "Termina o programa");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdLimpar, cmdFim}) botoes->addWidget(b);
    lay->addLayout(botoes, 5, 0, 1, 4);
    lay->addWidget(new RotuloComentario(this), 6, 0, 1, 4);
    QWidget* ordem[] = {txtInicial, txtFinal, chkImportado, chkContDesfaz, chkContabiliza, chkExcLote,
                        chkLancAuxiliar, txtAssunto, txtHistorico, cmdConsultar};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);

    aoEnter(txtInicial, [this] {
        verificaInicial();
        return false;
    });
    aoEnter(txtFinal, [this] {
        verificaFinal();
        return false;
    });
    aoEnter(txtAssunto, [this] {
        txtHistorico->setFocus();
        return true;
    });
    aoEnter(txtHistorico, [this] {
        FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
        return true;
    });
    for (QLineEdit* c : {txtInicial, txtFinal}) {
        aoF2(c, [c] { EscolheData(c); });
        connect(c, &QLineEdit::editingFinished, this, [c] {
            QString t = SoDigitos(c->text());
            if (t.size() == 6) c->setText(ExpandeAnoData(t));
        });
    }
    for (QCheckBox* c : {chkImportado, chkContDesfaz, chkContabiliza, chkExcLote, chkLancAuxiliar}) {
        aoEnter(c, [this] {
            marcaAlterada();
            return true;
        });
        connect(c, &QAbstractButton::clicked, this, &frmConTabLog::marcaAlterada);
    }
    connect(cmdConsultar, &QPushButton::clicked, this, &frmConTabLog::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConTabLog::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmConTabLog::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    cmdImprimir->setEnabled(false);
    grdconsulta->hide();
    grdconsulta->setEnabled(false);
}

// A changed kind re-runs a query whose rows are on screen.
void frmConTabLog::marcaAlterada() {
    if (validando_) return;
    if (cmdImprimir->isEnabled()) consultar();
    else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
}

bool frmConTabLog::verificaInicial() {
    const QString d = SoDigitos(txtInicial->text());
    if (!d.isEmpty()) {
        const QDate data = DataDosDigitos(d);
        if (!data.isValid()) return Aviso(QString::fromUtf8("Data Inválida. Verifique e corrija."), txtInicial);
        txtInicial->setText(data.toString("ddMMyyyy"));
    }
    if (!validando_) txtFinal->setFocus();
    return true;
}

bool frmConTabLog::verificaFinal() {
    const QString d = SoDigitos(txtFinal->text());
    if (!d.isEmpty()) {
        const QDate data = DataDosDigitos(d);
        if (!data.isValid()) return Aviso(QString::fromUtf8("Data final inválida. Verifique e corrija."), txtFinal);
        txtFinal->setText(data.toString("ddMMyyyy"));
        if (!SoDigitos(txtInicial->text()).isEmpty()) {
            const bool antes = validando_;
            validando_ = true;
            const bool ok = verificaInicial();
            validando_ = antes;
            if (!ok) return false;
            if (data < DataDosDigitos(SoDigitos(txtInicial->text())))
                return Aviso(QString::fromUtf8("Data final deve ser maior ou igual a data inicial"), txtFinal);
        }
    }
    if (!validando_) chkImportado->setFocus();
    return true;
}

FiltroLog frmConTabLog::filtro() const {
    FiltroLog f;
    f.inicial = DataDosDigitos(SoDigitos(txtInicial->text()));
    f.final = DataDosDigitos(SoDigitos(txtFinal->text()));
    f.importado = chkImportado->isChecked();
    f.desfaz = chkContDesfaz->isChecked();
    f.contabiliza = chkContabiliza->isChecked();
    f.exclusaoLote = chkExcLote->isChecked();
    f.auxiliar = chkLancAuxiliar->isChecked();
    f.assunto = txtAssunto->text();
    f.historico = txtHistorico->text();
    return f;
}

void frmConTabLog::consultar() {
    DesabilitaBotoesNavegacao(this, "N");
    validando_ = true;
    const bool ok = verificaInicial() && verificaFinal();
    validando_ = false;
    if (!ok) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    grdconsulta->hide();
    grdconsulta->setEnabled(false);
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    const FiltroLog f = filtro();
    {
        Ampulheta a;
        try {
            linhas_ = LeLogContabil(sessao().EmpresaCodigo, f);
            filtroConsultado_ = f;
        } catch (const std::exception& e) {
            // Nothing of a query that did not finish stays on screen.
            linhas_.clear();
            grdconsulta->setRows(0);
            MostraErro(e);
            cmdConsultar->setEnabled(true);
            HabilitaBotoesNavegacao(this, "N");
            return;
        }
        grdconsulta->setRows(0);
        grdconsulta->setFixedRows(0);
        grdconsulta->setFixedCols(0);
        grdconsulta->setCols(4);
        ZeraLargurasGradeDoForm(1, this, 4);
        LoteLinhas g(1, this);
        g.reserva(1 + std::max(1, int(linhas_.size())));
        g.novaLinha();
        const char* titulos[] = {"Data", "Operação", "Descrição", "Matrícula"};
        for (int c = 0; c < 4; ++c) g.celula(c, alinha::Esquerda, QString::fromUtf8(titulos[c]));
        if (linhas_.isEmpty()) {
            g.novaLinha();
            g.celula(0, alinha::Esquerda, "Sem movimento ");
        }
        for (const LinhaLog& l : linhas_) {
            g.novaLinha();
            g.celula(0, alinha::Esquerda, l.data.toString("dd/MM/yyyy HH:mm:ss"));
            g.celula(1, alinha::Esquerda, l.operacao);
            g.celula(2, alinha::Esquerda, l.descricao);
            g.celula(3, alinha::Esquerda, l.matricula);
        }
        g.grava();
        grdconsulta->setFixedRows(1);
        if (!linhas_.isEmpty()) {
            grdconsulta->setFixedCols(1);
            grdconsulta->setRow(1);
            grdconsulta->setCol(1);
        }
        grdconsulta->setEnabled(true);
        grdconsulta->show();
        if (!linhas_.isEmpty()) grdconsulta->setFocus();
    }
    cmdImprimir->setEnabled(!linhas_.isEmpty());
    cmdConsultar->setEnabled(true);
    HabilitaBotoesNavegacao(this, "N");
}

void frmConTabLog::imprimir() {
    DesabilitaBotoesNavegacao(this, "N");
    if (!TelaOptImp().mostra() || !ConfiguraImpressora(OrientacaoPaisagem)) {
        HabilitaBotoesNavegacao(this, "N");
        return;
    }
    activateWindow();
    cmdImprimir->setEnabled(false);
    cmdConsultar->setEnabled(false);
    {
        Ampulheta a;
        try {
            // Every line is composed before the first is drawn: a failure leaves no half report.
            const std::vector<reports::LinhaRelatorio> corpo = LinhasLog(linhas_);
            const QDateTime agora = QDateTime::currentDateTime();
            reports::QuadroRelatorio quadro(Impressora(), ParametrosConsulta(11), LegendaMenu, sessao().EmpresaNome,
                                            agora, CabecalhoConsulta(CabecalhoLog(filtroConsultado_, agora)));
            ImprimePaginasConsulta(quadro, corpo);
            ReiniciaImpressora();
        } catch (const std::exception& e) {
            if (TemImpressora()) Impressora().killDoc();
            MostraErro(e);
        }
    }
    cmdImprimir->setEnabled(true);
    cmdConsultar->setEnabled(true);
    HabilitaBotoesNavegacao(this, "N");
    cmdFim->setFocus();
}

void frmConTabLog::limpar() {
    cmdImprimir->setEnabled(false);
    cmdConsultar->setEnabled(false);
    grdconsulta->hide();
    grdconsulta->setEnabled(false);
    for (QLineEdit* e : {txtInicial, txtFinal, txtAssunto, txtHistorico}) e->clear();
    validando_ = true;
    for (QCheckBox* c : {chkImportado, chkContDesfaz, chkContabiliza, chkExcLote, chkLancAuxiliar}) c->setChecked(true);
    validando_ = false;
    linhas_.clear();
    cmdConsultar->setEnabled(true);
    txtInicial->setFocus();
}

} // namespace zeko::accounting
