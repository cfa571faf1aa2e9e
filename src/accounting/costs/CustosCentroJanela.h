#pragma once
// What the two cost queries share (per cost centre and per application): the
// month range, the position and type options, the hidden chart mode field, the
// chart button and the double-click that opens the chart of one item. The
// criteria of the query shown are kept as a request: the printout, the chart
// and the opening balances read them, never the fields as edited since.
#include "accounting/costs/CustosCentro.h"
#include "accounting/costs/GraficoGestao.h"
#include "common/ui/ConsultaBase.h"

namespace zeko::accounting {

class JanelaCustos : public ui::ConsultaBase {
    Q_OBJECT
public:
    // The criteria of the query the grid shows.
    const CriteriosCustos& consultados() const { return consultados_; }
    // Opens the chart over the query shown (the chart button).
    void abreGraficoGeral();

protected:
    struct Opcoes {
        QStringList posicoes; // captions of optOpçãoEmp
        int posicaoPadrao = 0;
        QString menuGrafico; // "Custos x C. Contábil"
        PedidoGrafico::Modo modoBotao = PedidoGrafico::Modo::BotaoCC;
    };
    JanelaCustos(QWidget* parent, Definicao definicao, Opcoes opcoes);
    // The frame's definition of a cost window: no account or date rows of its own.
    static Definicao DefinicaoCustos(const char* nome, const char* titulo, const char* itemMenu,
                                     const char* legendaMenu, const char* ajuda);

    // The window's item ranges: checked and padded, into the criteria, back to
    // their defaults.
    virtual bool validaFaixas() = 0;
    virtual void faixas(CriteriosCustos& c) const = 0;
    virtual void limpaFaixas() = 0;
    virtual QWidget* focoAposMeses() = 0;
    virtual ui::ResultadoConsulta resultado(const CriteriosCustos& c) = 0;
    // A double-click on a data row of the grid (the "Mensal" query shown).
    virtual void duploClique(int linha, int coluna) = 0;

    ui::ResultadoConsulta executaConsulta() final;
    bool validaOpcoes() final;
    void limpaOpcoes() final;
    void aposConsulta() final;
    QWidget* focoAposPlano() override;

    // Opens the chart window with a request over the query shown.
    void abreGrafico(PedidoGrafico::Modo modo, const QString& titulo, const QString& chave1 = {},
                     const QString& chave2 = {});
    // Printed header lines 2 to 6: the title with "- MENSAL"/"- TOTAL" at
    // `colunaTipo` and the date, the plan, the ranges line.
    QStringList cabecalhoCustos(const QString& titulo, int colunaTipo, const QString& faixas) const;
    // "PERÍODO DE: 01/2024 A 03/2024".
    QString periodoImpresso() const;
    PosicaoCustos posicao() const;
    // A range of codes: the apostrophes out, padded to the width; a longer
    // text is refused by the field's own limit.
    static void normalizaFaixa(QLineEdit* campo, int largura);

    QLineEdit* txtPeriodoIni = nullptr;
    QLineEdit* txtPeriodoFin = nullptr;
    QRadioButton* optOpcaoEmp[3] = {};
    QRadioButton* OptTipo[2] = {};
    QLineEdit* txtTipoRel = nullptr;
    QPushButton* cmdGrafGec = nullptr;

private:
    bool verificaMes(QLineEdit* campo);
    bool verificaMesInicial();
    bool verificaMesFinal();
    static QString anoMes(const QLineEdit* campo);

    Opcoes opcoes_;
    CriteriosCustos consultados_;
    QString planoConsultado_;
    bool validandoMeses_ = false;
};

} // namespace zeko::accounting
