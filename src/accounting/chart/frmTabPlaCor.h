#pragma once
// "Copia de Rateio de Conta": gives a range of analytic accounts of a plan the
// apportionment rules of one origin account of that plan (CopiaRegrasRateio).
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabPlaCor : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabPlaCor(QWidget* parent = nullptr);

    void copia();
    void limpa();

private:
    bool verificaPlano();
    bool verificaConta();
    void normalizaFaixa(QLineEdit* campo);
    bool falha(QLineEdit* campo, const QString& mensagem);

    QLineEdit *txtCodigoPlano, *txtCodigoConta, *txtContaInicial, *txtContaFinal;
    QLabel *lblCodigoPlano, *lblCodigoConta, *txtDescricaoOrigem, *txtMoedaOrigem, *txtDescricaoConta;
    QCheckBox* OptAltera;
    QPushButton *cmdCopia, *cmdLimpar, *cmdFim;
    bool verificando_ = false; // the copy runs the checks: no focus moves
    bool planoInvalido_ = false;
    bool contaInvalida_ = false;
    bool erroGrave_ = false;
};

} // namespace zeko::accounting
