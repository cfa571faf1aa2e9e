#pragma once
// "Cadastro de Lotes": the header of a journal batch typed by hand (plan, code,
// description, declared line count and value) and the grid of its entry lines
// with their totals against the declared figures. The checks and writes are
// the batch routines (CabecalhoLote, GradeLote); this window holds the fields,
// the button states and the hand-over to the entry-line window.
#include "accounting/batches/CabecalhoLote.h"
#include "common/ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::ui {
class FlexGrid;
}

namespace zeko::accounting {

class frmMovCTBLot : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBLot(QWidget* parent = nullptr);
    ~frmMovCTBLot() override;

    // Refills the lines grid and the totals for the plan and batch shown.
    void LoadGridLoteDetalheC();
    ContextoLote contexto() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool verificaPlano();
    bool verificaCodigo();
    bool verificaLinhas();
    bool verificaValor();
    bool validaCamposLote();
    void exibeLote(const CabecalhoLote& c);
    void desabilitaBotoesLote();
    void botoesDoLote(bool incluir, bool demais);
    void limpar();
    void incluir();
    void alterar();
    void excluir();
    void navega(bool proximo);
    void docNum();
    void verLote();
    void ordenaGrade();
    void abreDetalhe(int linhaGrade);
    void normalizaCaptions();
    CabecalhoLote cabecalho() const;

    QString planoAtual_;
    QString modo_;  // "" typed Enter, "V" before a write, "C" from the grid's double-click
    bool planoInvalido_ = false, codigoBranco_ = false, loteEfetivado_ = false, loteAchado_ = false,
         linhasInvalidas_ = false, valorInvalido_ = false;
    bool ascendente_ = false;

    QLineEdit *txtCódigoPlano, *txtCódigoLote, *txtDescriçãoLote, *txtLinhas, *txtValor;
    QLabel *txtDescriçãoPlano, *txtMoedaPlano, *lblStatusLote, *lblCódigoPlano, *lblCódigoLote;
    QLabel *txtLinhasDigitadas, *txtDiferençaLinhas, *txtDébito, *txtDiferençaDébito, *txtCrédito,
        *txtDiferençaCrédito;
    QLineEdit *pDetalhe, *txtColSel, *txtTipoCol, *txtPrimeiro;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdAnterior, *cmdPróximo, *cmdLimpar, *cmdFim, *cmdDocNum,
        *cmdVerLote;
};

} // namespace zeko::accounting
