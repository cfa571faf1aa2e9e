#pragma once
// "Rateio de Contas": the apportionment rules of the account shown in the
// account register ("Conta a Ratear"): which share of its movement, per origin
// application, goes to which account, unit, cost centre, application and
// history; at most 100 % per origin application. A satellite of the account
// register, which stays disabled while it is open. The writes are those of
// GravacaoRateio; they act only on the key the window last confirmed.
#include "accounting/chart/Rateios.h"
#include "accounting/chart/PosicaoSatelite.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::ui {
class FlexGrid;
} // namespace zeko::ui

namespace zeko::accounting {

class frmTabCTBPlaRat : public SateliteConta {
    Q_OBJECT
public:
    explicit frmTabCTBPlaRat(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;

private:
    // The key as the fields stand, each code at its width (history zero-padded).
    ChaveRateio chaveDosCampos() const;
    // Reads the rule of the key shown and sets the buttons; with `carrega` the
    // percentage field takes the stored one ("0" without a rule); with
    // `mostra` the fields take the stored codes. Answers whether it exists.
    bool verificaExistencia(bool carrega, bool mostra);

    bool verificaAplicacao(QLineEdit* campo, QLabel* descricao, const char* msgSemPermissao,
                           const char* msgEncerrada, QWidget* proximo);
    bool verificaConta();
    bool verificaUnidade();
    bool verificaAplicacaoDestino();
    bool verificaCentro();
    bool verificaHistorico();
    bool verificaPercentual();
    // Whether the application may be used in accounting by the company (and the
    // typed unit); nullopt after a failed read.
    std::optional<bool> aplicacaoPermitida(const QString& aplicacao);
    bool falha(QLineEdit* campo, const QString& mensagem);
    bool falhaLeitura(const std::exception& e);
    void aceito(QLineEdit* campo, QWidget* proximo);
    void focoMudou(QWidget* antes, QWidget* agora);
    void preencheGrade();
    void escolheLinhaGrade();

    QLineEdit *txtCodigoPlano, *txtAplicacaoOri, *txtCodigoConta, *txtCodigoUnidade, *txtAplicacaoDest,
        *txtCodigoCentro, *txtCodigoHistorico, *txtPercRateio;
    QLabel *txtContaOrigem, *txtDescContaOrigem;
    QLabel *lblDescAplicacaoOri, *lblDescConta, *lblDescUnidade, *lblDescAplicacaoDest, *lblDescCentro,
        *lblDescHistorico;
    ui::FlexGrid* grdconsulta;

    bool exigeAplicacao_ = false;
    bool exigeCCusto_ = false;
    Money percentual_;                      // the accepted percentage
    std::optional<ChaveRateio> confirmada_; // the key of the last existence check
    bool escrito_ = false;
    bool erroGrave_ = false;
    // One turn for the whole grid: texts start descending, the percentage ascending.
    ui::OrdemGrade ordem_{{{}, {}, {}, {}, {}, {}, {ui::OrdemPor::Numero, -1, true}}};
};

} // namespace zeko::accounting
