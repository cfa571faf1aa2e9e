#pragma once
// "Consulta Diário": the journal of a plan over a range of entry dates, with
// day and month totals; printed and exported.
#include "common/ui/ConsultaBase.h"

namespace zeko::accounting {

class frmConCTBDia : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBDia(QWidget* parent = nullptr);

    // "##/##/####" applied to the date digits read as a number: "05032024" -> "5/03/2024".
    static QString DataSemZeros(const QString& digitos);

protected:
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
};

} // namespace zeko::accounting
