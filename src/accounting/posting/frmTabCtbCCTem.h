#pragma once
// "Conta Contábil para Tipo de Empresa": per company and plan, the account that
// the parties of a type are to carry in the party register. The rows are
// templates: "A&tualiza Contas em Empresas" (frmTabCtbCCTemC) writes them into
// the parties. A company kept in the integrated application has its plan
// checked against the one that application uses. Every write to a party type
// needs the user's right to it.
#include "accounting/common/CadastroRegra.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

struct ContaTipoEmpresa;

class frmTabCtbCCTem : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabCtbCCTem(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;

private:
    bool planoDigitado();
    bool verificaPlano();
    bool verificaIntegrado();
    bool verificaTipo();
    bool verificaConta();
    bool permiteTipo();
    void mostra(const ContaTipoEmpresa& c);
    void entraTipo();
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;
    void exclui();
    void abreAtualizacao();
    QString tipo() const;

    QLineEdit *txtTipoEmpresa, *txtContaContabil;
    QLabel *lblTipoEmpresa, *lblNomeContaContabil;
    QPushButton* cmdAtualiza;
    QString planoIntegrado_; // the integrated application's plan, as the last plan check read it
};

} // namespace zeko::accounting
