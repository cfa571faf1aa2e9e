/*
 * Maintains the CCTipoEmp rows, which give one account per company, plan and party type. The base
 * class runs the record's life, and defineRegistro() supplies it with the key, the reading and the
 * navigation. Enter leads from plan to type to account, with the stored row shown once plan and
 * type are known; valida() repeats that chain before a write and escreve() carries it out. For
 * companies with EmpresaUsaVxi "S", planoIntegrado_ carries the plan found in GRLAPCTI from
 * verificaIntegrado() to the code that compares it or passes it to the update window.
 */
#include "accounting/posting/frmTabCtbCCTem.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/posting/ContasTipoFamilia.h"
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

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCtbCCTem> registerFrmTabCtbCCTem("frmTabCtbCCTem");

frmTabCtbCCTem::frmTabCtbCCTem(QWidget* parent) : CadastroRegra(parent) {
    // The values returned by .chave stand in the same order as the columns in .chaves: company,
    // plan, type. They change together. tipo() is used in place of the raw field so that the key
    // has its one-character form even before the type was checked.
    defineRegistro({.tabela = "CCTipoEmp",
                    .chaves = {"CodigoEmp", "CODIGOPLANO", "TipoEmpresa"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, plano(), tipo()}; },
                    .mostraAtual =
                        [this] {
                            mostraLido([this] { return LeContaTipoEmpresa(sessao().EmpresaCodigo, plano(), tipo()); },
                                       [this](const auto& c) { mostra(c); });
                        },
                    .aposGravar = [this](Operacao, bool) { aposGravarRegra(cmdAtualiza); },
                    // Across plans, in plan-and-type order.
                    .navegacao = {"CODIGOPLANO", "TipoEmpresa"},
                    .colunaEmpresa = "CODIGOEMP",
                    .valoresNavegacao = [this] { return valoresPlanoChave(txtTipoEmpresa, tipo()); }});
    auto* lay = AbreJanela(this, "frmTabCtbCCTem", "7179", QString::fromUtf8("Conta Contábil para Tipo de Empresa"));
    const CamposMontados mc =
        MontaCampos(this, lay, 0,
                    {
                        campoPlanoChave(),
                        {.nome = "txtTipoEmpresa", .rotulo = "Tipo de Empresa", .largura = 1, .dica = "Informe um Tipo de Empresa. F2 - Consulta Tipos de Empresa.", .nomeRotulo = "lblTipoEmpresa"},
                        {.nome = "txtContaContabil", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe o Código da Conta Contábil para o Tipo de Empresa. F2 - Consulta Contas"},
                    });
    montaPlanoChave(mc, lay, [this] { return planoDigitado(); });
    Liga(mc, &txtTipoEmpresa, "txtTipoEmpresa", &txtContaContabil, "txtContaContabil",
         &lblTipoEmpresa, "lblTipoEmpresa");
    lblNomeContaContabil = CriaRotulo(this, "lblNomeContaContabil");
    lay->addWidget(lblNomeContaContabil, 2, 2, 1, 4);

    // Accounts sort by their raw codes, the date by "YYYYMMDD" as a number.
    const int linha = criaGrade(lay, mc.linha, 6, {{0}, {5}, {2}, {6, true}, {4}});
    // A chosen grid row supplies just the type. The account is then read from the table by
    // verificaTipo(), so the masked account in the grid is not used as data.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtTipoEmpresa}});
    const int fim = criaBotoesRegra(lay, linha,
                                    {.dicaIncluir = "Incluir Conta Contábil para Tipo de Empresa",
                                     .dicaAlterar = "Alterar Conta Contábil para Tipo de Empresa.",
                                     .dicaExcluir = "Excluir Conta Contábil para Tipo de Empresa",
                                     .navegacao = true,
                                     .porLinha = 5});
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", "A&tualiza Contas em Empresas");
    lay->addWidget(cmdAtualiza, fim, 0, 1, 3);
    criaComentario(lay, fim + 1, 6);

    // Routes the delete through exclui(), which asks for the right to the type before grava() is
    // called.
    exclusaoPropria([this] { exclui(); });
    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreAtualizacao(); });

    aoEnter(txtTipoEmpresa, [this] { return verificaTipo(); });
    aoEnter(txtContaContabil, [this] { return verificaConta(); });
    aoF2(txtTipoEmpresa, [this] {
        AbrePicker(txtTipoEmpresa, "frmGridAll", "Selecione um Tipo de Empresa",
                   "SELECT DISTINCT AEMPR_TIPO AS Codigo, ' ' AS Nome FROM SUPAEMPR ORDER BY 1");
    });
    aoF2(txtContaContabil, [this] { AbrePicker(txtContaContabil, "frmBuscaCC"); });
    aoEntrar({txtTipoEmpresa}, [this] { entraTipo(); });

    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

