/*
 * Maintains CCategoriaAplicacao, which gives a credit and a debit account to a pair of category
 * and application within a company. Enter leads from category to application, where the stored row
 * is read, and then through the accounts to the note. A hidden field holds the plan under which
 * accounts are checked: the current plan for a new pair, the row's own plan for a stored one.
 * valida() repeats the chain before a write, and escreve() takes its data from the fields. Beyond
 * single rows, the form deletes a whole category and opens two kinds of copy.
 */
#include "accounting/posting/frmTabCtbCaA.h"

#include "accounting/posting/CopiaEmpresas.h"
#include "accounting/common/GradeRegras.h"
#include "accounting/posting/frmTabCtbCaAC.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCaA> registerFrmTabCtbCaA("frmTabCtbCaA");

namespace {

} // namespace

frmTabCtbCaA::frmTabCtbCaA(QWidget* parent) : CadastroRegra(parent) {
    // The values in .chave follow the order of .chaves: company, category, application. The
    // navigation uses the last two, with the company as a column of its own, so the walk stays
    // within the company.
    defineRegistro({.tabela = "CCategoriaAplicacao",
                    .chaves = {"CodigoEmp", "Categoria", "Aplicacao"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text()}; },
                    .mostraAtual =
                        [this] {
                            mostraLido([this] { return LeCategoriaAplicacao(sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text()); },
                                       [this](const auto& c) { mostra(c); });
                        },
                    .aposGravar =
                        [this](Operacao, bool) {
                            // After a write the form goes back to the first key field.
                            // entraCategoria() is called outright because setFocus() sends no
                            // focus event when the field already has the focus, and the grid would
                            // then keep its old rows.
                            categoriaInteira_ = false;
                            txtCategoria->setFocus();
                            entraCategoria();
                        },
                    .msgExclusao = MsgRegistroAssociado + ".",
                    .navegacao = {"Categoria", "Aplicacao"},
                    .colunaEmpresa = "CodigoEmp",
                    .valoresNavegacao =
                        [this] {
                            return QStringList{TextoDoCodigo(txtCategoria), TextoDoCodigo(txtAplicacao)};
                        }});
    auto* lay = AbreJanela(this, "frmTabCtbCaA", "7133", QString::fromUtf8("Contas Contábeis para Categoria x Aplicação"));
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCategoria", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria. F2 - Consulta Categorias. F3 - Consulta Categorias com registros", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblCat"},
            {.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação. F2 - Consulta Aplicações. F3 - Consulta Aplicações com registros", .tipo = TipoCampo::Codigo, .nomeRotulo = "lblAplicacao"},
            {.nome = "txtCCCredito", .rotulo = "Conta Contábil para Crédito", .largura = 10, .dica = "Informe o Código da Conta Contábil para Crédito. F2 - Consulta Contas"},
            {.nome = "txtCCDebito", .rotulo = "Conta Contábil para Débito", .largura = 10, .dica = "Informe o Código da Conta Contábil para Débito. F2 - Consulta Contas"},
            {.nome = "txtObservacao", .rotulo = "Observação", .largura = 80, .dica = "Observação (até 80 caracteres)", .colunas = 4},
        });
    Liga(mc, &txtCategoria, "txtCategoria", &txtAplicacao, "txtAplicação", &txtCCCredito, "txtCCCredito",
         &txtCCDebito, "txtCCDebito", &txtObservacao, "txtObservacao", &lblCat, "lblCat",
         &lblAplicacao, "lblAplicacao");
    lblCategoria = CriaRotulo(this, "lblCategoria");
    lblTipoCat = CriaRotulo(this, "lblTipoCat");
    // Two labels differ in their object names by accents alone: lblAplicacao is the caption that
    // gets marked, while "lblAplicação" shows the description of the application.
    lblDescAplicacao = CriaRotulo(this, "lblAplicação");
    lblNomeCredito = CriaRotulo(this, "lblNomeCredito");
    lblNomeDebito = CriaRotulo(this, "lblNomeDebito");
    lay->addWidget(lblCategoria, 0, 2, 1, 2);
    lay->addWidget(lblTipoCat, 0, 4);
    lay->addWidget(lblDescAplicacao, 1, 2, 1, 3);
    lay->addWidget(lblNomeCredito, 2, 2, 1, 3);
    lay->addWidget(lblNomeDebito, 3, 2, 1, 3);
    // The field is not in the layout and stays invisible. It serves as the form's memory of the
    // plan: mostra() overwrites it with the plan of a stored row and limpa() returns it to the
    // current one.
    txtCodigoPlano = new QLineEdit(this);
    txtCodigoPlano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
    txtCodigoPlano->setVisible(false);

    // Accounts by their raw codes, the date by "YYYYMMDD" as a number.
    const int linha = criaGrade(lay, mc.linha, 5, {{0}, {1}, {2}, {3}, {9}, {10}, {6}, {11, true}, {8}});
    // The two key columns are enough to take over a row; escolheLinha() has the rest read from the
    // table.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCategoria}, {.coluna = 2, .controle = txtAplicacao}});
    const int fim = criaBotoesRegra(lay, linha,
                                    {.dicaIncluir = "Incluir Contas Contábeis para Categoria x Aplicação",
                                     .dicaAlterar = "Alterar Contas Contábeis para Categoria x Aplicação.",
                                     .dicaExcluir = "Excluir Contas Contábeis para Categoria x Aplicação",
                                     .navegacao = true,
                                     .porLinha = 5});
    cmdExcluirCat = CriaBotao(this, "cmdExcluirCat", "E&xcluir Categoria ",
                              "Excluir Contas Contábeis para Categoria x Aplicação");
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", "C&opia por Categoria\\Aplicação");
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
    lay->addWidget(cmdExcluirCat, fim, 0);
    lay->addWidget(cmdAtualiza, fim, 1, 1, 2);
    lay->addWidget(cmdCopia, fim, 3);
    criaComentario(lay, fim + 1, 5);

    connect(cmdExcluirCat, &QPushButton::clicked, this, [this] { excluiCategoria(); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreCopiaFaixa(); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copiaEmpresas(); });

    // The key fields and accounts each return the result of their check, and the check itself
    // moves the focus on. The note has nothing to check, so its handler goes straight to the point
    // of saving.
    aoEnter(txtCategoria, [this] { return verificaCategoria(); });
    aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
    aoEnter(txtCCCredito, [this] { return verificaCredito(); });
    aoEnter(txtCCDebito, [this] { return verificaDebito(); });
    aoEnter(txtObservacao, [this] {
        avancaParaGravar();
        return true;
    });
    TiraAspasAoSair({txtObservacao});
    aoF2(txtCategoria, [this] {
        AbrePicker(txtCategoria, "frmGridCategoria", {.marcadas = {"CheckTipo(1)", "CheckTipo(2)"}});
    });
    aoF2(txtAplicacao, [this] { AbrePicker(txtAplicacao, QString::fromUtf8("frmGridAplicação")); });
    for (QLineEdit* e : {txtCCCredito, txtCCDebito}) aoF2(e, [e] { AbrePicker(e, "frmBuscaCC"); });
    aoEntrar({txtCategoria}, [this] { entraCategoria(); });
    aoEntrar({txtAplicacao}, [this] { entraAplicacao(); });

    txtCodigoPlano->setText(planoAtual());
    desabilitaBotoes();
    preencheGrade();
}

