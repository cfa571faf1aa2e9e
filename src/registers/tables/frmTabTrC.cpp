// "Cadastro de Tipos de Transações de Comissão": the company's commission
// transaction types, each with its sign, how it is applied and whether it
// composes the withheld income tax's base. A type the company's commission
// movements name keeps its sign, and the database keeps it from being deleted.
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CadastroTabela.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/OpcoesComissao.h"
#include "common/Textos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {
namespace {

// NomeSinal, NomeAplicacao and NomeBaseIR in grade are not columns of TransComis but aliases that
// leGrade's SELECT produces, so renaming one means changing both places. Sign, application and tax
// base are absent from campos because the class handles them through its own option groups.
// colunaEmpresa is set because the types are kept per company.
const ui::DefTabela DefTrC{
    .nome = "frmTabTrC",
    .titulo = "Cadastro de Tipos de Transações de Comissão",
    .funcao = "114101",
    .tabela = "TransComis",
    .colunaChave = "Codigo",
    .largura = 10,
    .rotuloChave = "Código do Tipo de Transação",
    .dicaChave = "Código da transação (até 10 caracteres). F2 - Consulta Códigos de Transações",
    .msgChaveInvalida = "Código inválido, não pode estar em branco",
    .tituloPicker = "Selecione o Código da Transação",
    .colunaNomePicker = "Nome",
    .dicaIncluir = "Incluir um novo tipo de transação de comissão no cadastro",
    .dicaAlterar = "Alterar os dados de um TRANSCOMIS no cadastro",
    .dicaExcluir = "Excluir os dados de um TRANSCOMIS do cadastro",
    .campos = {{"txtNome", "Descrição", "Nome", 30, "Descrição do documento de transação (até 30 caracteres)"}},
    .grade = {{"Tipo de Transação", "Codigo"},
              {"Descrição", "Nome"},
              {"Sinal", "NomeSinal", 4},
              {"Aplicação", "NomeAplicacao", 4},
              {"Base de Calc. de Impostos", "NomeBaseIR", 4}},
    .msgExclusao = "Registro não pode ser excluído, há registros associados a ele",
    .colunaEmpresa = "CodigoEmp",
    .chaveCopia = "TRANSCOMIS",
    .tituloCopia = "TABELA DE DOCUMENTOS DE COMISSÕES",
    .msgDescricaoVazia = "Descrição inválida, não pode estar em branco",
};

// Extends the generic window by overriding its hooks: mostraProprios loads the three option
// groups, limpaProprios clears them, validaProprios checks them, and colunasProprias with
// valoresProprios supply what is saved from them.
class frmTabTrC : public ui::CadastroTabela {
public:
    // The captions stand in code order: in sinal_, 1 is Crédito, 2 Débito and 3 Nenhum, as leGrade
    // decodes them. Reordering them would change the meaning of digits already stored.
    explicit frmTabTrC(QWidget* parent = nullptr)
        : CadastroTabela(DefTrC, parent),
          sinal_(this, u("Sinal"), "OptSinal", 1, {u("Crédito"), u("Débito"), u("Nenhum")}, u("Sinal da Transação")),
          aplicacao_(this, u("Aplicação"), u("OptAplicação"), 1, {u("Automático"), u("Manual"), u("Ambos")},
                     u("Aplicação da Transação")),
          baseIR_(this, u("Compor Base de Cálculo do IRRF"), "optBaseIR", 1, {u("Sim"), u("Não")},
                  u("Informar se o documento compõe ou não a base de cálculo do IRRF")) {
        auto* opcoes = new QGridLayout;
        opcoes->addWidget(sinal_.quadro(), 0, 0);
        opcoes->addWidget(aplicacao_.quadro(), 0, 1);
        opcoes->addWidget(baseIR_.quadro(), 0, 2);
        layout_->addLayout(opcoes, linhaLivre_, 0, 1, 4);
        // The name must match the entry in DefTrC.campos. Enter skips the sign group while it is
        // locked, since a disabled Qt widget cannot take the focus.
        QLineEdit* nome = campo("txtNome");
        // Enter on an option chooses it and moves on to the next group.
        aoEnterFoca(nome, [this] { (sinal_.habilitado() ? sinal_.atual() : aplicacao_.atual())->setFocus(); });
        liga(sinal_, [this] { aplicacao_.atual()->setFocus(); });
        liga(aplicacao_, [this] { baseIR_.atual()->setFocus(); });
        liga(baseIR_, [this] { ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
        // setTabOrder links one pair at a time, so anterior carries the last widget forward, from
        // the description through the options of the three groups to the buttons.
        QWidget* anterior = nome;
        for (const GrupoOpcoes* g : {&sinal_, &aplicacao_, &baseIR_})
            for (QRadioButton* b : g->opcoes()) {
                setTabOrder(anterior, b);
                anterior = b;
            }
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) {
            setTabOrder(anterior, b);
            anterior = b;
        }
    }

protected:
    db::Recordset leGrade() override {
        // The CASEs have no ELSE, so a code outside those listed comes back as NULL instead of a
        // caption.
        return banco().snapshot(
            u("SELECT Codigo, Nome, CASE Sinal WHEN '1' THEN 'Crédito' WHEN '2' THEN 'Débito' WHEN '3' THEN 'Nenhum' "
              "END AS NomeSinal, CASE Aplicacao WHEN '1' THEN 'Automático' WHEN '2' THEN 'Manual' WHEN '3' THEN "
              "'Ambos' END AS NomeAplicacao, CASE BaseIR WHEN '1' THEN 'S' WHEN '2' THEN 'N' END AS NomeBaseIR "
              "FROM TransComis WHERE CodigoEmp = ? ORDER BY Codigo"),
            {sessao().EmpresaCodigo});
    }

    void mostraProprios(const db::Recordset& rs) override {
        // The codes are stored as text: they are trimmed before conversion, and text that is not a
        // number converts to 0, which is none of the codes.
        sinal_.escolhe(rs["Sinal"].toString().trimmed().toInt());
        aplicacao_.escolhe(rs["Aplicacao"].toString().trimmed().toInt());
        baseIR_.escolhe(rs["BaseIR"].toString().trimmed().toInt());
        // The sign of a type in use stays as stored.
        try {
            db::Recordset n = banco().snapshot(
                "SELECT COUNT(*) AS TITULOS FROM MOVIMENTOCOMIS WHERE CodigoEmp = ? AND CodigoTransComis = ?",
                {sessao().EmpresaCodigo, rs["Codigo"].toString()});
            // One movement is enough to lock the sign; a count of zero frees it again after a
            // locked type was shown.
            sinal_.habilita(n.eof() || n["TITULOS"].toInt() == 0);
        } catch (const std::exception& e) {
            // With the count unknown, the sign is locked rather than left open to change.
            sinal_.habilita(false);
            if (ui::FalhaLeitura(e)) return;
        }
    }

    void chaveVerificada(bool existe) override {
        // A new code has no stored sign to protect, and the type shown before it may have left the
        // group locked.
        if (!existe) sinal_.habilita(true);
    }

    void limpaProprios() override {
        // -1 leaves no option chosen, the state that validaProprios detects as a negative
        // escolhida().
        for (GrupoOpcoes* g : {&sinal_, &aplicacao_, &baseIR_}) g->escolhe(-1);
        sinal_.habilita(true);
    }

    bool validaProprios() override {
        // The groups are checked in screen order, and the first one without a choice ends the
        // check with its own message.
        if (sinal_.escolhida() < 0) return ui::Aviso(u("Um sinal deverá ser selecionado."), sinal_.opcoes().first());
        if (aplicacao_.escolhida() < 0)
            return ui::Aviso(u("Um Aplicação deverá ser selecionada."), aplicacao_.opcoes().first());
        if (baseIR_.escolhida() < 0)
            return ui::Aviso(u("Informe se o documento compõe ou não a base de calculo do IRRF."),
                             baseIR_.opcoes().first());
        return true;
    }

    // A movement another station wrote since the type was shown locks its sign
    // all the same: read again inside the save's transaction.
    void escreve(ui::Operacao op) override {
        if (op == ui::Operacao::Alteracao) {
            // EXISTS lets the row come back only when a movement names the type, so an empty
            // result means the sign on screen may be saved.
            db::Recordset rs = banco().snapshot(
                "SELECT T.Sinal FROM TransComis T WHERE T.CodigoEmp = ? AND T.Codigo = ? AND EXISTS (SELECT 1 FROM "
                "MOVIMENTOCOMIS M WHERE M.CodigoEmp = T.CodigoEmp AND M.CodigoTransComis = T.Codigo)",
                {sessao().EmpresaCodigo, chaveAtual()});
            // The stored sign has to replace the one on screen before the base class writes. With
            // '1' stored and Débito chosen, a movement written in the meantime brings the choice
            // back to 1, and valoresProprios then yields "1".
            if (!rs.eof()) sinal_.escolhe(rs["Sinal"].toString().trimmed().toInt());
        }
        CadastroTabela::escreve(op);
    }

    // Names and values are matched by position, so this list and valoresProprios must keep the
    // same order.
    QStringList colunasProprias() const override { return {"Sinal", "Aplicacao", "BaseIR"}; }
    db::Params valoresProprios() const override {
        return {QString::number(sinal_.escolhida()), QString::number(aplicacao_.escolhida()),
                QString::number(baseIR_.escolhida())};
    }

private:
    // The lambda copies b and seguinte because it runs after liga has returned. The option is
    // checked before the focus moves on.
    void liga(GrupoOpcoes& g, std::function<void()> seguinte) {
        for (QRadioButton* b : g.opcoes())
            aoEnterFoca(b, [b, seguinte] {
                b->setChecked(true);
                seguinte();
            });
    }

    GrupoOpcoes sinal_, aplicacao_, baseIR_;
};

const ui::RegisterForm<frmTabTrC> registraTrC("frmTabTrC");

} // namespace
} // namespace zeko::registers