// Gives the type as the tables are queried for it: one character, with a blank standing in for an
// empty field. "Cliente" yields "C". Queries made before the user has typed anything therefore
// still get a key of length one.
QString frmTabCtbCCTem::tipo() const {
    const QString t = SemAspas(txtTipoEmpresa->text()).left(1);
    return t.isEmpty() ? " " : t;
}

// Entering the type field withdraws its confirmation: the buttons go off and the label loses its
// mark until verificaTipo() has looked the key up again.
void frmTabCtbCCTem::entraTipo() {
    DesabilitaBotoesCadastro(this);
    marcaChave(lblTipoEmpresa, false);
}

// Enter in the plan: the check, the plan's rows in the grid, the warning when
// the integrated application uses another plan.
bool frmTabCtbCCTem::planoDigitado() {
    // Forgets the plan of the previous check, so that an early return below cannot leave a value
    // that belongs to another entry.
    planoIntegrado_.clear();
    const Plano p = conferePlano(txtCodigoPlano, txtDescricao, txtMoeda);
    if (p == Plano::Recusado) return false;
    // The grid is refilled before an unregistered plan is turned down, so its rows follow the plan
    // typed. With Plano::Recusado the function has already left and the former rows stay.
    preencheGrade();
    if (p == Plano::NaoCadastrado || !verificaIntegrado()) return false;
    // A different plan leads to a warning and not to a refusal: the focus still moves on to the
    // type.
    if (sessao().EmpresaUsaVxi == "S" && planoIntegrado_ != txtCodigoPlano->text())
        avisaPlanoDiferente(planoIntegrado_);
    avanca(txtTipoEmpresa);
    return true;
}

// The same acceptance as planoDigitado() without its effects on the grid, the focus or the
// warning, for use by valida() and abreAtualizacao().
bool frmTabCtbCCTem::verificaPlano() {
    planoIntegrado_.clear();
    return conferePlano(txtCodigoPlano, txtDescricao, txtMoeda) == Plano::Cadastrado && verificaIntegrado();
}

