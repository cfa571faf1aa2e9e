/*
 * Keeps the list of accounts in other plans that count as equivalent to one origin account, with a
 * remark for each pair. The plan and account fields are checked in that order as the user leaves
 * them, and the account check also asks whether the pair is already stored. A save repeats both
 * checks in valida before escreve passes the pair and remark to GravacaoEquivalencia. The origin
 * is taken from origem() at each use, so it is not held here. Picking a grid row fills the fields
 * and runs the same checks as typing.
 */
#include "accounting/chart/frmTabCTBPlaEqu.h"

#include "accounting/chart/PosicaoSatelite.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCTBPlaEqu> registerFrmTabCTBPlaEqu("frmTabCTBPlaEqu");

namespace {
// Shared by the load and the finish of the grid. The headings and cells in preencheGrade, the
// field map in the constructor and the text columns of ordem_ in the header follow the same four
// columns and must change with it.
constexpr int ColunasGrade = 4;

} // namespace

frmTabCTBPlaEqu::frmTabCTBPlaEqu(QWidget* parent) : SateliteConta(parent) {
    setObjectName("frmTabCTBPlaEqu");
    setWindowTitle(LegendaJanela(QString::fromUtf8("Equivalência de Contas Entre Planos")));
    // The values returned by the key function stand in the same order as the names in chaves:
    // company, origin plan, origin account, equivalent plan, equivalent account. The texts are
    // read when the function is called, so they are those in the fields at that moment. The
    // after-save callback ignores both of its arguments: the form is cleared whatever the
    // operation was and whether or not it wrote.
    defineRegistro({.tabela = "CONTAEQUIVALENTE",
                    .chaves = {"CODIGOEMP", "CODIGOPLANOORI", "CODIGOCONTAORI", "CODIGOPLANOEQU", "CODIGOCONTAEQU"},
                    .chave =
                        [this] {
                            const ContaOrigem o = origem();
                            return db::Params{o.empresa, o.plano, o.conta, txtCodigoPlanoEqu->text(),
                                              txtCodigoContaEqu->text()};
                        },
                    .aposGravar = [this](Operacao, bool) { limpa(); }});

    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QString::fromUtf8("Dados de Equivalência "), this), 0, 0, 1, 3);
    // The names, accents included, are the keys by which mc.texto and Liga find the controls
    // below. Renaming an entry here means renaming it there too.
    const CamposMontados mc = MontaCampos(
        this, lay, 1,
        {
            {.nome = "txtCódigoPlanoEqu", .rotulo = "Plano", .largura = 3, .dica = "Informe o código do Plano de Contas Equivalente. F2 - Consulta Planos", .nomeRotulo = "lblCódigoPlanoEqu"},
            {.nome = "txtCódigoContaEqu", .rotulo = "Conta", .largura = 10, .dica = "Informe o Código da Conta Equivalente. F2 - Consulta Contas", .nomeRotulo = "lblCódigoContaEqu"},
            {.nome = "txtObservação", .rotulo = "Observação", .largura = 50, .dica = "Informe a observação para a equivalência entre contas", .colunas = 4},
        });
    int linha = mc.linha;
    txtCodigoPlanoEqu = mc.texto("txtCódigoPlanoEqu");
    focoInicial(txtCodigoPlanoEqu);
    Liga(mc, &txtCodigoContaEqu, "txtCódigoContaEqu", &txtObservacao, "txtObservação",
         &lblCodigoPlanoEqu, "lblCódigoPlanoEqu", &lblCodigoContaEqu, "lblCódigoContaEqu");
    auto descricao = [&](const char* nome, int row) {
        auto* l = new ui::RotuloValor(this);
        l->setObjectName(QString::fromUtf8(nome));
        lay->addWidget(l, row, 2, 1, 3);
        return l;
    };
    txtDescricaoPlanoEqu = descricao("txtDescriçãoPlanoEqu", 1);
    txtDescricaoContaEqu = descricao("txtDescriçãoContaEqu", 2);

    lay->addWidget(new QLabel(QString::fromUtf8("Equivalência de Contas Entre Planos "), this), linha++, 0, 1, 5);
    grdconsulta = criaGrade(lay, linha++, 5, QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // Column 2, the description, has no field to go to: it belongs to the account, and
    // verificaConta reads it again from PLANODETALHE.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigoPlanoEqu},
                                    {.coluna = 1, .controle = txtCodigoContaEqu},
                                    {.coluna = 3, .controle = txtObservacao}});
    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir um novo registro de Equivalência de Contas",
                        .dicaAlterar = "Alterar um registro de Equivalência de Contas",
                        .dicaExcluir = "Excluir um registro de Equivalência de Contas",
                        .porLinha = 5});
    criaComentario(lay, linha, 5);

    aoEnter(txtCodigoPlanoEqu, [this] { return verificaPlano(); });
    aoEnter(txtCodigoContaEqu, [this] { return verificaConta(); });
    // The enabled button tells what the account check found: include for a new pair, alter for a
    // stored one. With neither enabled the pair has not been accepted, so the focus goes back to
    // the plan to start over.
    aoEnter(txtObservacao, [this] {
        if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        else if (cmdAlterar->isEnabled()) cmdAlterar->setFocus();
        else txtCodigoPlanoEqu->setFocus();
        return true;
    });
    // The origin plan is left out of the list for the same reason verificaPlano refuses it when
    // typed: an account has no equivalent inside its own plan.
    aoF2(txtCodigoPlanoEqu, [this] {
        AbrePicker(txtCodigoPlanoEqu, "frmGridAll", "Selecione um Plano de Contas",
                   "SELECT CodigoPlano AS Codigo, Descricao AS Nome FROM PLANO WHERE CodigoEmp = ? "
                   "AND CodigoPlano <> ? ORDER BY CodigoPlano",
                   {sessao().EmpresaCodigo, origem().plano});
    });
    // The plan is read from its field when F2 is pressed, so the list follows whatever plan stands
    // there. Only active accounts of grade 5 are offered.
    aoF2(txtCodigoContaEqu, [this] {
        AbrePicker(txtCodigoContaEqu, "frmGridAll", "Selecione uma Conta",
                   "SELECT CodigoConta AS Codigo, Descricao AS Nome FROM PLANODETALHE WHERE CodigoEmp = ? "
                   "AND GRAU = '5' AND CodigoPlano = ? AND INATIVA = 'N' ORDER BY CodigoEmp, CodigoPlano, CodigoConta",
                   {sessao().EmpresaCodigo, txtCodigoPlanoEqu->text()});
    });
    // The signal belongs to the whole application and fires for other windows too; focoMudou
    // reacts only to its own two fields. Passing this as the context ends the connection when the
    // form is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
    LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });

    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

