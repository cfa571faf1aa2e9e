// "Autorizações por Módulo": every function of one module listed in the
// functions table granted at once to the user shown in the authorisations
// register, in the current company, in place of the user's rows of that module.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"
#include "common/Permissao.h"
#include "registers/users/SateliteAutorizacao.h"
#include "common/Textos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

struct Modulo {
    const char* legenda;
    // A single character, compared in inclui() with the first character of the function codes.
    // Modules past the ninth therefore use letters, such as 'A' for "Orçamento (10.)".
    char codigo;
};
// The position here is also the index of the radio button in OptCopia: choosing index 9 gives code
// 'A'. The size 15 is repeated in OptCopia and in the loop of inclui(), so a new module has to
// change all three. The number in the legend is only text; the module is identified by codigo.
const Modulo Modulos[15] = {{"Tabelas (1.)", '1'},
                            {"Contas a Receber (2.)", '2'},
                            {"Contas a Pagar (3.)", '3'},
                            {"Bancos (4.)", '4'},
                            {"Comissões (5.)", '5'},
                            {"Fluxo de Caixa (6.)", '6'},
                            {"Contabilidade (7.)", '7'},
                            {"Consultas e Relatórios (8.)", '8'},
                            {"Ativo Fixo (9.)", '9'},
                            {"Orçamento (10.) = A", 'A'},
                            {"Gestão de Projetos (11.) = B", 'B'},
                            {"Gestão de Serviços (10.) = C", 'C'},
                            {"Gestão Comercial (10.) = D", 'D'},
                            {"Contas a Pagar(DUF) (10.) = E", 'E'},
                            {"Gestaõ de Resultados (10.) = F", 'F'}};

// The base class supplies the user in txtCodigo and the buttons, and this class adds one radio
// button per module. inclui() turns the chosen button into a module code, counts what would
// remain, asks for confirmation and only then calls AutorizaModulo().
class frmTabAutMod : public SateliteAutorizacao {
public:
    explicit frmTabAutMod(QWidget* parent = nullptr)
        : SateliteAutorizacao(parent, "frmTabAutMod", "Autorizações por Módulo", "Matrícula") {
        QStringList legendas;
        for (const Modulo& m : Modulos) legendas << u(m.legenda);
        caixaOpcoes("fraModulo", "Selecione o Módulo para criação de permissões", legendas, OptCopia, 1, 5);
        auto* lay = lay_;
        int linha = linha_;
        for (const char* nota : {"A manutenção de funções automática é efetuada por módulo na opção ?/Sobre - "
                                 "Incluir/Atualizar Funções",
                                 "Antes de criar as permissões por Módulo verifique se a tabela de funções esta "
                                 "atualizada. "})
            lay->addWidget(new QLabel(u(nota), this), linha++, 0, 1, 4);

        linha_ = linha;
        criaBotoes("Criar permissões de acesso a funções do sistema por módulo.");
    }

protected:
    // F2 is reported as handled on every control, so it never reaches FormBase and opens no lookup
    // here.
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() == Qt::Key_F2) return true;
        return FormBase::teclaPrevia(evento, controle);
    }

    void limpa() override {
        cmdIncluir->setEnabled(false);
        OptCopia[0]->setChecked(true);
        cmdIncluir->setEnabled(true);
        OptCopia[0]->setFocus();
    }

private:
    void inclui() override {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        // Stays at -1 when no button is checked, which the test below turns into a warning instead
        // of an index outside Modulos.
        int escolhido = -1;
        for (int i = 0; i < 15; ++i)
            if (OptCopia[i]->isChecked()) escolhido = i;
        if (escolhido < 0) {
            Aviso(u("Pelo menos uma opção deverá ser selecionada."), nullptr);
            termina(cmdFim);
            return;
        }
        const QString empresa = sessao().EmpresaCodigo, matricula = PreencheChave(txtCodigo->text(), LarguraMatricula);
        const QString modulo(QChar::fromLatin1(Modulos[escolhido].codigo));
        QString pergunta = u("A criação de permissões por módulo substituira as \n previamente cadastradas para o "
                             "módulo.\nDeseja prosseguir? ");
        // Without functions of the module, the user's only rows would go and the menus open whole.
        try {
            // The user's rows under any casing of the id.
            db::Params p{modulo, empresa, modulo};
            const QString doUsuario = DireitosDoUsuario(banco(), empresa, matricula).condicao("Matricula", p);
            // One row with two counts: the functions listed for the module, and the user's rows in
            // this company that belong to other modules.
            const db::Recordset rs = banco().snapshot(
                "SELECT (SELECT COUNT(*) FROM ZekoMenuSel WHERE " + PrimeiroCaractere() +
                    " = ?) AS FUNCOES, (SELECT COUNT(*) FROM AutorizaMatr WHERE CodigoEmp = ? AND " +
                    PrimeiroCaractere() + " <> ? AND " + doUsuario + ") AS OUTRAS FROM DUAL",
                p);
            // With no functions listed and five rows, all of this module, both counts are 0 and
            // the warning goes in front of the question. With two more rows in another module
            // OUTRAS is 2, something remains after the replacement, and the plain question is
            // enough.
            if (rs["FUNCOES"].toInt() == 0 && rs["OUTRAS"].toInt() == 0)
                pergunta = u("O módulo não possui funções cadastradas: a matrícula ficará sem autorizações na empresa e "
                             "poderá utilizar todas as opções do sistema.\n") +
                           pergunta;
        } catch (const std::exception& e) {
            // When FalhaLeitura() returns false the work goes on with the plain question, as the
            // counts serve only to choose its text.
            if (FalhaLeitura(e)) return;
        }
        // Nothing has been written up to here, so a refusal only has to give the form back.
        if (msgBox(pergunta, MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes) {
            termina(nullptr);
            return;
        }
        // The question may have stayed open for a long time; if the form was closed meanwhile,
        // nothing is written.
        if (guarda.fechada()) return;
        cmdIncluir->setEnabled(false);
        try {
            Ampulheta a;
            AutorizaModulo(banco(), empresa, matricula, modulo, HojeServidor(), ChaveMatricula(sessao().UsuarioMatricula));
        } catch (const std::exception& e) {
            // A true result leaves at once without touching the form. Otherwise a failed write
            // ends like a successful one, through termina().
            if (FalhaGravacao(e)) return;
        }
        if (guarda.fechada()) return;
        termina(cmdFim);
    }

    // Filled by caixaOpcoes() in the order of Modulos.
    QRadioButton* OptCopia[15];
};

const RegisterForm<frmTabAutMod> registro("frmTabAutMod");

} // namespace

} // namespace zeko::registers
