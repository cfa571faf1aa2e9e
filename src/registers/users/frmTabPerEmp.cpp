// "Permissão de Acesso a Empresas" and "Permissão de Acesso por Aplicação":
// the companies (with a priority) and the applications the user shown in the
// users register may open. Both are satellites of that register and read the
// user from its `txtMatricula`.
#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"
#include "shell/CarregaSessaoEmpresa.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Colour of the key's label from the moment the key is accepted until the key field is entered
// again or cleared.
const QColor Vermelho(Qt::red);
const char* const DicaGrade = "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção";

// What the two access windows share: the user of the register that opened
// them, the key field with its description, the grid and the cycle.
class AcessoMatricula : public FrmCadastro {
public:
    // Sets up only the window and its layout. The derived constructor must call `montaChave`
    // first, since `defineGrade` and the pickers use the key field, description and grid created
    // there.
    AcessoMatricula(QWidget* parent, const char* nome, const char* titulo)
        : FrmCadastro(parent), satelite_(this, parent) {
        setObjectName(nome);
        setWindowTitle(u(titulo));
        lay_ = new QGridLayout(this);
    }

    // The user as the users register shows it: as stored, case included (an
    // earlier build's id may be in lower case).
    QString matricula() const {
        // Read from the register on every call and not kept here, so the id always follows the
        // user on screen there.
        return PreencheChave(SemAspas(satelite_.textoDoChamador({"txtMatricula"})), LarguraMatricula);
    }

protected:
    // The grid of the user's rows of `tabela` under every casing of the id (an
    // earlier build's in lower case): `sql` ends with the condition on
    // `coluna`, then what `resto` gives for the user as the users register
    // holds his id (its values appended).
    bool gradeDoUsuario(const GradeUsuarios& colunas, const QString& tabela, const QString& coluna, const QString& sql,
                        const std::function<QString(const QString&, db::Params&)>& resto,
                        const std::function<QStringList(const db::Recordset&)>& linha) {
        db::Params p;
        QString doUsuario;
        try {
            // Finds the ids under which `tabela` holds rows for this user; `condicao` then turns
            // them into a test on the qualified column, which stays unambiguous in a join.
            const MatriculasDoUsuario m(banco(), "SELECT DISTINCT " + coluna + " FROM " + tabela, {}, matricula());
            doUsuario = m.condicao(tabela + "." + coluna, p);
            // Must come after `condicao`: parameters are positional, so the values of the user
            // condition have to precede those of the ending that `resto` adds.
            doUsuario += resto(m.usuario(), p);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return true;
        }
        // The parameters hold only the values gathered above, so `sql` itself must have no
        // placeholder of its own.
        return CarregaGradeUsuarios(this, colunas, sql + doUsuario, p, linha);
    }

    // Builds the shared controls in one layout: key and description in row 0, grid in row 20,
    // buttons from row 21, comment after them. The rows between are free for the derived window's
    // own fields.
    void montaChave(const Campo& campo, const char* dicaIncluir, const char* dicaAlterar, const char* dicaExcluir) {
        const CamposMontados mc = MontaCampos(this, lay_, 0, {campo});
        txtChave_ = mc.texto(campo.nome);
        lblChave_ = mc.rotulo(campo.nomeRotulo);
        lblDescricao = CriaRotulo(this, "lblDescrição");
        lay_->addWidget(lblDescricao, 0, 2, 1, 2);
        // First row free after the key, where the companies window puts its priority field.
        linha_ = mc.linha;
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(NomeGrade);
        setDica(grdconsulta, u(DicaGrade));
        grdconsulta->setMinimumSize(560, 220);
        lay_->addWidget(grdconsulta, 20, 0, 1, 4);
        const int fim = criaBotoes(lay_, 21, {.dicaIncluir = dicaIncluir, .dicaAlterar = dicaAlterar, .dicaExcluir = dicaExcluir, .porLinha = 4});
        criaComentario(lay_, fim, 4);
        // These handlers run only on later events, when the derived object is complete, so the
        // virtual `verificaChave` reaches the derived version.
        aoEnter(txtChave_, [this] { return verificaChave(); });
        AoEntrar(this, txtChave_, [this] { entraChave(); });
        // A click on a column sorts by it, while a chosen row goes through `escolhe` to be read
        // from the database.
        LigaGrade(
            grdconsulta, this, [this](int c) { OrdenaColunaGrade(*grdconsulta, c, crescente_); },
            [this](int r) { escolhe(r); });
        TiraAspasAoSair({txtChave_});
    }

