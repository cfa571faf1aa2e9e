#pragma once
// What the three group summaries share: the scope and sign choices, the
// 60-month limit, the re-query when a criterion is clicked while a result is
// shown, the month matrix of the entry summaries with its totals grid
// "grdConsultaT" scrolled with the result grid, and the printout in passes: the
// keys with the total group first, then the remaining months in continuation
// blocks, each block on pages of its own with its own column headings.
#include "accounting/queries/ResumoMensal.h"
#include "common/ui/ConsultaBase.h"

#include <functional>
#include <vector>

class QCheckBox;
class QRadioButton;
class QGroupBox;

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

class JanelaResumoMensal : public ui::ConsultaBase {
    Q_OBJECT
public:
    // The month groups of the last query (1 to 60).
    int numeroMeses() const { return numeroMeses_; }
    ui::FlexGrid* gradeTotais() const { return grdConsultaT; }

protected:
    JanelaResumoMensal(QWidget* parent, Definicao definicao, bool comTotais);

    // A check box that re-runs a shown query when clicked (Enter clicks it
    // without toggling).
    QCheckBox* marca(QGroupBox* caixa, const char* nome, const char* legenda);
    // Runs the query again when a result is shown and the window is not
    // changing its own criteria.
    void reconsulta();
    bool ajustando() const { return ajuste_ || validando(); }
    // Runs `f` with the window's own changes marked (no query starts).
    void ajusta(const std::function<void()>& f);

    QWidget* focoAposDatas() override;
    // The 60-month limit, with its message on the end date.
    bool periodoAceito();
    // A warning box, then the focus on the field to correct; false.
    bool avisa(const QString& texto, QWidget* foco);
    // At least one sign ticked, else "Nenhuma opção de sinal foi escolhida".
    bool sinalEscolhido();
    // The next field after the end date.
    virtual QWidget* focoAposPeriodo() = 0;

    // The month matrix of an entry summary: `titulos` the row-0 texts of
    // columns 0 to 2, `chaves` the texts of columns 0 to 2 of a row.
    ui::ResultadoConsulta resultadoResumo(const ResumoMensal& r, const QStringList& titulos,
                                          const std::function<QStringList(const LinhaResumoMensal&)>& chaves,
                                          bool ocultaColuna2, bool debito, bool credito);
    // The grid of a month matrix of `meses` months: headings centred, the month
    // titles merged when both signs show, the key column fixed, output enabled.
    void matrizMensal(ui::ResultadoConsulta& res, int meses, bool debito, bool credito);
    void aposConsulta() override;

    // One pass of the printout: its column headings (lines 7 and 8 of the
    // page header) and its lines; each pass starts a page.
    struct Passagem {
        QStringList cabecalho;
        std::vector<reports::LinhaRelatorio> linhas;
    };
    // Lines 2 to 6 of the page header, of the criteria of the last query.
    virtual QStringList cabecalhoConsulta() = 0;
    virtual std::vector<Passagem> passagens() = 0;
    // The entry summaries' passes: `chaves` the first-pass keys of a row,
    // `titulo` line 7's key headings (up to column 119).
    std::vector<Passagem> passagensResumo(const std::function<QString(int linha)>& chaves, const QString& titulo,
                                          bool debito, bool credito);
    // "PERÍODO DE: ..." at 49 after `esquerda`, or on a line of its own.
    static QStringList linhasPeriodo(const QString& esquerda, const QDate& inicio, const QDate& fim,
                                     const QString& direita, int colunaDireita);

    reports::QuadroRelatorio::Cabecalho cabecalhoQuadro() override;
    void imprimeQuadro(reports::QuadroRelatorio& quadro) override;
    QStringList cabecalhoImpressao() override { return {}; }
    QString linhaImpressa(int) override { return {}; }

    QRadioButton* OptTipo[3] = {nullptr, nullptr, nullptr};
    QCheckBox* ChkDebito = nullptr;
    QCheckBox* ChkCredito = nullptr;
    ui::FlexGrid* grdConsultaT = nullptr;
    int numeroMeses_ = 0;
    // The totals row of the last query (entry summaries).
    QStringList totais_;
    bool mescla_ = false;
    std::vector<bool> ocultas_;

private:
    bool ajuste_ = false;
    QStringList cabecalhoColunas_;
};

// The frame's settings of the three summaries: those of the entry queries
// (messages, captions, the page header's eleven lines), both dates required.
ui::ConsultaBase::Definicao DefinicaoResumoMensal(const char* nome, const char* titulo, const char* itemMenu,
                                                  const char* legendaMenu, const char* codigoAjuda);

// A value right-aligned in `largura` at `coluna`, never cut.
ui::CampoImpresso Valor(int coluna, const QString& texto, int largura = 17);

} // namespace zeko::accounting

namespace zeko::accounting {

// The two entry summaries: posted lines ("frmConCTBGal") or pending entries
// ("frmConCTBGai"); a document range, the scope, the detail, the signs, and
// the entry kinds or the import states.
class JanelaResumoLancamentos : public JanelaResumoMensal {
    Q_OBJECT
public:
    // The criteria as checked, and those of the last query.
    CriteriosResumoMensal criterios() const;
    const CriteriosResumoMensal& consultado() const { return consultado_; }

protected:
    JanelaResumoLancamentos(QWidget* parent, Definicao definicao, bool pendentes);

    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPeriodo() override;
    QStringList cabecalhoConsulta() override;
    std::vector<Passagem> passagens() override;

private:
    void escolheAbrangencia(int i);
    DetalheResumo detalhe() const;

    bool pendentes_;
    QLineEdit* txtOrigemInicial = nullptr;
    QLineEdit* txtOrigemFinal = nullptr;
    QLineEdit* txtDocumentoInicial = nullptr;
    QLineEdit* txtDocumentoFinal = nullptr;
    QRadioButton* OptTipoRel[4] = {nullptr, nullptr, nullptr, nullptr};
    QCheckBox* ChkManuais[4] = {nullptr, nullptr, nullptr, nullptr};
    QCheckBox* ChkAImp = nullptr;
    QCheckBox* ChkImp = nullptr;
    CriteriosResumoMensal consultado_;
    QString planoConsultado_;
};

} // namespace zeko::accounting
