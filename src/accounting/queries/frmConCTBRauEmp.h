#pragma once
// "Razão Auxiliar por Empresa (Importação)": the ledger of the pending entries
// per party, account and day, within party and origin ranges, with the
// openings summed from the pending entries before the period, party subtotals
// and grand totals; printed and exported.
#include "accounting/queries/ConsultaRazaoAuxiliar.h"
#include "accounting/queries/LeitorRazaoAuxiliarEmpresa.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConCTBRauEmp : public ConsultaRazaoAuxiliar {
    Q_OBJECT
public:
    explicit frmConCTBRauEmp(QWidget* parent = nullptr);

    CriteriosRazaoAuxiliarEmpresa criterios() const;

protected:
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void aposConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposDatas() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;

private:
    bool aviso(const QString& texto, QWidget* foco);
    void mostraTotais(const RazaoAuxiliarEmpresaLinhas* totais);

    QLineEdit* txtTipoEmpresaInicial;
    QLineEdit* txtTipoEmpresaFinal;
    QLineEdit* txtCodigoEmpresaInicial;
    QLineEdit* txtCodigoEmpresaFinal;
    QLineEdit* txtOrigemInicial;
    QLineEdit* txtOrigemFinal;
    QRadioButton* OptMovimento[3];
    QLabel* lblTotalSaldoAnterior;
    QLabel* lblTotalDebitos;
    QLabel* lblTotalCreditos;
    QLabel* lblTotalSaldoAtual;
    RazaoAuxiliarEmpresaLinhas totais_;
};

} // namespace zeko::accounting
