/*
 * Maintains the rows of CCTipoEmpresaVM, keyed by company, party type and party code, on top of
 * CadastroRegra, which receives the table, the keys and the callbacks. The key is confirmed in two
 * steps: verificaTipo checks the letter and the user's right, then verificaCodigo finds the party
 * in SUPAEMPR and reads its stored row, which decides what the buttons allow. Entering a key field
 * again withdraws that confirmation. For writes, valida repeats the checks and escreve does the
 * work; erroTipo_ carries a refused type to valida, and tipoInteiro_ tells escreve how far a
 * deletion reaches.
 */
#include "accounting/posting/frmTabCtbCCTcE.h"

#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/posting/CopiaEmpresas.h"
#include "accounting/common/GradeRegras.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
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
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCCTcE> registerFrmTabCtbCCTcE("frmTabCtbCCTcE");

namespace {
const QString SemPermissaoTipo =
    QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa");
// The index is shared throughout the form: 0 and 1 are the unrealized asset and liability
// accounts, 2 and 3 the realized ones. Fields, labels, grid columns and VariacaoEmpresa::contas
// follow this order, so a reordering has to be made in all of them.
const char* const NomesContas[4] = {"txtCCVMAtivAReal", "txtCCVMPassAReal", "txtCCVMAtivReal", "txtCCVMPassReal"};
const char* const NomesRotulos[4] = {"lblNomeVMAtivAReal", "lblNomeVMPassAReal", "lblNomeVMAtivReal",
                                     "lblNomeVMPassReal"};

} // namespace

