#pragma once
// "Lote de Encerramento Anual": for a plan and a year, "&Gerar" writes the
// annual closing batch (LoteEncerramento.h) and the grid shows its lines.
#include "common/ui/FormBase.h"
#include "common/ui/Grade.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCTBLoe : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBLoe(QWidget* parent = nullptr);

private:
    bool validaPlano(bool silencioso);
    bool validaAno(bool silencioso);
    bool ValidaGeracaoEncerramento();
    void cmdImportar_Click();
    void cmdLimpar_Click();
    void CarregaGradeLoteEncerramento();
    void ordena();
    void abrePickerPlano();
    void falha(const std::exception& e);

    bool PlanoRecusado = false;
    bool AnoRecusado = false;
    bool LoteExistente = false;
    ui::OrdemGrade ordem_{ui::OrdemGrade::ComGemeas(9, 5, 7, 4), true};

    QLineEdit *txtCodigoPlano, *txtInicial, *txtCodigoLote, *txtDescricaoLote;
    QLabel *lblCodigoPlano, *lblCodigoLote, *txtDescricaoPlano, *txtMoedaPlano, *lblProgresso;
    QLabel *txtLinhasDigitadas, *txtDebito, *txtCredito;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdImportar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