// The three extra buttons are switched off by name here, next to the general call, and
// verificaAplicacao() is the place that brings them back.
void frmTabCtbCaA::desabilitaBotoes() {
    DesabilitaBotoesCadastro(this);
    for (QPushButton* b : {cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(false);
}

// Every visit of a key field asks for Enter again before a write.
void frmTabCtbCaA::entraCategoria() {
    desabilitaBotoes();
    // The grid depends on the category in the field, so it is refilled on the way in. After a
    // write this also brings in the changed row.
    preencheGrade();
    marcaChave(lblCat, false);
    marcaChave(lblAplicacao, false);
}

// Withdraws the application's mark and leaves the category confirmed, as a change of application
// does not affect it.
void frmTabCtbCaA::entraAplicacao() {
    desabilitaBotoes();
    marcaChave(lblAplicacao, false);
}

// Checks the category and shows its description and kind. The status text packs several answers:
// "FALSE" for an unknown category, otherwise a first character that is "1" when inactive and a
// second that is "R" for "Receita". So "0R" is shown as "Receita" and accepted, while "1R" is
// shown and then refused.
bool frmTabCtbCaA::verificaCategoria() {
    lblCategoria->clear();
    lblTipoCat->clear();
    if (txtCategoria->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Código de categoria inválido, não pode estar em branco."), txtCategoria);
    // The return value is dropped: the lines below read the code from the field again, as
    // escreve() does later.
    TextoDoCodigo(txtCategoria);
    const Descricao situacao = Mostrado(ObtemSituacaoCategoria(txtCategoria->text()));
    // No answer at all is different from "FALSE": the status could not be obtained, and the main
    // window is unloaded instead of asking for another code.
    if (!situacao) {
        DescarregaJanelaPrincipal();
        return false;
    }
    if (*situacao == "FALSE")
        return Aviso(QString::fromUtf8("Categoria não cadastrada. Verifique e corrija."), txtCategoria);
    lblCategoria->setText(Mostrado(ObtemDescricaoCategoria(txtCategoria->text())).value_or(QString()).trimmed());
    lblTipoCat->setText(situacao->mid(1, 1) == "R" ? "Receita" : "Debito");
    // Tested after the labels are filled, so the user can see which category was refused as
    // inactive.
    if (situacao->left(1) == "1")
        return Aviso(QString::fromUtf8("Categoria inativa. Verifique e corrija."), txtCategoria);
    marcaChave(lblCat, true);
    avanca(txtAplicacao);
    return true;
}

// Confirms the application for this company and reads the stored row of the pair. The category
// must have been checked before, since its text is half of the key.
bool frmTabCtbCaA::verificaAplicacao() {
    lblDescAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Aplicação inválida, Aplicação não pode ser brancos"), txtAplicacao);
    TextoDoCodigo(txtAplicacao);
    const Resposta r = Mostrado(ValidaAplicacao(txtAplicacao->text(), sessao().EmpresaCodigo));
    // Three outcomes are told apart: a failed check unloads the main window, a plain no asks for
    // another code, and anything else goes on.
    if (r == Resposta::Falha) {
        DescarregaJanelaPrincipal();
        return false;
    }
    if (r == Resposta::Nao)
        return Aviso(QString::fromUtf8("Aplicação não cadastrada ou sem permissão. Verifique e corrija"), txtAplicacao);
    lblDescAplicacao->setText(Mostrado(ObtemDescricaoAplicacao(txtAplicacao->text(), "N")).value_or(QString()).trimmed());
    std::optional<CategoriaAplicacao> linha;
    try {
        linha = LeCategoriaAplicacao(sessao().EmpresaCodigo, txtCategoria->text(), txtAplicacao->text());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    chaveLida(bool(linha), [&] {
        // mostra() runs both key checks again and so returns to this method. The EmValidacao
        // object is set before that call and lasts until mostra() is done.
        EmValidacao v(this);
        mostra(*linha);
    });
    // Deleting the category and both copies start from a stored pair, so these buttons stay off
    // for a pair that is still to be included.
    for (QPushButton* b : {cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(bool(linha));
    marcaChave(lblAplicacao, true);
    avanca(txtCCCredito);
    return true;
}

// The plan comes from the hidden field, so the same account code may be accepted for one row and
// refused for another that was stored under a different plan.
bool frmTabCtbCaA::verificaCredito() {
    return verificaConta(txtCCCredito, lblNomeCredito, txtCodigoPlano->text(), txtCCDebito);
}

bool frmTabCtbCaA::verificaDebito() {
    return verificaConta(txtCCDebito, lblNomeDebito, txtCodigoPlano->text(), txtObservacao);
}

// A stored row keeps its own plan: its accounts are checked there.
void frmTabCtbCaA::mostra(const CategoriaAplicacao& c) {
    // Set first, because the account names below and the checks of credit and debit read the plan
    // from this field.
    txtCodigoPlano->setText(c.plano);
    txtCategoria->setText(c.categoria);
    txtAplicacao->setText(c.aplicacao);
    txtCCCredito->setText(c.contaCredito);
    txtCCDebito->setText(c.contaDebito);
    // Takes off the trailing blanks that a note filled to its full width brings back from the
    // table.
    txtObservacao->setText(SemBrancosFinais(c.observacao));
    lblNomeCredito->setText(nomeConta(txtCodigoPlano->text(), c.contaCredito));
    lblNomeDebito->setText(nomeConta(txtCodigoPlano->text(), c.contaDebito));
    EmValidacao v(this);
    // The application is not checked when the category is refused, as its row could not be used
    // anyway. For an inactive category the fields stay filled while the key remains unconfirmed.
    if (verificaCategoria()) verificaAplicacao();
}

// Brings the note to its form for storage, then walks through the fields in the order they depend
// on each other. verificaAplicacao() may load a stored row and with it the plan, so the accounts
// have to come after it.
bool frmTabCtbCaA::valida() {
    txtObservacao->setText(PreencheChave(SemAspas(txtObservacao->text()), 80));
    return verificaCategoria() && verificaAplicacao() && verificaCredito() && verificaDebito();
}

// The values are matched to the fields of CategoriaAplicacao by position. They are all strings, so
// swapping credit and debit would compile without complaint; mostraLinha() uses the same order.
CategoriaAplicacao frmTabCtbCaA::dosCampos() const {
    return {txtCategoria->text(), txtAplicacao->text(), txtCodigoPlano->text(),
            txtCCCredito->text(), txtCCDebito->text(), txtObservacao->text()};
}

void frmTabCtbCaA::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    switch (op) {
    case Operacao::Inclusao:
        InsereCategoriaAplicacao(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        AlteraCategoriaAplicacao(emp, dosCampos(), HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Exclusao: {
        // The delete builds its key from the fields by itself, with the column widths 2 and 15,
        // and does not go through dosCampos(), as the accounts and the note play no part in it.
        const QString categoria = PreencheChave(SemAspas(txtCategoria->text()), 2);
        // The flag tells a whole-category delete from that of one pair, because both arrive here
        // as the same operation.
        if (categoriaInteira_) ExcluiCategoria(emp, categoria);
        else ExcluiCategoriaAplicacao(emp, categoria, PreencheChave(SemAspas(txtAplicacao->text()), 15));
        break;
    }
    }
}

void frmTabCtbCaA::excluiCategoria() {
    const QString texto = QString::fromUtf8("Todos os registros relacionados \n\r a Categoria informada serão excluídos"
                                            "\n\rDeseja prosseguir com a exclusão? ");
    // Every answer other than Yes, including closing the box, leaves the rows as they are.
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes) {
        txtCategoria->setFocus();
        return;
    }
    // The flag must be set before grava() and cleared after it. aposGravar clears it too, but the
    // line below covers a grava() that comes back without having got that far. Left standing, it
    // would turn the next single delete into one of the whole category.
    categoriaInteira_ = true;
    grava(Operacao::Exclusao);
    categoriaInteira_ = false;
}

// Empties the form for a new pair. The fields are cleared before entraCategoria() refills the
// grid, which would otherwise list the former category again.
void frmTabCtbCaA::limpa() {
    Ampulheta a;
    desabilitaBotoes();
    marcaChave(lblCat, false);
    marcaChave(lblAplicacao, false);
    for (QLineEdit* e : {txtCategoria, txtAplicacao, txtCCCredito, txtCCDebito, txtObservacao}) e->clear();
    for (QLabel* l : {lblCategoria, lblTipoCat, lblDescAplicacao, lblNomeCredito, lblNomeDebito}) l->clear();
    // mostra() may have left the plan of an old row here; a new pair has to start from the current
    // plan.
    txtCodigoPlano->setText(planoAtual());
    esqueceCarregada();
    txtCategoria->setFocus();
    entraCategoria();
}

// Fills the grid with the pairs of the category in the field. The inner joins supply the
// descriptions, and they also leave out a pair whose application or category is missing from its
// own table.
void frmTabCtbCaA::preencheGrade() {
    // The category's applications in the reader's order.
    db::Params p{sessao().EmpresaCodigo, PreencheChave(txtCategoria->text(), 2)};
    // OrdemSql() is given the parameter list too, so p must already hold the company and the
    // category. Their question marks come first in the statement, and ORDER BY stands at its end.
    const QString ordem = OrdemSql("C.Aplicacao", p);
    const bool lida = preencheGradeRegra(
        {12,
         {"Categoria", QString::fromUtf8("Descrição"), QString::fromUtf8("Aplicação"), QString::fromUtf8("Descrição"),
          QString::fromUtf8("CC. Crédito"), QString::fromUtf8("CC. Débito"), QString::fromUtf8("Observação"),
          "Ult. Atual."},
         7,
         "SELECT C.Categoria, T.Descricao AS DescCategoria, C.Aplicacao, A.AAPLC_DESCRICAO, C.ContaContabilC, "
         "C.ContaContabilD, C.Descricao, C.DataAtual, C.CodigoMatricula "
         "FROM CCategoriaAplicacao C INNER JOIN GRLAAPLC A ON A.AAPLC_CODIGO = C.Aplicacao "
         "INNER JOIN Categoria T ON T.Codigo = C.Categoria "
         "WHERE C.CodigoEmp = ? AND C.Categoria = ? ORDER BY " +
             ordem,
         p},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            const QDate data = rs["DataAtual"].toDate();
            lote.celula(0, alinha::Esquerda, SemBrancosFinais(rs["Categoria"].toString()));
            lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["DescCategoria"].toString()));
            lote.celula(2, alinha::Esquerda, SemBrancosFinais(rs["Aplicacao"].toString()));
            lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["AAPLC_DESCRICAO"].toString()));
            lote.celula(4, alinha::Esquerda, FormataContaMascara(rs["ContaContabilC"].toString()));
            lote.celula(5, alinha::Esquerda, FormataContaMascara(rs["ContaContabilD"].toString()));
            lote.celula(6, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
            lote.celula(7, alinha::Centro, DataGrade(data), "99/99/9999");
            lote.celula(8, alinha::Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            // Columns 9, 10 and 11 are sort keys for the columns 4, 5 and 7 that the user sees, as
            // set up in criaGrade(). The positions here and there must agree, and the total of 12
            // above must count them.
            lote.texto(9, rs["ContaContabilC"].toString());
            lote.texto(10, rs["ContaContabilD"].toString());
            lote.texto(11, DataOrdem(data));
        });
    // The note's column is adjusted only after a successful read.
    if (lida) alargaColuna(6, 8);
}

// The chain stops at the first step that fails. With the category field disabled, the row's values
// are taken over but no check runs and no stored row is loaded.
void frmTabCtbCaA::escolheLinha(int r) {
    if (mostraLinhaGrade(r) && txtCategoria->isEnabled() && verificaCategoria()) verificaAplicacao();
}

// A row the walk reached (in category-and-application order).
void frmTabCtbCaA::mostraLinha(const db::Recordset& rs) {
    // The plan comes along with the row, and mostra() needs it to look up the account names under
    // the plan the row was stored with.
    mostra({rs["Categoria"].toString(), rs["Aplicacao"].toString(), rs["PlanoContas"].toString(),
            rs["ContaContabilC"].toString(), rs["ContaContabilD"].toString(), rs["Descricao"].toString()});
}

// After a step of the navigation the key has to be confirmed again: entraCategoria() takes off the
// marks and switches the buttons off, while the row's values remain visible.
void frmTabCtbCaA::aposNavegar() {
    txtCategoria->setFocus();
    entraCategoria();
}

// Adds F3, which lists the codes already used in this company's rows, next to F2 with its general
// search. Other keys go to the base class. F3 returns true on any field, even one without such a
// list, so it goes no further.
bool frmTabCtbCaA::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    const QString emp = sessao().EmpresaCodigo;
    // DISTINCT is needed because a code repeats across pairs: an application stored under
    // categories "01" and "02" would otherwise be listed twice.
    if (controle == txtAplicacao)
        AbrePicker(controle, "frmGridAll", {.titulo = QString::fromUtf8("Selecione uma Aplicação já informada"), .sql = "SELECT DISTINCT C.Aplicacao AS Codigo, A.AAPLC_DESCRICAO AS Nome FROM CCategoriaAplicacao C, "
                                                                                                                        "GRLAAPLC A WHERE C.CodigoEmp = ? AND A.AAPLC_CODIGO = C.Aplicacao ORDER BY 1",
                                            .parametros = {emp},
                                            .ordemTexto = true});
    else if (controle == txtCategoria)
        AbrePicker(controle, "frmGridAll", {.titulo = QString::fromUtf8("Selecione uma Categoria já informada"), .sql = "SELECT DISTINCT C.Categoria AS Codigo, T.Descricao AS Nome FROM CCategoriaAplicacao C, "
                                                                                                                        "Categoria T WHERE C.CodigoEmp = ? AND T.Codigo = C.Categoria ORDER BY 1",
                                            .parametros = {emp},
                                            .ordemTexto = true});
    return true;
}

// Opens the copy window with the pair on the form and stays disabled until that window is gone.
void frmTabCtbCaA::abreCopiaFaixa() {
    Ampulheta a;
    auto* w = qobject_cast<frmTabCtbCaAC*>(FormRegistry::create("frmTabCtbCaAC", parentWidget()));
    // Leaves before this form is disabled; otherwise a window that could not be created would
    // leave it locked, with nothing to unlock it.
    if (!w) return;
    setEnabled(false);
    // The other window receives the texts as they stand now, in a fixed order: category, its two
    // labels, application, credit, debit. The plan is not among them.
    w->recebe(this, {txtCategoria->text(), lblCategoria->text(), lblTipoCat->text(), txtAplicacao->text(),
                     txtCCCredito->text(), txtCCDebito->text()});
    // Closing must destroy the window and not just hide it, because the destroyed signal below is
    // what enables this form again.
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &QObject::destroyed, this, [this] {
        setEnabled(true);
        cmdFim->setFocus();
    });
    w->show();
    // Integer division gives an offset of 13 pixels to the right and 20 down from this form's
    // position.
    w->move(pos() + QPoint(200 / 15, 300 / 15));
}

// Asks for confirmation and then passes the table name and a title to AbreCopiaEmpresas; no row is
// copied in this method itself.
void frmTabCtbCaA::copiaEmpresas() {
    const QString texto = QString::fromUtf8(
        "A copia esta limitada a Empresas que possuam\n\r o Plano de Contas, Contas Contábeis\n\r"
        " e a Aplicação possua permissão a Empresa conforme o informado. \n\rDeseja prosseguir com a copia? ");
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes)
        return;
    AbreCopiaEmpresas(this, "CCATEGORIAAPLICACAO", QString::fromUtf8("CONTAS CONTÁBEIS POR CATEGORIA X APLICAÇÃO"));
}

} // namespace zeko::accounting
