#pragma once
// "Plano de Contas": the plan, the account range, the form, the attribute
// filters and the first page of the printed chart-of-accounts check, and its
// print run.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/reports/ConferenciaPlano.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBPla : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBPla(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosPlano();
    CriteriosConferenciaPlano criterios() const;
    int paginaInicial() const;
    void imprimir();
    void limpar();

private:
    bool validaPagina(bool silencioso);

    QLineEdit *txtContaInicial, *txtContaFinal, *TxtNumeroPagina;
    QRadioButton* OptTipo[2];
    QCheckBox* OptAtributo[9];
    QButtonGroup* tipo_;
};

} // namespace zeko::accounting
