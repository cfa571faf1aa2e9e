#pragma once
// "Equivalência de Contas Entre Planos": the equivalent accounts of the account
// shown in the account register, one per other plan of the company. A satellite
// of the account register, which stays disabled while it is open and gives the
// origin plan and account.
#include "accounting/chart/Equivalencias.h"
#include "accounting/chart/PosicaoSatelite.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
} // namespace zeko::ui

namespace zeko::accounting {

class frmTabCTBPlaEqu : public SateliteConta {
    Q_OBJECT
public:
    explicit frmTabCTBPlaEqu(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;

private:
    bool verificaPlano();
    bool verificaConta();
    bool falhaPlano(const QString& mensagem);
    bool falhaConta(const QString& mensagem, QWidget* foco);
    void focoMudou(QWidget* agora);
    void preencheGrade();
    void escolheLinhaGrade(int r);

    QLineEdit *txtCodigoPlanoEqu, *txtCodigoContaEqu, *txtObservacao;
    QLabel *lblCodigoPlanoEqu, *lblCodigoContaEqu, *txtDescricaoPlanoEqu, *txtDescricaoContaEqu;
    ui::FlexGrid* grdconsulta;
    bool planoInvalido_ = false;
    bool contaInvalida_ = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::Textos(4)};
};

} // namespace zeko::accounting
