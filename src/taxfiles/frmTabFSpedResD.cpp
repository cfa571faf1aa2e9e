// The company accounts whose balances make up a line of the income statement
// or of the cost composition, opened from the line's register, which stays
// disabled while this window is open and fills its hidden key fields. A
// synthetic account stands for the analytic accounts under it: the add takes
// those no line of the period holds yet, the removal every one of the line's
// under it.
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/LinhasResultado.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace zeko::taxfiles {
namespace {

// What differs between the two statements' windows.
struct JanelaContas {
    // Serves twice: as the window's object name and as the name it is registered under at the end.
    const char* nome;
    const Demonstrativo* d;
    const char* campoLinha;    // the hidden field of the line's key
    const char* campoRegistro; // the register's field that takes the focus back
};
// These two must live as long as the program: the registry's factories keep their addresses and
// each window keeps a reference, not a copy.
const JanelaContas ContasResultado{"frmTabFSpedResD", &DemonstrativoResultado, "xSequencia", "txtSequencia"};
const JanelaContas ContasCustos{"frmTabFSpedRecD", &DemonstrativoCustos, "xCodigoCusto", "txtCodigoCusto"};

// An account has to pass verificaConta before it is added or removed. That check reads the
// account's degree and sets which buttons apply; escreve then relies on the degree it left in
// grau_. Each return to the account field turns the buttons off again, so an earlier answer does
// not outlive an edit.
class frmTabFSpedResD : public ui::FrmCadastro {
public:
    explicit frmTabFSpedResD(const JanelaContas& j, QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override { return verificaConta(); }
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao, bool) override { limpa(); }
    void closeEvent(QCloseEvent* e) override;

private:
    // Built anew from the hidden fields at each call, so it follows whatever the register last
    // wrote there.
    PeriodoLinhas periodo() const {
        return {j_.d, sessao().EmpresaCodigo, xPlanoAtual->text(), xPlanoRef->text(), xPeriodo->text()};
    }
    QString linha() const { return xLinha->text(); }
    // The typed code without quotes, brought to the key's width of 10. Queries and writes take it
    // from here, while the field itself shows it without trailing blanks.
    QString conta() const { return AjustaLargura(SemAspas(txtCodigoContaEqu->text()), 10); }
    // Only degree 5 is analytic. An empty degree also answers true, so the result means something
    // only after verificaConta has read the account.
    bool sintetica() const { return grau_ != "5"; }
    bool verificaConta();
    void entraConta();
    void CarregaGradeContas();
    void escolheLinha(int linha);

    const JanelaContas& j_;
    ui::Satelite satelite_;
    QLineEdit *xPlanoRef = nullptr, *xPlanoAtual = nullptr, *xPeriodo = nullptr, *xLinha = nullptr,
              *txtCodigoContaEqu = nullptr;
    QLabel *txtDescricaoContaEqu = nullptr, *lblCodigoContaEqu = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_{{{ui::OrdemPor::Generica}, {ui::OrdemPor::Generica}, {ui::OrdemPor::Texto}, {ui::OrdemPor::Generica}}, true};
    QString grau_;
};

frmTabFSpedResD::frmTabFSpedResD(const JanelaContas& j, QWidget* parent)
    : FrmCadastro(parent), j_(j), satelite_(this, parent) {
    setObjectName(j.nome);
    setWindowTitle(u("Contas Contábeis para apuração do valor do registro"));
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c =
        ui::MontaCampos(this, lay, 0,
                        {{.nome = "txtCódigoContaEqu", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta. F2 - Consulta Contas", .nomeRotulo = "lblCódigoContaEqu"}});
    ui::Liga(c, &txtCodigoContaEqu, "txtCódigoContaEqu");
    lblCodigoContaEqu = c.rotulo("lblCódigoContaEqu");
    txtDescricaoContaEqu = ui::CriaRotulo(this, "txtDescriçãoContaEqu");
    lay->addWidget(txtDescricaoContaEqu, 0, 2, 1, 2);
    for (auto [campo, nome] : {std::pair{&xPlanoRef, "xPlanoRef"}, std::pair{&xPlanoAtual, "xPlanoAtual"},
                               std::pair{&xPeriodo, "xPeriodo"}, std::pair{&xLinha, j.campoLinha}}) {
        *campo = new QLineEdit(this);
        (*campo)->setObjectName(nome);
        (*campo)->setVisible(false);
        // Each hidden field that changes reloads the grid, so filling all four causes several
        // loads; the one after the last change sees the complete key.
        connect(*campo, &QLineEdit::textChanged, this, [this] { CarregaGradeContas(); });
    }
    grade_ = criaGrade(lay, c.linha, 4, u("Selecione o registro a alterar. F2-Copia seleção"));
    defineGradeCampos(grade_, {{.coluna = 0, .controle = txtCodigoContaEqu, .como = ui::Celula::Aparado}});
    const int fim = criaBotoes(lay, c.linha + 1,
                               {.dicaIncluir = "Incluir uma nova Conta Contábil", .dicaAlterar = "", .dicaExcluir = "Excluir uma Conta Contábil", .porLinha = 4});
    // There is no change operation here, and escreve would take one for an add, since it tells
    // apart only the removal.
    cmdAlterar->hide();
    criaComentario(lay, fim, 4);

    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int linha) { escolheLinha(linha); });
    aoEnter(txtCodigoContaEqu, [this] { return verificaConta(); });
    aoF2(txtCodigoContaEqu, [this] {
        ui::AbrePicker(txtCodigoContaEqu, "frmGridAll", u("Selecione uma Conta Contábil"),
                       "SELECT CodigoConta AS Codigo, Descricao AS Nome FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                       "CODIGOPLANO = ? ORDER BY 1",
                       {sessao().EmpresaCodigo, xPlanoAtual->text()});
    });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    // The removal checks the account again, as the add does.
    exclusaoPropria([this] {
        bool ok;
        {
            // While this guard lives verificaConta leaves the focus alone; the braces end it
            // before grava starts.
            EmValidacao v(this);
            ok = verificaConta();
        }
        // The check has just set the buttons from whether the line holds the account, so a
        // disabled one here means there is nothing to remove.
        if (ok && cmdExcluir->isEnabled()) grava(ui::Operacao::Exclusao);
    });
    // The signal covers the whole application, hence the test for this one field. With the window
    // as context, the connection ends with it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoContaEqu) entraConta();
    });
    ui::DesabilitaBotoesCadastro(this);
}

// Entering the field withdraws the last check's answer: buttons off and the label back from red,
// until the account is verified again.
void frmTabFSpedResD::entraConta() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    CarregaGradeContas();
}