frmTabCtbCCTcE::frmTabCtbCCTcE(QWidget* parent) : CadastroRegra(parent) {
    // The key values are given in the order of the key columns. The callbacks read widgets that do
    // not exist yet at this point, so none of them may run before the fields are built below.
    defineRegistro({.tabela = "CCTipoEmpresaVM",
                    .chaves = {"CodigoEmp", "TipoEmpresa", "CodigoEmpresa"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, tipo(), codigo()}; },
                    .mostraAtual =
                        [this] {
                            mostraLido([this] { return LeVariacaoEmpresa(sessao().EmpresaCodigo, tipo(), codigo()); },
                                       [this](const auto& v) { mostra(v); });
                        },
                    .aposGravar =
                        [this](Operacao, bool) {
                            tipoInteiro_ = false;
                            mostraAviso();
                            // entraTipo is called outright because setFocus on a field that
                            // already has the focus raises no focus event, and the buttons and
                            // grid have to be reset in that case too.
                            txtTipoEmpresa->setFocus();
                            entraTipo();
                        },
                    .navegacao = {"TipoEmpresa", "CodigoEmpresa"},
                    .colunaEmpresa = "CodigoEmp",
                    .valoresNavegacao =
                        [this] {
                            txtTipoEmpresa->setEditText(tipo().isEmpty() ? " " : tipo());
                            txtCodigoEmpresa->setText(codigo());
                            return QStringList{txtTipoEmpresa->currentText(), txtCodigoEmpresa->text()};
                        }});
    auto* lay = AbreJanela(this, "frmTabCtbCCTcE", "7134", QString::fromUtf8("Contas Contábeis para Variação Cambial por Empresa"));
    const char* dicaConta = "Informe o Código da Conta Contábil para a Variação Cambial. F2 - Consulta Contas";
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtTipoEmpresa", .rotulo = "Tipo", .largura = 1, .dica = "Informe o Tipo de Empresa. F2 - Consulta o Tipo de Empresa. F3 - Consulta Tipos de Empresa com registros", .tipo = TipoCampo::Combo, .nomeRotulo = "lblTipo"},
            {.nome = "txtCódigoEmpresa", .rotulo = "Código", .largura = 5, .dica = "Informe o Código da Empresa. F2- Consulta Empresa. F3 - Consulta Codigos de Empresas com registros", .nomeRotulo = "lblCódigoEmpresa"},
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .tipo = TipoCampo::Leitura},
            {.nome = "txtCCVMAtivAReal", .rotulo = "Variação Cambial a Realizar - Ativo", .largura = 10, .dica = dicaConta},
            {.nome = "txtCCVMPassAReal", .rotulo = "Variação Cambial a Realizar - Passivo", .largura = 10, .dica = dicaConta},
            {.nome = "txtCCVMAtivReal", .rotulo = "Variação Cambial Realizada - Ativo", .largura = 10, .dica = dicaConta},
            {.nome = "txtCCVMPassReal", .rotulo = "Variação Cambial Realizada - Passivo", .largura = 10, .dica = dicaConta},
            {.nome = "txtObservacao", .rotulo = "Observação", .largura = 80, .dica = "Observação (até 80 caracteres)", .colunas = 4},
        });
    txtTipoEmpresa = mc.lista("txtTipoEmpresa");
    // These letters are repeated in the test of verificaTipo; a new type has to be added in both
    // places.
    txtTipoEmpresa->addItems({"C", "F", "T", "R", "O"});
    txtTipoEmpresa->setEditText("C");
    Liga(mc, &txtCodigoEmpresa, "txtCódigoEmpresa", &txtCodigoPlano, "txtCódigoPlano",
         &txtObservacao, "txtObservacao", &lblTipo, "lblTipo", &lblCodigoEmpresa, "lblCódigoEmpresa");
    lblNomeEmpresa = CriaRotulo(this, "lblNomeEmpresa");
    lay->addWidget(lblNomeEmpresa, 1, 2, 1, 3);
    // Type, code and plan take rows 0 to 2, so account i sits on row 3 + i and its name goes
    // beside it: i = 0 on row 3, i = 3 on row 6. A field inserted above the accounts shifts this
    // offset.
    for (int i = 0; i < 4; ++i) {
        txtContas[i] = mc.texto(NomesContas[i]);
        lblContas[i] = CriaRotulo(this, NomesRotulos[i]);
        lay->addWidget(lblContas[i], 3 + i, 2, 1, 3);
    }

    // Accounts by their raw codes, the date by "YYYYMMDD" as a number.
    const int linha =
        criaGrade(lay, mc.linha, 5, {{0}, {1}, {2}, {10}, {11}, {12}, {13}, {7}, {14, true}, {9}});
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtTipoEmpresa}, {.coluna = 1, .controle = txtCodigoEmpresa}});
    const int fim = criaBotoesRegra(lay, linha,
                                    {.dicaIncluir = "Incluir Contas Contábeis para Empresa",
                                     .dicaAlterar = "Alterar Contas Contábeis para Empresa.",
                                     .dicaExcluir = "Excluir Contas Contábeis para Empresa",
                                     .navegacao = true,
                                     .porLinha = 5});
    cmdExcluirCat = CriaBotao(this, "cmdExcluirCat", "E&xcluir Tipo de Empresa",
                              "Excluir Contas Contábeis para Tipo de Empresa");
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", "C&opia por Faixa de Empresas");
    lay->addWidget(cmdExcluirCat, fim, 0, 1, 2);
    lay->addWidget(cmdCopia, fim, 2);
    lay->addWidget(cmdAtualiza, fim, 3, 1, 2);
    criaComentario(lay, fim + 1, 5);

    // Sends the ordinary delete through exclui as well, so it gets the same check of the user's
    // right as the deletion of a whole type.
    exclusaoPropria([this] { exclui(false); });
    connect(cmdExcluirCat, &QPushButton::clicked, this, [this] { exclui(true); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreCopiaFaixa(); });
    connect(cmdCopia, &QPushButton::clicked, this, [this] { copiaEmpresas(); });

    aoEnter(txtTipoEmpresa, [this] { return verificaTipo(); });
    aoEnter(txtCodigoEmpresa, [this] { return verificaCodigo(); });
    for (int i = 0; i < 4; ++i) aoEnter(txtContas[i], [this, i] { return verificaConta(i); });
    aoEnter(txtObservacao, [this] {
        avancaParaGravar();
        return true;
    });
    TiraAspasAoSair({txtObservacao});
    for (QWidget* w : {static_cast<QWidget*>(txtTipoEmpresa), static_cast<QWidget*>(txtCodigoEmpresa)})
        aoF2(w, [w] { AbrePicker(w, "frmBuscaCFT"); });
    for (QLineEdit* e : txtContas) aoF2(e, [e] { AbrePicker(e, "frmBuscaCC"); });
    // An editable combo box takes typing in an inner line edit, so both widgets are watched;
    // teclaPrevia compares against both for the same reason.
    aoEntrar({txtTipoEmpresa, txtTipoEmpresa->lineEdit()}, [this] { entraTipo(); });
    aoEntrar({txtCodigoEmpresa}, [this] { entraCodigo(); });

    txtCodigoPlano->setText(planoAtual());
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
    preencheGrade();
}

