/*
 * Queries a registered statement for one month and shows its lines indented by level, optionally
 * with the accounts behind each value. verificaCodigo() normalises the code and fetches its title,
 * verificaPeriodo() normalises the month, and temNiveis() makes sure there are levels to indent
 * by. executaConsulta() and the printed header then read the same fields, so they count on those
 * checks having rewritten them first.
 */
#include "accounting/queries/frmConCTBDem.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {

using namespace zeko::ui;

namespace {

const RegisterForm<frmConCTBDem> registro("frmConCTBDem");

// The window has no account range (camposConta is false) and asks for a month in place of dates.
ConsultaBase::Definicao DefinicaoDemonstrativo() {
    ConsultaBase::Definicao d = DefinicaoConsulta("frmConCTBDem", "Consulta Demonstrativo", "mnuConCtbDem",
                                                  "7.3.8- Consulta Demonstrativos  (Cons. Específica)", "738", true);
    d.camposConta = false;
    d.periodo = ConsultaBase::Definicao::Periodo::Mes;
    d.rotuloDatas = QString::fromUtf8("Período");
    d.dicaGrade = QString::fromUtf8("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    d.cargaCabecalho = 8;
    return d;
}

QString Valor(const Money& v) { return v.toBr(2, true); }

} // namespace

frmConCTBDem::frmConCTBDem(QWidget* parent) : ConsultaBase(parent, DefinicaoDemonstrativo()) {
    setDica(txtCodigoPlano, QString::fromUtf8("Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - "
                                              "Consulta Planos de Contas com Demostrativo. "));
    setDica(txtInicial, QString::fromUtf8("Informe o mês (mês/ano) relativo a demonstrativo."));
    txtCodRelatorio = new QLineEdit(this);
    txtCodRelatorio->setObjectName("txtCodRelatorio");
    LimitaCaracteres(txtCodRelatorio, 10);
    DimensionaCampo(txtCodRelatorio, 10, false);
    // Taken once, before anything is added, because rowCount() grows with the first widget.
    // Caption, code and title share this row, while the later blocks ask for rowCount() again to
    // get a row of their own.
    const int linhaCodigo = painel()->rowCount();
    painel()->addWidget(new QLabel(QString::fromUtf8("Código e Titulo da Consulta / Relatório"), this), linhaCodigo, 0);
    painel()->addWidget(txtCodRelatorio, linhaCodigo, 1);
    setDica(txtCodRelatorio, QString::fromUtf8("Código da Consulta/Relatório. F2 - Consulta Códigos"));
    aoEnterFoca(txtCodRelatorio, [this] { verificaCodigo(); });
    LigaBuscaCodigosDemonstracao(this, txtCodRelatorio, txtCodigoPlano);
    txtDescCodRelatorio = new QLineEdit(this);
    txtDescCodRelatorio->setObjectName("txtDescCodRelatorio");
    txtDescCodRelatorio->setReadOnly(true);
    // The title is only shown: verificaCodigo() fills it, and neither Tab nor a click stops here.
    txtDescCodRelatorio->setFocusPolicy(Qt::NoFocus);
    painel()->addWidget(txtDescCodRelatorio, linhaCodigo, 2, 1, 3);
    QGroupBox* caixa = CaixaOpcoes(this, "fraValor", "Valor");
    botoesOpcao(caixa, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo,
                {QString::fromUtf8("Escolha um tipo de Calculo para o período.")}, [this](int) {
                    if (!validando()) txtInicial->setFocus();
                });
    painel()->addWidget(caixa, painel()->rowCount(), 0, 1, 3);
    ChkDetalhe = new QCheckBox(QString::fromUtf8("Detalhado com Contas Contábeis para apuração de valor"), this);
    ChkDetalhe->setObjectName("ChkDetalhe");
    painel()->addWidget(ChkDetalhe, painel()->rowCount(), 0, 1, 4);
    // The grid always matches the check box once a result is on show.
    connect(ChkDetalhe, &QCheckBox::clicked, this, [this] {
        // An enabled print button stands for a result with lines, as executaConsulta() sets
        // habilitaSaida from them. Before that, ticking the box only records the choice.
        if (cmdImprimir->isEnabled()) consultar();
    });
    ExpandeMesAoSair(txtInicial);
    // Enter moves on only with a valid month; otherwise verificaPeriodo() has already shown its
    // warning. The check box is skipped on this path, though Tab reaches it.
    aoEnter(txtInicial, [this] {
        if (verificaPeriodo()) FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
        return false;
    });
    QWidget* ordem[] = {txtCodigoPlano, txtCodRelatorio, OptSaldo[0], OptSaldo[1], txtInicial, ChkDetalhe,
                        cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    // Starts with the current plan, or with an empty field when there is none.
    txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
}

// F3 is taken here for the whole window: it opens the list of plans that have a statement only
// from the plan field, and elsewhere it is consumed without effect. Other keys go on to the base.
// DISTINCT is needed because a plan has a row for each statement line.
bool frmConCTBDem::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return ConsultaBase::teclaPrevia(evento, controle);
    if (controle == txtCodigoPlano)
        AbrePicker(controle, "frmGridAll", QString::fromUtf8("Selecione um Plano"),
                   "SELECT DISTINCT D.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM CCRegDemostra D, PLANO P "
                   "WHERE D.CODIGOEMP = ? AND P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CODIGOPLANO ORDER BY 1",
                   {sessao().EmpresaCodigo});
    return true;
}

QWidget* frmConCTBDem::focoAposPlano() { return txtCodRelatorio; }

bool frmConCTBDem::verificaCodigo() {
    // Cleared first, so that a blank, unknown or unreadable code does not keep the title of the
    // one before it.
    txtDescCodRelatorio->clear();
    if (txtCodRelatorio->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco."),
                     txtCodRelatorio);
    // The code is written back in its key form because temNiveis() and executaConsulta() read it
    // again from the field.
    txtCodRelatorio->setText(ChaveDaColuna(SemAspas(txtCodRelatorio->text()), 10));
    const QString plano = ChaveDaColuna(txtCodigoPlano->text(), 3);
    try {
        // The title comes from the statement's first line by Sequencia; no row at all means the
        // code is not registered for this plan.
        const db::Recordset linhas = banco().snapshot(
            "SELECT Titulo FROM CCRegDemostra WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Codigo = ? ORDER BY Sequencia",
            {sessao().EmpresaCodigo, plano, txtCodRelatorio->text()});
        if (linhas.eof())
            return Aviso(QString::fromUtf8("Código de Consulta/Relatório não cadastrado, verifique e corrija."),
                         txtCodRelatorio);
        txtDescCodRelatorio->setText(SemBrancosFinais(linhas.field(0).toString()));
        // A statement may exist without accounts tied to it in this plan. It is refused here,
        // before a query is run.
        if (banco()
                .snapshot("SELECT CodigoConta FROM CCRegDemostraD WHERE CODIGOEMP = ? AND CodigoPlano = ? "
                          "AND CODIGO = ?",
                          {sessao().EmpresaCodigo, plano, txtCodRelatorio->text()})
                .eof())
            return Aviso(QString::fromUtf8("Código de Consulta/Relatório não possui Contas associadas para o plano de "
                                           "contas informado, verifique e corrija."),
                         txtCodRelatorio);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    // Only a check made while filling in the form moves on; within the validation the focus stays
    // put.
    if (!validando()) OptSaldo[0]->setFocus();
    return true;
}

// First day of the month typed: "03/2024" gives the digits "032024", then "01032024", which is 1
// March 2024. Four digits go through ExpandeAnoMes() first. An empty or incomplete text gives an
// invalid date, so a caller that has not run verificaPeriodo() must test isValid().
QDate frmConCTBDem::mes() const {
    QString d = SoDigitos(txtInicial->text());
    if (d.size() == 4) ExpandeAnoMes(d);
    return QDate::fromString("01" + d, "ddMMyyyy");
}

bool frmConCTBDem::verificaPeriodo() {
    const QString d = SoDigitos(txtInicial->text());
    if (d.size() < 4) return Aviso(QString::fromUtf8("Mês/Ano inválido, não pode estar em branco"), txtInicial);
    // Comparing as text is enough because both sides have two digits: "00" and "13" are refused.
    if (d.left(2) < "01" || d.left(2) > "12")
        return Aviso(QString::fromUtf8("Mês inválido, verifique e corrija"), txtInicial);
    const QDate m = mes();
    // Only four or six digits pass; five, or more than six, are refused whatever mes() makes of
    // them.
    if (!m.isValid() || (d.size() != 4 && d.size() != 6))
        return Aviso(QString::fromUtf8("Mês/Ano inválido, informe mês e ano"), txtInicial);
    // Rewritten as MM/yyyy, which yields six digits when read again, so repeating the check gives
    // the same month.
    txtInicial->setText(m.toString("MM/yyyy"));
    return true;
}

void frmConCTBDem::mouseDoubleClickEvent(QMouseEvent*) { ui::MoveAoCanto(this); }

bool frmConCTBDem::validaAposPlano() { return verificaCodigo(); }

// The period is tested first, so an invalid month costs no database read.
bool frmConCTBDem::validaOpcoes() { return verificaPeriodo() && temNiveis(); }

// The lines' indentation comes from their levels: a statement without any
// level (no line at all) is not queried.
bool frmConCTBDem::temNiveis() {
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT MAX(Grau) FROM CCRegDemostra WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Codigo = ?",
                              {sessao().EmpresaCodigo, plano(), txtCodRelatorio->text()});
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    // MAX over no rows still returns one row, holding NULL, so eof() alone would not notice a
    // statement without levels.
    if (!rs.eof() && !rs.at(0, 0).isNull()) return true;
    msgBox(QString::fromUtf8("Não foi possivel obter a informação para identação da consulta, verifique o nível "
                             "informado para o detalhamento"),
           MsgButtons::Ok, MsgIcon::None);
    return false;
}

void frmConCTBDem::limpaOpcoes() {
    txtCodRelatorio->clear();
    txtDescCodRelatorio->clear();
    // One of the two is always left chosen here, unlike in the trial balance windows, and
    // validaOpcoes() makes no test for a missing choice.
    OptSaldo[0]->setChecked(true);
    // setChecked() emits no clicked, so clearing the form does not start the query tied to the
    // check box.
    ChkDetalhe->setChecked(false);
}

ResultadoConsulta frmConCTBDem::executaConsulta() {
    const QList<LinhaDemonstrada> linhas =
        LeDemonstrativo(sessao().EmpresaCodigo, plano(), txtCodRelatorio->text(), mes(),
                        OptSaldo[1]->isChecked() ? ValorDemonstrativo::Calculado : ValorDemonstrativo::Efetivo);
    ResultadoConsulta r;
    r.colunas = {{"", 1, 1, true}, {"Descritivo", 1, 1}, {"Valor", 7, 7}};
    r.semMovimento = QString();
    // Print and export need at least one line; the check box handler in the constructor relies on
    // this as well.
    r.habilitaSaida = !linhas.isEmpty();
    const bool detalhe = ChkDetalhe->isChecked();
    for (const LinhaDemonstrada& l : linhas) {
        // Five blanks per level: a line of level 2 starts after 10, and its accounts, one step
        // further in, after 15. A level that is no number counts as 0 and gets no indentation.
        const int recuo = l.grau.toInt() * 5;
        // A line without a value shows an empty cell, so it can be told from one whose value is
        // zero.
        r.linhas.push_back({l.sequencia, QString(recuo, ' ') + l.titulo, l.temValor ? Valor(l.valor) : QString()});
        if (!detalhe) continue;
        // Account rows leave the sequence empty and follow directly the line they make up.
        for (const ContaDemonstrada& c : l.contas)
            r.linhas.push_back(
                {QString(), QString(recuo + 5, ' ') + FormataContaMascara(c.conta) + " - " + c.descricao, Valor(c.valor)});
    }
    return r;
}

QStringList frmConCTBDem::cabecalhoImpressao() {
    // Title and month come from the fields at the time of printing, not from the result on show.
    const QString titulo = txtDescCodRelatorio->text() + QString::fromUtf8(" PERÍODO: ") + mes().toString("MM/yyyy");
    return {linhaComData(titulo), QString(), linhaPlano(), QString()};
}

QString frmConCTBDem::linhaImpressa(int linha) {
    const QString valor = grade()->textMatrix(linha, 2);
    // Prints grid columns 1 and 2; the sequence in column 0 stays on the screen only. The
    // indentation is part of the text, so it is printed as well.
    return ComporLinha({{1, grade()->textMatrix(linha, 1)}, {139, valor, 17, true}});
}

} // namespace zeko::accounting