// Going back into the plan or the account reopens the key, so the buttons are switched off until
// the checks have passed again, and the label loses the red that marks an accepted value. Only the
// plan also reloads the grid.
void frmTabCTBPlaEqu::focoMudou(QWidget* agora) {
    const QColor normal = palette().color(QPalette::WindowText);
    if (agora == txtCodigoPlanoEqu) {
        DesabilitaBotoesCadastro(this);
        preencheGrade();
        DefineCorTexto(lblCodigoPlanoEqu, normal);
    } else if (agora == txtCodigoContaEqu) {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblCodigoContaEqu, normal);
    }
}

bool frmTabCTBPlaEqu::falhaPlano(const QString& mensagem) {
    planoInvalido_ = true;
    activateWindow();
    return Aviso(mensagem, txtCodigoPlanoEqu);
}

// The field to correct is a parameter because it is not always the account: when the plan already
// has an equivalent, the user is sent back to choose another plan.
bool frmTabCTBPlaEqu::falhaConta(const QString& mensagem, QWidget* foco) {
    contaInvalida_ = true;
    activateWindow();
    return Aviso(mensagem, foco);
}

// The description is cleared before the first test, so a refused code is never left beside the
// name of the plan accepted before it.
bool frmTabCTBPlaEqu::verificaPlano() {
    planoInvalido_ = false;
    txtDescricaoPlanoEqu->clear();
    if (txtCodigoPlanoEqu->text().trimmed().isEmpty())
        return falhaPlano(QString::fromUtf8("Plano de Contas inválido. Corrija e tente novamente."));
    // The cleaned code, brought to the three characters of the column, goes back into the field.
    // The query here, the account check and the write then all use the same text.
    txtCodigoPlanoEqu->setText(ChaveDaColuna(SemAspas(txtCodigoPlanoEqu->text()), 3));
    const QString plano = txtCodigoPlanoEqu->text();
    // Trailing blanks are dropped on both sides, so "1" and "1" followed by two blanks count as
    // the same plan.
    if (SemBrancosFinais(plano) == SemBrancosFinais(origem().plano))
        return falhaPlano(QString::fromUtf8("Contas não podem ter equivalentes em seu próprio Plano."));
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT CodigoPlano, Descricao FROM PLANO WHERE CodigoEmp = ? AND CodigoPlano = ?",
                              {sessao().EmpresaCodigo, plano});
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) {
            planoInvalido_ = true;
            return false;
        }
    }
    if (rs.eof()) return falhaPlano(QString::fromUtf8("Plano de Contas não cadastrado, verifique e corrija"));
    txtDescricaoPlanoEqu->setText(SemBrancosFinais(rs["Descricao"].toString()));
    DefineCorTexto(lblCodigoPlanoEqu, Qt::red);
    avanca(txtCodigoContaEqu);
    return true;
}

