#pragma once
// What the printed trial balances and the monthly balance sheet share: the
// plan, the month "##/####", the layout options (detailed or summarised,
// analytic or down to a grade), the attribute boxes, the first page number,
// their checks in the order "&Imprimir" runs them, and the print run that
// ends with the divergence warning.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/queries/LeitorBalancete.h"
#include "accounting/reports/BalanceteImpresso.h"
#include "accounting/reports/CriteriosImpressos.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

// The box after a printed run when debits and credits differ by `diferenca`
// (none when zero): `grupos` the line naming the groups (empty for the whole
// plan), `periodo` the period's line ("no período: 3/2024").
void AvisaDivergencia(Money diferenca, const QString& grupos, const QString& periodo);

struct DefinicaoRelBalancete {
    const char* nome;             // the window's name
    const char* codigoAjuda;      // its function code
    const char* titulo;           // the caption's first part
    const char* moldura;          // the frame of OptTipo
    const char* tipo[2];          // OptTipo(0), OptTipo(1): the second one summarises
    bool saldoInicial;            // "Efetivo" / "Calculado"
    bool atributos;               // the attribute boxes
    bool analiticoGrauUm = false; // "Analítico" sets the grade back to "1"
};

class frmRelCTBBalComum : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosBalancete();
    // The criteria as they stand (after a passed check).
    CriteriosBalancete criterios() const;
    OpcoesBalancete opcoes() const;
    QDate mes() const;
    int paginaInicial() const;
    void imprimir();
    void limpar();

protected:
    frmRelCTBBalComum(QWidget* parent, const DefinicaoRelBalancete& d);

    // The report of the checked criteria.
    virtual reports::ExecucaoRelatorio::Relatorio relatorio() = 0;
    // After a printed run: the warning when the month's debits and credits
    // over the plan differ (none with an attribute ticked).
    virtual void verificaDivergencia();
    // The divergence box of the month.
    void avisaDivergencia(Money diferenca, const QString& grupos) const;
    QString legendaMenu() const;

    DefinicaoRelBalancete def_;

private:
    bool validaMes(bool silencioso);
    bool validaGrau(bool silencioso);
    bool validaPagina(bool silencioso);
    void escolheTipo(int i);
    void escolheOpcao(int i);

    QLineEdit *txtInicial, *txtGrauInicial1, *TxtNumeroPagina;
    QRadioButton* OptTipo[2];
    QRadioButton* OptTipo2[2];
    QRadioButton* OptSaldo[2] = {nullptr, nullptr};
    QCheckBox* OptAtributo[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QButtonGroup *tipo_, *tipo2_, *saldo_ = nullptr;
    bool impresso_ = false;
};

} // namespace zeko::accounting
