// The company's accounts mapped to the referential account shown in the chart
// register, which stays disabled while this window is open. A synthetic account
// of the current plan stands for its analytic accounts: insert, change and
// delete act on the whole group. A company account has at most one referential
// account per chart (the table's key).
#include "common/Consultas.h"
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
#include "taxfiles/PlanoReferencial.h"
#include "common/MostraErro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QApplication>
#include <QGridLayout>

namespace zeko::taxfiles {
namespace {

// Ties company accounts to the referential account shown by the calling window, as rows of
// TFRelPContasRef. verificaConta() finds the account in PLANODETALHE, keeps its grade in grau_ and
// refuses an account or group already tied to another reference. valida() repeats that check, and
// escreve() depends on the resulting grau_ to choose between one account and a whole prefix. The
// reference is read from the caller through satelite_ and the chart from the hidden xPlanoRef, at
// each use. After an operation limpa() empties the fields and reloads the grid.
class frmTabFSpdPld : public ui::FrmCadastro {
public:
    explicit frmTabFSpdPld(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void fim() override { close(); }

private:
    QString contaRef() const { return AjustaLargura(satelite_.textoDoChamador({u("txtCódigoConta")}), 30); }
    QString planoRef() const { return xPlanoRef->text(); }
    QString conta() const { return AjustaLargura(SemAspas(txtCodigoContaEqu->text()), 10); }
    // Any grade other than 5 counts as synthetic, and so does an empty grau_. The answer has a
    // meaning only after verificaConta() has read the account.
    bool sintetica() const { return grau_ != "5"; }
    bool verificaConta();
    void entraConta();
    void CarregaGradeEquivalencias();
    void escolheLinha(int linha);

    ui::Satelite satelite_;
    QLineEdit *xPlanoRef = nullptr, *txtCodigoContaEqu = nullptr, *txtDescricao = nullptr;
    QLabel *txtDescricaoContaEqu = nullptr, *lblCodigoContaEqu = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(3)};
    QString planoAtual_;
    QString grau_;
};

frmTabFSpdPld::frmTabFSpdPld(QWidget* parent) : FrmCadastro(parent), satelite_(this, parent) {
    setObjectName("frmTabFSpdPld");
    setWindowTitle(u("Equivalência de Contas Entre Planos"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(ui::CriaRotulo(this, "lblDados", "Dados de Equivalência "), 0, 0, 1, 2);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 1,
        {{.nome = "txtCódigoContaEqu", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta. F2 - Consulta Contas", .nomeRotulo = "lblCódigoContaEqu"},
         {.nome = "txtDescrição", .rotulo = "Observação", .largura = 50, .dica = "Informe a Descrição para a equivalência entre contas", .colunas = 3, .nomeRotulo = "lblObservação"}});
    ui::Liga(c, &txtCodigoContaEqu, "txtCódigoContaEqu", &txtDescricao, "txtDescrição");
    lblCodigoContaEqu = c.rotulo("lblCódigoContaEqu");
    txtDescricaoContaEqu = ui::CriaRotulo(this, "txtDescriçãoContaEqu");
    lay->addWidget(txtDescricaoContaEqu, 1, 2, 1, 2);
    xPlanoRef = new QLineEdit(this);
    xPlanoRef->setObjectName("xPlanoRef");
    xPlanoRef->setVisible(false);
    // Set before textChanged is connected, so no grid load starts while grade_ is still null. The
    // last line of the constructor does the first load.
    xPlanoRef->setText("01");
    lay->addWidget(ui::CriaRotulo(this, "lblGrade", "Equivalência de Contas "), c.linha, 0, 1, 4);
    grade_ = criaGrade(lay, c.linha + 1, 4, u("Atualize os dados de Equivalência de Contas. F2-Copia seleção"));
    defineGradeCampos(grade_, {{.coluna = 0, .controle = txtCodigoContaEqu, .como = ui::Celula::Aparado},
                               {.coluna = 2, .controle = txtDescricao}});
    const int fim = criaBotoes(lay, c.linha + 2,
                               {.dicaIncluir = "Incluir um novo registro de Equivalência de Contas",
                                .dicaAlterar = "Alterar um registro de Equivalência de Contas",
                                .dicaExcluir = "Excluir um registro de Equivalência de Contas",
                                .porLinha = 5});
    criaComentario(lay, fim, 4);

    // Must come before the first grid load, whose query binds planoAtual_. If the read throws, the
    // window still opens with planoAtual_ empty.
    try {
        planoAtual_ = Mostrado(ObtemPlanoAtual()).value_or(QString());
    } catch (const std::exception&) {
    }
    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int linha) { escolheLinha(linha); });
    aoEnter(txtCodigoContaEqu, [this] { return verificaConta(); });
    aoEnter(txtDescricao, [this] {
        if (cmdIncluir->isEnabled())
            cmdIncluir->setFocus();
        else if (cmdAlterar->isEnabled())
            cmdAlterar->setFocus();
        else
            txtCodigoContaEqu->setFocus();
        return false;
    });
    // Follows the rule of verificaConta() on synthetic accounts: the current plan offers every
    // grade, other plans just grade 5. UNION ALL removes no duplicates, so an analytic account
    // found in the current plan and in another can appear twice.
    aoF2(txtCodigoContaEqu, [this] {
        ui::AbrePicker(txtCodigoContaEqu, "frmGridAll", u("Selecione uma Conta Contábil"),
                       "SELECT CodigoConta AS Codigo, Descricao AS Nome FROM PLANODETALHE WHERE CodigoEmp = ? AND "
                       "CodigoPlano = ? UNION ALL SELECT DISTINCT CodigoConta, Descricao FROM PLANODETALHE WHERE "
                       "CodigoEmp = ? AND CodigoPlano <> ? AND Grau = '5' ORDER BY 1",
                       {sessao().EmpresaCodigo, planoAtual_, sessao().EmpresaCodigo, planoAtual_});
    });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    connect(xPlanoRef, &QLineEdit::textChanged, this, [this] { CarregaGradeEquivalencias(); });
    // The signal covers the whole application, so the handler picks out the account field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoContaEqu) entraConta();
    });
    ui::DesabilitaBotoesCadastro(this);
    CarregaGradeEquivalencias();
}