bool frmTabCTBPlaEqu::verificaConta() {
    contaInvalida_ = false;
    txtDescricaoContaEqu->clear();
    // The account is not padded as the plan is, because padding would hide a short code from the
    // length test below. "12345" has five characters and is refused before the database is asked.
    txtCodigoContaEqu->setText(SemAspas(txtCodigoContaEqu->text()));
    // Only an analytic code has all ten characters.
    if (txtCodigoContaEqu->text().trimmed().size() != 10)
        return falhaConta(QString::fromUtf8("Código da Conta inválido. Corrija e tente novamente."), txtCodigoContaEqu);
    const QString plano = txtCodigoPlanoEqu->text();
    const QString conta = txtCodigoContaEqu->text();
    const GravacaoEquivalencia equivalencias(origem());
    try {
        const db::Recordset rs =
            banco().snapshot("SELECT CodigoConta, Descricao FROM PLANODETALHE WHERE CodigoEmp = ? AND CodigoPlano = ? "
                             "AND CodigoConta = ? AND INATIVA = 'N'",
                             {sessao().EmpresaCodigo, plano, conta});
        // The query filters on INATIVA, so an inactive account gives no row and gets the same
        // message as one that does not exist.
        if (rs.eof())
            return falhaConta(QString::fromUtf8("Conta não cadastrada ou inativa. Verifique e corrija"),
                              txtCodigoContaEqu);
        txtDescricaoContaEqu->setText(SemBrancosFinais(rs["Descricao"].toString()));
        DefineCorTexto(lblCodigoContaEqu, Qt::red);
        // One equivalent account per target plan.
        if (equivalencias.outraNoPlano(plano, conta))
            return falhaConta(QString::fromUtf8("Conta já possui equivalente neste plano."), txtCodigoPlanoEqu);
        // A value means the pair is already stored, even if its remark is empty; no value means a
        // new pair. The callback dereferences the optional, so it may run only when the flag
        // passed with it is true.
        const std::optional<QString> observacao = equivalencias.observacao(plano, conta);
        chaveLida(bool(observacao), [&] { txtObservacao->setText(*observacao); });
    } catch (const std::exception& e) {
        contaInvalida_ = true;
        FalhaLeitura(e);
        return false;
    }
    activateWindow();
    avanca(txtObservacao);
    return true;
}