// A company kept in the integrated application needs its accounting there.
bool frmTabCtbCCTem::verificaIntegrado() {
    // Companies with another value skip the query and leave planoIntegrado_ empty, as the callers
    // cleared it.
    if (sessao().EmpresaUsaVxi == "S") {
        try {
            const db::Recordset pc =
                banco().snapshot("SELECT PLANO_CONTAS FROM GRLAPCTI WHERE EMPRESA = ?", {sessao().EmpresaCodigo});
            // No row means the company has no accounting data there, and the plan check fails even
            // though the plan itself is registered.
            if (pc.eof())
                return Aviso(QString::fromUtf8("Informações contábeis não foram informadas no Tarvel para a empresa. "
                                               "Verifique e corrija"),
                             txtCodigoPlano);
            // Trailing blanks are taken off because planoDigitado() compares this value with the
            // text of the plan field, where "001 " and "001" would count as different.
            planoIntegrado_ = SemBrancosFinais(pc["PLANO_CONTAS"].toString());
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
    }
    marcaChave(lblCodigo, true);
    return true;
}

// Confirms the type and looks for its stored row under the plan now in the form. The plan must
// therefore be settled first, as the order in valida() ensures.
bool frmTabCtbCCTem::verificaTipo() {
    if (txtTipoEmpresa->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Tipo de Empresa inválido. Não pode estar em branco."), txtTipoEmpresa);
    txtTipoEmpresa->setText(tipo());
    std::optional<ContaTipoEmpresa> linha;
    try {
        // There is no table of types here: a type counts as registered when at least one party in
        // SUPAEMPR has it.
        if (banco().snapshot("SELECT AEMPR_TIPO FROM SUPAEMPR WHERE AEMPR_TIPO = ?", {tipo()}).eof())
            return Aviso(QString::fromUtf8("Tipo de Empresa não cadastrado. Verifique e corrija"), txtTipoEmpresa);
        marcaChave(lblTipoEmpresa, true);
        linha = LeContaTipoEmpresa(sessao().EmpresaCodigo, plano(), tipo());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    // The lambda dereferences linha, so it may run only when the first argument is true. It goes
    // through mostra(), which comes back to this method.
    chaveLida(bool(linha), [&] { mostra(*linha); });
    avanca(txtContaContabil);
    return true;
}

// The null pointer is in the place of the field to go to next; the account is the last one to fill
// in.
bool frmTabCtbCCTem::verificaConta() {
    return CadastroRegra::verificaConta(txtContaContabil, lblNomeContaContabil, plano(), nullptr);
}

// Shared by rows read by key and rows reached by navigation. The plan is put into its field before
// plano() is asked, so that the account name is looked up under the plan of the row shown.
void frmTabCtbCCTem::mostra(const ContaTipoEmpresa& c) {
    txtCodigoPlano->setText(c.plano);
    txtTipoEmpresa->setText(c.tipo);
    txtContaContabil->setText(c.conta);
    lblNomeContaContabil->setText(nomeConta(plano(), c.conta));
    // verificaTipo() can return to this method through chaveLida(). The EmValidacao object lives
    // until the end of the method and so covers that whole call.
    EmValidacao v(this);
    verificaTipo();
}

// Asked for writes and not for display: a user without the right can still look at the row of a
// type.
bool frmTabCtbCCTem::permiteTipo() {
    if (Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo()))) return true;
    return Aviso(QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa"),
                 txtTipoEmpresa);
}

// The order matters, as the type's row and the account are both looked up under the plan. The
// first refusal ends the chain, so the user sees one message at a time.
bool frmTabCtbCCTem::valida() { return verificaPlano() && verificaTipo() && verificaConta() && permiteTipo(); }

// escreve() sets aviso_ only when it has changed nothing, so an old text must be gone before a new
// write starts. The update button goes off with the others and is handed to aposGravarRegra()
// afterwards.
void frmTabCtbCCTem::preparaGravacao(Operacao) {
    aviso_.clear();
    DesabilitaBotoesCadastro(this);
    cmdAtualiza->setEnabled(false);
}

void frmTabCtbCCTem::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    // The fields are read once, in the order plan, type, account, so the existence test and the
    // write below work on the same key.
    const ContaTipoEmpresa c{plano(), tipo(), txtContaContabil->text()};
    switch (op) {
    case Operacao::Inclusao:
        // The type may have got its row since the key was last confirmed.
        if (LeContaTipoEmpresa(emp, c.plano, c.tipo)) {
            aviso_ = QString::fromUtf8("Já existe registro para este Tipo de Empresa no plano. Nada foi incluído.");
            return;
        }
        InsereContaTipoEmpresa(emp, c, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        // A count of zero means the row went away after it was shown. This is reported through
        // aviso_ and not thrown.
        if (AlteraContaTipoEmpresa(emp, c, HojeServidor(), sessao().UsuarioMatricula) == 0)
            aviso_ = QString::fromUtf8("Não existe registro para este Tipo de Empresa no plano. Nada foi alterado.");
        break;
    case Operacao::Exclusao:
        // Unlike the change above, a delete that finds no row goes unreported, since the result
        // wanted is already there.
        ExcluiContaTipoEmpresa(emp, c.plano, c.tipo);
        break;
    }
}

void frmTabCtbCCTem::exclui() {
    if (!permiteTipo()) return;
    grava(Operacao::Exclusao);
}

void frmTabCtbCCTem::limpa() {
    Ampulheta a;
    limpaPlanoChave(lblTipoEmpresa);
    for (QLineEdit* e : {txtTipoEmpresa, txtContaContabil}) e->clear();
    lblNomeContaContabil->clear();
    esqueceCarregada();
    cmdAtualiza->setEnabled(true);
    voltaAoPlano();
}

// Lists the rules of the plan in the form. The inner join to PLANODETALHE supplies the account's
// description, and it also means that a rule whose account is not in the plan does not appear,
// although its row exists.
void frmTabCtbCCTem::preencheGrade() {
    preencheGradeRegra(
        {7,
         {"Tipo Empresa", QString::fromUtf8("Conta Contábil"), QString::fromUtf8("Descrição"), "Ult. Atual."},
         3,
         "SELECT T.TipoEmpresa, T.CodigoConta, P.DESCRICAO, T.DataAtual, T.CodigoMatricula "
         "FROM CCTipoEmp T INNER JOIN PLANODETALHE P ON P.CODIGOEMP = T.CODIGOEMP "
         "AND P.CODIGOPLANO = T.CODIGOPLANO AND P.CODIGOCONTA = T.CodigoConta "
         "WHERE T.CODIGOEMP = ? AND T.CODIGOPLANO = ? ORDER BY T.TipoEmpresa",
         {sessao().EmpresaCodigo, plano()}},
        [](LoteLinhas& lote, const db::Recordset& rs) {
            const QDate data = rs["DataAtual"].toDate();
            lote.mede(2, "Receita");
            lote.celula(0, alinha::Esquerda, SemBrancosFinais(rs["TipoEmpresa"].toString()));
            lote.celula(1, alinha::Esquerda, FormataContaMascara(rs["CodigoConta"].toString()));
            lote.celula(2, alinha::Esquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
            lote.celula(3, alinha::Centro, DataGrade(data), "99/99/9999");
            lote.celula(4, alinha::Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            // Columns 5 and 6 are sort keys for columns 1 and 3, as set up in criaGrade(). The
            // masked date would sort by day; as a number, 31/01/2024 gives 20240131 and comes
            // before 01/02/2024 with 20240201.
            lote.texto(5, rs["CodigoConta"].toString());
            lote.texto(6, DataOrdem(data));
        });
}

// The second step runs only if the grid row could be taken over into the form.
void frmTabCtbCCTem::escolheLinha(int r) {
    if (mostraLinhaGrade(r)) verificaTipo();
}

// The plan comes from the row and not from the form, because the navigation crosses from one plan
// into the next. The three values follow the field order of ContaTipoEmpresa, as in escreve().
void frmTabCtbCCTem::mostraLinha(const db::Recordset& rs) {
    mostra({rs["CODIGOPLANO"].toString(), rs["TipoEmpresa"].toString(), rs["CodigoConta"].toString()});
}

// Opens the update window and, for an integrated company, fills in the plan read from GRLAPCTI,
// which may differ from the one on this form.
void frmTabCtbCCTem::abreAtualizacao() {
    DesabilitaBotoesNavegacao(this, "S");
    QString planoIntegrado;
    const bool integrado = sessao().EmpresaUsaVxi == "S";
    if (integrado) {
        EmValidacao v(this);
        // Called for planoIntegrado_, which it refreshes; the result is not needed. If the check
        // fails before the query, the value is empty. The braces end the EmValidacao object before
        // the other window opens.
        verificaPlano();
        planoIntegrado = PreencheChave(SemAspas(planoIntegrado_), 3);
    }
    if (QWidget* w = Satelite::abre("frmTabCtbCCTemC", this)) {
        // The search goes by object name, so the accent must be spelled as in the constructor of
        // frmTabCtbCCTemC. If the name changes there, the plan is silently not filled in.
        if (integrado)
            if (auto* e = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"))) e->setText(planoIntegrado);
    }
    HabilitaBotoesNavegacao(this, "S");
}

} // namespace zeko::accounting
