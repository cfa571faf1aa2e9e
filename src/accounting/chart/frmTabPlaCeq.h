#pragma once
// "Geração Automática de Equivalência entre Planos": rebuilds every equivalence
// from an origin plan into a destination plan from the analytic codes the two
// plans share (GeraEquivalencias).
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabPlaCeq : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPlaCeq(QWidget* parent = nullptr);

    void gera();
    void limpa();

private:
    bool verificaOrigem();
    bool verificaDestino();
    bool falha(QLineEdit* campo, const QString& mensagem, bool comIcone = true);
    // Description and currency of the company's plan; false when it has none
    // (or the read failed: box shown).

    QLineEdit *txtPlanoOrigem, *txtPlanoDestino;
    QLabel *lblCodigo, *txtDescricaoOrigem, *txtMoedaOrigem, *txtDescricaoDestino, *txtMoedaDestino;
    QPushButton *cmdGera, *cmdLimpar, *cmdFim;
    bool verificando_ = false; // "&Gerar" runs the checks: no focus moves
    bool origemInvalida_ = false;
    bool destinoInvalido_ = false;
};

} // namespace zeko::accounting
