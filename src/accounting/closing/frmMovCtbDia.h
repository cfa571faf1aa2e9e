#pragma once
// "Manutenção do Diário Registrado": lists the journal-book register rows of a
// plan, a batch range and a date range (DiarioRegistrado.h), exports the list
// and deletes the rows of the criteria last listed.
#include "accounting/closing/DiarioRegistrado.h"
#include "accounting/common/CampoPlano.h"
#include "common/ui/FormBase.h"

#include <optional>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCtbDia : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCtbDia(QWidget* parent = nullptr);

private:
    bool ValidaPlanoDiario(bool silencioso);
    bool validaDataInicial(bool silencioso);
    bool validaDataFinal(bool silencioso);
    bool ValidaParametrosDiario();
    void cmdConsultar_Click();
    void consulta(const CriteriosDiario& c);
    void cmdExcluir_Click();
    void cmdGeraArq_Click();
    void cmdLimpar_Click();
    void abrePickerLote(QWidget* campo);

    // The criteria of the listing on the screen: what "&Excluir" deletes.
    std::optional<CriteriosDiario> listados_;
    PlanoProcesso plano_;

    QLineEdit *txtCodigoPlano, *txtInicial, *txtFinal, *txtLoteInicial, *txtLoteFinal;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdConsultar, *cmdExcluir, *cmdGeraArq, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