// Coming back to the account voids the former check: the buttons go off and the label loses the
// red that verificaConta() gave it.
void frmTabFSpdPld::entraConta() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    CarregaGradeEquivalencias();
}

bool frmTabFSpdPld::verificaConta() {
    txtDescricaoContaEqu->clear();
    grau_.clear();
    if (txtCodigoContaEqu->text().trimmed().isEmpty())
        return ui::Aviso(u("Código da Conta inválido. Corrija e tente novamente."), txtCodigoContaEqu);
    const QString empresa = sessao().EmpresaCodigo;
    try {
        // The current plan's row sorts first and the code uses just the first row, so another plan
        // serves when the current one lacks the account. With plans 01, 02 and 03 and 02 current,
        // the order is 02, 01, 03.
        const db::Recordset rs = banco().snapshot(
            "SELECT CodigoConta, Descricao, Grau, CodigoPlano FROM PLANODETALHE WHERE CodigoEmp = ? AND CodigoConta = ? "
            "ORDER BY CASE WHEN CodigoPlano = ? THEN 0 ELSE 1 END, CodigoPlano",
            {empresa, conta(), planoAtual_});
        if (rs.eof()) return ui::Aviso(u("Conta não cadastrada. Verifique e corrija"), txtCodigoContaEqu);
        txtDescricaoContaEqu->setText(SemBrancosFinais(rs["Descricao"].toString()));
        grau_ = rs["Grau"].toString();
        const QString plano = rs["CodigoPlano"].toString();
        // escreve() expands a group from the current plan, so a synthetic account of another plan
        // would be given the wrong plan's accounts.
        if (sintetica() && plano != planoAtual_) {
            ui::msgBox(u("Conta Sintética pertencente a plano de contas ") + plano + ". \n" +
                       u("Operações para Contas sintéticas estão restritas ao plano de contas ") + planoAtual_);
            txtCodigoContaEqu->setFocus();
            return false;
        }
        // Trimmed because conta() has a fixed width of 10: blanks before the % would keep 11 from
        // matching 11101.
        const QString raiz = conta().trimmed();
        if (sintetica())
            ui::msgBox(u("Conta Sintética. \nTodas as contas analíticas associadas a mesma \nno plano de contas ") +
                       planoAtual_ + u(" serão consideradas nas operações"));
        // The group's mappings (or the account's own) in this chart.
        const db::Recordset m = banco().snapshot(
            sintetica() ? "SELECT CODIGOCONTAREF, DESCRICAO FROM TFRelPContasRef WHERE CODIGOEMP = ? AND "
                          "CODIGOPLANOREF = ? AND CODIGOCONTA LIKE ? ORDER BY CODIGOCONTA"
                        : "SELECT CODIGOCONTAREF, DESCRICAO FROM TFRelPContasRef WHERE CODIGOEMP = ? AND "
                          "CODIGOPLANOREF = ? AND CODIGOCONTA = ?",
            {empresa, planoRef(), sintetica() ? raiz + "%" : ContaEquivalente(conta())});
        QString outra, descricao;
        bool propria = false;
        // Keeps the first foreign reference and the description of the first row with this one. In
        // group 11, with 11101 tied to the reference shown and 11102 to another, propria is true
        // and outra is filled; outra is tested first, so the whole group is refused.
        for (db::Recordset r = m; !r.eof(); r.moveNext()) {
            const QString ref = r["CODIGOCONTAREF"].toString();
            if (SemBrancosFinais(ref) != SemBrancosFinais(contaRef())) {
                if (outra.isEmpty()) outra = SemBrancosFinais(ref);
            } else if (!propria) {
                propria = true;
                descricao = SemBrancosFinais(r["DESCRICAO"].toString());
            }
        }
        if (!outra.isEmpty()) {
            const QString inicio = sintetica() ? u("Conta Contábil analítica pertencente ao grupo da conta sintética "
                                                   "informada \njá possui referência cadastrada para este plano de "
                                                   "contas, Conta: ")
                                               : u("Conta Contábil já possui referência cadastrada para este plano de "
                                                   "contas, Conta: ");
            return ui::Aviso(inicio + outra + u(". Verifique e corrija"), txtCodigoContaEqu);
        }
        // For a group, propria is true as soon as one of its accounts has this reference; others
        // may still be without it.
        chaveLida(propria, [&] { txtDescricao->setText(descricao); });
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return false;
        return false;
    }
    ui::DefineCorTexto(lblCodigoContaEqu, Qt::red);
    avanca(txtDescricao);
    return true;
}

