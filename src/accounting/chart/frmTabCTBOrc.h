#pragma once
// "Orçamento por Conta Contábil": the budgeted revenue and expense of an
// active analytic account of a plan for one month. The grid lists every
// budget row of the company, newest month first; a double click brings a row
// back into the fields.
#include "accounting/chart/OrcamentoCampos.h"
#include "accounting/common/CadastroRegra.h"

namespace zeko::accounting {

class frmTabCTBOrc : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabCTBOrc(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void mostraLinha(const db::Recordset& rs) override;
    void preencheGrade() override;
    void escolheLinha(int linha) override;

private:
    bool verificaPlano();
    bool verificaConta();
    bool verificaReferencia();
    bool verificaValor(QLineEdit* campo, QWidget* proximo);
    QString conta() const;
    QDate mes() const;

    QLineEdit *txtCodigoConta = nullptr, *txtReferencia = nullptr, *txtReceitas = nullptr, *txtDespesas = nullptr;
    QLabel *txtDescricaoPlano = nullptr, *txtMoedaPlano = nullptr, *lblNomeCodigoConta = nullptr;
    QLabel *lblCodigoPlano = nullptr, *lblCodigoConta = nullptr, *lblReferencia = nullptr;
    bool primeiraCarga_ = true;
};

} // namespace zeko::accounting
