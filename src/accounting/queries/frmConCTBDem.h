#pragma once
// "Consulta Demonstrativo": a user-defined statement for one month, each line
// with its value, optionally its accounts below it, the group totals and the
// totals of the previous lines; printed on the listings' page frame and
// exported with the grid export.
#include "accounting/queries/DemonstrativoLeitor.h"
#include "common/ui/ConsultaBase.h"

#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConCTBDem : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBDem(QWidget* parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool verificaCodigo();
    bool verificaPeriodo();
    bool temNiveis();
    QDate mes() const;

    QLineEdit *txtCodRelatorio, *txtDescCodRelatorio;
    QRadioButton* OptSaldo[2];
    QCheckBox* ChkDetalhe;
};

} // namespace zeko::accounting
