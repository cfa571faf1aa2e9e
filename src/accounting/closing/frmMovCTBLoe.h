#pragma once
// "Lote de Encerramento Anual": for a plan and a year, "&Gerar" writes the
// annual closing batch (LoteEncerramento.h) and the grid shows its lines.
#include "accounting/closing/GradeLinhasGeradas.h"
#include "accounting/common/CampoPlano.h"
#include "common/ui/FormBase.h"

#include <optional>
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
    void falha(const std::exception& e);

    bool PlanoRecusado = false;
    bool AnoRecusado = false;
    bool LoteExistente = false;
    PlanoProcesso plano_;
    std::optional<GradeLinhasGeradas> linhas_;

    QLineEdit *txtCodigoPlano, *txtInicial, *txtCodigoLote, *txtDescricaoLote;
    QLabel *lblCodigoLote, *lblProgresso;
    QLabel *txtLinhasDigitadas, *txtDebito, *txtCredito;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdImportar, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
