// "Assinaturas Eletrônicas": a user's electronic signature and approval limit
// in the current company (USUARIO). Only users with access to the company may
// have one. The signature is typed twice in masked fields and kept upper-case
// in clear, as the suite's modules compare it; it is never listed.
#include "common/Consultas.h"
#include "common/OrdemTexto.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Label colour of a Matrícula that has been accepted and read; entraMatricula, limpa and escolhe
// put the palette's colour back.
const QColor Vermelho(Qt::red);

// Register form over USUARIO, with a grid that lists Permissao rows instead. A chosen or typed
// Matrícula goes through verificaMatricula, which reads the user's record. valida checks the
// fields again and leaves the values to store in assinatura_ and limite_, and escreve takes them
// from there, not from the signature and limit fields.
class frmTabUsu : public FrmCadastro {
public:
    explicit frmTabUsu(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabUsu");
        setCodigoAjuda("122");
        // The key is a lambda, so each call reads txtMatricula as it stands at that moment. Its
        // two values, company and then Matrícula, follow the order of the ? marks in the queries
        // that take chave().
        defineRegistro({.tabela = "USUARIO",
                        .chaves = {"CodigoEmp", "Matricula"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtMatricula->text()}; },
                        .mostraAtual = [this] { verificaMatricula(); },
                        .aposGravar = [this](Operacao, bool) {
                            // limpa empties the fields but not this member, so the clear signature
                            // is dropped here once the record is written.
                            assinatura_.clear();
                            limpa(); }});
        setWindowTitle(LegendaJanela(u("Assinaturas Eletrônicas")));
        auto* lay = new QGridLayout(this);
        const QList<Campo> campos = {
            {.nome = "txtMatrícula", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Nome do Usuário (até 15 caracteres). F2 - Consulta Usuários", .nomeRotulo = "lblMatrícula"},
            {.nome = "txtAssinatura", .rotulo = "Assinatura", .largura = 8, .dica = "Assinatura do Usuário (até 8 caracteres)"},
            {.nome = "txtConferência", .rotulo = "Conferência", .largura = 8, .dica = "Assinatura do Usuário (até 8 caracteres)"},
            {.nome = "txtLimite", .rotulo = "Limite", .largura = 13, .dica = "Valor do Limite para Aprovação de Contas Usuário", .tipo = TipoCampo::ValorColuna},
        };
        // Liga sets the pointers by field name: its texts must stay equal to the .nome and
        // .nomeRotulo entries above. The grid then takes row mc.linha and the buttons the row
        // after it.
        const CamposMontados mc = MontaCampos(this, lay, 0, campos);
        Liga(mc, &txtMatricula, "txtMatrícula", &txtAssinatura, "txtAssinatura", &txtConferencia, "txtConferência",
             &txtLimite, "txtLimite", &lblMatricula, "lblMatrícula");
        // Masked: the signature is neither shown nor copied.
        for (QLineEdit* e : {txtAssinatura, txtConferencia}) e->setEchoMode(QLineEdit::Password);
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(NomeGrade);
        setDica(grdconsulta, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        grdconsulta->setMinimumSize(600, 220);
        lay->addWidget(grdconsulta, mc.linha, 0, 1, 4);
        // Column 0 is the Matrícula in the rows carregaGrade builds; moving that column there
        // means changing this number too.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtMatricula}});
        const int fim = criaBotoes(lay, mc.linha + 1,
                                   {.dicaIncluir = "Incluir um novo Usuário no cadastro",
                                    .dicaAlterar = "Alterar os dados de um Usuário no cadastro",
                                    .dicaExcluir = "Excluir os dados de um Usuário do cadastro",
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);

        aoEnter(txtMatricula, [this] { return verificaMatricula(); });
        aoEnter(txtAssinatura);
        aoEnter(txtConferencia);
        // Last field of the form: Enter goes on to the saving step only when the limit can be
        // read.
        aoEnter(txtLimite, [this] {
            if (!verificaLimite()) return false;
            avancaParaGravar();
            return true;
        });
        TiraAspasAoSair({txtMatricula});
        // Offers the same users as the grid: those with access to the company and an active
        // GRLAMATR row. The company is put in v before OrdemSql receives it, because the WHERE
        // mark comes before the ORDER BY text.
        aoF2(txtMatricula, [this] {
            db::Params v{sessao().EmpresaCodigo};
            const QString ordem = OrdemSql("Permissao.Matricula", v);
            AbrePicker(txtMatricula, "frmGridAll", u("Selecione uma Matricula"),
                       "SELECT Permissao.Matricula AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM Permissao, GRLAMATR "
                       "WHERE Permissao.Matricula = GRLAMATR.AMATR_MATRICULA AND Permissao.CodigoEmp = ? "
                       "AND GRLAMATR.AMATR_STS_ATIVA = 'S' ORDER BY " +
                           ordem,
                       v);
        });
        AoEntrar(this, txtMatricula, [this] { entraMatricula(); });
        LigaGrade(
            grdconsulta, this, [this](int c) { OrdenaColunaGrade(*grdconsulta, c, crescente_); },
            [this](int r) { escolhe(r); });
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

protected:
    // Going back to the key field starts a new choice: buttons off, list read again, label no
    // longer red.
    void entraMatricula() {
        DesabilitaBotoesCadastro(this);
        carregaGrade();
        DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
    }

    // Shared by Enter, the grid, the register's mostraAtual and valida. The label turns red and
    // the focus moves on only after the key has been read, so a red label means that the Matrícula
    // shown was accepted.
    bool verificaMatricula() {
        if (txtMatricula->text().trimmed().isEmpty())
            return Aviso(u("Matrícula inválida, não pode estar em branco"), txtMatricula);
        try {
            // The id that MatriculaAssinatura returns replaces the typed one in the field itself,
            // since chave(), used just below, and escreve both read the field.
            txtMatricula->setText(MatriculaAssinatura(banco(), sessao().EmpresaCodigo, txtMatricula->text()));
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (!leChave("SELECT * FROM USUARIO WHERE CodigoEmp = ? AND Matricula = ?", chave())) return false;
        DefineCorTexto(lblMatricula, Vermelho);
        avanca(txtAssinatura);
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        // The confirmation is filled from the stored signature as well, so a change of the limit
        // alone passes the comparison in valida without retyping. A NULL limit shows as an empty
        // field, not as zero.
        txtAssinatura->setText(SemBrancosFinais(rs["ASSINATURA"].toString()));
        txtConferencia->setText(txtAssinatura->text());
        txtLimite->setText(rs["Limite"].isNull() ? QString() : rs["Limite"].toMoney().toBr(2));
    }

    // LeLimite gives either a value or the text of its refusal. limite_ changes only on success,
    // and valida calls this again, so what is saved comes from the field's present text even when
    // Enter was never pressed there.
    bool verificaLimite() {
        const LimiteLido l = LeLimite(txtLimite->text());
        if (!l.valor) return Aviso(l.recusa, txtLimite);
        limite_ = *l.valor;
        return true;
    }

    // Repeats the checks made on Enter, because a button can be used without passing through the
    // fields. Each refusal ends the check at once, so the user sees one message at a time.
    bool valida() override {
        if (!verificaMatricula()) return false;
        // Both entries get the same quote removal and the same width of 8 before they are
        // compared, so the adjustment itself cannot make them differ.
        const QString assinatura = AjustaLargura(SemAspas(txtAssinatura->text()), 8);
        const QString conferencia = AjustaLargura(SemAspas(txtConferencia->text()), 8);
        if (assinatura.trimmed().isEmpty())
            return Aviso(u("Assinatura inválida, não pode estar em branco"), txtAssinatura);
        if (assinatura != conferencia) return Aviso(u("Assinatura inválida, não confere."), txtAssinatura);
        // Upper-cased after the comparison, not before it. This is the form escreve stores.
        assinatura_ = assinatura.toUpper();
        if (!verificaLimite()) return false;
        // Only a user with access to the company may sign in it.
        if (operacao() == Operacao::Inclusao) {
            // Only an insertion asks for the Permissao row; changing a signature that already
            // exists does not depend on it.
            try {
                if (banco()
                        .snapshot("SELECT Matricula FROM Permissao WHERE CodigoEmp = ? AND Matricula = ?", chave())
                        .eof())
                    return Aviso(u("Matricula não cadastrada."), txtMatricula);
            } catch (const std::exception& e) {
                if (FalhaLeitura(e)) return false;
            }
        }
        return true;
    }

    // Values are bound by position, and the orders differ: the insertion takes company and then
    // Matrícula, while the UPDATE and DELETE conditions name Matrícula first. chave() would
    // therefore not fit the last two. Errors are not caught here but go to the caller.
    void escreve(Operacao op) override {
        switch (op) {
        case Operacao::Inclusao:
            banco().execute("INSERT INTO USUARIO (CodigoEmp, Matricula, ASSINATURA, Limite) VALUES (?, ?, ?, ?)",
                            {sessao().EmpresaCodigo, txtMatricula->text(), assinatura_, ValorExatoParaColuna(limite_)});
            break;
        case Operacao::Alteracao:
            banco().execute("UPDATE USUARIO SET ASSINATURA = ?, Limite = ? WHERE Matricula = ? AND CodigoEmp = ?",
                            {assinatura_, ValorExatoParaColuna(limite_), txtMatricula->text(), sessao().EmpresaCodigo});
            break;
        case Operacao::Exclusao:
            banco().execute("DELETE FROM USUARIO WHERE Matricula = ? AND CodigoEmp = ?",
                            {txtMatricula->text(), sessao().EmpresaCodigo});
            break;
        }
    }

    // Also runs after each write, through aposGravar, leaving the form ready for the next user.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : {txtMatricula, txtAssinatura, txtConferencia, txtLimite}) e->clear();
        VoltaAoCampo(txtMatricula, [this] { entraMatricula(); });
    }

    // Reads Permissao joined with GRLAMATR and not USUARIO, so users who have no signature yet are
    // listed too and can be chosen for insertion. Ids without an active GRLAMATR row do not
    // appear.
    bool carregaGrade() {
        db::Params v{sessao().EmpresaCodigo};
        const QString ordem = OrdemSql("Permissao.Matricula", v);
        return CarregaGradeUsuarios(
            this, {{"Matrícula", "Nome", "Orgão"}, {}, 1},
            "SELECT Permissao.Matricula AS MATRICULA, GRLAMATR.AMATR_NOME AS NOME, GRLAMATR.AMATR_ORGAO AS ORGAO "
            "FROM Permissao, GRLAMATR WHERE Permissao.Matricula = GRLAMATR.AMATR_MATRICULA "
            "AND Permissao.CodigoEmp = ? AND GRLAMATR.AMATR_STS_ATIVA = 'S' ORDER BY " +
                ordem,
            v, [](const db::Recordset& rs) {
                // Same order as the three titles above, with the Matrícula first as the grid's
                // field mapping expects.
                return QStringList{rs["MATRICULA"].toString(), SemBrancosFinais(rs["NOME"].toString()),
                                   rs["ORGAO"].toString()};
            });
    }

    // The other fields are emptied before the new user is read, so that a failed read does not
    // leave the former user's signature and limit beside the new Matrícula.
    void escolhe(int r) {
        DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : {txtAssinatura, txtConferencia, txtLimite}) e->clear();
        // The record is read only if the row could be shown and the key field is enabled.
        if (mostraLinhaGrade(r) && txtMatricula->isEnabled()) verificaMatricula();
    }

private:
    // Without initial values: Liga sets them in the constructor, and nothing may use them before
    // that.
    QLineEdit *txtMatricula, *txtAssinatura, *txtConferencia, *txtLimite;
    QLabel* lblMatricula;
    FlexGrid* grdconsulta;
    // Signature ready to store: set by valida, read by escreve, emptied after the write.
    QString assinatura_;
    // Limit as last accepted by verificaLimite; escreve uses it for insertion and change.
    Money limite_;
    // Sort direction, kept between clicks on the column titles because OrdenaColunaGrade receives
    // it each time.
    bool crescente_ = false;
};

// The class sits in an unnamed namespace, so this object is what makes the form reachable from
// outside, under the name given here.
const RegisterForm<frmTabUsu> registro("frmTabUsu");

} // namespace

} // namespace zeko::registers
