#pragma once
// "Contas Contábeis para Componente de Custo Industrial": the ledger accounts of
// each plan linked to a cost component that has a rate, one link at a time with
// an observation; the grid lists the component's links (of the plan typed).
// "&Copia por Faixa" opens frmTabGecCCCC, which links a whole account range.
#include "accounting/common/CadastroRegra.h"

#include "common/ui/Controles.h"

namespace zeko::accounting {

struct VinculoComponente;

class frmTabGecCCC : public CadastroRegra {
    Q_OBJECT
public:
    explicit frmTabGecCCC(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaComponente();
    bool verificaPlanoLink();
    bool verificaContaLink();
    void mostra(const VinculoComponente& v);
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;
    void abreCopia();
    void chaveEditada();
    QString componente() const;
    QString conta() const;

    QLineEdit *txtCompCusto, *txtCodigoConta, *txtObservacao;
    QLabel *lblCompCusto, *lblDescCompCusto, *lblCodigoConta, *txtDescricaoConta, *lblParam;
    QPushButton* cmdCopia;
    // The key of the link on screen: what "&Excluir" deletes.
    QStringList mostrado_;
};

} // namespace zeko::accounting
