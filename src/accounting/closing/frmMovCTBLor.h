#pragma once
// "Lote de Rateio": for a plan, a free batch code, a month and an entry date,
// "&Gerar" writes the month's apportionment batch (LoteRateio.h); the grid
// shows its lines, or those of an existing batch whose code was typed.
#include "accounting/batches/PainelLote.h"
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"

#include <QDate>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCTBLor : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBLor(QWidget* parent = nullptr);

private:
    bool ValidaPlanoRateio(bool silencioso);
    bool ValidaLoteRateio(bool silencioso);
    bool validaPeriodo(bool silencioso);
    bool validaData(bool silencioso);
    bool ValidaParametrosRateio();
    void MostraLoteExistente();
    void cmdImportar_Click();
    void cmdLimpar_Click();
    void CarregaGradeLoteRateio();
    void ordena();
    void falha(const std::exception& e);

    QDate primeiroDia_;
    ui::OrdemGrade ordem_{ui::OrdemGrade::ComGemeas(9, 5, 7, 4), true};

    QLineEdit *txtCodigoPlano, *txtCodigoLote, *txtDescricaoLote, *txtLinhas, *txtValor, *txtInicial, *txtFinal;
    QLabel *lblCodigoPlano, *lblCodigoLote, *txtDescricaoPlano, *txtMoedaPlano;
    PainelTotaisLote totais_{}; // the "Lançamentos " panel under the grid
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdImportar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