// Just the first character counts: "Cliente" gives "C". An empty field gives an empty text, which
// the callers replace with a blank where a key value is needed.
QString frmTabCtbCCTcE::tipo() const { return SemAspas(txtTipoEmpresa->currentText()).left(1); }

QString frmTabCtbCCTcE::codigo() const { return CodigoEmpresaDigitado(txtCodigoEmpresa->text()); }

// These three buttons belong to this form alone, so each place that calls DesabilitaBotoesCadastro
// calls this next to it.
void frmTabCtbCCTcE::desabilitaBotoesVariacao() {
    for (QPushButton* b : {cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(false);
}

// Every visit of a key field asks for Enter again before a write.
void frmTabCtbCCTcE::entraTipo() {
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
    // Reloading on each entry also brings in the rows just written, since the step after a write
    // ends here.
    preencheGrade();
    // The code was looked up under the type, so a type open to change leaves neither part of the
    // key confirmed.
    marcaChave(lblTipo, false);
    marcaChave(lblCodigoEmpresa, false);
}

// The type stays confirmed here; just the code has to be entered again.
void frmTabCtbCCTcE::entraCodigo() {
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
    marcaChave(lblCodigoEmpresa, false);
}

// Guards the deletions, which do not call verificaTipo in exclui. Unlike verificaTipo, it returns
// false when the right is missing.
bool frmTabCtbCCTcE::permiteTipo() {
    if (Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo()))) return true;
    msgBox(SemPermissaoTipo, MsgButtons::Ok, MsgIcon::Exclamation);
    txtTipoEmpresa->setFocus();
    return false;
}

// The return value and erroTipo_ say different things. A blank or unknown letter gives false with
// the flag set; a known letter without the user's right gives true with the flag set, so that the
// row can be looked up. A caller about to write has to test both.
bool frmTabCtbCCTcE::verificaTipo() {
    erroTipo_ = false;
    if (txtTipoEmpresa->currentText().trimmed().isEmpty()) {
        erroTipo_ = true;
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido, não pode estar em branco"), txtTipoEmpresa);
    }
    txtTipoEmpresa->setEditText(tipo());
    // QString::contains is true for an empty text, so an empty type needs its own test.
    if (!QString("CFTRO").contains(tipo()) || tipo().isEmpty()) {
        erroTipo_ = true;
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                                       "R-Representante ou O-Outros"),
                     txtTipoEmpresa);
    }
    // Without the right the rows can still be shown; no write passes.
    if (!Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo()))) {
        msgBox(SemPermissaoTipo, MsgButtons::Ok, MsgIcon::Exclamation);
        erroTipo_ = true;
    }
    marcaChave(lblTipo, true);
    avanca(txtCodigoEmpresa);
    return true;
}

