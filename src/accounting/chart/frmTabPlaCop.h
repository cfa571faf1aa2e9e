#pragma once
// "Copia de Plano de Contas": copies a plan of the current company into a plan
// of the same or another permitted company (CopiaPlano); a destination plan
// that does not exist opens the destination company's plan register.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabPlaCop : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPlaCop(QWidget* parent = nullptr);

    void copia();
    void limpa();

private:
    bool verificaOrigem();
    bool verificaEmpresa();
    bool verificaDestino();
    bool falha(QLineEdit* campo, const QString& mensagem, bool comIcone = true);

    QLineEdit *txtPlanoOrigem, *txtEmpresaDestino, *txtPlanoDestino;
    QLabel *lblCodigo, *txtDescricaoOrigem, *txtMoedaOrigem, *txtDescricaoDestino, *txtMoedaDestino;
    QCheckBox *OptAltera, *OptRateio, *OptEquivalencia;
    QPushButton *cmdCopia, *cmdLimpar, *cmdFim;
    bool validando_ = false;
    bool erroGrave_ = false;
};

} // namespace zeko::accounting
