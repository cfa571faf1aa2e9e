/*
 * Keeps the user records of GRLAMATR: finding, adding, changing, deleting and browsing them, and
 * issuing provisional passwords. Work starts at the id: verificaMatricula() replaces it by its
 * stored form, reads the record and enables the buttons that need an existing user, and
 * entraMatricula() disables them again when the field is entered. The FrmCadastro base drives the
 * common buttons through the overrides here: valida() checks and normalises the fields, escreve()
 * makes the change, aposGravar() reports and returns to the id. The rights as loaded stay in
 * carregados_, so that a change can be passed on with both old and new values.
 */
#include "registers/users/frmTabMat.h"

#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

static const RegisterForm<frmTabMat> registerFrmTabMat("frmTabMat");

namespace {

// Colour of the id label once the id has been looked up; entraMatricula() and limpa() put the
// normal colour back.
const QColor Vermelho(Qt::red);
// Title i labels OptAtributo[i], which mostraLinha() fills from the column of TiposEmpresa[i]. The
// two lists must keep the same order, or a right would appear under another's title.
const char* const TitulosDireitos[5] = {"Cliente", "Fornecedores", "Representantes", "Transportadoras", "Outros"};

} // namespace

frmTabMat::frmTabMat(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabMat");
    setCodigoAjuda("121");
    // The base works on this table and key column; the value for the key comes from chave(), so
    // the two must agree in number and order.
    defineRegistro({.tabela = "GRLAMATR",
                    .chaves = {"AMATR_MATRICULA"},
                    .msgExclusao = u("Matrícula não pode ser excluída, há registros associados a ela."),
                    .pontoBloqueioExclusao = true});
    // Browsing runs between an id of blanks and one of 'Z's, both at full width.
    defineNavegacao(QString(LarguraMatricula, ' '), QString(LarguraMatricula, 'Z'));
    setWindowTitle(LegendaJanela(u("Cadastro de Matrículas")));
    auto* lay = new QGridLayout(this);
    const QList<Campo> campos = {
        {.nome = "txtMatricula", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Informe o Código da Matrícula. F2 - Consulta Matrículas. F3 - Consulta Matrículas com permissão "
                                                                                             "previamente cadastrada",
         .nomeRotulo = "lblMatricula"},
        {.nome = "txtNome", .rotulo = "Nome", .largura = 80, .dica = "Nome do usuário", .colunas = 3},
        {.nome = "txtNomeAbrev", .rotulo = "Nome Abreviado", .largura = 20, .dica = "Nome abreviado do usuário"},
        {.nome = "txtEMail", .rotulo = "E-Mail", .largura = 50, .dica = "Informe o E-Mail do usuário", .colunas = 3},
    };
    const CamposMontados mc = MontaCampos(this, lay, 0, campos);
    int linha = mc.linha;
    // Ties the members to the built fields by name; a name changed in the list above must change
    // here too.
    Liga(mc, &txtMatricula, "txtMatricula", &txtNome, "txtNome", &txtNomeAbrev, "txtNomeAbrev",
         &txtEMail, "txtEMail", &lblMatricula, "lblMatricula");

    auto* fra = new QGroupBox(u("Permissão a Tipo de Empresa"), this);
    fra->setObjectName("fraAtributo");
    auto* caixas = new QHBoxLayout(fra);
    for (int i = 0; i < 5; ++i) {
        OptAtributo[size_t(i)] = new QCheckBox(QString::fromUtf8(TitulosDireitos[i]), fra);
        OptAtributo[size_t(i)]->setObjectName(QString("OptAtributo(%1)").arg(i));
        caixas->addWidget(OptAtributo[size_t(i)]);
    }
    lay->addWidget(fra, linha++, 0, 1, 4);

    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(NomeGrade);
    setDica(grdconsulta, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    grdconsulta->setMinimumSize(760, 220);
    lay->addWidget(grdconsulta, linha++, 0, 1, 4);
    // Column numbers follow the values carregaGrade() supplies for each row. The columns of the
    // rights, from 4 on, have no field here; the check boxes are filled by mostraLinha() from the
    // record.
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtMatricula},
                                    {.coluna = 1, .controle = txtNome},
                                    {.coluna = 2, .controle = txtNomeAbrev},
                                    {.coluna = 3, .controle = txtEMail}});

    auto* extras = new QHBoxLayout;
    BarraBotoes barra(this, extras, 0, true);
    cmdPermissao = barra("cmdPermissão", "Ace&sso Empresa", "Cadastra permissões por empresa");
    cmdPermAplc = barra("cmdPermAplc", "Per&missão por Aplicação", "Cadastra permissões por aplicação");
    cmdLiberaMat = barra("cmdLiberaMat", "Li&bera Matrícula", "Cadastrar acessos a Empresas para Usuários");
    cmdLog = barra("cmdLog", "&Reg. de Alteração");
    lay->addLayout(extras, linha++, 0, 1, 4);
    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir uma nova Matrícula no cadastro",
                                .dicaAlterar = "Alterar os dados de uma Matrícula no cadastro",
                                .dicaExcluir = "Excluir uma Matrícula",
                                .navegacao = true,
                                .porLinha = 4});
    criaComentario(lay, fim, 4);
    // Replaces the base's own deletion, so that the question in excluiMatricula() comes before
    // grava().
    exclusaoPropria([this] { excluiMatricula(); });

    aoEnter(txtMatricula, [this] { return verificaMatricula(); });
    aoEnter(txtNome);
    aoEnter(txtNomeAbrev);
    // Which button is enabled depends on the lookup, so Enter on the last field goes to the first
    // one that can be used, and to cmdFim if neither of the others can.
    aoEnter(txtEMail, [this] {
        FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return true;
    });
    TiraAspasAoSair({txtMatricula, txtNome, txtNomeAbrev, txtEMail});
    aoF2(txtMatricula, [this] {
        db::Params v;
        // Needs its own statement: OrdemSql() also fills v, and C++ does not fix the order in
        // which the arguments of one call are evaluated.
        const QString ordem = OrdemSql("AMATR_MATRICULA", v);
        AbrePicker(txtMatricula, "frmGridAll", u("Selecione uma Matrícula"),
                   "SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR ORDER BY " + ordem, v);
    });
    // Entering the id field again withdraws the result of the last lookup, however the field is
    // reached.
    AoEntrar(this, txtMatricula, [this] { entraMatricula(); });
    LigaGrade(
        grdconsulta, this, [this](int c) { OrdenaColunaGrade(*grdconsulta, c, ordemCrescente_); },
        [this](int r) { escolheLinhaGrade(r); });
    connect(cmdPermissao, &QPushButton::clicked, this, [this] { abreAcesso("frmTabPerEmp"); });
    connect(cmdPermAplc, &QPushButton::clicked, this, [this] { abreAcesso("frmTabPerApl"); });
    connect(cmdLiberaMat, &QPushButton::clicked, this, [this] { liberaMatricula(); });
    // The log is read for the current company and for the id shown. The button is enabled only
    // after a lookup has found the user, so the id is then in its stored form.
    connect(cmdLog, &QPushButton::clicked, this, [this] {
        AbreLogAlteracoes(u("Log de Alterações no Cadastro de Matrículas"),
                          "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGTABZEKO "
                          "WHERE CodigoEmp = ? AND Tabela = 'GRLAMATR' AND Codigo = ?",
                          {sessao().EmpresaCodigo, txtMatricula->text()}, false);
    });

    // No action is offered until an id has been entered and looked up.
    desabilitaBotoesMatricula();
    carregaGrade();
}

