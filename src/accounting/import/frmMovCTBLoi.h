#pragma once
// "Lotes, Importação de Lançamentos": the pending entries of one origin, plan
// and period (inside one month, after the import closing date) become a new
// open batch (ImportacaoLancamentos.h). The window proposes the next free
// batch code, locks the start of the period to the origin's oldest pending
// date, keeps the grouping and history options consistent, checks everything
// again before "&Importar", and shows the new batch's lines and totals.
#include "accounting/batches/PainelLote.h"
#include "accounting/import/ImportacaoLancamentos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

class QGroupBox;

namespace zeko::accounting {

class frmMovCTBLoi : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBLoi(QWidget* parent = nullptr);
    // The grid gives up height first, so the buttons fit a 768-pixel screen.
    QSize sizeHint() const override;

private:
    QGroupBox* montaOrigens();
    int montaOpcoes(QGridLayout* lay, int linha);
    void ligaCampos();
    void consultaPlano();
    void verificaPlano();
    bool VerificaCodigoLote();
    bool VerificaDataInicial();
    bool VerificaDataFinal();
    void regraOrigem();
    void verificaOutro();
    void regraAgrupamento();
    void regraHistorico();
    bool VerificaImportacao();
    void cmdImportar_Click();
    void cmdLimpar_Click();
    void CarregaDatasPendentes();
    void CarregaGradeLote();
    void ordena();
    void DesabilitaImportacao();
    void focaOrigemEscolhida();
    int origemEscolhida() const;
    int agrupamentoEscolhido() const;
    QString codigoOrigem() const;
    SelecaoImportacao selecao() const;
    void falha(const std::exception& e);

    QString planoLembrado_;
    bool erroLote_ = false, erroInicial_ = false, erroFinal_ = false;
    bool silencioso_ = false;
    QString origem_, ordenacao_;
    int linhasDeclaradas_ = 0;
    Money valorDeclarado_;
    QDate inicio_, fim_;
    ui::OrdemGrade ordem_{ui::OrdemGrade::ComGemeas(12, 8, 10, 4), true};

    QLineEdit *txtCodigoPlano, *txtCodigoLote, *txtDescricaoLote, *txtLinhas, *txtValor, *TxtOutro, *txtInicial,
        *txtFinal;
    QLabel *lblCodigoPlano, *lblCodigoLote, *txtDescricaoPlano, *txtMoedaPlano;
    QLabel* lblData[12] = {};
    QRadioButton* OptTipo[12] = {};
    QRadioButton* Optagrupa[4] = {};
    QCheckBox* ChkHist[4] = {};
    QCheckBox* ChkAplicacao;
    QComboBox* CmbOrdenacao;
    PainelTotaisLote totais_{}; // the "Lançamentos " panel under the grid
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdImportar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
