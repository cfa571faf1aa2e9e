#include "accounting/closing/frmMovCTBLoe.h"

#include "accounting/chart/CampoPlano.h"
#include "accounting/closing/PlanoDigitado.h"
#include "accounting/closing/LoteEncerramento.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLoe> registerFrmMovCTBLoe("frmMovCTBLoe");

namespace {

const QColor CorAceito(0xFF, 0, 0);
const QString MsgAnoInvalido = QString::fromUtf8("Ano inválido. Verifique e corrija.");
const int ColunasGrade = 12;

void aviso(const QString& texto) { ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation); }

} // namespace

frmMovCTBLoe::frmMovCTBLoe(QWidget* parent) : ui::FormBase(parent) {
    setObjectName("frmMovCTBLoe");
    setCodigoAjuda("7216");
    auto* lay = new QGridLayout(this);
    ui::MontaCampos(this, lay, 0,
                    {{"txtCódigoPlano", "Plano", 3, "Código do Plano de Contas. F2 - Consulta Planos",
                      ui::TipoCampo::Texto, nullptr, 1, 1, "lblCódigoPlano"},
                     {"txtInicial", "Ano", 5, "Informe o ano a tratar.", ui::TipoCampo::Texto, nullptr, 1, 1, "Label1"},
                     {"txtCódigoLote", "Lote", 10, "Número do Lote", ui::TipoCampo::Texto, nullptr, 1, 1,
                      "lblCódigoLote"}});
    txtCodigoPlano = findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    txtInicial = findChild<QLineEdit*>("txtInicial");
    txtCodigoLote = findChild<QLineEdit*>(QString::fromUtf8("txtCódigoLote"));
    txtDescricaoLote = qobject_cast<QLineEdit*>(
        ui::CriaCampo(this, {"txtDescriçãoLote", nullptr, 50, "", ui::TipoCampo::Texto}));
    lblCodigoPlano = findChild<QLabel*>(QString::fromUtf8("lblCódigoPlano"));
    lblCodigoLote = findChild<QLabel*>(QString::fromUtf8("lblCódigoLote"));
    txtCodigoLote->setReadOnly(true);
    txtDescricaoLote->setReadOnly(true);
    txtDescricaoPlano = ui::CriaRotulo(this, "txtDescriçãoPlano");
    txtMoedaPlano = ui::CriaRotulo(this, "txtMoedaPlano");
    lay->addWidget(txtDescricaoPlano, 0, 2, 1, 2);
    lay->addWidget(txtMoedaPlano, 0, 4);
    lay->addWidget(ui::CriaRotulo(this, "lblDescriçãoLote", "Descrição"), 2, 2);
    lay->addWidget(txtDescricaoLote, 2, 3, 1, 2);

    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName(ui::NomeGrade);
    setDica(grdconsulta, QString::fromUtf8("Lançamentos do Lote. Selecione a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, 3, 0, 1, 6);
    txtLinhasDigitadas = ui::CriaRotulo(this, "txtLinhasDigitadas");
    txtDebito = ui::CriaRotulo(this, "txtDébito");
    txtCredito = ui::CriaRotulo(this, "txtCrédito");
    lay->addWidget(ui::CriaRotulo(this, "lblLinhasDigitadas", "Linhas"), 4, 0);
    lay->addWidget(txtLinhasDigitadas, 4, 1);
    lay->addWidget(ui::CriaRotulo(this, "lblDébito", "Débito"), 4, 2);
    lay->addWidget(txtDebito, 4, 3);
    lay->addWidget(ui::CriaRotulo(this, "lblCrédito", "Crédito"), 4, 4);
    lay->addWidget(txtCredito, 4, 5);
    lblProgresso = ui::CriaRotulo(this, "lblProgresso");
    lay->addWidget(lblProgresso, 5, 0, 1, 6);

    ui::BarraBotoes botao(this, lay, 6);
    cmdImportar = botao("cmdImportar", "&Gerar",
                        "Gerar Lote de Fechamento Anual para o ano informado.(Os saldos considerados serão os efetivados)");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), 7, 0, 1, 6);

    aoEnterFoca(txtCodigoPlano, [this] { validaPlano(false); });
    aoEnterFoca(txtInicial, [this] { validaAno(false); });
    aoF2(txtCodigoPlano, [this] { abrePickerPlano(); });
    connect(grdconsulta, &ui::FlexGrid::clicked, this, [this] { ordena(); });
    connect(cmdImportar, &QPushButton::clicked, this, &frmMovCTBLoe::cmdImportar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBLoe::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    pickers::Ampulheta a;
    setWindowTitle(QString::fromUtf8("Lote de Encerramento Anual - ") + sessao().UsuarioMatricula.trimmed() + " (" +
                   sessao().EmpresaNomeAbrev + ") - " + ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss"));
    cmdImportar->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setRows(1);
    grdconsulta->setCols(ColunasGrade);
    if (const auto plano = ObtemPlanoAtual()) txtCodigoPlano->setText(*plano);
}

void frmMovCTBLoe::falha(const std::exception& e) {
    QApplication::restoreOverrideCursor();
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

bool frmMovCTBLoe::validaPlano(bool silencioso) {
    PlanoRecusado = false;
    QString recusa;
    try {
        recusa = ConferePlanoDigitado(txtCodigoPlano, txtDescricaoPlano, txtMoedaPlano);
    } catch (const std::exception& e) {
        falha(e);
        PlanoRecusado = true;
        return false;
    }
    if (!recusa.isEmpty()) {
        aviso(recusa);
        PlanoRecusado = true;
        txtCodigoPlano->setFocus();
        return false;
    }
    ui::DefineCorTexto(lblCodigoPlano, CorAceito);
    if (!silencioso) txtInicial->setFocus();
    return true;
}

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
        GuardaJanela guarda(this);
        try {
            fechamento = FechamentoImportacaoRegistrado(sessao().EmpresaCodigo);
        } catch (const std::exception& e) {
            falha(e);
            AnoRecusado = true;
            return false;
        }
        if (guarda.fechada()) {
            AnoRecusado = true;
            return false;
        }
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
            txtCodigoPlano->setFocus();
        }
        return !LoteExistente;
    }
    txtCodigoLote->setText(lote);
    txtDescricaoLote->setText(DescricaoLoteEncerramento(ano));
    ui::DefineCorTexto(lblCodigoLote, CorAceito);
    cmdImportar->setEnabled(true);
    if (!silencioso) cmdImportar->setFocus();
    return true;
}