    // F3 in the key field opens this picker; F3 elsewhere does nothing.
    void aoF3(std::function<void()> abre) { f3_ = std::move(abre); }
    // F3 is always consumed, even with no picker set or in another field; other keys go on to the
    // base class.
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
        if (controle == txtChave_ && f3_) f3_();
        return true;
    }

    // The key blank-padded to its width and read by `sql`: a blank key is
    // refused with `recusa`, an unknown one with `ausente`; its description shown.
    bool chaveCadastrada(const char* recusa, int largura, const QString& sql, const char* ausente,
                         const QString& coluna) {
        // The key is the single parameter passed, so `sql` must have exactly one placeholder. A
        // result without value, for a blank or unknown key, becomes false and stops the caller's
        // check.
        return LeCodigoCadastrado({.campo = txtChave_,
                                   .descricao = lblDescricao,
                                   .largura = largura,
                                   .msgBranco = u(recusa),
                                   .msgAusente = u(ausente),
                                   .sql = sql,
                                   .valores = [](const QString& codigo) { return db::Params{codigo}; },
                                   .coluna = coluna})
            .has_value();
    }

    // Checks the key on screen and finds out whether the user already has that access. False means
    // the key was refused or could not be read; `valida`, `escolhe` and `mostraAtual` all go
    // through it.
    virtual bool verificaChave() = 0;
    virtual bool carregaGrade() = 0;

    // The grid's columns: the key, its description, then the register's own.
    void defineGrade(QList<CampoGrade> seguintes) {
        // Columns 0 and 1 are taken here, so a derived window numbers its own from 2, in the order
        // its `carregaGrade` fills them.
        defineGradeCampos(grdconsulta,
                          QList<CampoGrade>{{.coluna = 0, .controle = txtChave_}, {.coluna = 1, .controle = lblDescricao}} +
                              seguintes);
    }
    // The grid row only supplies the key and shown values; the check then reads the current row
    // again. With the key field disabled the check is skipped.
    void escolhe(int r) {
        if (mostraLinhaGrade(r) && txtChave_->isEnabled()) verificaChave();
    }

    // The key accepted: its row read, the label red, the focus on.
    bool chaveVerificada(bool existe, QWidget* proximo) {
        // The callback is empty because the caller has already filled any field of its own.
        chaveLida(existe, [] {});
        DefineCorTexto(lblChave_, Vermelho);
        // A null `proximo` means the window has no field after the key, as with applications, so
        // the focus goes straight on towards saving.
        if (proximo) avanca(proximo);
        else avancaParaGravar();
        return true;
    }

    // Start of each cycle: the buttons stay disabled until a key is verified, and the grid is
    // reloaded for the user now shown in the register.
    void entraChave() {
        DesabilitaBotoesCadastro(this);
        carregaGrade();
        DefineCorTexto(lblChave_, palette().color(QPalette::ButtonText));
    }

    // Passes `entraChave` along, so that returning to the key goes with the same reset as entering
    // it.
    void voltaAoCodigo() {
        VoltaAoCampo(txtChave_, [this] { entraChave(); });
    }

    // Clears only what both windows share and leaves the focus alone; each `limpa` clears its own
    // fields and then calls `voltaAoCodigo`.
    void limpaChave() {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblChave_, palette().color(QPalette::ButtonText));
        txtChave_->clear();
        lblDescricao->clear();
    }

    // Operation and outcome make no difference: saved or not, the window returns to the key.
    void aposGravar(Operacao, bool) override { voltaAoCodigo(); }
    QString msgExclusaoRecusada() const override {
        return u("Permissão não pode ser excluída, há registros associados a ela");
    }
    // Verifying the key again reads the row anew from the database.
    void mostraAtual() override { verificaChave(); }

    // Link to the window that opened this one; `matricula` reads the user through it.
    Satelite satelite_;
    QGridLayout* lay_;
    int linha_ = 1;
    QLineEdit* txtChave_ = nullptr;
    QLabel* lblChave_ = nullptr;
    QLabel* lblDescricao = nullptr;
    FlexGrid* grdconsulta = nullptr;
    bool crescente_ = false;
    // Empty until `aoF3` is called, hence the test in `teclaPrevia`.
    std::function<void()> f3_;
};

