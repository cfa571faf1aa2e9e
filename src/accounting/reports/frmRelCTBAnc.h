#pragma once
// "Balanço": the criteria of the printed balance sheet of a year (plan, asset
// and liability prefixes, grade range, year, first page) and its print run,
// which ends with the divergence warning of the year.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/reports/BalancoAnualImpresso.h"

class QCheckBox;

namespace zeko::accounting {

class frmRelCTBAnc : public JanelaRelatorioContabil {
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

private:
    bool validaGrauInicial(bool silencioso);
    bool validaGrauFinal(bool silencioso);
    bool validaAno(bool silencioso);
    bool validaPagina(bool silencioso);
    // Reads the groups; false (after its message) when a result has no words.
    bool leGrupos();

    QLineEdit *txtContaAtivo, *txtContaPassivo, *txtGrauInicial, *txtGrauFinal, *txtInicial,
        *TxtNumeroPagina;
    QCheckBox *chkAtivo, *chkPassivo;
    std::vector<GrupoBalanco> grupos_;
    bool impresso_ = false;
};

} // namespace zeko::accounting
