#pragma once
// "Razão": the criteria of the printed general ledger (plan, account and date
// ranges, form and grade, opening rule, account option, attributes and the
// number of the first page) and its print run.
#include "accounting/reports/JanelaRelatorioContabil.h"
#include "accounting/queries/LeitorRazao.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace zeko::accounting {

class frmRelCTBRaz : public JanelaRelatorioContabil {
    Q_OBJECT
public:
    explicit frmRelCTBRaz(QWidget* parent = nullptr);

    // Every criterion checked as "&Imprimir" checks them (messages and focus included).
    bool ValidaParametrosRazao();
    // The criteria as they stand (after a passed check).
    CriteriosRazao criterios() const;
    int paginaInicial() const;
    void imprimir();
    void limpar();

private:
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    bool validaGrau(bool silencioso);
    bool validaPagina();
    void escolheTipo(int i);

    QLineEdit *txtContaInicial, *txtContaFinal, *txtInicial, *txtFinal, *txtGrauInicial,
        *TxtNumeroPagina;
    QRadioButton* OptTipo[2];
    QRadioButton* OptSaldo[2];
    QRadioButton* OptMovimento[3];
    QCheckBox* OptAtributo[5];
    QButtonGroup *tipo_, *saldo_, *movimento_;
};

} // namespace zeko::accounting