// Repeats the full check, so grau_ matches the account now in the field even if the text changed
// since Enter.
bool frmTabFSpdPld::valida() { return verificaConta(); }

// Insertion goes account by account through contas, while change and deletion reach a group with a
// single LIKE. All three need the grau_ left by a successful verificaConta().
void frmTabFSpdPld::escreve(ui::Operacao op) {
    const QString empresa = sessao().EmpresaCodigo;
    const QString descricao = AjustaLargura(SemAspas(txtDescricao->text()), 80);
    // The accounts the operation reaches: the analytic account, or the group's.
    QStringList contas;
    if (!sintetica()) {
        contas << ContaEquivalente(conta());
    } else if (op == ui::Operacao::Inclusao) {
        // The grade filter keeps synthetic levels out: for 11, an intermediate 111 is passed over
        // and an analytic 11101 is taken. With no analytic account below, the list stays empty and
        // nothing is inserted.
        const db::Recordset rs = banco().snapshot(
            "SELECT CodigoConta FROM PLANODETALHE WHERE CodigoEmp = ? AND CodigoPlano = ? AND CodigoConta LIKE ? AND "
            "Grau = '5' ORDER BY CodigoConta",
            {empresa, planoAtual_, conta().trimmed() + "%"});
        for (db::Recordset r = rs; !r.eof(); r.moveNext()) contas << ContaEquivalente(r["CodigoConta"].toString());
    }
    switch (op) {
    case ui::Operacao::Inclusao:
        for (const QString& c : contas) {
            // Accounts already tied to this reference are skipped, so an insertion can complete a
            // group: of three accounts with one tied, two are added and the existing description
            // stays.
            const db::Recordset ja = banco().snapshot(
                "SELECT 1 AS X FROM TFRelPContasRef WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND CODIGOPLANOREF = ? AND "
                "CODIGOCONTAREF = ?",
                {empresa, c, planoRef(), contaRef()});
            if (!ja.eof()) continue;
            banco().execute("INSERT INTO TFRelPContasRef (CODIGOEMP, CODIGOCONTA, CENTROCUSTO, CODIGOPLANOREF, "
                            "CODIGOCONTAREF, DESCRICAO) VALUES (?, ?, ?, ?, ?, ?)",
                            {empresa, c, QString(28, ' '), planoRef(), contaRef(), descricao});
        }
        break;
    case ui::Operacao::Alteracao:
        // One statement serves both cases: an analytic account gets no added %, so the pattern
        // stands for that account. A group receives the same description throughout, and rows with
        // another reference stay as they are.
        banco().execute("UPDATE TFRelPContasRef SET DESCRICAO = ? WHERE CODIGOEMP = ? AND CODIGOPLANOREF = ? AND "
                        "CODIGOCONTAREF = ? AND CODIGOCONTA LIKE ?",
                        {descricao, empresa, planoRef(), contaRef(),
                         sintetica() ? conta().trimmed() + "%" : ContaEquivalente(conta())});
        break;
    case ui::Operacao::Exclusao:
        // The prefix is applied to the mapping table, not to the plan: for 11, the rows of 11101
        // and 11102 with this reference go, and so does one whose account is absent from the
        // current plan.
        banco().execute("DELETE FROM TFRelPContasRef WHERE CODIGOEMP = ? AND CODIGOPLANOREF = ? AND "
                        "CODIGOCONTAREF = ? AND CODIGOCONTA LIKE ?",
                        {empresa, planoRef(), contaRef(), sintetica() ? conta().trimmed() + "%" : ContaEquivalente(conta())});
        break;
    }
}

