/*
 * Maintains the links between an industrial cost component and the ledger accounts of a chart of
 * accounts, each with an observation, in CCOMPCUSTO. The constructor describes the record to the
 * base class and hands it callbacks; the base then drives valida, escreve, limpa and the row
 * methods. Keys are checked in the order component, plan, account, because the last check reads
 * the link by all three. mostrado_ holds the key of the stored link on screen and is what a
 * deletion acts on, so typing over a key empties it. The grid lists the component's links and can
 * put one back into the fields, and abreCopia opens a second window and refreshes the grid when it
 * closes.
 */
#include "accounting/common/ContaLancavel.h"
#include "accounting/costs/frmTabGecCCC.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/common/ModCTB.h"
#include "accounting/costs/ComponentesCusto.h"
#include "accounting/common/GradeRegras.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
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
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabGecCCC> registerFrmTabGecCCC("frmTabGecCCC");

frmTabGecCCC::frmTabGecCCC(QWidget* parent) : CadastroRegra(parent) {
    // The values of chave stand in the order of chaves: company, component, plan, account.
    // Navigation uses only component and plan, so it steps from pair to pair and not from account
    // to account.
    defineRegistro({.tabela = "CCOMPCUSTO",
                    .chaves = {"CODIGOEMP", "COMPCUSTO", "CODIGOPLANO", "CODIGOCONTA"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, componente(), plano(), conta()}; },
                    .mostraAtual =
                        [this] {
                            if (verificaComponente() && verificaPlanoLink()) verificaContaLink();
                        },
                    .aposGravar =
                        [this](Operacao op, bool) {
                            mostraAviso();
                            preencheGrade();
                            if (op == Operacao::Inclusao) txtCodigoPlano->setFocus();
                            else if (op == Operacao::Alteracao) txtCodigoConta->setFocus();
                            else txtCompCusto->setFocus();
                        },
                    .navegacao = {"COMPCUSTO", "CODIGOPLANO"},
                    .colunaEmpresa = "CODIGOEMP",
                    .valoresNavegacao =
                        [this] {
                            // The fields are rewritten in key form first, so the walk starts from
                            // the same values the checks and statements use.
                            txtCompCusto->setText(componente());
                            txtCodigoPlano->setText(plano());
                            return QStringList{txtCompCusto->text(), txtCodigoPlano->text()};
                        }});
    auto* lay = AbreJanela(this, "frmTabGecCCC", "7511", u("Contas Contábeis para Componente de Custo Industrial"));
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {
            {.nome = "txtCompCusto", .rotulo = "Componente de Custo Industrial", .largura = 3, .dica = "Código do Componente de Custo. F2 - Consulta Códigos", .nomeRotulo = "lblCompCusto"},
            {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas para o "
                                                                                "Componente de Custo. ",
             .nomeRotulo = "lblCódigo"},
            {.nome = "txtCódigoConta", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"},
            {.nome = "txtObservacao", .rotulo = "Observação", .largura = 80, .dica = "Informe uma observação", .colunas = 4, .nomeRotulo = "Label1"},
        });
    // Ties the members to the widgets by object name, so these strings must match the names given
    // to MontaCampos, accents included. The members are used from here on.
    Liga(mc, &txtCompCusto, "txtCompCusto", &txtCodigoPlano, "txtCódigoPlano", &txtCodigoConta, "txtCódigoConta",
         &txtObservacao, "txtObservacao", &lblCompCusto, "lblCompCusto", &lblCodigo, "lblCódigo", &lblCodigoConta,
         "lblCódigoConta");
    lblDescCompCusto = CriaRotulo(this, "lblDescCompCusto");
    lay->addWidget(lblDescCompCusto, 0, 2, 1, 3);
    txtDescricao = RotuloComValor(this, lay, "lblDescrição", "Descrição", "txtDescrição", 1, 2);
    txtMoeda = RotuloComValor(this, lay, "lblMoeda", "Moeda", "txtMoeda", 1, 4);
    txtDescricaoConta = CriaRotulo(this, "txtDescriçãoConta");
    lay->addWidget(txtDescricaoConta, 2, 2, 1, 3);

    const int linha = criaGrade(lay, mc.linha, 5, {{0}, {1}, {2}, {3}});
    // These column numbers must agree with the cells written in preencheGrade. The component has
    // no column, since every row listed belongs to the one in its field.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigoPlano},
                                    {.coluna = 1, .controle = txtCodigoConta},
                                    {.coluna = 2, .controle = txtDescricaoConta},
                                    {.coluna = 3, .controle = txtObservacao}});
    const int fim = criaBotoesRegra(
        lay, linha, {.dicaIncluir = "Incluir um registro", .dicaAlterar = "Altera a observação", .dicaExcluir = "Excluir um registro", .navegacao = true, .porLinha = 5});
    cmdAlterar->setText("&Alterar");
    cmdCopia = CriaBotao(this, "cmdCopia", "&Copia por Faixa");
    lay->addWidget(cmdCopia, fim, 0, 1, 2);
    // Never shown: its text is a flag, "Copiando" from the opening of the copy window until the
    // grid has been refreshed after it.
    lblParam = CriaRotulo(this, "lblParam");
    lblParam->hide();
    lay->addWidget(lblParam, fim, 2);
    criaComentario(lay, fim + 1, 5);
    setTabOrder(txtObservacao, cmdIncluir);
    setTabOrder(cmdFim, cmdCopia);
    setTabOrder(cmdCopia, cmdAnterior);

    connect(cmdCopia, &QPushButton::clicked, this, [this] { abreCopia(); });
    aoEnter(txtCompCusto, [this] { return verificaComponente(); });
    aoEnter(txtCodigoPlano, [this] { return verificaPlanoLink(); });
    aoEnter(txtCodigoConta, [this] { return verificaContaLink(); });
    aoEnter(txtObservacao, [this] {
        avancaParaGravar();
        return true;
    });
    TiraAspasAoSair({txtObservacao});
    aoF2(txtCompCusto, [this] {
        AbrePicker(txtCompCusto, "frmGridAll", "Selecione um Componente de Custo", SqlComponentesComTaxa, {sessao().EmpresaCodigo});
    });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    // Going back into a key field reopens it: the record buttons go off and its label loses the
    // mark until the key passes its check again.
    aoEntrar({txtCompCusto}, [this] {
        DesabilitaBotoesCadastro(this);
        preencheGrade();
        marcaChave(lblCompCusto, false);
    });
    aoEntrar({txtCodigoPlano}, [this] { entraPlano(); });
    aoEntrar({txtCodigoConta}, [this] {
        DesabilitaBotoesCadastro(this);
        marcaChave(lblCodigoConta, false);
    });
    // textEdited fires for the user's typing but not for setText, so the checks and the grid can
    // rewrite a key without wiping mostrado_.
    for (QLineEdit* e : {txtCompCusto, txtCodigoPlano, txtCodigoConta})
        connect(e, &QLineEdit::textEdited, this, [this] { chaveEditada(); });

    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