// Refuses a blank or unknown account and a failed read; otherwise shows the description, keeps the
// degree and enables what applies to the line. It runs on Enter, on a grid choice and before a
// write, so its notice about a synthetic account can appear more than once for the same account.
bool frmTabFSpedResD::verificaConta() {
    txtDescricaoContaEqu->clear();
    grau_.clear();
    if (txtCodigoContaEqu->text().trimmed().isEmpty())
        return ui::Aviso(u("Código da Conta inválido. Corrija e tente novamente."), txtCodigoContaEqu);
    txtCodigoContaEqu->setText(SemBrancosFinais(conta()));
    bool tem = false;
    try {
        const db::Recordset rs = banco().snapshot(
            "SELECT CodigoConta, Descricao, Grau FROM PLANODETALHE WHERE CodigoEmp = ? AND CodigoPlano = ? AND "
            "CodigoConta = ?",
            {sessao().EmpresaCodigo, xPlanoAtual->text(), conta()});
        if (rs.eof()) return ui::Aviso(u("Conta não cadastrada. Verifique e corrija"), txtCodigoContaEqu);
        txtDescricaoContaEqu->setText(SemBrancosFinais(rs["Descricao"].toString()));
        grau_ = rs["Grau"].toString().trimmed();
        if (sintetica())
            ui::msgBox(u("Conta Sintética. \nTodas as contas analíticas associadas a mesma \nno plano de contas ") +
                       xPlanoAtual->text() + u(" serão consideradas nas operações"));
        // For a synthetic account the flag widens the question from the code itself to the
        // accounts under it.
        tem = LinhaTemConta(banco(), periodo(), linha(), conta(), sintetica());
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    chaveLida(tem, [] {});
    ui::DefineCorTexto(lblCodigoContaEqu, Qt::red);
    if (!validando()) ui::FocaPrimeiroHabilitado({cmdIncluir, cmdExcluir, cmdFim});
    return true;
}

void frmTabFSpedResD::escreve(ui::Operacao op) {
    if (op == ui::Operacao::Exclusao) {
        ExcluiContas(banco(), periodo(), linha(), conta(), sintetica());
        return;
    }
    // Read once, so the accounts added together under a synthetic one are given the same moment.
    const QDateTime agora = ObtemDataHoraServidor();
    if (sintetica()) IncluiContasAbaixo(banco(), periodo(), linha(), conta(), sessao().UsuarioMatricula, agora);
    else IncluiConta(banco(), periodo(), linha(), conta(), sessao().UsuarioMatricula, agora);
}

void frmTabFSpedResD::CarregaGradeContas() {
    const PeriodoLinhas p = periodo();
    db::Params valores = p.valores();
    // The line's key goes last because its placeholder follows those of p.condicao in the query.
    valores.push_back(linha());
    if (!ui::CarregaGrade(this, 5, {{u("Código Conta"), 1}, {u("Descrição"), 1}, {"Ult. Atual.", 4}, {" ", 1}},
                          [&](ui::LoteLinhas& g) {
                              // Table and column names come from the statement's description,
                              // values only as parameters. The inner join leaves out an account
                              // that the plan does not have.
                              for (db::Recordset r = banco().snapshot(
                                       "SELECT D.CODIGOCONTA AS CODCONTA, P.DESCRICAO AS DESCCONTA, D.CODIGOMATRICULA AS "
                                       "CODMATR, D.DATAATUAL AS DATAATUAL FROM " +
                                           p.d->contas + " D INNER JOIN "
                                                         "PLANODETALHE P ON P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CodigoPlano "
                                                         "AND P.CODIGOCONTA = D.CodigoConta WHERE " +
                                           p.condicao("D") + " AND D." +
                                           p.d->colunaLinha + " = ? ORDER BY D.CODIGOCONTA",
                                       valores);
                                   !r.eof(); r.moveNext()) {
                                  const QDateTime quando = r["DATAATUAL"].toDateTime();
                                  g.novaLinha();
                                  g.celula(0, 1, r["CODCONTA"].toString());
                                  g.celula(1, 1, SemBrancosFinais(r["DESCCONTA"].toString()));
                                  g.celula(2, 4, quando.toString("dd/MM/yyyy HH:mm"), "99/99/9999 99:99");
                                  g.celula(3, 1, SemBrancosFinais(r["CODMATR"].toString()));
                                  // A fifth column without heading: year-first digits whose text
                                  // order is the order in time. 15/03/2024 09:05 becomes
                                  // 202403150905, where the shown form would sort by day.
                                  g.texto(4, quando.toString("yyyyMMddHHmm"));
                              }
                          }))
        return;
    ui::FinalizaGradeSatelite(*grade_, 4);
}

void frmTabFSpedResD::escolheLinha(int linha) {
    if (linha < 1) return;
    // The empty grid's blank row opens an inclusion: no map says that.
    if (!mostraLinhaGrade(linha)) {
        ui::DesabilitaBotoesCadastro(this);
        txtCodigoContaEqu->setFocus();
        // Has to follow setFocus: the focus change can run entraConta, which turns the buttons off
        // and would undo this.
        cmdIncluir->setEnabled(true);
        return;
    }
    // Keeps the focus where it is, since verificaConta moves it to a button only outside a
    // validation.
    EmValidacao v(this);
    verificaConta();
}

void frmTabFSpedResD::limpa() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    txtCodigoContaEqu->clear();
    txtDescricaoContaEqu->clear();
    grau_.clear();
    txtCodigoContaEqu->setFocus();
    // Called outright because setFocus raises no focus change when the field already has the
    // focus.
    CarregaGradeContas();
}

// The register takes the focus back on the line's key once it is enabled again.
void frmTabFSpedResD::closeEvent(QCloseEvent* e) {
    FrmCadastro::closeEvent(e);
    // The base may refuse the closing; the register must then not get the focus.
    if (!e->isAccepted()) return;
    QPointer<QWidget> chamador = satelite_.chamador();
    if (!chamador) return;
    // Put off to the event loop, past the end of this closing. The window may be gone by then, so
    // the lambda holds its own copy of the field's name and a guarded pointer instead of reaching
    // through the window.
    QTimer::singleShot(0, chamador.data(), [chamador, campo = QString(j_.campoRegistro)] {
        if (!chamador) return;
        if (auto* s = chamador->findChild<QLineEdit*>(campo)) s->setFocus();
    });
}

// The constant exists for its initializer, which registers both windows at program start.
const bool registradas = [] {
    for (const JanelaContas* j : {&ContasResultado, &ContasCustos})
        ui::FormRegistry::add(j->nome, [j](QWidget* parent) -> QWidget* { return new frmTabFSpedResD(*j, parent); });
    return true;
}();

} // namespace
} // namespace zeko::taxfiles