bool frmTabCtbCCTcE::verificaCodigo() {
    lblNomeEmpresa->clear();
    bool numerico = false;
    txtCodigoEmpresa->text().trimmed().toLongLong(&numerico);
    if (!numerico)
        return Aviso(QString::fromUtf8("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."),
                     txtCodigoEmpresa);
    // Both fields are rewritten in the form used for the key, so the screen shows exactly what is
    // searched for.
    txtTipoEmpresa->setEditText(tipo());
    txtCodigoEmpresa->setText(codigo());
    std::optional<VariacaoEmpresa> linha;
    try {
        const db::Recordset rs = banco().snapshot(
            "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC_CPF FROM SUPAEMPR "
            "WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
            {tipo(), codigo()});
        if (rs.eof())
            return Aviso(QString::fromUtf8("Empresa não cadastrada. Verifique e corrija"), txtCodigoEmpresa);
        // Three outcomes: a failed check stops here, an inactive party brings a warning and goes
        // on, and an active one goes on silently.
        const Resposta inativa = Mostrado(StatusCFTInativo(rs["AEMPR_STATUS"].toString()));
        if (inativa == Resposta::Falha) return false;
        if (inativa == Resposta::Sim)
            msgBox(QString::fromUtf8("Atenção, Empresa Inativa."), MsgButtons::Ok, MsgIcon::Exclamation);
        lblNomeEmpresa->setText(SemBrancosFinais(rs["AEMPR_RAZAO_SOCIAL"].toString()));
        marcaChave(lblCodigoEmpresa, true);
        linha = LeVariacaoEmpresa(sessao().EmpresaCodigo, tipo(), codigo());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    // The callback dereferences linha, so it may run just when the first argument is true. mostra
    // calls this method again while its EmValidacao object is alive, so a change in either has to
    // allow for the nested run.
    chaveLida(bool(linha), [&] { mostra(*linha); });
    // All three actions start from stored rows, so a party without one leaves them closed.
    for (QPushButton* b : {cmdExcluirCat, cmdAtualiza, cmdCopia}) b->setEnabled(bool(linha));
    avanca(txtContas[0]);
    return true;
}

// Checks account i against the plan on screen, which for a stored row is the row's own plan.
// Accounts 0 to 2 lead to the next account, and account 3 leads to the observation.
bool frmTabCtbCCTcE::verificaConta(int i) {
    return CadastroRegra::verificaConta(txtContas[i], lblContas[i], txtCodigoPlano->text(),
                                        i < 3 ? static_cast<QWidget*>(txtContas[i + 1]) : txtObservacao);
}

// A stored row keeps its own plan: its accounts are checked there.
void frmTabCtbCCTcE::mostra(const VariacaoEmpresa& v) {
    // Set before the loop, because nomeConta reads the plan back from this field.
    txtCodigoPlano->setText(v.plano);
    txtTipoEmpresa->setEditText(v.tipo);
    txtCodigoEmpresa->setText(v.codigo);
    for (int i = 0; i < 4; ++i) {
        txtContas[i]->setText(v.contas[i]);
        lblContas[i]->setText(nomeConta(txtCodigoPlano->text(), v.contas[i]));
    }
    txtObservacao->setText(SemBrancosFinais(v.observacao));
    // Lives to the end of the method, so both checks below run under it. The code is checked only
    // if the type passed.
    EmValidacao val(this);
    if (verificaTipo()) verificaCodigo();
}

bool frmTabCtbCCTcE::valida() {
    txtObservacao->setText(PreencheChave(SemAspas(txtObservacao->text()), 80));
    // verificaTipo has to run first, because it refreshes erroTipo_. The flag stops a user who
    // lacks the right, a case in which verificaTipo itself returns true.
    if (!verificaTipo() || erroTipo_ || !verificaCodigo()) return false;
    for (int i = 0; i < 4; ++i)
        if (!verificaConta(i)) return false;
    return true;
}

void frmTabCtbCCTcE::preparaGravacao(Operacao op) {
    operacao_ = op;
    // Clears the notice of the previous write, which would otherwise be shown again after this
    // one.
    aviso_.clear();
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
}

void frmTabCtbCCTcE::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    // A deletion needs just the key, so it leaves before the accounts and the observation are
    // collected.
    if (op == Operacao::Exclusao) {
        if (tipoInteiro_) ExcluiTipoVariacaoEmpresa(emp, tipo().isEmpty() ? " " : tipo());
        else ExcluiVariacaoEmpresa(emp, tipo().isEmpty() ? " " : tipo(), codigo());
        return;
    }
    // Filled by position: type, code, plan, accounts, observation. The accounts start empty and
    // are copied in the next line.
    VariacaoEmpresa v{tipo(), codigo(), txtCodigoPlano->text(), {}, txtObservacao->text()};
    for (int i = 0; i < 4; ++i) v.contas[i] = txtContas[i]->text();
    if (op == Operacao::Inclusao) {
        // The party may have got its row since the key was last confirmed.
        if (LeVariacaoEmpresa(emp, v.tipo, v.codigo)) {
            // Nothing is thrown: the write ends normally without an insert, and the notice is left
            // for mostraAviso to show afterwards.
            aviso_ = QString::fromUtf8("Já existe registro para esta Empresa. Nada foi incluído.");
            return;
        }
        InsereVariacaoEmpresa(emp, v, HojeServidor(), sessao().UsuarioMatricula);
    } else if (AlteraVariacaoEmpresa(emp, v, HojeServidor(), sessao().UsuarioMatricula) == 0) {
        // The call returned 0, so no row had this key any more, for instance because it was
        // deleted after being shown.
        aviso_ = QString::fromUtf8("Não existe registro para esta Empresa. Nada foi alterado.");
    }
}

