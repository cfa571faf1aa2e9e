// The lines of the income statement of a month in their sequence and, on
// request, each line's company accounts with their balances at the month's end.
// On screen and as a file; the window writes nothing.
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

// Turns a month's statement lines into grid rows, each followed by any accounts that
// LeLinhasConsultadas returned with it. The chosen chart is held in planoRef_ instead of being
// read from the list each time, and both the period picker and the query use that copy. Validation
// takes the chart first and then the month, whose check rewrites the field that executaConsulta
// converts into a period. There is no printing, so the print button is hidden and the two print
// overrides return nothing.
ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConFSpdRes";
    d.titulo = u("Demonstração do Resultado do Exercício (J150)");
    d.itemMenu = "mnuConFSpdRes";
    d.legendaMenu = u("7.6.2.9- Consulta Demonstração do Resultado do Exercício (J150)");
    d.codigoAjuda = "7629";
    d.camposConta = false;
    d.periodo = ui::ConsultaBase::Definicao::Periodo::Mes;
    d.rotuloDatas = u("Período");
    d.legendaConsultar = "&Consulta";
    d.dicaConsultar = u("Inicia a consulta com os parâmetros solicitados");
    d.dicaGrade = u("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    return d;
}

class frmConFSpdRes : public ui::ConsultaBase {
public:
    explicit frmConFSpdRes(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    // Names the month as the field to follow the plan, while the tab order set in the constructor
    // passes through the chart list first.
    QWidget* focoAposPlano() override { return txtInicial; }
    ui::ResultadoConsulta executaConsulta() override;
    // Not printed: the grid is copied or exported.
    QStringList cabecalhoImpressao() override { return {}; }
    QString linhaImpressa(int) override { return {}; }
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaPlanoRef();
    bool verificaMes();

    QComboBox* txtPlanoRef = nullptr;
    QCheckBox* ChkDetalhe = nullptr;
    // Code taken from the list's text by verificaPlanoRef. It starts as "01", the same value
    // limpaOpcoes pairs with the first entry.
    QString planoRef_ = "01";
};

frmConFSpdRes::frmConFSpdRes(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    const ui::CamposMontados c =
        ui::MontaCampos(this, p, 0,
                        {{.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 3, .nomeRotulo = "Label3"}});
    txtPlanoRef = c.lista("txtPlanoRef");
    // The list has to be filled before limpaOpcoes runs below, since selecting index 0 of an empty
    // list does nothing.
    PreenchePlanosReferenciais(txtPlanoRef);
    ChkDetalhe = new QCheckBox(u("Detalhado com Contas Contábeis para apuração de valor"), this);
    ChkDetalhe->setObjectName("ChkDetalhe");
    p->addWidget(ChkDetalhe, c.linha, 1, 1, 3);
    cmdImprimir->hide();
    setDica(txtCodigoPlano, u("Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de "
                              "Contas com Demostrativo. "));
    setDica(txtInicial, u("Informe o mês (mês/ano) relativo a demonstrativo."));
    // Each call links one pair, so the chain plan, chart, month, detail box depends on every call
    // starting where the one before ended.
    setTabOrder(txtCodigoPlano, txtPlanoRef);
    setTabOrder(txtPlanoRef, txtInicial);
    setTabOrder(txtInicial, ChkDetalhe);
    txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
    limpaOpcoes();
    // The activated signal comes from the user's choice, not from setCurrentIndex, so clearing the
    // form does not run this check or move the focus.
    connect(txtPlanoRef, &QComboBox::activated, this, [this] { verificaPlanoRef(); });
    aoEnter(txtPlanoRef, [this] { return verificaPlanoRef(); });
    aoEnter(txtInicial, [this] {
        verificaMes();
        return false;
    });
    ui::ExpandeMesAoSair(txtInicial);
    // Company, plan and chart are read when F2 is pressed, so the periods offered follow the
    // latest chart that passed its check.
    aoF2(txtInicial, [this] {
        ui::AbrePicker(txtInicial, "frmGridAll", u("Selecione um Período"),
                       SqlPeriodosDasLinhas,
                       {sessao().EmpresaCodigo, plano(), planoRef_});
    });
}

bool frmConFSpdRes::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    // F3 is taken only in the plan field, for the plans that have statement lines. F3 elsewhere
    // and the other keys go on to the base class, whose own shortcuts would stop working without
    // that call.
    if (evento->key() == Qt::Key_F3 && controle == txtCodigoPlano) {
        ui::AbrePicker(controle, "frmGridAll", "Selecione um Plano",
                       SqlPlanosComLinhas,
                       {sessao().EmpresaCodigo});
        return true;
    }
    return ConsultaBase::teclaPrevia(evento, controle);
}

