#pragma once
// "Lote de Rateio": for a plan, a free batch code, a month and an entry date,
// "&Gerar" writes the month's apportionment batch (LoteRateio.h); the grid
// shows its lines, or those of an existing batch whose code was typed.
#include "accounting/batches/PainelLote.h"
#include "accounting/closing/GradeLinhasGeradas.h"
#include "accounting/common/CampoPlano.h"
#include "common/ui/FormBase.h"

#include <QDate>
#include <optional>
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
    void falha(const std::exception& e);

    QDate primeiroDia_;
    PlanoProcesso plano_;
    std::optional<GradeLinhasGeradas> linhas_;

    QLineEdit *txtCodigoPlano, *txtCodigoLote, *txtDescricaoLote, *txtLinhas, *txtValor, *txtInicial, *txtFinal;
    QLabel* lblCodigoLote;
    PainelTotaisLote totais_{}; // the "Lançamentos " panel under the grid
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdImportar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
