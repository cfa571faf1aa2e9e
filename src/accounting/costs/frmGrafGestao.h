#pragma once
// The cost chart: debits, credits and balances in thousands of the cost
// queries, one point per cost centre or application or one per month of one
// of them, as bars (horizontal), columns or lines, each series with its fitted
// straight line. A double-click on the chart prints it in portrait.
#include "accounting/costs/GraficoGestao.h"
#include "common/ui/FormBase.h"

#include <QImage>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QPushButton;

namespace zeko::accounting {

class frmGrafGestao : public ui::FormBase {
    Q_OBJECT
public:
    enum class Tipo {
        Barra,  // horizontal bars
        Coluna, // vertical bars
        Linha
    };
    explicit frmGrafGestao(QWidget* parent = nullptr);

    // Reads the request's points and draws them; one point or none gives the
    // message and leaves the kind buttons disabled.
    void carrega(db::Database& db, const PedidoGrafico& pedido);
    void defineTipo(Tipo tipo);
    // The chart as a picture of that size (in pixels, drawn at `escala` times).
    QImage imagem(QSize tamanho, qreal escala = 1);
    void imprime();

    // What is drawn, series by series: its kind ("colunas", "barras", "linhas"
    // or "ajuste", the fitted line), its legend and its values in thousands.
    struct SerieDesenhada {
        QString tipo;
        QString nome;
        std::vector<double> valores;
    };
    std::vector<SerieDesenhada> desenhadas() const;

    const std::vector<PontoGrafico>& pontos() const { return pontos_; }
    Tipo tipo() const { return tipo_; }
    QChart* grafico() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void desenha();

    QCheckBox* chkSaldo = nullptr;
    QPushButton* cmdBarra = nullptr;
    QPushButton* cmdColuna = nullptr;
    QPushButton* cmdLinha = nullptr;
    QPushButton* cmdFim = nullptr;
    QChartView* grpConsulta = nullptr;
    std::vector<PontoGrafico> pontos_;
    Tipo tipo_ = Tipo::Coluna;
};

} // namespace zeko::accounting