// Both arguments are ignored: the fields are emptied and the grid reloaded whatever the operation
// and its outcome.
void frmTabFSpdPld::aposGravar(ui::Operacao, bool) { limpa(); }

void frmTabFSpdPld::CarregaGradeEquivalencias() {
    ui::CarregaGrade(this, 3, {{u("Código Conta"), 1}, {u("Descrição"), 1}, {u("Observação"), 1}},
                     [this](ui::LoteLinhas& g) {
                         // The plan is tested in the join and not in WHERE, so a mapping whose
                         // account is absent from the current plan still appears, with a blank
                         // name. RTRIM on both sides evens out codes stored with different
                         // padding. The plan is the first parameter because the join comes first
                         // in the text.
                         const db::Recordset rs = banco().snapshot(
                             "SELECT DISTINCT R.CODIGOCONTA, R.DESCRICAO, P.DESCRICAO AS NOMECONTA FROM "
                             "TFRelPContasRef R LEFT JOIN PLANODETALHE P ON P.CODIGOEMP = R.CODIGOEMP AND "
                             "P.CODIGOPLANO = ? AND RTRIM(P.CODIGOCONTA) = RTRIM(R.CODIGOCONTA) WHERE R.CODIGOEMP = ? "
                             "AND R.CODIGOPLANOREF = ? AND R.CODIGOCONTAREF = ? ORDER BY R.CODIGOCONTA",
                             {planoAtual_, sessao().EmpresaCodigo, planoRef(), contaRef()});
                         for (db::Recordset r = rs; !r.eof(); r.moveNext()) {
                             g.novaLinha();
                             g.celula(0, 1, r["CODIGOCONTA"].toString());
                             g.celula(1, 1, SemBrancosFinais(r["NOMECONTA"].toString()));
                             g.celula(2, 1, r["DESCRICAO"].toString().trimmed());
                         }
                     });
    ui::FinalizaGradeSatelite(*grade_, 3);
}

void frmTabFSpdPld::escolheLinha(int linha) {
    if (linha < 1) return;
    // The empty grid's blank row opens an inclusion: no map says that.
    if (!mostraLinhaGrade(linha)) {
        // No account was read, so the method leaves before verificaConta(), which warns when the
        // field is empty. Insertion is the one action switched back on.
        ui::DesabilitaBotoesCadastro(this);
        cmdIncluir->setEnabled(true);
        txtCodigoContaEqu->setFocus();
        return;
    }
    {
        EmValidacao v(this);
        verificaConta();
    }
    txtDescricao->setFocus();
}

// xPlanoRef is left alone, so the reload lists the same chart. It is called explicitly because
// focusChanged is not emitted when the account field already has the focus.
void frmTabFSpdPld::limpa() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblCodigoContaEqu, palette().color(QPalette::ButtonText));
    txtCodigoContaEqu->clear();
    txtDescricaoContaEqu->clear();
    txtDescricao->clear();
    txtCodigoContaEqu->setFocus();
    CarregaGradeEquivalencias();
}

// A static object that registers the window under this name when the program loads.
const ui::RegisterForm<frmTabFSpdPld> registro("frmTabFSpdPld");

} // namespace
} // namespace zeko::taxfiles