// planoRef_ changes only once the text has yielded a code; after a refusal it keeps the previous
// chart.
bool frmConFSpdRes::verificaPlanoRef() {
    const QString codigo = CodigoPlanoReferencial(txtPlanoRef->currentText());
    if (codigo.isEmpty()) return ui::Aviso(MsgPlanoReferencialInvalido, txtPlanoRef);
    planoRef_ = codigo;
    if (!validando()) txtInicial->setFocus();
    return true;
}

// The digits alone are checked, so a typed separator does not matter, and the field is rewritten
// with the value ConfereMes returns. Outside validation the focus goes to the query button or, if
// that is disabled, to cmdFim.
bool frmConFSpdRes::verificaMes() {
    const Conferido m = ConfereMes(SoDigitos(txtInicial->text()));
    if (!m.ok()) return ui::Aviso(m.erro, txtInicial);
    txtInicial->setText(m.valor);
    if (!validando()) ui::FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
    return true;
}

bool frmConFSpdRes::validaOpcoes() { return verificaPlanoRef() && verificaMes(); }

void frmConFSpdRes::limpaOpcoes() {
    // Both are reset together because setCurrentIndex does not emit activated: without the second
    // assignment the query would go on using the earlier chart.
    txtPlanoRef->setCurrentIndex(0);
    planoRef_ = "01";
}

ui::ResultadoConsulta frmConFSpdRes::executaConsulta() {
    // The last member of the key stays empty because the whole period is read, not a single line.
    const ChaveLinha periodo{sessao().EmpresaCodigo, plano(), planoRef_, PeriodoDoMes(SoDigitos(txtInicial->text())), {}};
    ui::ResultadoConsulta r;
    r.colunas = {{"Seq."},
                 {u("Cod. de Aglutinação"), 1, 1, false, {}, 7},
                 {"Grau", 4, 4},
                 {"Total.", 4, 4},
                 {u("Cod. de Aglutinação Sup.")},
                 {"Valor", 7, 7},
                 {"S", 4, 4, false, "W"},
                 {"Tipo", 4, 4, false, "W"},
                 {"Valor Ant.", 7, 7},
                 {"S", 4, 4, false, "W"},
                 {"Tipo", 4, 4, false, "W"},
                 {"Nota Ref.", 4, 1},
                 {u("Descrição")}};
    // Account rows leave "Seq." empty, and that empty first cell tells them from the statement
    // lines.
    r.detalheSemPrimeiraCelula = true;
    for (const LinhaConsultada& c : LeLinhasConsultadas(banco(), periodo, ChkDetalhe->isChecked())) {
        const LinhaResultado& l = c.linha;
        r.linhas.push_back({l.chave.sequencia, SemBrancosFinais(l.codigoAgl), l.grau, l.total,
                            SemBrancosFinais(l.codigoAglSup), ValorMostrado(l.valor), l.sinal, l.tipoValor,
                            ValorMostrado(l.valorAnt), l.sinalAnt, l.tipoValorAnt, SemBrancosFinais(l.notaRef),
                            SemBrancosFinais(l.descricao)});
        // An account row fills just three of the 13 cells: the code in the second, the balance
        // under "Valor" in the sixth and the description in the last. The empty strings between
        // them hold the columns in place, so a new column needs a cell here as well as in the line
        // above.
        for (const ContaConsultada& a : c.contas)
            r.linhas.push_back({"", FormataContaMascara(a.conta.left(10)), "", "", "", ValorMostrado(a.saldo), "", "",
                                "", "", "", "", SemBrancosFinais(a.descricao)});
    }
    r.semMovimento = "";
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

const ui::RegisterForm<frmConFSpdRes> registro("frmConFSpdRes");

} // namespace
} // namespace zeko::taxfiles
