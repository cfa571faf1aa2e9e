#pragma once
// "Contas Contábeis para Contabilização": the company's one row of posting
// accounts and standard histories per event (withheld taxes, settlement
// differences, exchange variation). Every code is checked against the company's
// current chart and histories on Enter and again, in a fixed order, before the
// row is written; a write moves the row to the current plan.
#include "accounting/posting/RegrasContabilizacao.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmTabContas : public ui::FrmCadastro {
    Q_OBJECT
public:
    explicit frmTabContas(QWidget* parent = nullptr);
    QWidget* campoInicial() const override;

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    void carrega();
    void mostra(const ParamContas& p);
    QString descreveConta(const QString& codigo);
    QString descreveHistorico(const QString& codigo);
    bool verificaConta(int i);
    bool verificaHistorico(int i);
    ParamContas dosCampos() const;

    QLineEdit* txtCodigoPlano;
    std::array<QLineEdit*, EventosContabeis> txtCC{}, txtHist{};
    std::array<QLabel*, EventosContabeis> lblConta{}, lblHist{};
};

} // namespace zeko::accounting