// F3 is taken on every control but opens a list only on the id field; other keys go on to the
// base. EXISTS lists a user once however many permissions it has, where a join would show one with
// access to three companies three times.
bool frmTabMat::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    if (evento->key() == Qt::Key_F3) {
        if (controle == txtMatricula) {
            db::Params v;
            const QString ordem = OrdemSql("AMATR_MATRICULA", v);
            AbrePicker(txtMatricula, "frmGridAll", u("Selecione uma Matrícula com permissão previamente cadastrada"),
                       "SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR WHERE EXISTS "
                       "(SELECT 1 FROM Permissao WHERE Permissao.Matricula = GRLAMATR.AMATR_MATRICULA) "
                       "ORDER BY " +
                           ordem,
                       v);
        }
        return true;
    }
    return FrmCadastro::teclaPrevia(evento, controle);
}

// Covers both the common buttons of the base and the four this form adds. habilitaAcoes() gives
// back only the latter.
void frmTabMat::desabilitaBotoesMatricula() {
    DesabilitaBotoesCadastro(this);
    for (QPushButton* b : {cmdPermissao, cmdPermAplc, cmdLiberaMat, cmdLog}) b->setEnabled(false);
}

// These actions work on a stored user, so they stay disabled for an id that is still to be added.
void frmTabMat::habilitaAcoes(bool existe) {
    for (QPushButton* b : {cmdPermissao, cmdPermAplc, cmdLiberaMat, cmdLog}) b->setEnabled(existe);
}