// Companies of the user, each with a priority from 0 to 9. The key is the company code; the user
// comes from the register.
class frmTabPerEmp : public AcessoMatricula {
public:
    explicit frmTabPerEmp(QWidget* parent = nullptr)
        : AcessoMatricula(parent, "frmTabPerEmp", "Permissão de Acesso a Empresas") {
        montaChave({.nome = "txtCódigoEmpresa", .rotulo = "Empresa", .largura = 3, .dica = "Informe o código da Empresa. F2 - Consulta Empresas. F3 - Consulta Empresas com permissão "
                                                                                           "previamente cadastrada",
                    .nomeRotulo = "lblCódigoEmpresa"},
                   "Incluir um novo registro na tabela Permissões", "Alterar um registro da tabela de Permissões",
                   "Excluir um registro da tabela de Permissões");
        const CamposMontados mc = MontaCampos(
            this, lay_, linha_,
            {{.nome = "txtPrioridade", .rotulo = "Prioridade", .largura = 1, .dica = "Informe o nível de prioridade de acesso (0 a 9)"}});
        txtPrioridade = mc.texto("txtPrioridade");
        defineGrade({{.coluna = 2, .controle = txtPrioridade}});
        // The key columns are in the same order as the values `chave` returns: company, then user.
        defineTabela("Permissao", {"CodigoEmp", "Matricula"});
        aoEnter(txtPrioridade, [this] { return verificaPrioridade(); });
        aoF2(txtChave_, [this] {
            AbrePicker(txtChave_, "frmGridAll", u("Selecione uma Empresa "), "SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
        });
        // Lists companies for which some user has a permission, not just the user on screen.
        aoF3([this] {
            AbrePicker(txtChave_, "frmGridAll", u("Selecione uma Empresa permissão previamente cadastrada"),
                       "SELECT Codigo, Nome FROM Empresa WHERE EXISTS (SELECT 1 FROM Permissao "
                       "WHERE Permissao.CodigoEmp = Empresa.Codigo) ORDER BY Codigo");
        });
        DesabilitaBotoesCadastro(this);
        // Called here and not in the base constructor, where the override does not exist yet.
        carregaGrade();
    }

protected:
    bool verificaChave() override {
        if (!chaveCadastrada("Código de Empresa inválido. Corrija e tente novamente.", 2,
                             "SELECT Codigo, Nome FROM Empresa WHERE Codigo = ?",
                             "Empresa não cadastrada, verifique e corrija", "Nome"))
            return false;
        db::Recordset perm;
        try {
            LinhasDoUsuario l = daEmpresa();
            // Done before the query and kept in its own statement because it may append values to
            // `l.valores`, which must be complete when passed. That is also why `l` is not const.
            const QString ordem = shell::OrdemDosAcessos(l.dono, l.valores);
            // The id may have rows under several casings; only the first is used, so the order
            // decides. If the rows come as 3 then 5, the field shows 3.
            perm = banco().snapshot("SELECT CodigoEmp, Prioridade FROM Permissao" + l.onde + " ORDER BY " + ordem,
                                    l.valores);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        const bool existe = !perm.eof();
        // While validating, the typed priority must survive. With 3 stored and 7 typed, `valida`
        // runs this method before the write; without the test the field would return to 3 and 3
        // would be saved.
        if (existe && !validando()) txtPrioridade->setText(SemBrancosFinais(perm["Prioridade"].toString()));
        return chaveVerificada(existe, txtPrioridade);
    }

    bool verificaPrioridade() {
        const QString p = txtPrioridade->text().trimmed();
        // One character from 0 to 9: "7" passes, "10" and a blank are refused. The comparison with
        // '9' also refuses digits of other scripts, which `isDigit` accepts.
        if (p.size() != 1 || !p[0].isDigit() || p[0].unicode() > '9')
            return Aviso(u("Prioridade de acesso inválido. Corrija e tente novamente."), txtPrioridade);
        // The trimmed text is put back because `escreve` saves the field as it stands.
        txtPrioridade->setText(p);
        avancaParaGravar();
        return true;
    }

    // Key first: if it is refused, the priority is not checked.
    bool valida() override { return verificaChave() && verificaPrioridade(); }
    db::Params chave() const override { return {txtChave_->text(), matricula()}; }

    void escreve(Operacao op) override {
        const QString empresa = txtChave_->text(), id = matricula();
        switch (op) {
        case Operacao::Inclusao: IncluiPermissaoEmpresa(banco(), empresa, id, txtPrioridade->text()); break;
        case Operacao::Alteracao: {
            // Same condition as the read in `verificaChave`, so a row found under another casing
            // of the id is altered too.
            const LinhasDoUsuario l = daEmpresa();
            // The new priority goes first because its placeholder, in SET, precedes those of the
            // condition.
            db::Params p{txtPrioridade->text()};
            p.insert(p.end(), l.valores.begin(), l.valores.end());
            banco().execute("UPDATE Permissao SET Prioridade = ?" + l.onde, p);
            break;
        }
        case Operacao::Exclusao: ExcluiPermissaoEmpresa(banco(), empresa, id); break;
        }
    }

    void limpa() override {
        limpaChave();
        txtPrioridade->clear();
        voltaAoCodigo();
    }

    // The user's access to the company, under any casing of the id.
    LinhasDoUsuario daEmpresa() const {
        return DoUsuario(banco(), "Permissao", "Matricula", matricula(), "CodigoEmp = ?", {txtChave_->text()});
    }

    bool carregaGrade() override {
        return gradeDoUsuario(
            {{"Empresa", u("Descrição"), "Prioridade"}, {1, 1, 4}, 1}, "Permissao", "Matricula",
            "SELECT Permissao.CodigoEmp AS Empresa, Empresa.Nome AS Nome, Permissao.Prioridade AS "
            "Prioridade FROM Permissao, Empresa WHERE Permissao.CodigoEmp = Empresa.Codigo AND ",
            [](const QString& dono, db::Params& p) {
                // Company must be the first sort key, since the row function below recognises
                // repeats only when they are adjacent.
                return " ORDER BY Permissao.CodigoEmp, " + shell::OrdemDosAcessos(dono, p);
            },
            // A company left under two casings of the id is one row, its level the login's.
            [anterior = QString()](const db::Recordset& rs) mutable {
                const QString empresa = rs["Empresa"].toString();
                // Stores this company and compares it with the previous one. For 01, 01, 02 it
                // gives a row, nothing, a row; the first 01 is kept. Each load makes a new lambda,
                // so no company is carried over from the last one.
                if (std::exchange(anterior, empresa) == empresa) return QStringList();
                return QStringList{empresa, SemBrancosFinais(rs["Nome"].toString()),
                                   SemBrancosFinais(rs["Prioridade"].toString())};
            });
    }

private:
    QLineEdit* txtPrioridade;
};

// Applications of the user. A permission is just the pair of user and application, so it can be
// included or excluded but has no field to alter.
class frmTabPerApl : public AcessoMatricula {
public:
    explicit frmTabPerApl(QWidget* parent = nullptr)
        : AcessoMatricula(parent, "frmTabPerApl", "Permissão de Acesso por Aplicação") {
        montaChave({.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o código da Aplicação. F2 - Consulta Aplicação. F3 - Consulta Aplicação com permissão "
                                                                                          "previamente cadastrada",
                    .nomeRotulo = "lblCódigoAplicação"},
                   "Incluir um novo registro na tabela Permissões", "",
                   "Excluir um registro da tabela de Permissões");
        cmdAlterar->hide();
        // No columns beyond the application and its description.
        defineGrade({});
        aoF2(txtChave_, [this] { AbrePicker(txtChave_, u("frmGridAplicação")); });
        aoF3([this] {
            AbrePicker(txtChave_, "frmGridAll", {.titulo = u("Selecione uma Aplicação previamente cadastrada"), .sql = "SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE EXISTS (SELECT * "
                                                                                                                       "FROM GRLAMRAP WHERE GRLAMRAP.AMRAP_APLICACAO = GRLAAPLC.AAPLC_CODIGO ) ORDER BY 1 ",
                                                 .ordemTexto = true});
        });
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

protected:
    bool verificaChave() override {
        if (!chaveCadastrada("Código de Aplicação inválido. Corrija e tente novamente.", 15,
                             "SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ?",
                             "Aplicação não cadastrada, verifique e corrija", "AAPLC_DESCRICAO"))
            return false;
        bool existe = false;
        try {
            const LinhasDoUsuario l = daAplicacao();
            // Only existence matters, so rows under several casings need no order here.
            existe = !banco().snapshot("SELECT AMRAP_APLICACAO FROM GRLAMRAP" + l.onde, l.valores).eof();
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        // A permission is there or not: nothing to alter.
        cmdAlterar->setEnabled(false);
        chaveVerificada(existe, nullptr);
        // Repeated because `chaveVerificada` handles the state of the key just read in between,
        // and the button must end disabled.
        cmdAlterar->setEnabled(false);
        // Takes the first enabled button in this order. Skipped while validating, so that a save
        // does not move the focus here.
        if (!validando()) FocaPrimeiroHabilitado({cmdIncluir, cmdExcluir, cmdFim});
        return true;
    }

    bool valida() override { return verificaChave(); }
    db::Params chave() const override { return {matricula(), txtChave_->text()}; }

    // The user's row of the application, under any casing of the id.
    LinhasDoUsuario daAplicacao() const {
        return DoUsuario(banco(), "GRLAMRAP", "AMRAP_MATRICULA", matricula(), "AMRAP_APLICACAO = ?",
                         {txtChave_->text()});
    }

    // An alteration matches neither branch and writes nothing.
    void escreve(Operacao op) override {
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO GRLAMRAP (AMRAP_MATRICULA, AMRAP_APLICACAO) VALUES (?, ?)",
                            {matricula(), txtChave_->text()});
        else if (op == Operacao::Exclusao) {
            // Inclusion stores the id as the register shows it, but exclusion removes the
            // application's rows under every casing matched, so no access is left behind.
            const LinhasDoUsuario l = daAplicacao();
            banco().execute("DELETE FROM GRLAMRAP" + l.onde, l.valores);
        }
    }

    void limpa() override {
        limpaChave();
        voltaAoCodigo();
    }

    bool carregaGrade() override {
        // The casing of the id is not selected, so DISTINCT merges an application held under two
        // casings into one row, and no check for repeats is needed as with companies.
        return gradeDoUsuario(
            {{u("Aplicação"), u("Descrição")}, {}, 1}, "GRLAMRAP", "AMRAP_MATRICULA",
            "SELECT DISTINCT GRLAMRAP.AMRAP_APLICACAO AS Aplicacao, GRLAAPLC.AAPLC_DESCRICAO AS Nome "
            "FROM GRLAAPLC, GRLAMRAP WHERE GRLAMRAP.AMRAP_APLICACAO = GRLAAPLC.AAPLC_CODIGO AND ",
            [](const QString&, db::Params&) { return QStringLiteral(" ORDER BY 1"); },
            [](const db::Recordset& rs) {
                return QStringList{rs["Aplicacao"].toString(), SemBrancosFinais(rs["Nome"].toString())};
            });
    }
};

// Constructing these objects at program start registers both windows under the names they also
// carry as object names.
const RegisterForm<frmTabPerEmp> registroPerEmp("frmTabPerEmp");
const RegisterForm<frmTabPerApl> registroPerApl("frmTabPerApl");

} // namespace

} // namespace zeko::registers