// The key as the queries take it, without quotes and filled to 3, the width of its field.
// Comparing or saving the raw text instead could miss the stored key.
QString frmTabGecCCC::componente() const { return PreencheChave(SemAspas(txtCompCusto->text()), 3); }

QString frmTabGecCCC::conta() const { return PreencheChave(SemAspas(txtCodigoConta->text()), 10); }

// A key typed over the link on screen: nothing is altered or deleted until
// the key is checked again.
void frmTabGecCCC::chaveEditada() {
    DesabilitaBotoesCadastro(this);
    mostrado_.clear();
}

bool frmTabGecCCC::verificaComponente() {
    // Cleared before anything can fail, so a rejected component never stands beside the
    // description of the previous one.
    lblDescCompCusto->clear();
    if (txtCompCusto->text().trimmed().isEmpty())
        return Aviso(u("Componente de Custo inválido, não pode estar em branco."), txtCompCusto);
    txtCompCusto->setText(componente());
    std::optional<QString> descricao;
    try {
        descricao = DescricaoComponenteComTaxa(banco(), sessao().EmpresaCodigo, componente());
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    // An empty result is not a read error: it means the component is missing or has no rate, and
    // the message covers both.
    if (!descricao)
        return Aviso(u("Componente de Custo não cadastrado ou sem taxa associada. Verifique e corrija."), txtCompCusto);
    lblDescCompCusto->setText(*descricao);
    marcaChave(lblCompCusto, true);
    avanca(txtCodigoPlano);
    return true;
}

bool frmTabGecCCC::verificaPlanoLink() {
    const PlanoConferido v = VerificaPlano({txtCodigoPlano, txtDescricao, txtMoeda, u("Plano de Contas não cadastrado")},
                                           [this](const QString& msg) { Aviso(msg, txtCodigoPlano); });
    if (v != PlanoConferido::Aceito) return false;
    marcaChave(lblCodigo, true);
    // Only a check made outside validation narrows the grid to the plan and moves the cursor on.
    // During validation, as when a navigated row is shown, both stay where they are.
    if (!validando()) {
        preencheGrade();
        avanca(txtCodigoConta);
    }
    return true;
}

// Checks the account and then looks for the link itself, which decides whether the key on screen
// is a new or a stored one. It uses the component and plan as they stand in the fields, so those
// have to be checked before it.
bool frmTabGecCCC::verificaContaLink() {
    txtDescricaoConta->clear();
    if (txtCodigoConta->text().trimmed().isEmpty())
        return Aviso(u("Código da Conta inválido. Corrija e tente novamente."), txtCodigoConta);
    txtCodigoConta->setText(conta());
    std::optional<QString> descricao;
    std::optional<VinculoComponente> vinculo;
    try {
        descricao = DescricaoContaAnalitica(sessao().EmpresaCodigo, plano(), conta());
        // The link is read only for an account that was found; without one the method ends in the
        // message below.
        if (descricao) vinculo = LeVinculoComponente(banco(), sessao().EmpresaCodigo, componente(), plano(), conta());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (!descricao)
        return Aviso(u("Conta não cadastrada, inativa ou sintética. Verifique e corrija."), txtCodigoConta);
    txtDescricaoConta->setText(SemBrancosFinais(*descricao));
    marcaChave(lblCodigoConta, true);
    // The callback dereferences vinculo, so it may run only when the flag passed with it is true,
    // and only before this method returns, as it captures locals by reference.
    chaveLida(bool(vinculo), [&] { mostra(*vinculo); });
    // Remembers the key only when the link exists. A new key leaves the list empty, and a deletion
    // then has nothing to act on.
    mostrado_ = vinculo ? QStringList{componente(), plano(), conta()} : QStringList();
    avanca(txtObservacao);
    return true;
}

// Keys go in as given, while the observation loses its trailing blanks for the screen; escreve
// fills it to 80 again on saving.
void frmTabGecCCC::mostra(const VinculoComponente& v) {
    txtCompCusto->setText(v.componente);
    txtCodigoPlano->setText(v.plano);
    txtCodigoConta->setText(v.conta);
    txtObservacao->setText(SemBrancosFinais(v.observacao));
}

bool frmTabGecCCC::valida() {
    txtObservacao->setText(PreencheChave(SemAspas(txtObservacao->text()), 80));
    // The order matters and the first failure stops the rest: the account is looked up under the
    // plan, and the link under all three keys.
    return verificaComponente() && verificaPlanoLink() && verificaContaLink();
}

// Inserting and altering take the key from the fields, whereas deleting takes it from mostrado_,
// so the row removed is the one that was shown. Both kinds of saving also pass the server's date
// and the user's registration.
void frmTabGecCCC::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    if (op == Operacao::Exclusao) {
        // Three entries mean a stored link is on screen. The list is emptied afterwards, so a
        // second deletion without choosing a link again does nothing.
        if (mostrado_.size() == 3) ExcluiVinculoComponente(banco(), emp, mostrado_[0], mostrado_[1], mostrado_[2]);
        mostrado_.clear();
        return;
    }
    const VinculoComponente v{componente(), plano(), conta(), PreencheChave(txtObservacao->text(), 80)};
    if (op == Operacao::Inclusao) {
        InsereVinculoComponente(banco(), emp, v, HojeServidor(), sessao().UsuarioMatricula);
    } else if (AlteraVinculoComponente(banco(), emp, v, HojeServidor(), sessao().UsuarioMatricula) == 0) {
        // No row altered is not treated as an error: the key has no stored link, and the text left
        // in aviso_ says so.
        aviso_ = u("Não existe registro para este Componente de Custo, Plano e Conta. Nada foi alterado.");
    }
}

void frmTabGecCCC::limpa() {
    DesabilitaBotoesCadastro(this);
    for (QLineEdit* e : {txtCompCusto, txtCodigoPlano, txtCodigoConta, txtObservacao}) e->clear();
    for (QLabel* l : {lblDescCompCusto, txtDescricao, txtMoeda, txtDescricaoConta}) l->clear();
    for (QLabel* l : {lblCompCusto, lblCodigo, lblCodigoConta}) marcaChave(l, false);
    // clear() on the fields does not fire textEdited, so the remembered key has to be dropped here
    // explicitly.
    mostrado_.clear();
    esqueceCarregada();
    // Focus comes last because entering this field refills the grid, which must find the keys
    // already empty.
    txtCompCusto->setFocus();
}

// Lists the links of the component in its field, narrowed to one plan only if that field is
// filled: with the plan blank the links of all its plans appear. The inner join leaves out a link
// whose account is not in PLANODETALHE. Parameters are added in the order of the question marks,
// so the plan's value must go in together with its condition.
void frmTabGecCCC::preencheGrade() {
    if (!grdconsulta) return;
    QString sql = "SELECT C.CODIGOPLANO AS PLANO, C.CODIGOCONTA AS CONTA, P.DESCRICAO, C.OBSERVACAO "
                  "FROM CCOMPCUSTO C INNER JOIN PLANODETALHE P ON P.CODIGOEMP = C.CODIGOEMP "
                  "AND P.CODIGOPLANO = C.CODIGOPLANO AND P.CODIGOCONTA = C.CODIGOCONTA "
                  "WHERE C.CODIGOEMP = ? AND C.COMPCUSTO = ?";
    db::Params p{sessao().EmpresaCodigo, componente()};
    if (!txtCodigoPlano->text().trimmed().isEmpty()) {
        sql += " AND C.CODIGOPLANO = ?";
        p.push_back(plano());
    }
    const bool lida = preencheGradeRegra(
        {4, {"Plano", "Conta", u("Descrição"), u("Observação")}, -1, sql + " ORDER BY C.CODIGOPLANO, C.CODIGOCONTA", p},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            lote.celula(0, alinha::Esquerda, rs["PLANO"].toString());
            lote.celula(1, alinha::Esquerda, rs["CONTA"].toString());
            lote.celula(2, alinha::Esquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
            lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["OBSERVACAO"].toString()));
        });
    // Columns are widened only after a successful read.
    if (lida) alargaColuna(2, 3);
}

