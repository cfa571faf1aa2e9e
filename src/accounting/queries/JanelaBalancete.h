#pragma once
// What the trial-balance windows share: the grade range with its checks, the
// month or year field with its check, the grid of balance lines, the entries
// pop-up behind an analytic line, the divergence warning, and the printout that
// starts a page at each top-level group of accounts.
#include "accounting/queries/LeitorBalancete.h"
#include "common/ui/ConsultaBase.h"

#include <functional>
#include <vector>
#include "common/ui/Controles.h"

namespace zeko::accounting {

// A trial balance's definition: the "&Consulta" button and the period field,
// "Mês" (Mes) or "Ano" (Ano).
ui::ConsultaBase::Definicao DefinicaoBalancete(const char* nome, const char* titulo, const char* itemMenu,
                                               const char* legendaMenu, const char* codigoAjuda,
                                               ui::ConsultaBase::Definicao::Periodo periodo);

// The refusal when no option of a group is chosen.
inline const QString OpcaoInvalida = QString::fromUtf8("Opção inválida, escolha uma das opções de consulta");

class JanelaBalancete : public ui::ConsultaBase {
    Q_OBJECT
public:
    // The last query's lines (the grid's rows 1 on) and criteria.
    const std::vector<LinhaBalancete>& linhas() const { return linhas_; }
    const CriteriosBalancete& consultado() const { return consultado_; }

    // The accepted period's first day (month or year), invalid before a check passed.
    QDate periodo() const;

    // Opens the entries behind grid row `linha` when it is an analytic account's line.
    void abreLancamentos(int linha);

protected:
    JanelaBalancete(QWidget* parent, Definicao definicao);

    // The grade fields "1" to "5" at a row of a layout.
    void criaGraus(QGridLayout* lay, int linha);
    // An option group of two buttons named nome(0) and nome(1), none chosen.
    QWidget* criaOpcoes(const QString& titulo, const QString& nome, QRadioButton* (&opcoes)[2],
                        const char* legenda0, const char* legenda1);
    static bool algum(QRadioButton* const (&opcoes)[2]);
    static void desmarca(QRadioButton* const (&opcoes)[2]);

    bool verificaGrauInicial();
    bool verificaGrauFinal();
    bool verificaPeriodo();
    // Runs a check as the validation does: no focus moves when it passes.
    bool valida(const std::function<bool()>& verifica);
    bool validandoCampos() const { return marca_; }
    bool aviso(const QString& texto, QWidget* foco, bool icone = true);

    // The rows of the grid, kept with the criteria for the drill-down and the print.
    // `saldos`, the stored balances' grid: the code laid into the mask keeps its
    // blanks, the description stays as read, the summary has the closing balance only.
    ui::ResultadoConsulta resultado(std::vector<LinhaBalancete> linhas, const CriteriosBalancete& c,
                                    bool detalhado, bool saldos, bool saidaSemLinhas);
    // The warning when the month's debits and credits of the plan differ.
    void verificaDivergencia();
    bool faixaCompleta() const;
    // "3/2024" or "2024".
    QString periodoImpresso() const;
    QString linhaContasGraus() const;
    bool detalhado() const { return detalhado_; }
    // The printed line of a detailed row: account, description and the four amounts.
    QString linhaDetalhada(int linha) const;

    QStringList linhasImpressas(int linha) override;
    // The account list the entries pop-up keeps to (read when it opens), empty for none.
    virtual QString listaLancamentos() const { return {}; }
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

    QLineEdit* txtGrauInicial = nullptr;
    QLineEdit* txtGrauFinal = nullptr;
    QRadioButton* OptTipo[2] = {nullptr, nullptr};

private:
    bool marca_ = false;
    bool erroPeriodo_ = false;
    bool erroGrauInicial_ = false;
    bool erroGrauFinal_ = false;
    bool detalhado_ = true;
    int grupoImpresso_ = 0;
    CriteriosBalancete consultado_;
    std::vector<LinhaBalancete> linhas_;
};

} // namespace zeko::accounting
