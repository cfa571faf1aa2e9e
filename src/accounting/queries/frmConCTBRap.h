#pragma once
// "Razão (Param. Diversos)": the entry lines of a plan grouped by unit, cost
// centre, application, document or company, in three layouts, with each
// group's opening, class subtotals on request, totals and closing balance;
// printed with a line naming each group, and exported.
#include "accounting/queries/LeitorRazaoParametros.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

// F2 on a group range: the picker of the grouping (the company's units or
// cost centres, the applications, the document types, or the companies the
// user may open), modal.
void AbrePickerGrupoRazao(QWidget* campo, AgrupamentoRazao a);

class frmConCTBRap : public ui::ConsultaBase {
    Q_OBJECT
public:
    explicit frmConCTBRap(QWidget* parent = nullptr);

    CriteriosRazaoParametros criterios() const;
    AgrupamentoRazao agrupamento() const;

protected:
    // `especifica`: the account-list variant (three groupings, no layout choice).
    frmConCTBRap(QWidget* parent, Definicao definicao, bool especifica);

    bool validaAposPlano() override;
    bool validaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    void limpaOpcoes() override;
    QWidget* focoAposPlano() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

    // The account list of the query (the variant's field), empty for every account.
    virtual QString listaContas() const { return {}; }
    // Line 2 of each printed page, left of the date.
    virtual QString tituloImpressao() const;
    // The grouping chosen: caption, range widths, final default; the focus to the range.
    void aplicaAgrupamento();
    bool aviso(const QString& texto, QWidget* foco);

    QRadioButton* OptTipo[3] = {nullptr, nullptr, nullptr};
    QRadioButton* OptTipoRel[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* lblTipoRel = nullptr;
    QLineEdit* txtLoteInicial = nullptr;
    QLineEdit* txtLoteFinal = nullptr;
    QCheckBox* chkTotal = nullptr;

private:
    QString descricaoGrupo(const QString& codigo) const;
    void abrePickerGrupo(QWidget* campo);

    bool especifica_ = false;
    bool iniciando_ = false;
    int agrupamentos_ = 5;
    CriteriosRazaoParametros consultado_;
};

} // namespace zeko::accounting
