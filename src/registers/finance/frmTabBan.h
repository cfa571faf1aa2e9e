#pragma once
// "Cadastro de Bancos": the company's banks in the upper part and, in the tab
// control "Pasta", the registers that work on the bank accepted there (agencies,
// accounts, wallets and payment forms, the code tables of its remittance and
// return files and their reasons, payment types). Each tab is a register of its own on
// the register frame, placed inside this window: its own buttons (named after
// the tab: "cmdIncluirAgência"), its own cycle and transaction.
#include "common/ui/FrmCadastro.h"

#include <QList>
#include <functional>
#include <optional>

class QComboBox;
class QTabWidget;

namespace zeko::registers {

class frmTabBan;

// A register on a tab of the bank window.
class PastaBanco : public ui::FrmCadastro {
public:
    PastaBanco(frmTabBan* ban, const char* nome);

    // All of the tab's buttons off (the window's "cmdDisable").
    virtual void desabilitaTudo();
    // The tab was chosen: its walk, "&Limpar" and "&Fim" on.
    virtual void entrouNaPasta();

protected:
    QString empresa() const;
    QString codBanco() const; // the bank code accepted above
    // The bank code's check, silent, as every save of a tab runs it first.
    bool bancoAceito();
    void marca(QLabel* rotulo);
    void desmarca(QLabel* rotulo);
    bool marcado(const QLabel* rotulo) const;
    // After a write that went through the tab is cleared.
    void aposGravar(ui::Operacao op, bool gravou) override;
    // The Fim convention: every tab off, the bank's code again.
    void fim() override;
    // Clearing shows the bank's own buttons again.
    void mostraBotoesBanco();
    // "&Incluir", "&Alterar" and "&Excluir" off (and the tab's own actions).
    virtual void desabilitaAcoes();
    // The walk: the first row `sql` reads from the key shown (`de`), else from
    // the other end (`volta`); the row is shown (`mostraLinha`), none runs
    // `semLinha`. Then the actions are off and the focus goes to `foco`.
    void caminha(const QString& sql, const db::Params& de, const db::Params& volta,
                 const std::function<void()>& semLinha, QWidget* foco);
    // F2 on a payment type's fields: the bank's operation types; the payment
    // types of the operation type in `operacao`.
    void pickersTipoPagamento(QLineEdit* operacao, QLineEdit* pagamento, std::function<bool()> semOperacoes = {});
    // The "Tipo de Movimento:" list at that row, none chosen; the row moves past it.
    QComboBox* campoServico(int& linha, const char* nome, const QStringList& itens);
    // A named check box with its hint.
    QCheckBox* caixa(const char* nome, const char* texto, const char* dica);
    // Yes/No box titled "ATENÇÃO!!!" (exclamation); true for Yes.
    static bool confirma(const QString& texto, bool padraoNao = false);
    // The kind of movement chosen in `cbo`: "1" for `cobranca`, "2" for
    // `pagamentos` (compared in capitals); anything else shows `invalido`.
    std::optional<QString> servicoEscolhido(QComboBox* cbo, const QString& cobranca, const QString& pagamentos,
                                            const QString& invalido);
    // The row at the tab's key (`sql` bound with chave()) is looked for:
    // `existe` says whether it stands, `rotulo` is marked and the focus moves to
    // `proximo`. False only when the read failed.
    using ui::FrmCadastro::leChave;
    bool leChave(const QString& sql, bool& existe, QLabel* rotulo, QWidget* proximo);
    bool leChave(const QString& sql, QLabel* rotulo, QWidget* proximo) {
        bool existe = false;
        return leChave(sql, existe, rotulo, proximo);
    }
    // A two-digit code of the bank's table `tabela` typed in `campo`, padded
    // with zeros, its description shown in `descricao`; else `invalido` or
    // `ausente` is shown.
    bool codigoDaTabela(QLineEdit* campo, const char* tabela, QLabel* descricao, const QString& invalido,
                        const QString& ausente);
    // A change of a row that does not stand is refused.
    bool alteraExistente(bool existe, QWidget* foco);

    frmTabBan* ban_;
    QGridLayout* lay_;
};

class frmTabBan : public ui::FrmCadastro {
public:
    explicit frmTabBan(QWidget* parent = nullptr);

    QString codigoBanco() const;
    QString moedaBanco() const;
    QString planoAtual() const { return plano_; }
    bool bancoAceito();
    // "cmdDisable": the tabs closed and every action off.
    void desabilita();
    void mostraBotoesBanco();
    void ocultaBotoesBanco();
    void focaCodigo();

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void preparaGravacao(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    db::Params chave() const override;
    void mostraLinha(const db::Recordset& rs) override;
    void mostraAtual() override { verificaCodigo(); }
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool verificaCodigo();
    bool verificaTarifa();
    bool verificaPercentual();
    bool verificaMoeda();
    void caixaImposto();
    void navegaBanco(bool anterior);
    void exclui();
    void escolheuPasta();

    QLineEdit *txtCodigo = nullptr, *txtNome = nullptr, *txtPercImposto = nullptr, *txtValDespCob = nullptr,
              *txtMoeda = nullptr;
    QLabel* lblCodigo = nullptr;
    QCheckBox* chkCPMF = nullptr;
    QPushButton *cmdCopia = nullptr, *cmdCheque = nullptr, *cmdOutBolBan = nullptr;
    QTabWidget* Pasta = nullptr;
    QList<PastaBanco*> pastas_;
    PastaBanco* agencias_ = nullptr;
    QString plano_;
    bool ocultos_ = false;
};

PastaBanco* CriaPastaAgencias(frmTabBan* ban);
PastaBanco* CriaPastaContas(frmTabBan* ban);
PastaBanco* CriaPastaCarteiras(frmTabBan* ban);
PastaBanco* CriaPastaEspecies(frmTabBan* ban);
PastaBanco* CriaPastaInstrucoes(frmTabBan* ban);
PastaBanco* CriaPastaOcorRemessa(frmTabBan* ban);
PastaBanco* CriaPastaOcorRetorno(frmTabBan* ban);
PastaBanco* CriaPastaRejeicoes(frmTabBan* ban);
PastaBanco* CriaPastaMotivos(frmTabBan* ban);
PastaBanco* CriaPastaTiposPagamento(frmTabBan* ban);

} // namespace zeko::registers
