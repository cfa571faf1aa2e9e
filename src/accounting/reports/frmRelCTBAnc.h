#pragma once
// "Balanço": the criteria of the printed balance sheet of a year (plan, asset
// and liability prefixes, grade range, year, first page) and its print run,
// which ends with the divergence warning of the year.
#include "accounting/chart/CampoPlano.h"
#include "accounting/reports/BalancoAnualImpresso.h"
#include "common/reports/ExecucaoRelatorio.h"
#include "common/ui/FormBase.h"

#include <memory>

class QCheckBox;

namespace zeko::accounting {

class frmRelCTBAnc : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmRelCTBAnc(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaCriteriosBalanco();
    // The criteria as they stand (after a passed check).
    CriteriosBalancoAnual criterios() const;
    int paginaInicial() const;
    void imprimir();
    void limpar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool validaPlano(bool silencioso);
    bool validaGrauInicial(bool silencioso);
    bool validaGrauFinal(bool silencioso);
    bool validaAno(bool silencioso);
    bool validaPagina(bool silencioso);
    // Reads the groups; false (after its message) when a result has no words.
    bool leGrupos();

    PlanoProcesso plano_;
    QLineEdit *txtCodigoPlano, *txtContaAtivo, *txtContaPassivo, *txtGrauInicial, *txtGrauFinal, *txtInicial,
        *TxtNumeroPagina;
    QCheckBox *chkAtivo, *chkPassivo;
    QPushButton *cmdImprimir, *cmdLimpar, *cmdFim;
    std::unique_ptr<reports::ExecucaoRelatorio> execucao_;
    std::vector<GrupoBalanco> grupos_;
    bool impresso_ = false;
};

} // namespace zeko::accounting
