#pragma once
// "Copia de Lote Contábil": copies a batch (open or effectuated) of a plan into
// a new open batch of the same plan, with a new code, description and date,
// showing both batches side by side with their totals. The checks and the copy
// are the copy routines (CopiaLote); the window holds the fields, the check
// mode and the button states.
#include "accounting/batches/CopiaLote.h"
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCtbClt : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCtbClt(QWidget* parent = nullptr);

    // Refills both grids and their totals from the fields; "&Copiar" is offered
    // when the batch to copy has lines and the new one has none.
    // False once a failure has closed the main window.
    bool CarregaGradesCopiaLote();

private:
    bool verificaPlano();
    bool verificaLote();
    bool verificaNovoLote();
    bool verificaDescricao();
    bool verificaData();
    bool ValidaCamposCopia();
    void copiar();
    bool copia();
    void limpar();
    void carregaGrade(int flag, const QString& lote, QLabel* linhas, QLabel* debito, QLabel* credito, QLabel* valor,
                      int& quantidade);
    // Focus entering a key field: "&Copiar" off, the captions from that field on back to normal.
    void normalizaDesde(int campo);
    ContextoLote contexto(const QString& lote) const;

    QString modo_; // "" typed Enter, "V" the check before the copy
    bool planoInvalido_ = false, loteInvalido_ = false, novoInvalido_ = false, descricaoInvalida_ = false,
         dataInvalida_ = false;
    int linhasOrigem_ = 0, linhasNovo_ = 0;

    QLineEdit *txtCódigoPlano, *txtDescriçãoPlano, *txtMoedaPlano, *txtCódigoLote, *txtDescriçãoLote,
        *txtCódigoNovoLote, *txtDescriçãoNovoLote, *txtDataInicial;
    QLabel *lblCódigoPlano, *lblCódigoLote, *lblCódigoNovoLote;
    QLabel *lblTotalLancamentosImp, *lblTotalDebitosImp, *lblTotalCreditosImp, *lblValorLoteImp;
    QLabel *lblTotalLancamentos, *lblTotalDebitos, *lblTotalCreditos, *lblValorLote;
    ui::FlexGrid *grdconsulta, *grdConsultaT;
    QPushButton *cmdCopiar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
