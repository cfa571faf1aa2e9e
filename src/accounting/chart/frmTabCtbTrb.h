#pragma once
// "Contas Contábeis para Calculo de Tributação da Empresa": the accounts of a
// plan whose movement the tax estimate takes as gross revenue ("RB") or as
// financial revenue ("RF"). Rows are inserted and deleted, never changed; the
// grid lists the accounts of the plan and class; "A&nterior" and "&Próximo"
// step through the plans and classes that have rows.
#include "accounting/common/CadastroRegra.h"

class QComboBox;

namespace zeko::accounting {

class frmTabCtbTrb : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabCtbTrb(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    bool verificaPlano();
    bool verificaRegime();
    bool verificaConta();
    void mostra(const QString& plano, const QString& classe, const QString& conta);
    // A change of the class or the account after a check: the row found is no longer the one shown.
    void esqueceEncontrada();
    QString conta() const;

    QComboBox* txtRegime = nullptr;
    QLineEdit* txtCodigoConta = nullptr;
    QLabel *txtDescricaoConta = nullptr, *lblCodigoConta = nullptr;
    QString classe_;
    // The key the last account check found stored: what "&Excluir" deletes.
    db::Params encontrada_;
};

} // namespace zeko::accounting
