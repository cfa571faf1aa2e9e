// A month's balances of the company's accounts with the referential accounts
// each is mapped to in a chart: all, those without a mapping, or those whose
// referential accounts do not cover the month (or the twelve months ending with
// it). On screen, on paper and as a file.
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <QRadioButton>

namespace zeko::taxfiles {
namespace {

// Gathers the base class's fields, the referential range and three groups of options into a
// CriteriosSaldosRef and shows the rows LeSaldosReferenciais returns for it. Validation goes
// through chart, month, company range and referential range, stopping at the first refusal. The
// month check leaves six digits in txtInicial, and mes() derives the date from them for both the
// query and the heading. A query also records its kind in tipoImpresso_, which decides how many
// lines each grid row takes on paper.
ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConFSpdSar";
    d.titulo = u("Consulta Saldos em Plano referêncial");
    d.itemMenu = "mnuConFSpdSar";
    d.legendaMenu = u("7.6.2.8- Consulta Saldos em Plano Referêncial");
    d.codigoAjuda = "7628";
    d.periodo = ui::ConsultaBase::Definicao::Periodo::Mes;
    d.rotuloDatas = u("Período");
    d.rotuloContas = u("Conta Contábil");
    d.contasForaDeOrdem = u("Conta Contábil inicial maior que a Conta Contábil final");
    return d;
}

class frmConFSpdSar : public ui::ConsultaBase {
public:
    explicit frmConFSpdSar(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    // One row can take two lines on paper, so linhasImpressas does the work and this gives its
    // first line. value(0) returns an empty string when the list is empty.
    QString linhaImpressa(int linha) override { return linhasImpressas(linha).value(0); }
    QStringList linhasImpressas(int linha) override;

private:
    bool verificaPeriodo();
    // First day of the month: 032024 becomes 01032024, that is 1 March 2024. It relies on the six
    // digits written by verificaPeriodo; with fewer the date is invalid.
    QDate mes() const { return QDate::fromString("01" + SoDigitos(txtInicial->text()), "ddMMyyyy"); }
    TipoSaldosRef tipo() const {
        return OptConsulta[0]->isChecked()   ? TipoSaldosRef::SemReferencia
               : OptConsulta[1]->isChecked() ? TipoSaldosRef::ForaDaVigencia
                                             : TipoSaldosRef::Todos;
    }

    std::unique_ptr<CamposPlanoRef> ref_;
    // In OptVigencia index 0 is the last twelve months and 1 the month itself; in OptSaldo index 0
    // is the effective balance and 1 the calculated one. The query tests index 1 of each and takes
    // the other choice when it is not checked.
    QRadioButton *OptConsulta[3] = {}, *OptVigencia[2] = {}, *OptSaldo[2] = {};
    // Kind of the last query that was read. Printed lines use it instead of the buttons, which the
    // user may have changed while the grid still holds the earlier rows.
    TipoSaldosRef tipoImpresso_ = TipoSaldosRef::Todos;
};

frmConFSpdSar::frmConFSpdSar(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    ref_ = std::make_unique<CamposPlanoRef>(this, p, 0, [this] {
        if (!validando()) txtInicial->setFocus();
    });
    const int linha = ref_->proximaLinha();
    QGroupBox* consulta = ui::CaixaOpcoes(this, "fraConsulta", "Consulta");
    // Choosing a kind calls focoConsultar; the other two groups have empty handlers and only hold
    // their state until the query.
    botoesOpcao(consulta, "OptConsulta",
                {u("Saldos sem conta referêncial informada"), u("Saldos em contas referênciais fora da vigência"),
                 "Saldos"},
                OptConsulta, {}, [this](int) { focoConsultar(); });
    QGroupBox* vigencia = ui::CaixaOpcoes(this, "fraVigencia", "Vigência");
    botoesOpcao(vigencia, "OptVigencia", {u("Nos Ult. 12 meses"), u("No mês")}, OptVigencia,
                {u("Escolha um período para a critica de vigência."), u("Escolha um período para a critica de vigência.")},
                [](int) {});
    QGroupBox* saldo = ui::CaixaOpcoes(this, "fraSaldo", "Saldo");
    botoesOpcao(saldo, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo,
                {u("Escolha um tipo de Calculo para o Saldo Inicial do período."),
                 u("Escolha um tipo de Calculo para o Saldo Inicial do período.")},
                [](int) {});
    // The three long choices take a row of their own: beside the other two
    // boxes they widen the window past a 1024-pixel screen.
    p->addWidget(consulta, linha, 0, 1, 4);
    p->addWidget(vigencia, linha + 1, 0, 1, 2);
    p->addWidget(saldo, linha + 1, 2, 1, 2);
    // Must come after the three botoesOpcao calls: until then the button arrays hold null
    // pointers, which limpaOpcoes would dereference.
    limpaOpcoes();

    aoEnter(txtInicial, [this] {
        verificaPeriodo();
        return false;
    });
    ui::ExpandeMesAoSair(txtInicial);
}

bool frmConFSpdSar::verificaPeriodo() {
    const QString texto = txtInicial->text().trimmed();
    QString d = SoDigitos(texto);
    // Two digits of month and at least two of year are needed: 03/24 gives 0324 and goes on, 3/24
    // gives 324 and is refused.
    if (d.size() < 4) return ui::Aviso(u("Mês/Ano inválido, não pode estar em branco"), txtInicial);
    const QString m = d.left(2);
    // Comparing as text is enough because both sides have two digits: "00" falls below "01" and
    // "13" above "12".
    if (m < "01" || m > "12") return ui::Aviso(u("Mês inválido, verifique e corrija"), txtInicial);
    ExpandeAnoMes(d);
    // The format wants a four-digit year, so the expansion of d has to come first. Digits that
    // still make no date, such as a three-digit year, are refused by the next test.
    const QDate dia = QDate::fromString("01" + d, "ddMMyyyy");
    if (!dia.isValid()) return ui::Aviso(u("Mês/Ano inválido, informe mês e ano"), txtInicial);
    txtInicial->setText(dia.toString("MMyyyy"));
    if (!validando()) txtContaInicial->setFocus();
    return true;
}

bool frmConFSpdSar::validaOpcoes() {
    // The chart is checked before the month, and a refusal by either one skips the range tests.
    if (!ref_->verifica() || !verificaPeriodo()) return false;
    // The codes are compared as text, character by character, so "2" comes after "10".
    if (contaInicial() > contaFinal())
        return ui::Aviso(u("Conta Contábil inicial maior que a Conta Contábil final"), txtContaInicial);
    return ref_->confereFaixa();
}

void frmConFSpdSar::limpaOpcoes() {
    ref_->limpa();
    OptConsulta[2]->setChecked(true);
    OptVigencia[0]->setChecked(true);
    OptSaldo[0]->setChecked(true);
}

ui::ResultadoConsulta frmConFSpdSar::executaConsulta() {
    CriteriosSaldosRef c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.planoRef = ref_->plano();
    c.mes = mes();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.contaRefInicial = ref_->contaInicial();
    c.contaRefFinal = ref_->contaFinal();
    c.tipo = tipo();
    // The validity choice is passed on whatever the kind of query, though the heading mentions it
    // only for ForaDaVigencia.
    c.vigencia = OptVigencia[1]->isChecked() ? VigenciaRef::Mes : VigenciaRef::DozeMeses;
    c.calculado = OptSaldo[1]->isChecked();
    ui::ResultadoConsulta r;
    // The 13 headings must match the order of the cells LeSaldosReferenciais returns. Printing
    // uses cells 0 to 2 and 4 to 8; the last four columns have no title and are not printed.
    r.colunas = {{"Cod. Conta"},
                 {u("Descrição")},
                 {"Saldo", 7, 7},
                 {" "},
                 {"Cod. Conta Ref."},
                 {"Tipo", 4, 4, false, "A"},
                 {"Val. Inicial", 4, 4, false, "99/99/9999"},
                 {"Val. Final", 7, 4, false, "99/99/9999"},
                 {u("Descrição")},
                 {"", 1, 1, true},
                 {"", 1, 1, true},
                 {"", 1, 1, true},
                 {"", 1, 1, true}};
    r.linhas = LeSaldosReferenciais(banco(), c);
    r.semMovimento = "Sem movimento ";
    r.habilitaSaida = !r.linhas.empty();
    // Set after the read: if that throws, the previous kind stays in place.
    tipoImpresso_ = c.tipo;
    return r;
}

QStringList frmConFSpdSar::cabecalhoImpressao() {
    const bool semRef = tipo() == TipoSaldosRef::SemReferencia;
    // The heading takes the caption of the chosen button, so a change to that caption also changes
    // the printed text.
    QString consulta = (tipo() == TipoSaldosRef::SemReferencia    ? OptConsulta[0]
                        : tipo() == TipoSaldosRef::ForaDaVigencia ? OptConsulta[1]
                                                                  : OptConsulta[2])
                           ->text()
                           .toUpper();
    if (tipo() == TipoSaldosRef::ForaDaVigencia)
        consulta += " " + (OptVigencia[1]->isChecked() ? OptVigencia[1] : OptVigencia[0])->text().toUpper();
    QStringList l = {
        linhaComData(u("SALDOS EM PLANO REFERÊNCIAL ") + ref_->planoListado()),
        (OptSaldo[1]->isChecked() ? u("SALDO CALCULADO PARA MÊS ") : u("SALDO EFETIVO PARA MÊS ")) +
            mes().toString("MM/yyyy"),
        ui::ComporLinha({{2, u("CONTA CONTÁBIL DE: ") + contaInicial() + u(" ATÉ ") + contaFinal()},
                         {50, u("CONTA CONTÁBIL REFERÊNCIAL DE: ") + ref_->contaInicial() + u(" ATÉ ") +
                                  ref_->contaFinal()}}),
        ui::ComporLinha({{2, consulta + linhaPlano()}}),
        QString(),
        ui::ComporLinha({{1, u("CONTA CONTÁBIL")}, {152, "SALDO"}})};
    // Accounts without a mapping have no referential cells to print, so their heading ends with
    // the company account line.
    if (!semRef)
        l << ui::ComporLinha({{17, u("CONTA CONTÁBIL REF.")}, {45, "TIPO"}, {50, "VAL.INICIAL"}, {62, "VAL.FINAL"}});
    return l;
}

QStringList frmConFSpdSar::linhasImpressas(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    QStringList l;
    // A row with a blank first cell adds no account line, just its referential line. Outside
    // SemReferencia a row with a code therefore gives two lines and one without gives one.
    if (!c(0).trimmed().isEmpty()) l << ui::ComporLinha({{1, c(0)}, {17, c(1), 0, false, 120}, {139, c(2), 17, true}});
    if (tipoImpresso_ != TipoSaldosRef::SemReferencia)
        l << ui::ComporLinha({{17, c(4), 0, false, 30},
                              {48, c(5)},
                              {50, c(6)},
                              {61, c(7)},
                              {72, AjustaLargura(c(8), 84)}});
    return l;
}

const ui::RegisterForm<frmConFSpdSar> registro("frmConFSpdSar");

} // namespace
} // namespace zeko::taxfiles