void frmTabCtbCCTcE::exclui(bool tipoInteiro) {
    if (tipoInteiro) {
        const QString texto = QString::fromUtf8("Todos os registros relacionados \n\r ao Tipo de Empresa informado "
                                                "serão excluídos\n\rDeseja prosseguir com a exclusão? ");
        if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) !=
            MsgResult::Yes) {
            txtTipoEmpresa->setFocus();
            return;
        }
    }
    if (!permiteTipo()) return;
    // escreve reads this flag to choose between one party and the whole type, so it is set just
    // around grava. The reset below also covers a grava that ends without reaching the step after
    // a write; a flag left true would make the next single deletion remove the whole type.
    tipoInteiro_ = tipoInteiro;
    grava(Operacao::Exclusao);
    tipoInteiro_ = false;
}

void frmTabCtbCCTcE::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
    marcaChave(lblTipo, false);
    marcaChave(lblCodigoEmpresa, false);
    txtTipoEmpresa->setEditText(QString());
    for (QLineEdit* e : {txtCodigoEmpresa, txtObservacao}) e->clear();
    for (int i = 0; i < 4; ++i) {
        txtContas[i]->clear();
        lblContas[i]->clear();
    }
    lblNomeEmpresa->clear();
    // A stored row may have put its own plan here; a new entry starts again from the current one.
    txtCodigoPlano->setText(planoAtual());
    esqueceCarregada();
    txtTipoEmpresa->setFocus();
    entraTipo();
}