// A listed link into the fields as it stands, unchecked: only its observation
// may change, or it may be deleted.
void frmTabGecCCC::escolheLinha(int r) {
    if (!mostraLinhaGrade(r)) return;
    txtCompCusto->setText(componente());
    // The row just copied into the fields becomes the link a deletion removes. Inserting is
    // switched off below because this key already exists.
    mostrado_ = {componente(), plano(), conta()};
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
}

// The first row of a (component, plan) pair the walk reached.
void frmTabGecCCC::mostraLinha(const db::Recordset& rs) {
    mostra({rs["COMPCUSTO"].toString(), rs["CODIGOPLANO"].toString(), rs["CODIGOCONTA"].toString(),
            rs["OBSERVACAO"].toString()});
    lblDescCompCusto->setText(Mostrado(ObtemDescricaoComponenteCusto(componente())));
    // Held to the end of the method so that the plan check neither refills the grid nor moves the
    // cursor while the user is stepping through records. The component itself is only described
    // here, not checked again.
    EmValidacao val(this);
    if (verificaPlanoLink()) verificaContaLink();
}

// F3 lists just the plans related to the component in its field, and only from the plan field.
// Elsewhere the key is consumed without effect; all other keys go on to the base.
bool frmTabGecCCC::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
    if (controle == txtCodigoPlano)
        AbrePicker(controle, "frmGridAll", u("Selecione um Plano relacionado ao Componente de Custo "), SqlPlanosDoComponente,
                   {sessao().EmpresaCodigo, componente()});
    return true;
}

void frmTabGecCCC::abreCopia() {
    {
        // The inner block ends the validation state as soon as the component is accepted, before
        // the copy window opens. A component that fails its check opens nothing.
        EmValidacao val(this);
        if (!verificaComponente()) return;
    }
    lblParam->setText("Copiando");
    QWidget* w = Satelite::abre("frmTabGecCCCC", this);
    if (!w) {
        lblParam->clear();
        return;
    }
    // The copy window's widgets are found by object name and filled only if present, so renaming
    // them there would silently stop the component from being carried over.
    if (auto* e = w->findChild<QLineEdit*>(u("txtCódigo"))) e->setText(componente());
    if (auto* l = w->findChild<QLabel*>("lblDescCompCusto")) l->setText(lblDescCompCusto->text());
    // The copy gone, the grid shows what it added.
    connect(w, &QObject::destroyed, this, [this] {
        // The first run clears the flag, so if more than one connection fires, the later ones
        // return here and the grid is refreshed once. Having this form as the connection's context
        // drops the handler if the form goes first.
        if (lblParam->text().isEmpty()) return;
        lblParam->clear();
        preencheGrade();
        cmdFim->setFocus();
    });
}

} // namespace zeko::accounting