// Every visit of the id asks for Enter again before an action.
void frmTabMat::entraMatricula() {
    desabilitaBotoesMatricula();
    // Reloaded on each visit, so the list shows what was written since the last one, here or at
    // another station.
    carregaGrade();
    DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
}

// False means the id is blank or could not be read. An id not yet registered returns true, as
// valida() also runs before an inclusion; whether the user exists shows only in the buttons.
bool frmTabMat::verificaMatricula() {
    if (txtMatricula->text().trimmed().isEmpty())
        return Aviso(u("Matrícula inválida, verifique e corrija"), txtMatricula);
    // The id as stored, case included: one of an earlier build may be in lower case.
    try {
        txtMatricula->setText(MatriculaGuardada(banco(), txtMatricula->text()));
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    // Three outcomes: no value when the read failed, false for an unknown id, true for a stored
    // one. The test for no value must come first, since reading an empty optional is undefined.
    const std::optional<bool> lida = leChave("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ?", {txtMatricula->text()});
    if (!lida) return false;
    const bool existe = *lida;
    habilitaAcoes(existe);
    DefineCorTexto(lblMatricula, Vermelho);
    avanca(txtNome);
    return true;
}

// The blanks taken off here are those valida() adds when it brings the texts to column width. The
// id is shown exactly as stored, because it serves as the key of later statements.
void frmTabMat::mostraLinha(const db::Recordset& rs) {
    txtMatricula->setText(rs["AMATR_MATRICULA"].toString());
    txtNome->setText(SemBrancosFinais(rs["AMATR_NOME"].toString()));
    txtNomeAbrev->setText(SemBrancosFinais(rs["AMATR_ABREVIADA"].toString()));
    txtEMail->setText(SemBrancosFinais(rs["AMATR_EMAIL"].toString()));
    for (size_t i = 0; i < TiposEmpresa.size(); ++i) {
        // The column name is completed with the letter of the type: 'C' gives AMATR_EMPRESA_C. The
        // raw value is kept for escreve(), while the box is checked only for "1".
        carregados_[i] = rs[QString("AMATR_EMPRESA_") + QChar(TiposEmpresa[i])].toString();
        OptAtributo[i]->setChecked(carregados_[i] == "1");
    }
}

// Starts with the lookup, so the key written is the stored form even if the id was edited after
// the last Enter. Name and short name are required; the e-mail may stay blank.
bool frmTabMat::valida() {
    if (!verificaMatricula()) return false;
    if (txtNome->text().trimmed().isEmpty()) return Aviso(u("Nome inválido, não pode estar em branco"), txtNome);
    if (txtNomeAbrev->text().trimmed().isEmpty())
        return Aviso(u("Nome abreviado inválido, não pode estar em branco"), txtNomeAbrev);
    // Quotes are dealt with before the width is set, so that the final text has exactly the width
    // of its column.
    txtNome->setText(AjustaLargura(SemAspas(txtNome->text()), 80));
    txtNomeAbrev->setText(AjustaLargura(SemAspas(txtNomeAbrev->text()), 20));
    txtEMail->setText(AjustaLargura(SemAspas(txtEMail->text()), 50));
    return true;
}

db::Params frmTabMat::chave() const { return {txtMatricula->text()}; }

QString frmTabMat::chaveNavegacao() {
    // From the id shown as it is stored: upper-casing a lower-case one would walk back to it.
    try {
        txtMatricula->setText(MatriculaGuardada(banco(), txtMatricula->text()));
    } catch (const std::exception& e) {
        // Unlike in verificaMatricula(), a failed read does not stop here: browsing goes on from
        // the id as shown.
        FalhaLeitura(e);
    }
    return txtMatricula->text();
}

// Makes the change for one operation, taking the values from the fields as valida() left them.
// Exceptions are not caught here and pass to the caller.
void frmTabMat::escreve(Operacao op) {
    Matricula m{txtMatricula->text(), txtNome->text(), txtNomeAbrev->text(), txtEMail->text()};
    // A checked box is stored as "1" and an unchecked one as "0", the form mostraLinha() and the
    // grid read back.
    for (size_t i = 0; i < m.direitos.size(); ++i) m.direitos[i] = OptAtributo[i]->isChecked() ? "1" : "0";
    switch (op) {
    // The provisional password is known only from this return value, so it is held until
    // aposGravar() can show it.
    case Operacao::Inclusao: senhaNova_ = IncluiMatricula(banco(), m, sessao().UsuarioMatricula); break;
    case Operacao::Alteracao:
        // The rights as loaded go along with the new ones, so both states are at hand when the
        // change is written.
        AlteraMatricula(banco(), m, carregados_, sessao().EmpresaCodigo, sessao().UsuarioMatricula);
        break;
    case Operacao::Exclusao: ExcluiMatricula(banco(), m.matricula, sessao().EmpresaUsaVxi == "S"); break;
    }
}

void frmTabMat::mostraSenha(const QString& senha, const QString& texto) {
    msgBox(texto + u("\nSenha provisória: ") + senha +
               u("\nO usuário deverá cadastrar a nova senha no próximo acesso ao sistema."),
           MsgButtons::Ok, MsgIcon::Information, u("ATENÇÃO!!!"));
}

void frmTabMat::aposGravar(Operacao op, bool gravou) {
    // Shown only after a successful inclusion: a password for a user that was not stored would be
    // of no use.
    if (op == Operacao::Inclusao && gravou) mostraSenha(senhaNova_, u("Matrícula incluída."));
    // Cleared whatever the result, so that no later operation can show an old password.
    senhaNova_.clear();
    voltaAoCodigo();
}

void frmTabMat::mostraAtual() { verificaMatricula(); }

// A record reached by browsing is only displayed: the buttons are disabled and the cursor returns
// to the id, where Enter looks the user up before a change.
void frmTabMat::aposNavegar() {
    desabilitaBotoesMatricula();
    voltaAoCodigo();
}

// Asked first: the user goes with every access, signature and option it has.
void frmTabMat::excluiMatricula() {
    if (msgBox(u("Confirma a exclusão da Matrícula ") + txtMatricula->text().trimmed() +
                   u(" e de todos os seus acessos, assinaturas e autorizações?"),
               MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!"), 2) != MsgResult::Yes)
        return;
    grava(Operacao::Exclusao);
}

// Gives the user shown a new provisional password. The fields must pass valida() and the question
// must be answered with Yes before LiberaSenha() is called.
void frmTabMat::liberaMatricula() {
    GuardaJanela guarda(this);
    DesabilitaBotoesNavegacao(this, "S");
    bool ok;
    {
        // The block limits this object to the validation, so it is gone before the question is
        // shown.
        EmValidacao v(this);
        ok = valida();
    }
    // valida() can open messages, during which the form may be closed; nothing of it is used
    // before this test.
    if (guarda.fechada()) return;
    // The question is asked only when validation passed, since && stops at a false ok.
    if (ok && msgBox(u("O usuário deverá cadastrar a nova senha no próximo acesso ao sistema.\n\rDeseja prosseguir? "),
                     MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) == MsgResult::Yes) {
        desabilitaBotoesMatricula();
        QString senha;
        // Set by any failure, so that no password is announced unless LiberaSenha() returned one.
        bool falhou = false;
        try {
            Ampulheta a;
            senha = LiberaSenha(banco(), txtMatricula->text(), sessao().EmpresaCodigo, sessao().UsuarioMatricula);
        } catch (const std::exception& e) {
            falhou = true;
            // Removed by another station since it was looked up: nothing was written.
            if (ClassificaFalha(e) == FalhaBanco::Vazia)
                msgBox(MsgRegistroAlterado, MsgButtons::Ok, MsgIcon::Exclamation);
            else if (FalhaGravacao(e))
                return;
        }
        if (!falhou) mostraSenha(senha, u("Senha liberada."));
        voltaAoCodigo();
    }
    // Reached also when validation fails or the answer is No, to undo the disabling made at the
    // start.
    HabilitaBotoesNavegacao(this, "S");
}

// The name is the one the window was registered under. This form is handed over as the opener, and
// the hourglass lasts until the call returns.
void frmTabMat::abreAcesso(const QString& janela) {
    Ampulheta a;
    Satelite::abre(janela, this);
}

// Hands over the same preparation that entering the field runs, so the next action needs a new
// lookup.
void frmTabMat::voltaAoCodigo() {
    VoltaAoCampo(txtMatricula, [this] { entraMatricula(); });
}

void frmTabMat::limpa() {
    desabilitaBotoesMatricula();
    DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtMatricula, txtNome, txtNomeAbrev, txtEMail}) e->clear();
    for (QCheckBox* c : OptAtributo) c->setChecked(false);
    // Comes last, after the fields are empty, so the cursor lands on a blank id.
    voltaAoCodigo();
}

bool frmTabMat::carregaGrade() {
    // The titles follow the values of each row: four texts, then one right per entry of
    // TiposEmpresa. A new column has to be added to the titles, the SELECT and the row together.
    const GradeUsuarios g{{u("Matrícula"), "Nome", "Nome Abrev.", "E-Mail", "Perm. Cliente", "Perm. Forn.",
                           "Perm. Resp.", "Perm. Transp.", "Perm. Outros"},
                          {},
                          3};
    // The ids in the reader's order, as every listing of users.
    db::Params v;
    const QString ordem = OrdemSql("AMATR_MATRICULA", v);
    return CarregaGradeUsuarios(
        this, g,
        "SELECT AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_EMAIL, AMATR_EMPRESA_C, AMATR_EMPRESA_F, "
        "AMATR_EMPRESA_R, AMATR_EMPRESA_T, AMATR_EMPRESA_O FROM GRLAMATR ORDER BY " +
            ordem,
        v, [](const db::Recordset& rs) {
            // The id keeps any blanks it is stored with, since choosing the row puts it back into
            // txtMatricula as the key.
            QStringList l{rs["AMATR_MATRICULA"].toString(), SemBrancosFinais(rs["AMATR_NOME"].toString()),
                          SemBrancosFinais(rs["AMATR_ABREVIADA"].toString()),
                          SemBrancosFinais(rs["AMATR_EMAIL"].toString())};
            // Stored "1" is listed as "S" and any other value as "N".
            for (char t : TiposEmpresa)
                l << (rs[QString("AMATR_EMPRESA_") + QChar(t)].toString() == "1" ? "S" : "N");
            return l;
        });
}

// The grid holds only part of the record, so the row is looked up by its id to load the rights and
// enable the buttons. With the id field disabled the row is shown but no lookup is made.
void frmTabMat::escolheLinhaGrade(int r) {
    if (mostraLinhaGrade(r) && txtMatricula->isEnabled()) verificaMatricula();
}

} // namespace zeko::registers
