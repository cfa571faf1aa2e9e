#pragma once
// "Conciliação Inventário fiscal com saldos contabéis": the fiscal inventory
// of one date against the ledger balances of the stock, receiving and
// in-process accounts its items' values belong to, per account the inventory
// value, the ledger balance and their difference, with "Detalhado" followed by
// the items behind each account. Printed; never writes.
#include "accounting/costs/ConciliacaoInventario.h"
#include "accounting/costs/CamposComponentes.h"

#include <QRadioButton>

namespace zeko::accounting {

class frmConGecEsf : public ConsultaComponentes {
    Q_OBJECT
public:
    explicit frmConGecEsf(QWidget* parent = nullptr);

protected:
    bool validaAposPlano() override;
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QWidget* focoAposContas() override;
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    void imprimeQuadro(reports::QuadroRelatorio& quadro) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool moedaDoPlano();
    bool verificaData();
    void legendaFamilia();
    bool detalhado() const { return impressao_.criterios.detalhado; }
    void ordena(int coluna);

    // An account row of the result on screen with its description.
    struct LinhaConta {
        ContaInventario conta;
        QString descricao;
        QStringList celulas() const;
    };

    QLineEdit *txtFamiliaInicial, *txtFamiliaFinal, *txtProdutoInicial, *txtProdutoFinal;
    QLabel* lblFamilia;
    QRadioButton* OptTipoFamilia[2];
    QRadioButton* OptSaldo[2];
    QCheckBox* chkDetalhe;
    std::vector<LinhaConta> linhas_; // the plain result, in the grid's order
    bool crescente_ = true;          // the next heading click's direction

    // The criteria of the result on screen, which its printout repeats.
    struct Impressao {
        CriteriosInventario criterios;
        QString plano;
    } impressao_;
};

} // namespace zeko::accounting
