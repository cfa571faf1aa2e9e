#pragma once
// The frame the three reconciliation windows share: period, currency and
// ledger-account range, the grouping options "Data", "Mês", "Data/Documento",
// the result of the last query (numbers, with the criteria it was run with)
// and its printout. The payables and receivables windows add the party range,
// the bank window the bank-account range.
#include "accounting/queries/LeitorConciliacao.h"
#include "common/ui/ConsultaBase.h"

class QRadioButton;

namespace zeko::accounting {

// The frame's settings every reconciliation window shares.
ui::ConsultaBase::Definicao DefinicaoConciliacao(ui::ConsultaBase::Definicao d);

class JanelaConciliacao : public ui::ConsultaBase {
public:
    // colunasGrade: the grid headings of columns 1, 5 and 6; colunasImpressas
    // the printed ones.
    JanelaConciliacao(QWidget* parent, Definicao definicao, QString tituloImpresso, QStringList colunasGrade,
                      QStringList colunasImpressas);
    QWidget* campoInicial() const override;

    // The rows and printed header lines of the last query.
    const std::vector<LinhaConciliacao>& resultado() const { return resultado_; }

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    QWidget* focoAposDatas() override;
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

    // The window's own range: fields built into `painel()` from row `linha`.
    virtual bool validaFaixa() = 0;
    virtual void limpaFaixa() = 0;
    // The rows of the query, and the range's printed criteria line(s).
    virtual std::vector<LinhaConciliacao> le(const CriteriosConciliacao& base, const DescreveConta& descreve) = 0;
    virtual QStringList faixaImpressa() const = 0;

    bool verificaMoeda();
    AgrupamentoConciliacao agrupamento() const;
    QLineEdit* campo(int linha, int coluna, const QString& nome, int largura, const QString& padrao,
                     const QString& dica);

    QLineEdit* txtMoeda = nullptr;
    QRadioButton* OptTipo[3] = {};
    int linhaLivre_ = 0;

private:
    QString tituloImpresso_;
    QStringList colunasGrade_, colunasImpressas_;
    std::vector<LinhaConciliacao> resultado_;
    AgrupamentoConciliacao agrupamentoImpresso_ = AgrupamentoConciliacao::Data;
    QStringList criteriosImpressos_;
    QString moedaImpressa_;
};

// The payables and receivables windows.
class JanelaConciliacaoEmpresas : public JanelaConciliacao {
public:
    JanelaConciliacaoEmpresas(QWidget* parent, ModuloConciliacao modulo);

protected:
    bool validaFaixa() override;
    void limpaFaixa() override;
    QWidget* focoAposContas() override;
    std::vector<LinhaConciliacao> le(const CriteriosConciliacao& base, const DescreveConta& descreve) override;
    QStringList faixaImpressa() const override;

private:
    ModuloConciliacao modulo_;
    QString bancoAdiantamento_, agenciaAdiantamento_;
    QLineEdit *txtTipoEmpresaInicial = nullptr, *txtTipoEmpresaFinal = nullptr;
    QLineEdit *txtCodigoEmpresaInicial = nullptr, *txtCodigoEmpresaFinal = nullptr;
};

} // namespace zeko::accounting