// Fifteen columns: 0 to 8 carry the headings, 9 holds the user, 10 to 13 the unformatted accounts
// and 14 the date key. The inner join leaves out rows whose party is not in SUPAEMPR.
void frmTabCtbCCTcE::preencheGrade() {
    const bool lida = preencheGradeRegra(
        {15,
         {"Tipo", QString::fromUtf8("Código"), QString::fromUtf8("Razão Social"), "Ativo a Real.", "Pass. a Real.",
          "Ativo Realizado", "Pass. Realizado", QString::fromUtf8("Observação"), "Ult. Atual."},
         8,
         "SELECT V.TipoEmpresa, V.CodigoEmpresa, E.AEMPR_RAZAO_SOCIAL, V.CCVMAtivAReal, V.CCVMPassAReal, "
         "V.CCVMAtivReal, V.CCVMPassReal, V.Descricao, V.DataAtual, V.CodigoMatricula "
         "FROM CCTipoEmpresaVM V INNER JOIN SUPAEMPR E ON V.TipoEmpresa = E.AEMPR_TIPO "
         "AND V.CodigoEmpresa = E.AEMPR_CODIGO WHERE V.CodigoEmp = ? ORDER BY V.TipoEmpresa, V.CodigoEmpresa",
         {sessao().EmpresaCodigo}},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            const char* const contas[4] = {"CCVMAtivAReal", "CCVMPassAReal", "CCVMAtivReal", "CCVMPassReal"};
            const QDate data = rs["DataAtual"].toDate();
            lote.celula(0, alinha::Esquerda, rs["TipoEmpresa"].toString());
            lote.celula(1, alinha::Esquerda, rs["CodigoEmpresa"].toString());
            lote.celula(2, alinha::Esquerda, SemBrancosFinais(rs["AEMPR_RAZAO_SOCIAL"].toString()));
            for (int i = 0; i < 4; ++i) {
                // Each account is stored twice, formatted for reading and raw for sorting. For i =
                // 2, the realized asset account, the formatted text goes to column 5 and the raw
                // code to column 12.
                lote.celula(3 + i, alinha::Esquerda, FormataContaMascara(rs[contas[i]].toString()));
                lote.texto(10 + i, rs[contas[i]].toString());
            }
            lote.celula(7, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
            lote.celula(8, alinha::Centro, DataGrade(data), "99/99/9999");
            lote.celula(9, alinha::Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            // Sort key for the date in column 8: 31 January 2024 becomes 20240131 and 5 March 2024
            // becomes 20240305, so numeric order is date order.
            lote.texto(14, DataOrdem(data));
        });
    if (lida) alargaColuna(2, 9);
}

void frmTabCtbCCTcE::escolheLinha(int r) {
    // A picked row is treated like a typed key: the checks read the stored row again, so the
    // accounts shown do not depend on how old the grid is.
    if (mostraLinhaGrade(r) && verificaTipo()) verificaCodigo();
}

// A row the walk reached (in type-and-code order).
void frmTabCtbCCTcE::mostraLinha(const db::Recordset& rs) { mostra(VariacaoDaLinha(rs)); }

// Showing a row runs verificaCodigo, which can open the buttons. They are closed again here, so
// the user has to confirm the key with Enter before changing a row reached by navigation.
void frmTabCtbCCTcE::aposNavegar() {
    DesabilitaBotoesCadastro(this);
    desabilitaBotoesVariacao();
    txtTipoEmpresa->setFocus();
    entraTipo();
}

bool frmTabCtbCCTcE::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    // Other keys go on to FrmCadastro. F3 stays here and returns true even on a control that has
    // no list.
    if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    const QString emp = sessao().EmpresaCodigo;
    // Offers the parties that already have a row under the type on screen, not the whole party
    // register.
    if (controle == txtCodigoEmpresa)
        AbrePicker(controle, "frmGridAll", QString::fromUtf8("Selecione uma Empresa já informada"),
                   "SELECT V.CodigoEmpresa AS Codigo, E.AEMPR_RAZAO_SOCIAL AS Nome FROM CCTipoEmpresaVM V, SUPAEMPR E "
                   "WHERE V.CodigoEmp = ? AND V.TipoEmpresa = ? AND E.AEMPR_TIPO = V.TipoEmpresa "
                   "AND E.AEMPR_CODIGO = V.CodigoEmpresa ORDER BY 1",
                   {emp, tipo()});
    else if (controle == txtTipoEmpresa || controle == txtTipoEmpresa->lineEdit())
        AbrePicker(controle, "frmGridAll", QString::fromUtf8("Selecione um Tipo de Empresa já informado"),
                   "SELECT DISTINCT TipoEmpresa AS Codigo, ' ' AS Nome FROM CCTipoEmpresaVM WHERE CodigoEmp = ? "
                   "ORDER BY 1",
                   {emp});
    return true;
}

void frmTabCtbCCTcE::abreCopiaFaixa() {
    Ampulheta a;
    QWidget* w = Satelite::abre("frmTabCtbCCTcEC", this);
    if (!w) return;
    // The fields of the other window are found by object name, so both forms have to use the names
    // in NomesContas; a name not found is skipped. Only the accounts are handed over, not the type
    // or the code.
    for (int i = 0; i < 4; ++i)
        if (auto* e = w->findChild<QLineEdit*>(NomesContas[i])) e->setText(txtContas[i]->text());
}

void frmTabCtbCCTcE::copiaEmpresas() {
    const QString texto = QString::fromUtf8("A copia esta limitada a Empresas que possuam\n\r o Plano de Contas e "
                                            "Contas Contábeis\n\r conforme o informado. \n\rDeseja prosseguir com a "
                                            "copia? ");
    // Anything but Yes ends here. The table name and a title are passed on, and none of the values
    // on screen.
    if (msgBox(texto, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) != MsgResult::Yes)
        return;
    AbreCopiaEmpresas(this, "CCTIPOEMPRESAVM", QString::fromUtf8("CONTAS CONTÁBEIS POR EMPRESA PARA VM"));
}

} // namespace zeko::accounting
