#pragma once
// "Exclusão de Plano de Contas": deletes a plan of the current company that never
// received entries or balances, with every setting that hangs on it
// (ExcluiPlano), after the user confirms.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabPlaExc : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPlaExc(QWidget* parent = nullptr);

    void exclui();
    void limpa();

private:
    bool verificaPlano();
    bool falha(const QString& mensagem);

    QLineEdit* txtPlano;
    QLabel *lblCodigo, *txtDescricaoOrigem, *txtMoedaOrigem;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;
    bool planoInvalido_ = false;
};

} // namespace zeko::accounting