bool frmMovCTBLoe::ValidaGeracaoEncerramento() {
    if (!validaPlano(true)) return false;
    validaAno(true);
    return !AnoRecusado && !LoteExistente;
}

void frmMovCTBLoe::cmdImportar_Click() {
    // A failure below may close the main window and this window with it.
    GuardaJanela guarda(this);
    ui::DesabilitaBotoesNavegacao(this, "N");
    const bool valida = ValidaGeracaoEncerramento();
    if (guarda.fechada()) return;
    if (!valida) {
        ui::HabilitaBotoesNavegacao(this, "N");
        return;
    }
    {
        pickers::Ampulheta a;
        cmdImportar->setEnabled(false);
        grdconsulta->setEnabled(false);
        const ResultadoEncerramento r = GeraLoteEncerramento(
            sessao().EmpresaCodigo, txtCodigoPlano->text(), txtInicial->text(), [this](int n, int m) {
                if (n % 50 != 0 && n != m) return;
                lblProgresso->setText(QString::fromUtf8("Gerando lançamentos: conta %1 de %2").arg(n).arg(m));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        if (guarda.fechada()) return;
        lblProgresso->clear();
        if (r.desfecho == DesfechoEncerramento::Gerado) CarregaGradeLoteEncerramento();
        if (guarda.fechada()) return;
    }
    ui::HabilitaBotoesNavegacao(this, "N");
}

void frmMovCTBLoe::CarregaGradeLoteEncerramento() {
    pickers::Ampulheta a;
    ui::FlexGrid* g = grdconsulta;
    g->setVisible(false);
    g->setEnabled(false);
    g->setRows(1);
    g->setCols(ColunasGrade);
    ui::ZeraLargurasGradeDoForm(1, this, ColunasGrade);
    const QStringList titulos{"Linha", QString::fromUtf8("C.Contábil"), "Unidade", "Centro Cont.",
                              QString::fromUtf8("Aplicação"), QString::fromUtf8("Lançamento"),
                              QString::fromUtf8("Referência"), "Valor", "S"};
    for (int c = 0; c < titulos.size(); ++c) {
        ui::AjustaCelulaGradeDoForm(1, this, 0, c, c == 7 ? 7 : 1, titulos[c]);
        g->setTextMatrix(0, c, titulos[c]);
    }
    Money debito, credito;
    int linhas = 0;
    try {
        for (db::Recordset rs = banco().snapshot(
                 "SELECT * FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? ORDER BY "
                 "CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE",
                 {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodigoLote->text()});
             !rs.eof(); rs.moveNext()) {
            const int r = g->rows();
            g->setRows(r + 1);
            const Money valor = rs["VALOR"].toMoney();
            const QString sinal = rs["SINAL"].toString();
            (sinal == "D" ? debito : credito) += valor;
            ++linhas;
            const QDate lanc = rs["DATALANCAMENTO"].toDate(), ref = rs["DATAREFERENCIA"].toDate();
            const QString celulas[] = {rs["LINHALOTE"].toString(), rs["CODIGOCONTA"].toString(),
                                       rs["CODIGOUNIDADE"].toString(), rs["CODIGOCENTRO"].toString(),
                                       rs["APLICACAO"].toString(), lanc.toString("dd/MM/yyyy"),
                                       ref.toString("dd/MM/yyyy"), valor.toBr(2),
                                       sinal, lanc.toString("yyyyMMdd"),
                                       ref.toString("yyyyMMdd"), valor.toPlain(2)};
            for (int c = 0; c < ColunasGrade; ++c) {
                if (c < 9) ui::AjustaCelulaGradeDoForm(1, this, r, c, c == 7 ? 7 : 1, SemBrancosFinais(celulas[c]));
                g->setTextMatrix(r, c, celulas[c]);
            }
        }
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    txtLinhasDigitadas->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(linhas));
    txtDebito->setText(debito.toBr(2));
    txtCredito->setText(credito.toBr(2));
    if (g->rows() == 1) g->setRows(2);
    // "Valor" takes up what the grid has left over, or gives back what it lacks.
    const int w = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    int s = 0;
    for (int c = 0; c < ColunasGrade; ++c) s += g->colWidth(c);
    const int valor = g->colWidth(7);
    if (s < w) g->setColWidth(7, valor + (w - s));
    else if (s > w && valor > s - w) g->setColWidth(7, valor - (s - w));
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRow(1);
    g->setCol(0);
    g->setEnabled(true);
    g->setVisible(true);
}

// A click on the header sorts: dates and the value by their hidden twins,
// numerically; one toggle for all columns.
void frmMovCTBLoe::ordena() {
    if (grdconsulta->mouseRow() != 0 || grdconsulta->rows() < 3) return;
    ordem_.ordena(*grdconsulta, grdconsulta->mouseCol());
}

void frmMovCTBLoe::cmdLimpar_Click() {
    cmdImportar->setEnabled(false);
    grdconsulta->setEnabled(false);
    ui::DefineCorTexto(lblCodigoPlano, palette().color(QPalette::ButtonText));
    ui::DefineCorTexto(lblCodigoLote, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtCodigoPlano, txtCodigoLote, txtDescricaoLote, txtInicial}) e->clear();
    for (QLabel* l : {txtDescricaoPlano, txtMoedaPlano, txtLinhasDigitadas, txtDebito, txtCredito}) l->clear();
    CarregaGradeLoteEncerramento();
    grdconsulta->setEnabled(false);
    txtCodigoPlano->setFocus();
}

void frmMovCTBLoe::abrePickerPlano() {
    AbreBuscaPlanos("Selecione um Plano");
}

} // namespace zeko::accounting