// The account is checked only after the plan has passed, since it is looked up under that plan's
// code. The remark then loses its quotes and is brought to the 50 characters of its field.
bool frmTabCTBPlaEqu::valida() {
    if (verificaPlano() && verificaConta()) {
        txtObservacao->setText(PreencheChave(SemAspas(txtObservacao->text()), 50));
        return true;
    }
    // A refused save drops what was typed, as after any save.
    limpa();
    return false;
}

// Relies on valida having left the plan, account and remark in their stored form; nothing is
// cleaned again here. A delete needs only the pair.
void frmTabCTBPlaEqu::escreve(Operacao op) {
    const GravacaoEquivalencia equivalencias(origem());
    const QString plano = txtCodigoPlanoEqu->text(), conta = txtCodigoContaEqu->text();
    switch (op) {
    case Operacao::Inclusao: equivalencias.insere(plano, conta, txtObservacao->text()); break;
    case Operacao::Alteracao: equivalencias.altera(plano, conta, txtObservacao->text()); break;
    case Operacao::Exclusao: equivalencias.exclui(plano, conta); break;
    }
}

void frmTabCTBPlaEqu::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::WindowText);
    DefineCorTexto(lblCodigoPlanoEqu, normal);
    DefineCorTexto(lblCodigoContaEqu, normal);
    for (QLineEdit* e : {txtCodigoPlanoEqu, txtCodigoContaEqu, txtObservacao}) e->clear();
    txtDescricaoPlanoEqu->clear();
    txtDescricaoContaEqu->clear();
    esqueceCarregada();
    // Entering the plan refills the grid; when the focus is there already (or
    // the window is not active) nothing enters it, so refill here.
    const bool jaNoPlano = QApplication::focusWidget() == txtCodigoPlanoEqu;
    // The earlier focus is noted before this call, because afterwards a real entry into the plan
    // could not be told from a focus that was there all along.
    txtCodigoPlanoEqu->setFocus();
    if (jaNoPlano || QApplication::focusWidget() != txtCodigoPlanoEqu) focoMudou(txtCodigoPlanoEqu);
}

// The rows are built in a batch inside the callback. If CarregaGrade reports that the load did not
// go through, the finishing step is skipped.
void frmTabCTBPlaEqu::preencheGrade() {
    const bool seguiu = CarregaGrade(this, ColunasGrade,
                                     {{"Plano", alinha::Esquerda}, {"Conta", alinha::Esquerda}, {"Descrição", alinha::Esquerda}, {"Observação", alinha::Esquerda}},
                                     [this](LoteLinhas& lote) {
                                         const QList<LinhaEquivalencia> linhas = GravacaoEquivalencia(origem()).linhas();
                                         lote.reserva(int(linhas.size()));
                                         for (const LinhaEquivalencia& l : linhas) {
                                             lote.novaLinha();
                                             lote.celula(0, alinha::Esquerda, l.plano);
                                             lote.celula(1, alinha::Esquerda, l.conta);
                                             lote.celula(2, alinha::Esquerda, l.descricao);
                                             lote.celula(3, alinha::Esquerda, l.observacao);
                                         }
                                     });
    if (!seguiu) return;
    ui::FinalizaGradeSatelite(*grdconsulta, ColunasGrade);
}

// Stops when mostraLinhaGrade does not accept the row; otherwise the fields already hold the row's
// texts and are checked as if typed.
void frmTabCTBPlaEqu::escolheLinhaGrade(int r) {
    if (!mostraLinhaGrade(r)) return;
    bool planoAceito;
    {
        // The inner block limits the validation mode to the plan check. It has to end before
        // verificaConta, which runs interactively and takes the focus on to the remark.
        EmValidacao v(this);
        planoAceito = verificaPlano();
    }
    if (planoAceito) verificaConta();
}

} // namespace zeko::accounting
